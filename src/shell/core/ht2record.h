#pragma once
// Record of one HT2 master control with its sixteen timed events. Arrays are 1-based
// (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct THT2 {
    QString Geraetename_HT2;    // text[27]
    QString Firmware_HT2;       // text[20]
    QString Seriennummer_HT2;   // text[7]
    quint8 Kennung_HW_HT2 = 0;
    quint8 Kennung_FW_HT2 = 0;
    quint16 Port_HT2 = 0;
    QString IP_HT2;             // text[15]
    quint8 Geradr_HT2 = 0;      // 96..99
    quint8 Intervall_HT2 = 0;   // minutes; 255 = supervision off
    quint8 Protokoll_HT2 = 0;
    std::array<bool, 17> PW16_HT2{}; // input module n (bus address 79 + n) supervised
    std::array<bool, 17> KV16_HT2{}; // relay module n (bus address 63 + n) supervised
    std::array<bool, 17> KX8_HT2{};  // output module n (bus address 99 + n) supervised
    bool Beeper_HT2 = false;
    std::array<bool, 17> Status_HT2{};                       // event i active
    std::array<std::array<bool, 8>, 17> Schaltwochentag_HT2{}; // [i][1 Sunday .. 7 Saturday]
    std::array<QString, 17> Einzeit_HT2;      // text[5] hh:mm; empty = none
    std::array<QString, 17> Auszeit_HT2;      // text[5]
    std::array<quint8, 17> Zielcode_HT2{};
    std::array<quint8, 17> Vorrang_HT2{};
    std::array<QString, 17> Ereignisname_HT2; // text[25], kept in the project only
    qint32 PowerOn_HT2 = 0;
    qint32 BrownOut_HT2 = 0;
    qint32 Watchdog_HT2 = 0;
    QString Proz_ID_HT2;        // text[6]
    QString Proz_Rev_HT2;       // text[1]

    bool operator==(const THT2 &) const = default;
};

// init_HT2: the default record of a new device; event names by the current language.
void initRecord(THT2 &r);
// Event k's default name in the current language ("Ereignis-3").
QString defaultEventName(int k);

} // namespace vc
