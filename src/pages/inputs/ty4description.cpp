/*
 * Describes the TY4 key-field card for the generic record page. One settings block maps card
 * positions 32 down to 3 onto TTY4 members, edit controls, comparison messages and input rules.
 * Five name blocks follow: one for the device name and one for each of the four buttons. buildMap
 * assembles the blocks; services() lays the TY4's address, identity, factory-write and reset
 * settings over the shared key-field services; buildDescription joins the map and the services.
 * ty4Temperature formats a temperature given in tenths.
 */
#include "pages/inputs/ty4description.h"

#include "pages/inputs/keyfieldcodecs.h"
#include "pages/inputs/keyfielddescription.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TTY4>;
using F4 = KeyFieldsOf<TTY4>;
using Block = MemoryBlock<TTY4>;

// Block b is labelled and numbered 180 + b, with 100 + b as its second number. Every block except
// the settings block keeps 17 as the last argument.
Block makeBlock(int b, int writeLowIndex = 17)
{
    return {QString::number(180 + b), BlockAddress::numbered(180 + b, 100 + b, 3, writeLowIndex), {}};
}

// The monitoring interval: 1..240 minutes, 255 off (shown as an empty field); 241..254,
// typed or read, is kept as 240.
Field<TTY4> intervalField()
{
    return F::byte(31, VC_SLOT(TTY4, quint8, Intervall_TY4),
                   {"- Überwachungsintervall unterschiedlich!", "- Monitoring interval different!"})
        .interval(QStringLiteral("EIntervall_TY4"))
        .repairedInterval(QStringLiteral("Intervall_TY4"));
}

Block settingsBlock()
{
    // Fields fill positions 32 down to 3 with no gap. Each loop takes the four positions just
    // below the one before it: priorities sit at 23..20, press times at 15..12, beep times at
    // 11..8 and codes at 7..4.
    Block block = makeBlock(0, 4);
    block.fields.append(F::constant(32, 255));
    block.fields.append(intervalField());
    // The protocol is read and written but not compared.
    block.fields.append(F::byte(30, VC_SLOT(TTY4, quint8, Protokoll_TY4))
                            .indexInto(QStringLiteral("Protokoll_TY4"), defaults::kProtocolCount));
    block.fields.append(F::valueFlag(29, VC_SLOT(TTY4, bool, Beeper_TY4), 10, 255, QStringLiteral("Beeper_TY4"),
                                     {"- Beeper zur Fehlermeldung unterschiedlich!",
                                      "- Beeper to error message different!"})
                            .flag(QStringLiteral("CBBeep_TY4")));
    // Positions 28 to 24 are always written as 255.
    for (int pos = 28; pos >= 24; --pos)
        block.fields.append(F::constant(pos, 255));
    // A priority is a whole byte: a typed value outside 0..255 gives 255, never its low
    // 8 bits.
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F::byte(24 - n, VC_SLOT(TTY4, quint8, Vorrang_TY4[n]),
                                    {"- Priorität Taster-%1 unterschiedlich!", "- Priority Button %1 different!"}, n)
                                .number(QStringLiteral("EVorrang%1_TY4").arg(n), NumberRule{0, 255, 255, 0}));
    // Night light and bistable mode each share one byte across the four buttons: button n is bit n
    // - 1 of byte 19 or byte 18. The press-time step after them is a worked example: 1250 becomes
    // 1250 / 100 * 100 = 1200.
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F4::setBit(19, n - 1, VC_SLOT(TTY4, bool, Nachtlicht_TY4[n]),
                                       {"- Nachtlicht Taste-%1 unterschiedlich!", "- Night light button %1 different!"},
                                       n)
                                .flag(QStringLiteral("CBNacht%1").arg(n)));
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F4::setBit(18, n - 1, VC_SLOT(TTY4, bool, Bistabil_TY4[n]),
                                       {"- bistabile Taste-%1 unterschiedlich!", "- bistable button %1 different!"}, n)
                                .flag(QStringLiteral("CB%1_TY4").arg(n)));
    // The destination address accepts only 96..99; the number rule and the range check both hold
    // it there.
    block.fields.append(F::byte(17, VC_SLOT(TTY4, quint8, Zieladr_TY4),
                                {"- Ziel-Adresse unterschiedlich!", "- Destination address different!"})
                            .number(QStringLiteral("EZieladr_TY4"), NumberRule{96, 99, 96, 0})
                            .ranged(QStringLiteral("Zieladr_TY4"), 96, 99));
    // The "new address" byte carries the current address: the address only changes
    // through the address-change command.
    block.fields.append(F::computed(16, [](const TTY4 &r) { return r.Geradr_TY4; }));
    // Press times in 100 ms steps: a typed time is cut to its step first (25599 is
    // 25500), then checked.
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F4::scaledByte(16 - n, 100, VC_SLOT(TTY4, quint16, Tastendruckzeit_TY4[n]),
                                           {"- Mindestdrückdauer Taste-%1 unterschiedlich!",
                                            "- Minimum push time button %1 different!"},
                                           n)
                                .number(QStringLiteral("EDruck%1_TY4").arg(n), NumberRule{0, 25599, 0, 0})
                                .then([n](TTY4 &r) { r.Tastendruckzeit_TY4[n] = r.Tastendruckzeit_TY4[n] / 100 * 100; }));
    // Out of range gives 10; a text that is no number gives the key's own default (30 for
    // key 3).
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F::byte(12 - n, VC_SLOT(TTY4, quint8, Beepzeit_TY4[n]),
                                    {"- Beepdauer Taste-%1 unterschiedlich!", "- Beep time button %1 different!"}, n)
                                .number(QStringLiteral("EBeep%1_TY4").arg(n),
                                        NumberRule{0, 255, 10, 0, n == 3 ? 30 : 10}));
    // Destination codes take positions 7..4 and use the shared byte rule.
    for (int n = 1; n <= 4; ++n)
        block.fields.append(F::byte(8 - n, VC_SLOT(TTY4, quint8, Zielcode_TY4[n]),
                                    {"- Ziel-Code Taste-%1 unterschiedlich!", "- Destination code of button %1 different!"},
                                    n)
                                .number(QStringLiteral("ECode%1_TY4").arg(n), kByteRule));
    // Position 3 closes the block with 0.
    block.fields.append(F::constant(3, 0));
    return block;
}

