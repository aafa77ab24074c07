// Field lines of the output and test modules and the Y16: WE1, PK1, KX8, KV16, Y16.

#include "shell/core/projectkeys.h"

// The tables name only the members of a run they need; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vc::projectkeys {

template <>
const KeyTable<TWE1> &keyTable<TWE1>()
{
    using Rec = TWE1;
    using Row = KeyRow<Rec>;
    // Header run, then 50 Belegung lines fixed by .a = {1, 50}, matching the Maxpins row's 50;
    // each Belegung row carries 1. Keys and members differ here: "Adresse_WE1" holds Geradr_WE1
    // and "Testintervall_WE1" holds Testzeit_WE1.
    static const KeyTable<Rec> table{Family::WE1, {
        {.rows = {
            Row::text("Geraetename_WE1", 27, VC_FIELD(Geraetename_WE1)),
            Row::text("Firmware_WE1", 20, VC_FIELD(Firmware_WE1)),
            Row::text("Seriennummer_WE1", 7, VC_FIELD(Seriennummer_WE1)),
            Row::number("Kennung_HW_WE1", 255, VC_FIELD(Kennung_HW_WE1)),
            Row::number("Kennung_FW_WE1", 255, VC_FIELD(Kennung_FW_WE1)),
            Row::number("Adresse_WE1", 148, VC_FIELD(Geradr_WE1)),
            Row::text("IP_WE1", 15, VC_FIELD(IP_WE1)),
            Row::number("Port_WE1", 2004, VC_FIELD(Port_WE1)),
            Row::number("Maxpins_WE1", 50, VC_FIELD(Maxpins_WE1)),
            Row::number("Testintervall_WE1", 500, VC_FIELD(Testzeit_WE1)),
            Row::number("Protokoll_WE1", 2, VC_FIELD(Protokoll_WE1)),
        }},
        // the input pin wired to output pin a, as typed for the cable test
        {.rows = {Row::number("Belegung-%1", 1, VC_FIELD(Belegung_WE1[i.a]))}, .a = {1, 50}},
    }};
    return table;
}

template <>
const KeyTable<TPK1> &keyTable<TPK1>()
{
    using Rec = TPK1;
    using Row = KeyRow<Rec>;
    // Header rows only. The port row carries 2001, the kPortPK1 value of recorddefaults.h, where
    // every other family in this file carries 2004 (kPort).
    static const KeyTable<Rec> table{Family::PK1, {
        {.rows = {
            Row::text("Geraetename_PK1", 27, VC_FIELD(Geraetename_PK1)),
            Row::text("Firmware_PK1", 20, VC_FIELD(Firmware_PK1)),
            Row::text("Seriennummer_PK1", 7, VC_FIELD(Seriennummer_PK1)),
            Row::number("Kennung_HW_PK1", 255, VC_FIELD(Kennung_HW_PK1)),
            Row::number("Kennung_FW_PK1", 255, VC_FIELD(Kennung_FW_PK1)),
            Row::number("Adresse_PK1", 1, VC_FIELD(Geradr_PK1)),
            Row::text("IP_PK1", 15, VC_FIELD(IP_PK1)),
            Row::number("Port_PK1", 2001, VC_FIELD(Port_PK1)),
            Row::number("Intervall_PK1", 255, VC_FIELD(Intervall_PK1)),
        }},
    }};
    return table;
}

template <>
const KeyTable<TKX8> &keyTable<TKX8>()
{
    using Rec = TKX8;
    using Row = KeyRow<Rec>;
    // Header rows only, with 29-wide texts, 0 for both identification numbers as in KV16 and TY4,
    // and 255 for the interval.
    static const KeyTable<Rec> table{Family::KX8, {
        {.rows = {
            Row::text("Geraetename_KX8", 29, VC_FIELD(Geraetename_KX8)),
            Row::text("Firmware_KX8", 20, VC_FIELD(Firmware_KX8)),
            Row::text("Seriennummer_KX8", 7, VC_FIELD(Seriennummer_KX8)),
            Row::number("Kennung_HW_KX8", 0, VC_FIELD(Kennung_HW_KX8)),
            Row::number("Kennung_FW_KX8", 0, VC_FIELD(Kennung_FW_KX8)),
            Row::number("Adresse_KX8", 176, VC_FIELD(Geradr_KX8)),
            Row::text("IP_KX8", 15, VC_FIELD(IP_KX8)),
            Row::number("Port_KX8", 2004, VC_FIELD(Port_KX8)),
            Row::number("Intervall_KX8", 255, VC_FIELD(Intervall_KX8)),
        }},
    }};
    return table;
}

