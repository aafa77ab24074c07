#pragma once
// Record of one WE1 cable checker. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TWE1 {
    QString Geraetename_WE1;    // text[27]
    QString Firmware_WE1;       // text[20]
    QString Seriennummer_WE1;   // text[7]
    quint8 Kennung_HW_WE1 = 0;
    quint8 Kennung_FW_WE1 = 0;
    quint16 Port_WE1 = 0;
    QString IP_WE1;             // text[15]
    quint8 Geradr_WE1 = 0;      // 148..151
    quint8 Protokoll_WE1 = 0;
    std::array<quint8, 51> Belegung_WE1{}; // input pin wired to output pin k, 1..50
    quint8 Maxpins_WE1 = 0;     // pins in the cable, 1..50
    quint16 Testzeit_WE1 = 0;   // ms between driving an output and reading the inputs
    std::array<quint8, 51> Farbe_WE1{};    // 0 untested, 1 o.k., 2 open, 3 short
    qint32 PowerOn_WE1 = 0;
    qint32 BrownOut_WE1 = 0;
    qint32 Watchdog_WE1 = 0;
    QString Proz_ID_WE1;        // text[6]
    QString Proz_Rev_WE1;       // text[1]
    quint8 Geradrtemp_WE1 = 0;

    bool operator==(const TWE1 &) const = default;
};

// init_WE1: the default record of a new device.
void initRecord(TWE1 &r);

} // namespace vc
