#pragma once
// Record of one HT4 master control. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct THT4 {
    QString Geraetename_HT4;    // text[27]
    QString Firmware_HT4;       // text[20]
    QString Seriennummer_HT4;   // text[7]
    quint8 Kennung_HW_HT4 = 0;
    quint8 Kennung_FW_HT4 = 0;
    quint16 Port_HT4 = 0;
    QString IP_HT4;             // text[15]
    quint8 Geradr_HT4 = 0;
    quint8 Intervall_HT4 = 0;
    quint8 Protokoll_HT4 = 0;
    std::array<bool, 241> Lampenadr_HT4{}; // lamp address n (1..240) in use
    qint32 PowerOn_HT4 = 0;
    qint32 BrownOut_HT4 = 0;
    qint32 Watchdog_HT4 = 0;
    QString Proz_ID_HT4;        // text[6]
    QString Proz_Rev_HT4;       // text[1]

    bool operator==(const THT4 &) const = default;
};

// init_HT4: the default record of a new device.
void initRecord(THT4 &r);

} // namespace vc