template <>
const KeyTable<TKV16> &keyTable<TKV16>()
{
    using Rec = TKV16;
    using Row = KeyRow<Rec>;
    // Bistabil runs over relays 1 to 8 only; every other indexed run covers 1 to 16. The
    // Schaltcode run fills %1 with the relay a and %2 with the code b, so a = 3, b = 2 gives
    // "Schaltcode-2 Relais-3" for Code_KV16[3][2]; its 16 × 4 ranges make 64 lines.
    // "Startverzoegerung-%1" holds Start_KV16 and "Abschaltverzoegerung-%1" holds Ende_KV16.
    static const KeyTable<Rec> table{Family::KV16, {
        {.rows = {
            Row::text("Geraetename_KV16", 29, VC_FIELD(Geraetename_KV16)),
            Row::text("Firmware_KV16", 20, VC_FIELD(Firmware_KV16)),
            Row::text("Seriennummer_KV16", 7, VC_FIELD(Seriennummer_KV16)),
            Row::number("Kennung_HW_KV16", 0, VC_FIELD(Kennung_HW_KV16)),
            Row::number("Kennung_FW_KV16", 0, VC_FIELD(Kennung_FW_KV16)),
            Row::number("Adresse_KV16", 64, VC_FIELD(Geradr_KV16)),
            Row::text("IP_KV16", 15, VC_FIELD(IP_KV16)),
            Row::number("Port_KV16", 2004, VC_FIELD(Port_KV16)),
            Row::number("Intervall_KV16", 1, VC_FIELD(Intervall_KV16)),
            Row::number("Protokoll_KV16", 2, VC_FIELD(Protokoll_KV16)),
        }},
        {.rows = {Row::flag("Bistabil-%1", VC_FIELD(Bistabil_KV16[i.a]))}, .a = {1, 8}},
        {.rows = {Row::text("Relaisname-%1", 29, VC_FIELD(Relaisname_KV16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Endstunde-%1", 0, VC_FIELD(EndStunde_KV16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Endminute-%1", 0, VC_FIELD(EndMinute_KV16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Tagendstunde-%1", 0, VC_FIELD(TagEndStunde_KV16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Tagendminute-%1", 0, VC_FIELD(TagEndMinute_KV16[i.a]))}, .a = {1, 16}},
        // relay a outer, code b inner; the key holds a blank
        {.rows = {Row::number("Schaltcode-%2 Relais-%1", 0, VC_FIELD(Code_KV16[i.a][i.b]))},
         .a = {1, 16}, .b = {1, 4}},
        {.rows = {Row::number("Startverzoegerung-%1", 0, VC_FIELD(Start_KV16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Abschaltverzoegerung-%1", 0, VC_FIELD(Ende_KV16[i.a]))}, .a = {1, 16}},
    }};
    // Like every table in this file, it is built on the first call and returned by reference.
    return table;
}

template <>
const KeyTable<TPY16> &keyTable<TPY16>()
{
    using Rec = TPY16;
    using Row = KeyRow<Rec>;
    // Header rows only, in an order of their own: the port comes before the IP address, and the
    // firmware identification before the hardware one. The Intervall, Protokoll, Zieladr and
    // Vorrang members of TPY16 have no rows, so they are not in this table.
    static const KeyTable<Rec> table{Family::Y16, {
        {.rows = {
            Row::text("Geraetename_Y16", 27, VC_FIELD(Geraetename_Y16)),
            Row::text("Firmware_Y16", 20, VC_FIELD(Firmware_Y16)),
            Row::text("Seriennummer_Y16", 7, VC_FIELD(Seriennummer_Y16)),
            Row::number("Port_Y16", 2004, VC_FIELD(Port_Y16)),
            Row::text("IP_Y16", 15, VC_FIELD(IP_Y16)),
            Row::number("Adresse_Y16", 49, VC_FIELD(Geradr_Y16)),
            Row::number("Kennung_FW_Y16", 255, VC_FIELD(Kennung_FW_Y16)),
            Row::number("Kennung_HW_Y16", 255, VC_FIELD(Kennung_HW_Y16)),
        }},
    }};
    return table;
}

} // namespace vc::projectkeys
