#pragma once
// Record of one KX8 output module.

#include <QString>

namespace vc {

struct TKX8 {
    QString Geraetename_KX8;    // text[29]
    QString Firmware_KX8;       // text[20]
    QString Seriennummer_KX8;   // text[7]
    quint8 Kennung_HW_KX8 = 0;
    quint8 Kennung_FW_KX8 = 0;
    quint16 Port_KX8 = 0;
    QString IP_KX8;             // text[15]
    quint8 Geradr_KX8 = 0;      // 176..191
    quint8 Intervall_KX8 = 0;   // minutes 1..240; 255 = monitoring off
    quint8 Protokoll_KX8 = 0;
    qint32 PowerOn_KX8 = 0;
    qint32 BrownOut_KX8 = 0;
    qint32 Watchdog_KX8 = 0;
    QString Proz_ID_KX8;        // text[6]
    QString Proz_Rev_KX8;       // text[1]

    bool operator==(const TKX8 &) const = default;
};

// init_KX8: the default record of a new device.
void initRecord(TKX8 &r);

} // namespace vc