Block nameBlock(int b, int key)
{
    // Key 0 carries the device name and keys 1..4 a button name each. An unset button name
    // defaults to "Button  " followed by its number, for example "Button  2".
    Block block = makeBlock(b);
    if (key == 0) {
        block.fields.append(F::name(32, kTY4MaxNameLength, 30, VC_SLOT(TTY4, QString, Geraetename_TY4),
                                    [] { return QStringLiteral("TY4 Button Field"); },
                                    {"- Gerätename unterschiedlich!", "- Name of device different!"},
                                    {"- Gerätename nicht vergeben!", "- Name of device not set!"})
                                .text(QStringLiteral("EName_TY4"), kTY4MaxNameLength)
                                .unsetNamed(QStringLiteral("Geraetename_TY4")));
    } else {
        block.fields.append(F::name(32, kTY4MaxNameLength, 30, VC_SLOT(TTY4, QString, Tastenname_TY4[key]),
                                    [key] { return QStringLiteral("Button  ") + QString::number(key); },
                                    {"- Name Taste-%1 unterschiedlich!", "- Name of button %1 different!"},
                                    {"- Name Taste-%1 nicht vergeben!", "- Name of button %1 not set!"}, key)
                                .text(QStringLiteral("ETaste%1_TY4").arg(key), kTY4MaxNameLength)
                                .unsetNamed(QStringLiteral("Tastenname-%1").arg(key)));
    }
    return block;
}

MemoryMap<TTY4> buildMap()
{
    MemoryMap<TTY4> map;
    map.append(settingsBlock());
    // Name blocks are numbered from kTY4NameBlock on, one for each key 0..4, and follow the
    // settings block, giving six blocks in total.
    for (int key = 0; key <= 4; ++key)
        map.append(nameBlock(kTY4NameBlock + key, key));
    return map;
}

PageServices services()
{
    // Starts from the key-field services of TTY4; the TY4's own address code, serial-first
    // identity, factory frames and reset counters then replace the shared settings.
    PageServices s = keyFieldServices(servicesOf<TTY4>());
    s.address.useCode16();
    s.identity = IdentityLayout::serialFirst();
    s.factoryWrites.board.frame = FactoryFrame::serviceByte(0);
    s.factoryWrites.deviceId.frame = FactoryFrame::serviceByte(1);
    // Three reset counters, read from service counters 6, 8 and 10, each shown through its control
    // and label.
    s.resets = {{"RB3_TY4", "Power-On", FactoryFrame::serviceCounter(6)},
                {"RB4_TY4", "Brownout", FactoryFrame::serviceCounter(8)},
                {"RB5_TY4", "Watchdog", FactoryFrame::serviceCounter(10)}};
    s.counters.okPos = 0; // the TY4's counters reply has no condition byte
    return s;
}

PageDescription<TTY4> buildDescription()
{
    // memory points at the map returned by ty4MemoryMap(), so that reference must stay valid for
    // as long as the description is used. A zero port and an empty IP address are replaced with
    // the defaults.
    return {.memory = &ty4MemoryMap(),
            .services = services(),
            .nameBlock = kTY4NameBlock,
            .monitoring = &TTY4::Intervall_TY4,
            .zeroPortBecomes = defaults::kPort,
            .emptyIpBecomes = defaults::kLanIp};
}

} // namespace

const MemoryMap<TTY4> &ty4MemoryMap()
{
    return builtOnce<buildMap>();
}

const PageDescription<TTY4> &ty4Description()
{
    return builtOnce<buildDescription>();
}

QString ty4Temperature(int tenths)
{
    // Works on the decimal digits: 215 gives "21,5°C". A value of one character, or of more than
    // three, such as 5 or 1000, gives an empty string.
    const QString digits = QString::number(tenths);
    if (digits.size() < 2 || digits.size() > 3)
        return QString();
    return digits.left(digits.size() - 1) + QLatin1Char(',') + digits.right(1) + QStringLiteral("°C");
}

} // namespace vc
