/*
 * Declares TKV16, the stored state of one KV16 relay module. The per-output arrays have 17
 * elements and use indexes 1..16, and Code_KV16 holds codes 1..4 for each output. Bistabil_KV16
 * has only nine elements, indexes 1..8.
 */
#pragma once
// Record of one KV16 relay time-switch module. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TKV16 {
    QString Geraetename_KV16;   // text[29]
    QString Firmware_KV16;      // text[20]
    QString Seriennummer_KV16;  // text[7]
    quint8 Kennung_HW_KV16 = 0;
    quint8 Kennung_FW_KV16 = 0;
    quint16 Port_KV16 = 0;
    QString IP_KV16;            // text[15]
    quint8 Geradr_KV16 = 0;
    quint8 Intervall_KV16 = 0;
    quint8 Protokoll_KV16 = 0;
    std::array<QString, 17> Relaisname_KV16;        // text[29]
    std::array<bool, 9> Bistabil_KV16{};
    std::array<quint8, 17> EndStunde_KV16{};
    std::array<quint8, 17> EndMinute_KV16{};
    std::array<quint8, 17> TagEndStunde_KV16{};
    std::array<quint8, 17> TagEndMinute_KV16{};
    std::array<std::array<quint8, 5>, 17> Code_KV16{}; // [output 1..16][code 1..4]
    std::array<quint8, 17> Start_KV16{};
    std::array<quint8, 17> Ende_KV16{};
    std::array<bool, 17> Schalt_KV16{};
    std::array<quint16, 17> Restzeit_KV16{};
    qint32 PowerOn_KV16 = 0;
    qint32 BrownOut_KV16 = 0;
    qint32 Watchdog_KV16 = 0;
    QString Proz_ID_KV16;       // text[6]
    QString Proz_Rev_KV16;      // text[1]

    // The defaulted comparison covers every field, including the unused element 0 of each array,
    // so a difference there also counts as a change.
    bool operator==(const TKV16 &) const = default;
};

} // namespace vc
