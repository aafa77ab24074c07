#pragma once
// Record of one ZLx NTP/DCF master clock with its table of 252 switching events.
// Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

constexpr int kZLxEvents = 252;
// The family's device type ids: the ZL4 has the switching clock (events, KV16 drivers,
// input functions), the ZL3 has none.
constexpr int kZlxTypeZL4 = 153;
constexpr int kZlxTypeZL3 = 154;

struct TPZLx {
    QString Geraetename_ZLx;    // text[29]
    QString Firmware_ZLx;       // text[20]
    QString Seriennummer_ZLx;   // text[7]
    quint8 Kennung_HW_ZLx = 0;
    quint8 Kennung_FW_ZLx = 0;  // kZlxTypeZL4, kZlxTypeZL3
    quint8 Geradr_ZLx = 0;
    quint16 Port_ZLx = 0;
    QString IP_ZLx;             // text[15]
    QString IP_Gateway;         // text[15]
    QString IP_NTP;             // text[15]
    QString MAC_ZLx;            // text[17]
    QString MAC_Gateway;        // text[17]
    QString Subnet_ZLx;         // text[15]
    quint8 Zeitzone_ZLx = 0;
    // [1] auto DST, [2] summer time all year, [3] SNTP sync, [4] DCF sync, [5] DCF output
    // blocked, [6] switching-clock function, [7] unused, [8] all events blocked
    std::array<bool, 9> Option_ZLx{};
    std::array<bool, 17> KV16_ZLx{};  // KV16 relay driver n is served
    quint8 Protokoll_ZLx = 0;
    quint8 Intervall_ZLx = 0;   // 240 on, 255 off
    quint8 Sperrzeit_ZLx = 0;   // s, multiple of 15
    quint8 Funktion_in1_ZLx = 0;
    quint8 Funktion_in2_ZLx = 0;
    quint8 Events_ZLx = 0;      // events in use: 36, 72, ..., 252

    // Events 1..252. Uhrstatus: [1] active, [2] start time set, [3] end time set,
    // [4], [5] as received, [6] K1, [7] K2, [8] OK3. Weekdays [1] Sunday .. [7] Saturday.
    std::array<std::array<bool, 9>, kZLxEvents + 1> Uhrstatus_ZLx{};
    std::array<std::array<bool, 8>, kZLxEvents + 1> Schaltwochentag_ZLx{};
    std::array<QString, kZLxEvents + 1> Einschaltzeit_ZLx;   // text[5] hh:mm or empty
    std::array<QString, kZLxEvents + 1> Ausschaltzeit_ZLx;   // text[5]
    std::array<quint8, kZLxEvents + 1> Dauer_ZLx{};          // pulse 1..59; 0 = none
    std::array<QString, kZLxEvents + 1> Startdatum_ZLx;      // text[10] dd.mm.yyyy
    std::array<QString, kZLxEvents + 1> Enddatum_ZLx;        // text[10]
    std::array<QString, kZLxEvents + 1> Ereignisname_ZLx;    // text[16]
    std::array<quint8, kZLxEvents + 1> Zielcode_ZLx{};

    quint8 Zeitkorrektur_ZLx = 0; // 255 is shown and stored as 24
    QString Wochentag_ZLx;      // text[2]
    QString Datum_ZLx;          // text[10]
    QString Zeit_ZLx;           // text[8]
    QString Wochentag_NTP;      // text[2]
    QString Datum_NTP;          // text[10]
    QString Zeit_NTP;           // text[8]
    QString Zeit_NTP_alt;       // text[8]
    qint32 PowerOn_ZLx = 0;
    qint32 BrownOut_ZLx = 0;
    qint32 Watchdog_ZLx = 0;
    qint32 NTP_Error_ZLx = 0;
    QString Proz_ID_ZLx;        // text[6]
    QString Proz_Rev_ZLx;       // text[1]
    quint8 Sommerzeit_ZLx = 0;
    quint8 Sommerzeit_alt_ZLx = 0;
    quint8 DCFOut_ZLx = 0;
    quint8 Ruheansicht_ZLx = 0; // LCD idle view: 0 time and weekday, 1 time and next event
    bool Ueberstrom_ZLx = false;
    bool Syncstart_ZLx = false;
    // The last status reply named no day and time that exist for the device clock, or for
    // the last SNTP synchronisation (a clock never set): shown as unknown; the texts above
    // keep the last reading that did.
    bool clockUnknown = false;
    bool ntpUnknown = false;
    // The last type id the device sent was no ZLx's (155, an erased 0 or 255): the model
    // is not known until a read brings 153 or 154 or the technician chooses it, and until
    // then the clock is handled as neither a ZL3 nor a ZL4 (Kennung_FW_ZLx keeps the id it
    // had) and nothing is written to it.
    bool modelUnknown = false;
    // The id the device sent that left the model unknown, as the identity shows it (-1:
    // none sent since the model was last known).
    int refusedTypeId = -1;

    bool operator==(const TPZLx &) const = default;
};

// init_ZLx: the default record of a new device.
void initRecord(TPZLx &r);

// Whether the clock has the switching clock: the one rule the page (events tab, event
// controls, relay drivers) and the project file (event, driver and input lines) share.
// The file keeps the events of a clock whose model is unknown as the record holds them
// (they are the technician's work, kept until the model is chosen); the page acts on them
// only once the model is known (zlxSwitchingClockUsable).
inline bool zlxHasEvents(const TPZLx &r)
{
    return r.Kennung_FW_ZLx == kZlxTypeZL4;
}

// A type id of one of the family's models.
inline bool zlxTypeIdKnown(int typeId)
{
    return typeId == kZlxTypeZL4 || typeId == kZlxTypeZL3;
}

// A type id of neither model (a file written elsewhere or by hand may hold one) leaves the
// model unknown as a refused one does.
inline bool zlxModelUnknown(const TPZLx &r)
{
    return r.modelUnknown || !zlxTypeIdKnown(r.Kennung_FW_ZLx);
}

// The page's events tab, event transfers and switching outputs: a ZL4 of known model.
inline bool zlxSwitchingClockUsable(const TPZLx &r)
{
    return zlxHasEvents(r) && !zlxModelUnknown(r);
}

// A clock of known model without a switching function (a ZL3, and a ZL4 with its first
// firmware): its switching options are forced off (option 6 off, option 8 "all events
// blocked" on), wherever the values come from.
inline bool zlxWithoutSwitching(const TPZLx &r)
{
    return !zlxModelUnknown(r)
           && (r.Kennung_FW_ZLx == kZlxTypeZL3 || r.Firmware_ZLx.trimmed() == QLatin1String("ZL4-DA128-1.01"));
}

} // namespace vc
