// Field lines of the clocks, the LAN adaptor and the master controls: HT2, HT4, JG1,
// QVx, ZLx. Weekday order differs: HT2 writes Monday to Saturday then Sunday, ZLx
// Sunday to Saturday; in both records day 1 is Sunday.

#include "shell/core/projectkeys.h"

// The tables name only the members of a run they need; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vc::projectkeys {

// HT2 field lines run in four groups. First come eleven device rows with no loop. Next are three
// runs of sixteen flags each, whose keys expand with a from 1 to 16, so "KX8-%1" gives "KX8-1" to
// "KX8-16". Last come the sixteen timed events, with a running from 1 to 16 and all thirteen rows
// written for one event before the next.
template <>
const KeyTable<THT2> &keyTable<THT2>()
{
    using Rec = THT2;
    using Row = KeyRow<Rec>;
    // The table is a function-local static, so it is built on the first call and shared by every
    // later caller. A Number row's second argument is the value stored when the file's text is no
    // number. For example, an unreadable "Adresse_HT2" becomes 96 and an unreadable "Vorrang-4"
    // becomes 255.
    static const KeyTable<Rec> table{Family::HT2, {
        {.rows = {
            Row::text("Geraetename_HT2", 27, VC_FIELD(Geraetename_HT2)),
            Row::text("Firmware_HT2", 20, VC_FIELD(Firmware_HT2)),
            Row::text("Seriennummer_HT2", 7, VC_FIELD(Seriennummer_HT2)),
            Row::number("Kennung_HW_HT2", 0, VC_FIELD(Kennung_HW_HT2)),
            Row::number("Kennung_FW_HT2", 0, VC_FIELD(Kennung_FW_HT2)),
            Row::number("Adresse_HT2", 96, VC_FIELD(Geradr_HT2)),
            Row::text("IP_HT2", 15, VC_FIELD(IP_HT2)),
            Row::number("Port_HT2", 2004, VC_FIELD(Port_HT2)),
            Row::number("Intervall_HT2", 0, VC_FIELD(Intervall_HT2)),
            Row::flag("Beeper_HT2", VC_FIELD(Beeper_HT2)),
            Row::number("Protokoll_HT2", 2, VC_FIELD(Protokoll_HT2)),
        }},
        {.rows = {Row::flag("PW16-%1", VC_FIELD(PW16_HT2[i.a]))}, .a = {1, 16}},
        {.rows = {Row::flag("KV16-%1", VC_FIELD(KV16_HT2[i.a]))}, .a = {1, 16}},
        {.rows = {Row::flag("KX8-%1", VC_FIELD(KX8_HT2[i.a]))}, .a = {1, 16}},
        // the sixteen timed events, one event at a time
        {.rows = {
            Row::flag("Status_HT2-%1", VC_FIELD(Status_HT2[i.a])),
            Row::text("Ereignisname-%1", 25, VC_FIELD(Ereignisname_HT2[i.a])),
            Row::flag("Mo-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 2),
            Row::flag("Di-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 3),
            Row::flag("Mi-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 4),
            Row::flag("Do-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 5),
            Row::flag("Fr-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 6),
            Row::flag("Sa-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 7),
            Row::flag("So-%1", VC_FIELD(Schaltwochentag_HT2[i.a][i.p]), 1),
            Row::text("Einschaltzeit-%1", 5, VC_FIELD(Einzeit_HT2[i.a])),
            Row::text("Ausschaltzeit-%1", 5, VC_FIELD(Auszeit_HT2[i.a])),
            Row::number("Zielcode-%1", 0, VC_FIELD(Zielcode_HT2[i.a])),
            Row::number("Vorrang-%1", 255, VC_FIELD(Vorrang_HT2[i.a])),
        }, .a = {1, 16}},
    }};
    // The same object comes back on each call, so a reference a caller keeps stays valid for the
    // rest of the run.
    return table;
}

// HT4 has only its device rows: one run without a loop or a flag, so every record writes the same
// nine keys.
template <>
const KeyTable<THT4> &keyTable<THT4>()
{
    using Rec = THT4;
    using Row = KeyRow<Rec>;
    static const KeyTable<Rec> table{Family::HT4, {
        {.rows = {
            Row::text("Geraetename_HT4", 27, VC_FIELD(Geraetename_HT4)),
            Row::text("Firmware_HT4", 20, VC_FIELD(Firmware_HT4)),
            Row::text("Seriennummer_HT4", 7, VC_FIELD(Seriennummer_HT4)),
            Row::number("Kennung_HW_HT4", 255, VC_FIELD(Kennung_HW_HT4)),
            Row::number("Kennung_FW_HT4", 255, VC_FIELD(Kennung_FW_HT4)),
            Row::number("Adresse_HT4", 241, VC_FIELD(Geradr_HT4)),
            Row::text("IP_HT4", 15, VC_FIELD(IP_HT4)),
            Row::number("Port_HT4", 2004, VC_FIELD(Port_HT4)),
            Row::number("Intervall_HT4", 0, VC_FIELD(Intervall_HT4)),
        }},
    }};
    return table;
}

// JG1 shares the keys "IP_Gateway", "MAC_Gateway", "Zeitzone" and the two summer-time flags with
// QVx and ZLx. This causes no clash, because a field line's section carries the family's type code
// and the key is looked up in that family's table only.
template <>
const KeyTable<TJG1> &keyTable<TJG1>()
{
    using Rec = TJG1;
    using Row = KeyRow<Rec>;
    // The three option flags fill Option_JG1 slots 1 to 3, and slot 0 has no row here. MAC texts
    // are cut at 17 characters, the length of six hex pairs with five separators. An unreadable
    // "Zeitzone" becomes 14.
    static const KeyTable<Rec> table{Family::JG1, {
        {.rows = {
            Row::text("Geraetename_JG1", 27, VC_FIELD(Geraetename_JG1)),
            Row::text("Firmware_JG1", 20, VC_FIELD(Firmware_JG1)),
            Row::text("Seriennummer_JG1", 7, VC_FIELD(Seriennummer_JG1)),
            Row::number("Kennung_HW_JG1", 0, VC_FIELD(Kennung_HW_JG1)),
            Row::number("Kennung_FW_JG1", 0, VC_FIELD(Kennung_FW_JG1)),
            Row::number("Port_JG1", 2004, VC_FIELD(Port_JG1)),
            Row::text("IP_JG1", 15, VC_FIELD(IP_JG1)),
            Row::text("IP_Gateway", 15, VC_FIELD(IP_Gateway)),
            Row::text("IP_NTP", 15, VC_FIELD(IP_NTP_JG1)),
            Row::text("MAC_JG1", 17, VC_FIELD(MAC_JG1)),
            Row::text("MAC_Gateway", 17, VC_FIELD(MAC_Gateway)),
            Row::text("Subnet_Maske_JG1", 15, VC_FIELD(Subnet_JG1)),
            Row::flag("Automatische Sommerzeit", VC_FIELD(Option_JG1[1])),
            Row::flag("Manuelle Sommerzeit", VC_FIELD(Option_JG1[2])),
            Row::flag("Servicemode", VC_FIELD(Option_JG1[3])),
            Row::number("Zeitzone", 14, VC_FIELD(Zeitzone_JG1)),
            Row::number("Intervall_JG1", 0, VC_FIELD(Intervall_JG1)),
        }},
    }};
    // The same static table is returned on every call.
    return table;
}

// QVx follows JG1 row for row in its network part but has no gateway record field of its own. Slot
// 3 of its options is "DCF invers" where JG1 has "Servicemode", so the same index means different
// things in the two records.
template <>
const KeyTable<TPQVx> &keyTable<TPQVx>()
{
    using Rec = TPQVx;
    using Row = KeyRow<Rec>;
    // "Sperrzeit" is the only row JG1 lacks. "Kennung_HW_QVx" falls back to 11, not the 0 most
    // families use.
    static const KeyTable<Rec> table{Family::QVx, {
        {.rows = {
            Row::text("Geraetename_QVx", 29, VC_FIELD(Geraetename_QVx)),
            Row::text("Firmware_QVx", 20, VC_FIELD(Firmware_QVx)),
            Row::text("Seriennummer_QVx", 7, VC_FIELD(Seriennummer_QVx)),
            Row::number("Kennung_HW_QVx", 11, VC_FIELD(Kennung_HW_QVx)),
            Row::number("Kennung_FW_QVx", 0, VC_FIELD(Kennung_FW_QVx)),
            Row::number("Port_QVx", 2004, VC_FIELD(Port_QVx)),
            Row::text("IP_QVx", 15, VC_FIELD(IP_QVx)),
            Row::text("IP_Gateway", 15, VC_FIELD(IP_Gateway)),
            Row::text("IP_NTP", 15, VC_FIELD(IP_NTP)),
            Row::text("MAC_QVx", 17, VC_FIELD(MAC_QVx)),
            Row::text("MAC_Gateway", 17, VC_FIELD(MAC_Gateway)),
            Row::text("Subnet_Maske_QVx", 15, VC_FIELD(Subnet_QVx)),
            Row::flag("Automatische Sommerzeit", VC_FIELD(Option_QVx[1])),
            Row::flag("Manuelle Sommerzeit", VC_FIELD(Option_QVx[2])),
            Row::flag("DCF invers", VC_FIELD(Option_QVx[3])),
            Row::number("Zeitzone", 14, VC_FIELD(Zeitzone_QVx)),
            Row::number("Sperrzeit", 0, VC_FIELD(Sperrzeit_QVx)),
            Row::number("Intervall_QVx", 0, VC_FIELD(Intervall_QVx)),
        }},
    }};
    // The same static table is returned on every call.
    return table;
}

namespace {
// This is the upper end of the ZLx event loop, given as lastA. It is the record's own event count,
// but never more than the loop's end kZLxEvents. A count of 3 writes events 1 to 3, and a count
// above kZLxEvents stops at kZLxEvents.
int eventsInUse(const TPZLx &r)
{
    // Forcing both operands to int lets Events_ZLx be compared whatever its width, and the result
    // is what lastA must return.
    return std::min<int>(r.Events_ZLx, kZLxEvents);
}
} // namespace

// ZLx has five runs. The device rows come first, then the lone unknown-model flag, the relay list,
// three event settings and the per-event rows. Each of the last three runs carries zlxHasEvents as
// its present test.
template <>
const KeyTable<TPZLx> &keyTable<TPZLx>()
{
    using Rec = TPZLx;
    using Row = KeyRow<Rec>;
    // Option_ZLx[7] is written late, after Ruheansicht_ZLx, and "Events_geperrt" fills slot 8. So
    // the key order does not follow the slot order, and a changed row order changes the file's
    // line order. Uhrstatus_ZLx rows use slots 1 and 4 to 8, while the weekday rows here put
    // Sunday first, in slot 1.
    static const KeyTable<Rec> table{Family::ZLx, {
        {.rows = {
            Row::text("Geraetename_ZLx", 29, VC_FIELD(Geraetename_ZLx)),
            Row::text("Firmware_ZLx", 20, VC_FIELD(Firmware_ZLx)),
            Row::text("Seriennummer_ZLx", 7, VC_FIELD(Seriennummer_ZLx)),
            Row::number("Kennung_HW_ZLx", 11, VC_FIELD(Kennung_HW_ZLx)),
            Row::number("Kennung_FW_ZLx", 0, VC_FIELD(Kennung_FW_ZLx)),
            Row::number("Adresse_ZLx", 27, VC_FIELD(Geradr_ZLx)),
            Row::number("Port_ZLx", 2004, VC_FIELD(Port_ZLx)),
            Row::text("IP_ZLx", 15, VC_FIELD(IP_ZLx)),
            Row::text("IP_Gateway", 15, VC_FIELD(IP_Gateway)),
            Row::text("IP_NTP", 15, VC_FIELD(IP_NTP)),
            Row::text("MAC_ZLx", 17, VC_FIELD(MAC_ZLx)),
            Row::text("MAC_Gateway", 17, VC_FIELD(MAC_Gateway)),
            Row::text("Subnet_Maske_ZLx", 15, VC_FIELD(Subnet_ZLx)),
            Row::number("Zeitzone", 14, VC_FIELD(Zeitzone_ZLx)),
            Row::flag("Automatische Sommerzeit", VC_FIELD(Option_ZLx[1])),
            Row::flag("Manuelle Sommerzeit", VC_FIELD(Option_ZLx[2])),
            Row::flag("SNTP Sync", VC_FIELD(Option_ZLx[3])),
            Row::flag("DCF Sync", VC_FIELD(Option_ZLx[4])),
            Row::flag("DCF Ausgangssperre", VC_FIELD(Option_ZLx[5])),
            Row::flag("Schaltuhrfunktion", VC_FIELD(Option_ZLx[6])),
            Row::flag("Events_geperrt", VC_FIELD(Option_ZLx[8])),
            Row::number("Protokoll_ZLx", 2, VC_FIELD(Protokoll_ZLx)),
            Row::number("Intervall_ZLx", 0, VC_FIELD(Intervall_ZLx)),
            Row::number("Sperrzeit_ZLx", 0, VC_FIELD(Sperrzeit_ZLx)),
            Row::number("Korrektur_ZLx", 24, VC_FIELD(Zeitkorrektur_ZLx)),
            Row::number("Ruheansicht_ZLx", 0, VC_FIELD(Ruheansicht_ZLx)),
            Row::flag("Option7_ZLx", VC_FIELD(Option_ZLx[7])),
            // the device's summer-time state, written back as it was read
            Row::number("Sommerzeit_ZLx", 255, VC_FIELD(Sommerzeit_ZLx)),
        }},
        // A clock whose type id was refused keeps that state over Save and Open; the line
        // is written for such a clock only. A file without it reads "known" unless its
        // type id is of neither model (zlxModelUnknown).
        {.rows = {Row::flag("Modell_unbekannt_ZLx", VC_FIELD(modelUnknown))},
         .present = [](const TPZLx &r) { return r.modelUnknown; }, .readAlways = true},
        // The relay list is written for a ZL4 only but read for every ZLx record, so a
        // file whose head comes after these lines keeps them.
        {.rows = {Row::flag("KV16-%1", VC_FIELD(KV16_ZLx[i.a]))}, .a = {1, 16},
         .present = zlxHasEvents, .readAlways = true},
        {.rows = {
            Row::number("Funktion_in1_ZLx", 0, VC_FIELD(Funktion_in1_ZLx)),
            Row::number("Funktion_in2_ZLx", 0, VC_FIELD(Funktion_in2_ZLx)),
            Row::number("Events_ZLx", 36, VC_FIELD(Events_ZLx)),
         }, .present = zlxHasEvents},
        // events 1 .. Events_ZLx, one event at a time
        {.rows = {
            Row::flag("Eventaktiv-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 1),
            Row::flag("So-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 1),
            Row::flag("Mo-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 2),
            Row::flag("Di-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 3),
            Row::flag("Mi-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 4),
            Row::flag("Do-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 5),
            Row::flag("Fr-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 6),
            Row::flag("Sa-%1", VC_FIELD(Schaltwochentag_ZLx[i.a][i.p]), 7),
            Row::text("Einschaltzeit-%1", 5, VC_FIELD(Einschaltzeit_ZLx[i.a])),
            Row::text("Ausschaltzeit-%1", 5, VC_FIELD(Ausschaltzeit_ZLx[i.a])),
            Row::number("Dauer-%1", 0, VC_FIELD(Dauer_ZLx[i.a])),
            Row::text("Startdatum-%1", 10, VC_FIELD(Startdatum_ZLx[i.a])),
            Row::text("Enddatum-%1", 10, VC_FIELD(Enddatum_ZLx[i.a])),
            Row::text("Eventname-%1", 16, VC_FIELD(Ereignisname_ZLx[i.a])),
            Row::number("Zielcode-%1", 0, VC_FIELD(Zielcode_ZLx[i.a])),
            Row::flag("K1-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 6),
            Row::flag("K2-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 7),
            Row::flag("OK3-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 8),
            // status flags 4 and 5 as the device sent them
            Row::flag("Status4-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 4),
            Row::flag("Status5-%1", VC_FIELD(Uhrstatus_ZLx[i.a][i.p]), 5),
         }, .a = {1, kZLxEvents}, .present = zlxHasEvents, .lastA = eventsInUse},
    }};
    // The same static table is returned on every call.
    return table;
}

} // namespace vc::projectkeys
