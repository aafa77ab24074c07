#pragma once
// Record of one TY4 button field. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TTY4 {
    QString Geraetename_TY4;    // text[29]
    QString Firmware_TY4;       // text[20]
    QString Seriennummer_TY4;   // text[7]
    quint8 Kennung_HW_TY4 = 0;
    quint8 Kennung_FW_TY4 = 0;
    quint16 Port_TY4 = 0;
    QString IP_TY4;             // text[15]
    quint8 Geradr_TY4 = 0;      // 100..131
    std::array<bool, 5> Bistabil_TY4{};
    std::array<QString, 5> Tastenname_TY4;       // text[29]
    std::array<quint16, 5> Tastendruckzeit_TY4{}; // ms, multiple of 100, 0..25500
    std::array<quint8, 5> Beepzeit_TY4{};        // ms
    std::array<quint8, 5> Zielcode_TY4{};
    quint8 Intervall_TY4 = 0;   // minutes 1..240; 255 = monitoring off
    quint8 Protokoll_TY4 = 0;
    bool Beeper_TY4 = false;
    std::array<bool, 5> Nachtlicht_TY4{};
    quint8 Zieladr_TY4 = 0;     // 96..99
    std::array<quint8, 5> Vorrang_TY4{};
    std::array<bool, 5> Schaltzustand_TY4{};     // shown only
    qint32 PowerOn_TY4 = 0;
    qint32 BrownOut_TY4 = 0;
    qint32 Watchdog_TY4 = 0;
    QString Proz_ID_TY4;        // text[6]
    QString Proz_Rev_TY4;       // text[1]
    QString Thermo_TY4;         // text[6]
    quint8 Geradrtemp_TY4 = 0;

    bool operator==(const TTY4 &) const = default;
};

// init_TY4: the default record of a new device; key names by the current language.
void initRecord(TTY4 &r);

} // namespace vc
