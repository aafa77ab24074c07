// Field lines of the input, key and sound modules: PW16, TY4, XU20, GK3V.

#include "shell/core/projectkeys.h"

// The tables name only the members of a run they need; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace vc::projectkeys {

template <>
const KeyTable<TPW16> &keyTable<TPW16>()
{
    using Rec = TPW16;
    using Row = KeyRow<Rec>;
    // Header rows come first as one run without an index; each later run steps .a from 1 to 16,
    // filling %1 and indexing the 1-based arrays, so "Offset-3" maps to Korr_PW16[3]. Text rows
    // carry the width noted on the record field (27, 20, 7, 15), and every number row carries the
    // value initRecord gives its field, such as 80 for the address or 4095 for the switch-off
    // threshold. Keys need not match member names: "Adresse_PW16" holds Geradr_PW16.
    static const KeyTable<Rec> table{Family::PW16, {
        {.rows = {
            Row::text("Geraetename_PW16", 27, VC_FIELD(Geraetename_PW16)),
            Row::text("Firmware_PW16", 20, VC_FIELD(Firmware_PW16)),
            Row::text("Seriennummer_PW16", 7, VC_FIELD(Seriennummer_PW16)),
            Row::number("Kennung_HW_PW16", 255, VC_FIELD(Kennung_HW_PW16)),
            Row::number("Kennung_FW_PW16", 255, VC_FIELD(Kennung_FW_PW16)),
            Row::number("Adresse_PW16", 80, VC_FIELD(Geradr_PW16)),
            Row::text("IP_PW16", 15, VC_FIELD(IP_PW16)),
            Row::number("Port_PW16", 2004, VC_FIELD(Port_PW16)),
            Row::number("Intervall_PW16", 255, VC_FIELD(Intervall_PW16)),
            Row::number("Zieladresse_PW16", 96, VC_FIELD(Zieladr_PW16)),
            Row::number("Protokoll_PW16", 2, VC_FIELD(Protokoll_PW16)),
        }},
        {.rows = {Row::text("Eingangsname-%1", 27, VC_FIELD(Eingangsname_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Betriebsart-%1", 0, VC_FIELD(Betriebsart_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Zielcode-%1", 0, VC_FIELD(Zielcode_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Einschaltschwelle-%1", 0, VC_FIELD(Pegel_Ein_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Ausschaltschwelle-%1", 4095, VC_FIELD(Pegel_Aus_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Offset-%1", 0, VC_FIELD(Korr_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::number("Vorrang-%1", 255, VC_FIELD(Vorrang_PW16[i.a]))}, .a = {1, 16}},
        {.rows = {Row::flag("Freigabe-%1", VC_FIELD(Freigabe_PW16[i.a]))}, .a = {1, 16}},
    }};
    // The table is built once, on the first call, and every call returns that same object. Schalt,
    // Sperre, Messwert, the reset counters and the processor texts have no rows here.
    return table;
}

template <>
const KeyTable<TTY4> &keyTable<TTY4>()
{
    using Rec = TTY4;
    using Row = KeyRow<Rec>;
    // Same layout as PW16 but with four keys: each indexed run covers a = 1..4, so "Tastenname-%1"
    // yields "Tastenname-1" to "Tastenname-4". Text rows here are 29 wide, and "Beeper" carries no
    // family suffix.
    static const KeyTable<Rec> table{Family::TY4, {
        {.rows = {
            Row::text("Geraetename_TY4", 29, VC_FIELD(Geraetename_TY4)),
            Row::text("Firmware_TY4", 20, VC_FIELD(Firmware_TY4)),
            Row::text("Seriennummer_TY4", 7, VC_FIELD(Seriennummer_TY4)),
            Row::number("Kennung_HW_TY4", 0, VC_FIELD(Kennung_HW_TY4)),
            Row::number("Kennung_FW_TY4", 0, VC_FIELD(Kennung_FW_TY4)),
            Row::number("Adresse_TY4", 100, VC_FIELD(Geradr_TY4)),
            Row::text("IP_TY4", 15, VC_FIELD(IP_TY4)),
            Row::number("Port_TY4", 2004, VC_FIELD(Port_TY4)),
            Row::number("Intervall_TY4", 1, VC_FIELD(Intervall_TY4)),
            Row::number("Zieladresse_TY4", 96, VC_FIELD(Zieladr_TY4)),
            Row::flag("Beeper", VC_FIELD(Beeper_TY4)),
            Row::number("Protokoll_TY4", 2, VC_FIELD(Protokoll_TY4)),
        }},
        {.rows = {Row::text("Tastenname-%1", 29, VC_FIELD(Tastenname_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::number("Tastendruckzeit-%1", 0, VC_FIELD(Tastendruckzeit_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::number("Beepdauer-%1", 0, VC_FIELD(Beepzeit_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::flag("Bistabil-%1", VC_FIELD(Bistabil_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::flag("Nachtlicht-%1", VC_FIELD(Nachtlicht_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::number("Zielcode-%1", 0, VC_FIELD(Zielcode_TY4[i.a]))}, .a = {1, 4}},
        {.rows = {Row::number("Vorrang-%1", 255, VC_FIELD(Vorrang_TY4[i.a]))}, .a = {1, 4}},
    }};
    return table;
}

template <>
const KeyTable<TXU20> &keyTable<TXU20>()
{
    using Rec = TXU20;
    using Row = KeyRow<Rec>;
    // A single run without an index: every XU20 member listed is a single value, so no key takes
    // %1, and from "Bistabil" on the keys carry no family suffix.
    static const KeyTable<Rec> table{Family::XU20, {
        {.rows = {
            Row::text("Geraetename_XU20", 27, VC_FIELD(Geraetename_XU20)),
            Row::text("Firmware_XU20", 20, VC_FIELD(Firmware_XU20)),
            Row::text("Seriennummer_XU20", 7, VC_FIELD(Seriennummer_XU20)),
            Row::number("Kennung_HW_XU20", 255, VC_FIELD(Kennung_HW_XU20)),
            Row::number("Kennung_FW_XU20", 255, VC_FIELD(Kennung_FW_XU20)),
            Row::number("Adresse_XU20", 132, VC_FIELD(Geradr_XU20)),
            Row::text("IP_XU20", 15, VC_FIELD(IP_XU20)),
            Row::number("Port_XU20", 2004, VC_FIELD(Port_XU20)),
            Row::number("Intervall_XU20", 255, VC_FIELD(Intervall_XU20)),
            Row::number("Zieladresse_XU2", 96, VC_FIELD(Zieladr_XU20)), // key spelled so in the file
            Row::flag("Bistabil", VC_FIELD(Bistabil_XU20)),
            Row::text("Tastenname", 27, VC_FIELD(Tastenname_XU20)),
            Row::number("Tastendruckzeit", 0, VC_FIELD(Tastendruckzeit_XU20)),
            Row::flag("Beeper", VC_FIELD(Beeper_XU20)),
            Row::number("Beepdauer", 0, VC_FIELD(Beepzeit_XU20)),
            Row::flag("Nachtlicht", VC_FIELD(Nachtlicht_XU20)),
            Row::flag("Freigabe", VC_FIELD(Freigabe_XU20)),
            Row::number("Schaltschwelle", 0, VC_FIELD(Schaltschwelle_XU20)),
            Row::number("Hysterese", 0, VC_FIELD(Hysterese_XU20)),
            Row::number("Offset", 0, VC_FIELD(Korr_XU20)),
            Row::text("Zeile1", 8, VC_FIELD(LCDZeile1_XU20)),
            Row::number("Zielcode1", 0, VC_FIELD(Zielcode1_XU20)),
            Row::number("Zielcode2", 0, VC_FIELD(Zielcode2_XU20)),
            Row::number("Zielcode3", 0, VC_FIELD(Zielcode3_XU20)),
            Row::number("Vorrang1", 0, VC_FIELD(Vorrang1_XU20)),
            Row::number("Vorrang2", 0, VC_FIELD(Vorrang2_XU20)),
            Row::flag("Internsensor", VC_FIELD(Internsensor_XU20)),
        }},
    }};
    return table;
}

namespace {
// Per division r: the register names set, then every sound byte that is not 0
// ("Man2Reg07Name", "Man1Note05Out12"). A division with nothing set writes nothing.
std::vector<KeyRun<TGK3V>> gk3vRuns()
{
    using Rec = TGK3V;
    using Row = KeyRow<Rec>;
    // Built by a function rather than a braced list because the division runs come from a loop;
    // sitting in an anonymous namespace, gk3vRuns is called only from the static initialiser of
    // keyTable<TGK3V>, so it runs once.
    std::vector<KeyRun<Rec>> runs;
    runs.push_back({.rows = {
        Row::text("Geraetename_GK3V", 27, VC_FIELD(Geraetename_GK3V)),
        Row::text("Firmware_GK3V", 20, VC_FIELD(Firmware_GK3V)),
        Row::text("Seriennummer_GK3V", 7, VC_FIELD(Seriennummer_GK3V)),
        Row::number("Kennung_HW_GK3V", 11, VC_FIELD(Kennung_HW_GK3V)),
        Row::number("Kennung_FW_GK3V", 172, VC_FIELD(Kennung_FW_GK3V)),
        Row::number("Adresse_GK3V", 152, VC_FIELD(Geradr_GK3V)),
        Row::text("IP_GK3V", 15, VC_FIELD(IP_GK3V)),
        Row::number("Port_GK3V", 2004, VC_FIELD(Port_GK3V)),
    }});
    // Yields nine runs in all: the header, then for each division its names run followed by its
    // sound run, so division 1 is complete before division 2 starts.
    for (int r = 1; r <= 4; ++r) {
        // .a is pinned to {r, r}, so %1 is always the division and %2 steps the sixteen registers:
        // at most 16 name lines per division, 64 in all.
        runs.push_back({.rows = {Row::text("Man%1Reg%2Name", 27,
                                           VC_FIELD(Registername_GK3V[i.a][i.b]))},
                        .a = {r, r}, .b = {1, 16}, .pad2 = true, .omitDefault = true});
        // Each division spans 61 × 16 = 976 sound cells, 3904 over the four; with 0 as the default
        // and omitDefault set, the number of lines written follows the data rather than these
        // ranges.
        runs.push_back({.rows = {Row::number("Man%1Note%2Out%3", 0,
                                             VC_FIELD(Sound_GK3V[i.a][i.b][i.c]))},
                        .a = {r, r}, .b = {1, 61}, .c = {1, 16}, .pad2 = true,
                        .omitDefault = true});
    }
    return runs;
}
} // namespace

template <>
const KeyTable<TGK3V> &keyTable<TGK3V>()
{
    // Initialised from gk3vRuns on the first call; later calls return the same table.
    static const KeyTable<TGK3V> table{Family::GK3V, gk3vRuns()};
    return table;
}

} // namespace vc::projectkeys
