/*
 * Builds the KV16 page description from the same 28-block layout. Here each slot is written with
 * FieldsOf builders that also tie it to an editor, a range rule, a repair key and its compare
 * lines. Next to the memory come project-only fields, the page services and a few page values.
 * makeBlock names each block by its read code. kv16MemoryMap and kv16Description both return their
 * value through builtOnce.
 */
#include "pages/outputs/kv16description.h"

#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TKV16>;
using Block = MemoryBlock<TKV16>;

Block makeBlock(int b, int readLowIndex)
{
    // The block is named by its read code as text: block 9 becomes "189", which is read with 189
    // and written with 109.
    return {QString::number(180 + b), BlockAddress::numbered(180 + b, 100 + b, readLowIndex), {}};
}

QString relayPrefix()
{
    // The language is read when the function is called, so a name reset done while app().Sprache
    // is set gives Relais-6, and otherwise Relay 6.
    return app().Sprache ? QStringLiteral("Relais-") : QStringLiteral("Relay ");
}

Block settingsBlock()
{
    Block block = makeBlock(0, 3);
    // The positions match the plain table: 32, 29 and 28 hold the constant 255, 31 the interval,
    // 30 the protocol, 27 the bistable bits and 17 the address.
    block.fields.append(F::constant(32, 255));
    // Monitoring off (255) shows an empty field; leaving it empty switches monitoring on.
    block.fields.append(F::byte(31, VC_SLOT(TKV16, quint8, Intervall_KV16),
                                {"- Überwachungsintervall unterschiedlich!", "- Monitoring interval different!"})
                            .interval(QStringLiteral("EIntervall_KV16"))
                            .repairedInterval(QStringLiteral("Intervall_KV16")));
    // The protocol is read and written but not compared.
    block.fields.append(F::byte(30, VC_SLOT(TKV16, quint8, Protokoll_KV16))
                            .indexInto(QStringLiteral("Protokoll_KV16"), defaults::kProtocolCount));
    block.fields.append(F::constant(29, 255));
    block.fields.append(F::constant(28, 255));
    for (int n = 1; n <= 8; ++n) {
        // A bistable pair drives outputs 2n-1 and 2n; released, output 2n is off and gets
        // its default name again.
        block.fields.append(F::clearBit(27, n - 1, VC_SLOT(TKV16, bool, Bistabil_KV16[n]),
                                        {"- bistabiles Relais-%1 unterschiedlich!", "- bistable relay %1 different!"},
                                        2 * n - 1)
                                .flag(QStringLiteral("CB%1").arg(n))
                                .then([n](TKV16 &r) {
                                    // Only a released pair resets anything. For example, n = 3
                                    // unchecked switches output 6 off and renames it Relais-6 or
                                    // Relay 6. A set pair leaves both outputs as they are.
                                    if (!r.Bistabil_KV16[n]) {
                                        r.Schalt_KV16[2 * n] = false;
                                        r.Relaisname_KV16[2 * n] = relayPrefix() + QString::number(2 * n);
                                    }
                                }));
    }
    // The "new address" byte carries the current address: the address only changes
    // through the address-change command.
    block.fields.append(F::computed(17, [](const TKV16 &r) { return r.Geradr_KV16; }));
    return block;
}

Block timeBlock(int b, bool daily, int firstOutput, MessageText hoursText, MessageText minutesText)
{
    Block block = makeBlock(b, 17);
    for (int j = 1; j <= 8; ++j) {
        const int n = firstOutput + j - 1;
        if (daily) {
            // Day limits use the editors ETagStu/ETagMin with the labels LTh/LTmin; run limits use
            // EStu/EMin with Lh/Lmin. The text key names the hour/minute pair, for example
            // Endstunde-9/Endminute-9 for output 9.
            block.fields.append(F::timeWord(34 - 2 * j, VC_SLOT(TKV16, quint8, TagEndStunde_KV16[n]),
                                            VC_SLOT(TKV16, quint8, TagEndMinute_KV16[n]),
                                            QStringLiteral("Tagendstunde-%1/Tagendminute-%1").arg(n), hoursText,
                                            minutesText, n)
                                    .time(QStringLiteral("ETagStu%1").arg(n), QStringLiteral("ETagMin%1").arg(n),
                                          QStringLiteral("LTh%1").arg(n), QStringLiteral("LTmin%1").arg(n)));
        } else {
            block.fields.append(F::timeWord(34 - 2 * j, VC_SLOT(TKV16, quint8, EndStunde_KV16[n]),
                                            VC_SLOT(TKV16, quint8, EndMinute_KV16[n]),
                                            QStringLiteral("Endstunde-%1/Endminute-%1").arg(n), hoursText,
                                            minutesText, n)
                                    .time(QStringLiteral("EStu%1").arg(n), QStringLiteral("EMin%1").arg(n),
                                          QStringLiteral("Lh%1").arg(n), QStringLiteral("Lmin%1").arg(n)));
        }
    }
    return block;
}

