#pragma once
// Record of one XU20 LCD module. Unlike TTY4 the bus address comes before IP and port.

#include <QString>

namespace vc {

struct TXU20 {
    QString Geraetename_XU20;   // text[27]
    QString Firmware_XU20;      // text[20]
    QString Seriennummer_XU20;  // text[7]
    quint8 Kennung_HW_XU20 = 0;
    quint8 Kennung_FW_XU20 = 0;
    quint8 Geradr_XU20 = 0;     // 132..147
    QString IP_XU20;            // text[15]
    quint16 Port_XU20 = 0;
    quint8 Intervall_XU20 = 0;  // minutes 1..240; 255 = monitoring off
    quint8 Zieladr_XU20 = 0;    // 96..99
    bool Bistabil_XU20 = false;
    QString Tastenname_XU20;    // text[27]
    quint16 Tastendruckzeit_XU20 = 0; // ms, multiple of 100, 0..25500
    bool Beeper_XU20 = false;
    quint8 Beepzeit_XU20 = 0;
    bool Nachtlicht_XU20 = false;
    bool Freigabe_XU20 = false;     // thermostat blocking active
    bool Internsensor_XU20 = false; // true: internal sensor
    quint16 Schaltschwelle_XU20 = 0;
    quint8 Hysterese_XU20 = 0;
    quint8 Korr_XU20 = 0;       // sensor offset + 128
    quint8 Zielcode1_XU20 = 0;  // key
    quint8 Zielcode2_XU20 = 0;  // thermostat
    quint8 Zielcode3_XU20 = 0;  // thermostat, external sensor
    quint8 Vorrang1_XU20 = 0;
    quint8 Vorrang2_XU20 = 0;
    quint8 Protokoll_XU20 = 0;
    QString LCDZeile1_XU20;     // text[8]
    bool Schalt1_XU20 = false;  // shown only
    bool Schalt2_XU20 = false;  // shown only
    bool Sperre_XU20 = false;   // shown only
    qint32 PowerOn_XU20 = 0;
    qint32 BrownOut_XU20 = 0;
    qint32 Watchdog_XU20 = 0;
    QString Proz_ID_XU20;       // text[6]
    QString Proz_Rev_XU20;      // text[1]
    QString Thermo_XU20;        // text[6]
    quint8 Geradrtemp_XU20 = 0;

    bool operator==(const TXU20 &) const = default;
};

// init_XU20: the default record of a new device.
void initRecord(TXU20 &r);

} // namespace vc
