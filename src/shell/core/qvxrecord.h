#pragma once
// Record of one QVx NTP-to-DCF converter. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TPQVx {
    QString Geraetename_QVx;    // text[29]
    QString Firmware_QVx;       // text[20], e.g. "QVx-X32A4-1.12"
    QString Seriennummer_QVx;   // text[7]
    quint16 Port_QVx = 0;
    QString IP_QVx;             // text[15]
    quint8 Geradr_QVx = 0;
    QString IP_Gateway;         // text[15]
    QString IP_NTP;             // text[15]
    QString MAC_QVx;            // text[17], "XX-XX-XX-XX-XX-XX"
    QString MAC_Gateway;        // text[17]
    QString Subnet_QVx;         // text[15]
    quint8 Zeitzone_QVx = 0;    // index into the 35 time zones
    std::array<bool, 4> Option_QVx{}; // [1] auto DST, [2] summer time all year, [3] DCF not inverted
    quint8 Kennung_FW_QVx = 0;  // 150 QV1, 151 QV2, 152 QV3
    quint8 Kennung_HW_QVx = 0;  // 99 = not yet read
    quint8 Protokoll_QVx = 0;
    quint8 Intervall_QVx = 0;
    QString PCB_QVx;            // text[4]
    quint8 Sperrzeit_QVx = 0;   // s, multiple of 15, 0..120
    quint8 Zeitkorrektur_QVx = 0;
    QString Wochentag_QVx;      // text[2]
    QString Datum_QVx;          // text[10]
    QString Zeit_QVx;           // text[8]
    QString Wochentag_NTP;      // text[2]
    QString Datum_NTP;          // text[10]
    QString Zeit_NTP;           // text[8]
    qint32 PowerOn_QVx = 0;
    qint32 BrownOut_QVx = 0;
    qint32 Watchdog_QVx = 0;
    qint32 NTP_Error_QVx = 0;
    QString Proz_ID_QVx;        // text[6]
    QString Proz_Rev_QVx;       // text[1]
    quint8 Sommerzeit_QVx = 0;
    quint8 Sommerzeit_alt_QVx = 0;
    quint8 DCFOut_QVx = 0;
    bool Ueberstrom_QVx = false;
    bool Syncstart_QVx = false;
    // The last status reply named no day and time that exist for the device clock, or for
    // the last SNTP synchronisation (a clock never set): shown as unknown; the texts above
    // keep the last reading that did.
    bool clockUnknown = false;
    bool ntpUnknown = false;

    bool operator==(const TPQVx &) const = default;
};

// init_QVx: the default record of a new device.
void initRecord(TPQVx &r);

} // namespace vc
