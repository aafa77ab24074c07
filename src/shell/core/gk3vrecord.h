#pragma once
// Record of one GK3V sampler module. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TGK3V {
    QString Geraetename_GK3V;   // text[27]
    QString Firmware_GK3V;      // text[20]
    QString Seriennummer_GK3V;  // text[7]
    quint8 Kennung_HW_GK3V = 0;
    quint8 Kennung_FW_GK3V = 0;
    quint16 Port_GK3V = 0;
    QString IP_GK3V;            // text[15]
    quint8 Geradr_GK3V = 0;     // 152..155
    quint8 Protokoll_GK3V = 0;
    // [division 1..4][register 1..16], text[27]; divisions 1..3 manuals, 4 pedal
    std::array<std::array<QString, 17>, 5> Registername_GK3V;
    // [division 1..4][note 1..61][output 1..16] = register 1..16 sounding there; 0 = none
    std::array<std::array<std::array<quint8, 17>, 62>, 5> Sound_GK3V{};
    quint8 Manual_GK3V = 0;     // division being edited
    quint8 Ausgang_GK3V = 0;    // output being edited; 0 = none
    quint8 Note_GK3V = 0;       // note being edited
    qint32 PowerOn_GK3V = 0;
    qint32 BrownOut_GK3V = 0;
    qint32 Watchdog_GK3V = 0;
    QString Proz_ID_GK3V;       // text[6]
    QString Proz_Rev_GK3V;      // text[1]
    quint8 Geradrtemp_GK3V = 0;

    bool operator==(const TGK3V &) const = default;
};

// init_GK3V: the default record of a new device.
void initRecord(TGK3V &r);

} // namespace vc