Block codeBlock(int b, int k)
{
    Block block = makeBlock(b, 17);
    // An editor name is EC, then the output as two digits, then the code number: output 3 code 2
    // is EC032, and output 12 code 4 is EC124.
    for (int n = 1; n <= 16; ++n)
        block.fields.append(F::byte(33 - n, VC_SLOT(TKV16, quint8, Code_KV16[n][k]),
                                    {"- Schaltcode-%2 von Relais-%1 unterschiedlich!",
                                     "- Switch code %2 of relay %1 different!"},
                                    n, k)
                                .number(QStringLiteral("EC%1%2").arg(n, 2, 10, QLatin1Char('0')).arg(k), kByteRule));
    return block;
}

Block nameBlock(int b, int output)
{
    Block block = makeBlock(b, 3);
    if (output == 0) {
        // The device name is edited in EName_KV16, and a blank entry becomes Default under the key
        // Geraetename_KV16.
        block.fields.append(F::name(32, kKV16MaxNameLength, 30, VC_SLOT(TKV16, QString, Geraetename_KV16),
                                    [] { return QStringLiteral("KV16 Relay Driver"); },
                                    {"- Gerätename unterschiedlich!", "- Name of device different!"},
                                    {"- Gerätename nicht vergeben!", "- Name of device not set!"})
                                .text(QStringLiteral("EName_KV16"), kKV16MaxNameLength)
                                .blankBecomes(QStringLiteral("Geraetename_KV16"), QStringLiteral("Default"))
                                .unsetNamed(QStringLiteral("Geraetename_KV16")));
    } else {
        // Output names use the editors EOut1..EOut16 and the unset keys Relaisname-1..16, with the
        // same length limits as the device name.
        block.fields.append(F::name(32, kKV16MaxNameLength, 30, VC_SLOT(TKV16, QString, Relaisname_KV16[output]),
                                    [output] { return QStringLiteral("Relay  ") + QString::number(output); },
                                    {"- Name Relais-%1 unterschiedlich!", "- Name of relay %1 different!"},
                                    {"- Name Relais-%1 nicht angegeben!", "- Name of relay %1 not set!"}, output)
                                .text(QStringLiteral("EOut%1").arg(output), kKV16MaxNameLength)
                                .unsetNamed(QStringLiteral("Relaisname-%1").arg(output)));
    }
    return block;
}

Block delayBlock(int b, bool start)
{
    Block block = makeBlock(b, 17);
    const MessageText text = start ? MessageText{"- Startverzögerung Relais-%1 unterschiedlich!",
                                                 "- Start delay of relay %1 different!"}
                                   : MessageText{"- Abschaltverzögerung Relais-%1 unterschiedlich!",
                                                 "- End delay of relay %1 different!"};
    for (int n = 1; n <= 16; ++n) {
        // Output 6's end-delay field carries its historical name.
        const QString name = start ? QStringLiteral("EStart%1").arg(n)
                                   : (n == 6 ? QStringLiteral("EEND6") : QStringLiteral("EEnd%1").arg(n));
        // The slot is Start_KV16 or Ende_KV16 of output n, stored at position 33 - n.
        auto slot = start ? VC_SLOT(TKV16, quint8, Start_KV16[n]) : VC_SLOT(TKV16, quint8, Ende_KV16[n]);
        // An erased delay (255) is kept as 0.
        const QString key = (start ? QStringLiteral("Startverzoegerung-%1")
                                   : QStringLiteral("Abschaltverzoegerung-%1")).arg(n);
        // Delays are typed in the range 0..254, and repairedToRule keys each repair by the German
        // delay name plus the output number.
        block.fields.append(F::byte(33 - n, slot, text, n).number(name, NumberRule{0, 254, 0, 0}).repairedToRule(key));
    }
    return block;
}

