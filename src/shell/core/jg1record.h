#pragma once
// Record of one JG1 LAN adaptor. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TJG1 {
    QString Geraetename_JG1;    // text[27]
    QString Firmware_JG1;       // text[20], e.g. "JG1-X32A4-1.04"
    QString Seriennummer_JG1;   // text[7]
    quint16 Port_JG1 = 0;
    QString IP_JG1;             // text[15]
    quint8 Geradr_JG1 = 0;
    QString IP_Gateway;         // text[15]
    QString IP_NTP_JG1;         // text[15]
    QString MAC_JG1;            // text[17]
    QString MAC_Gateway;        // text[17]
    QString Subnet_JG1;         // text[15]
    quint8 Zeitzone_JG1 = 0;
    std::array<bool, 4> Option_JG1{}; // [1] auto DST, [2] summer time all year, [3] service mode
    quint8 Kennung_FW_JG1 = 0;
    quint8 Kennung_HW_JG1 = 0;
    quint8 Intervall_JG1 = 0;   // as read from the device; 0 = monitoring off
    quint8 Protokoll_JG1 = 0;
    QString Wochentag_JG1;      // text[2]
    QString Datum_JG1;          // text[10]
    QString Zeit_JG1;           // text[8]
    quint16 PowerOn_JG1 = 0;    // the adaptor's counters are 16 bits wide
    quint16 BrownOut_JG1 = 0;
    quint16 Watchdog_JG1 = 0;
    qint32 NTP_Error_JG1 = 0;
    QString Proz_ID_JG1;        // text[6]
    QString Proz_Rev_JG1;       // text[1]
    quint8 Sommerzeit_JG1 = 0;
    quint8 Sommerzeit_alt_JG1 = 0;

    bool operator==(const TJG1 &) const = default;
};

// init_JG1: the default record of a new device.
void initRecord(TJG1 &r);

} // namespace vc
