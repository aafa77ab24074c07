#pragma once
// Record of one PW16 input card. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TPW16 {
    QString Geraetename_PW16;   // text[27]
    QString Firmware_PW16;      // text[20]
    QString Seriennummer_PW16;  // text[7]
    quint8 Kennung_HW_PW16 = 0;
    quint8 Kennung_FW_PW16 = 0;
    quint16 Port_PW16 = 0;
    QString IP_PW16;            // text[15]
    quint8 Geradr_PW16 = 0;     // 80..95
    std::array<QString, 17> Eingangsname_PW16;  // text[27]
    std::array<quint8, 17> Betriebsart_PW16{};   // 0..7
    std::array<quint8, 17> Zielcode_PW16{};
    std::array<quint8, 17> Vorrang_PW16{};
    std::array<qint32, 17> Korr_PW16{};          // offset; the card stores offset + 128
    std::array<quint16, 17> Pegel_Ein_PW16{};    // raw switch-on threshold
    std::array<quint16, 17> Pegel_Aus_PW16{};    // raw switch-off threshold
    quint8 Intervall_PW16 = 0;  // minutes; 255 = monitoring off
    quint8 Protokoll_PW16 = 0;
    quint8 Zieladr_PW16 = 0;    // 96..99
    std::array<bool, 17> Freigabe_PW16{};
    std::array<bool, 17> Schalt_PW16{};          // live, from the card
    std::array<bool, 17> Sperre_PW16{};          // live, from the card
    std::array<quint16, 17> Messwert_PW16{};     // live raw value 0..4095
    qint32 PowerOn_PW16 = 0;
    qint32 BrownOut_PW16 = 0;
    qint32 Watchdog_PW16 = 0;
    QString Proz_ID_PW16;       // text[6]
    QString Proz_Rev_PW16;      // text[1]
    quint8 Geradrtemp_PW16 = 0;
    std::array<std::array<quint16, 4>, 43> Messwerte_PW16{}; // [1..42][1..3], unused

    bool operator==(const TPW16 &) const = default;
};

// init_PW16: the default record of a new device; input names by the current language.
void initRecord(TPW16 &r);

} // namespace vc