MemoryMap<TKV16> buildMap()
{
    const MessageText hours = {"- Stunde max. Betriebsdauer Relais-%1 unterschiedlich!",
                               "- Hours of max. active time relay %1 different!"};
    const MessageText minutes = {"- Minute max. Betriebsdauer Relais-%1 unterschiedlich!",
                                 "- Minutes of max. active time relay %1 different!"};
    const MessageText hoursFor = {"- Stunde max. Betriebsdauer Relais-%1 unterschiedlich!",
                                  "- Hours of max. active time for relay %1 different!"};
    const MessageText minutesFor = {"- Minute max. Betriebsdauer Relais-%1 unterschiedlich!",
                                    "- Minutes of max. active time for relay %1 different!"};
    const MessageText dayHours = {"- Stunde max. Tages-Betriebsdauer Relais-%1 unterschiedlich!",
                                  "- Hours of max. active time of day for relay %1 different!"};
    const MessageText dayMinutes = {"- Minute max. Tages-Betriebsdauer Relais-%1 unterschiedlich!",
                                    "- Minutes of max. active time of day for relay %1 different!"};
    MemoryMap<TKV16> map;
    // The blocks are appended in block-number order, 0 to 27.
    map.append(settingsBlock());
    map.append(timeBlock(1, false, 1, hours, minutes));
    map.append(timeBlock(2, false, 9, hoursFor, minutesFor));
    map.append(timeBlock(3, true, 1, dayHours, dayMinutes));
    map.append(timeBlock(4, true, 9, dayHours, dayMinutes));
    for (int k = 1; k <= 4; ++k)
        map.append(codeBlock(4 + k, k));
    for (int output = 0; output <= 16; ++output)
        map.append(nameBlock(kKV16NameBlock + output, output));
    map.append(delayBlock(26, true));
    map.append(delayBlock(27, false));
    return map;
}

// Starts from the generic services of TKV16, then switches on what the KV16 offers: output-module
// panel names, address change, the bus test, reading hours, word-sized resets, monitoring, and a
// board version shown by the firstTwoDigitsFrom11 rule.
PageServices services()
{
    PageServices s = servicesOf<TKV16>();
    s.names = PanelNames::forOutputModule(s.suffix);
    s.addressChange = true;
    s.busTest = true;
    // Releasing the mouse on the repeat box ends a running test.
    s.busTestRule.boxEndsTest = true;
    s.readHours = true;
    // The two poll subcodes are the same numbers as the write codes of blocks 0 and 1.
    s.pollSubcodes = {100, 101};
    s.resets = wordResets();
    s.monitoring = true;
    s.identityDisplay.board = BoardVersionRule::firstTwoDigitsFrom11();
    return s;
}

PageDescription<TKV16> buildDescription()
{
    PageDescription<TKV16> d;
    // The description points at the map that kv16MemoryMap returns instead of holding a copy of
    // its own.
    d.memory = &kv16MemoryMap();
    // The codes tab shows each output's name beside its codes, read-only.
    for (int n = 1; n <= 16; ++n)
        d.projectFields.append(F::value(VC_SLOT(TKV16, QString, Relaisname_KV16[n]))
                                   .text(QStringLiteral("EOut%1b").arg(n), kKV16MaxNameLength)
                                   .readOnly());
    d.services = services();
    // 600 ms is stored as sendTimeconnectMs; nameBlock is 9, the device-name block.
    d.sendTimeconnectMs = 600;
    // monitoring points at Intervall_KV16, the byte at position 31 of block 0.
    d.monitoring = &TKV16::Intervall_KV16;
    d.nameBlock = kKV16NameBlock;
    return d;
}

} // namespace

const MemoryMap<TKV16> &kv16MemoryMap()
{
    // Returned through builtOnce, which the description above also reaches by way of d.memory.
    return builtOnce<buildMap>();
}

const PageDescription<TKV16> &kv16Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
