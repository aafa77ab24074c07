#include "pages/inputs/pw16description.h"

#include "pages/inputs/pw16codecs.h"
#include "pages/inputs/pw16sensor.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TPW16>;
using W = WordFieldsOf<TPW16>;
using Block = MemoryBlock<TPW16>;

// A span of the EEPROM: read with command 1 and written with command 10; byte j of the
// span travels in Data[32 - j].
Block span(int address, int readLength, int writeLength = 16)
{
    return {QString::number(address), BlockAddress::bytes(1, 10, address, readLength, writeLength), {}};
}

bool measuring(const TPW16 &r, int n)
{
    return r.Betriebsart_PW16[size_t(n)] < kPW16FirstSwitchingMode;
}

// Code, priority and thresholds mean nothing while an input only measures: "-".
std::function<QString(int)> dashWhileMeasuring(int n)
{
    return [n](int v) {
        const TPW16 *r = RecordAccess<TPW16>::selected();
        return r && measuring(*r, n) ? QStringLiteral("-") : QString::number(v);
    };
}

Block settingsBlock()
{
    Block block = span(0, 7);
    block.fields.append(F::constant(32, 255));
    // Monitoring off (255) shows an empty field. The card keeps 1..240 minutes or off;
    // 241..254, typed or read, is kept as 240.
    block.fields.append(F::byte(31, VC_SLOT(TPW16, quint8, Intervall_PW16),
                                {"- Überwachungsintervall unterschiedlich!", "- Monitoring interval different!"})
                            .interval(QStringLiteral("EIntervall_PW16"))
                            .repairedInterval(QStringLiteral("Intervall_PW16")));
    // The protocol is read but neither compared nor edited.
    block.fields.append(F::byte(30, VC_SLOT(TPW16, quint8, Protokoll_PW16))
                            .indexInto(QStringLiteral("Protokoll_PW16"), defaults::kProtocolCount));
    for (int pos = 29; pos >= 27; --pos)
        block.fields.append(F::constant(pos, 0));
    block.fields.append(F::byte(26, VC_SLOT(TPW16, quint8, Zieladr_PW16),
                                {"- Haupt-Zieladresse unterschiedlich!", "- Main destination address different!"})
                            .number(QStringLiteral("EZieladr_PW16"), NumberRule{96, 99, 96, 0})
                            .ranged(QStringLiteral("Zieladr_PW16"), 96, 99));
    for (int pos = 25; pos >= 18; --pos)
        block.fields.append(F::constant(pos, 0));
    // The "new bus address" byte carries the current address: the address changes only
    // through the address-change command.
    block.fields.append(F::computed(17, [](const TPW16 &r) { return r.Geradr_PW16; }));
    return block;
}

Block releaseBlock()
{
    Block block = span(16, 16);
    for (int n = 1; n <= kPW16Inputs; ++n)
        block.fields.append(W::valueFlag(33 - n, VC_SLOT(TPW16, bool, Freigabe_PW16[n]), 185, 255,
                                         QStringLiteral("Freigabe_PW16[%1]").arg(n),
                                         {"- Freigabe von Eingang %1 unterschiedlich!",
                                          "- activtion of Input %1 different!"},
                                         n)
                                .flag(QStringLiteral("CBSperre%1").arg(n)));
    return block;
}

Block modeBlock()
{
    Block block = span(32, 16);
    for (int n = 1; n <= kPW16Inputs; ++n)
        block.fields.append(F::byte(33 - n, VC_SLOT(TPW16, quint8, Betriebsart_PW16[n]),
                                    {"- Betriebsart  von Eingang %1 unterschiedlich!",
                                     "- Function mode  of Input %1 different!"},
                                    n)
                                .ranged(QStringLiteral("Betriebsart_PW16[%1]").arg(n), 0, 7));
    return block;
}

// Eight thresholds of one kind as words; the field takes what is typed in the unit of
// the input's mode and keeps the raw value the card compares with.
Block thresholdBlock(int address, bool on, int first)
{
    Block block = span(address, 16);
    const MessageText text = on ? MessageText{"- Einschaltschwelle Eingang %1 unterschiedlich!",
                                              "- On level of Input %1 different!"}
                                : MessageText{"- Ausschaltschwelle Eingang %1 unterschiedlich!",
                                              "- Off level of Input %1 different!"};
    for (int j = 0; j < 8; ++j) {
        const int n = first + j;
        auto slot = on ? VC_SLOT(TPW16, quint16, Pegel_Ein_PW16[n]) : VC_SLOT(TPW16, quint16, Pegel_Aus_PW16[n]);
        block.fields.append(
            W::word(32 - 2 * j, slot, text, n)
                .number(QString::fromLatin1(on ? "MEin%1" : "MAus%1").arg(n), NumberRule{0, 4095, 0, 0})
                .formatted(dashWhileMeasuring(n))
                .parsedBy([n](const TPW16 &r, const QString &typed, QString *refusal) {
                    return pw16::TextToMess(typed, r.Betriebsart_PW16[size_t(n)], refusal);
                }));
    }
    return block;
}

Block offsetBlock()
{
    Block block = span(112, 16);
    // The card's byte holds offset + 128; a typed offset is -127..127.
    for (int n = 1; n <= kPW16Inputs; ++n)
        block.fields.append(W::biasedByte(33 - n, VC_SLOT(TPW16, qint32, Korr_PW16[n]), 128,
                                          {"- Offset  von Eingang %1 unterschiedlich!", "- Offset  of Input %1 different!"},
                                          n)
                                .number(QStringLiteral("MKorr%1").arg(n), NumberRule{-127, 127, 0, 0}));
    return block;
}

Block byteBlock(int address, Slot<TPW16, quint8> (*slot)(int), const char *name, MessageText text)
{
    Block block = span(address, 16);
    for (int n = 1; n <= kPW16Inputs; ++n)
        block.fields.append(F::byte(33 - n, slot(n), text, n)
                                .number(QString::fromLatin1(name).arg(n), kByteRule)
                                .formatted(dashWhileMeasuring(n)));
    return block;
}

// A name span: its length (an empty name is 0 and reads back empty) and up to 27
// characters. A length above 27 means the card holds no name (an erased card): reading
// gives the default and names it, and comparing names a name the project holds instead.
Block nameBlock(int input)
{
    Block block = span(input == 0 ? 160 : 188 + 28 * (input - 1), 28, 28);
    if (input == 0) {
        block.fields.append(F::name(32, kPW16MaxNameLength, kPW16MaxNameLength + 1,
                                    VC_SLOT(TPW16, QString, Geraetename_PW16),
                                    [] { return QStringLiteral("PW16 Input Card"); },
                                    {"- Gerätename unterschiedlich!", "- Name of device different!"},
                                    {"- Gerätename nicht vergeben!", "- Name of device not set!"})
                                .text(QStringLiteral("EName_PW16"), kPW16MaxNameLength)
                                .unsetNamed(QStringLiteral("Geraetename_PW16")));
    } else {
        block.fields.append(F::name(32, kPW16MaxNameLength, kPW16MaxNameLength + 1,
                                    VC_SLOT(TPW16, QString, Eingangsname_PW16[input]),
                                    [input] { return QStringLiteral("Input  ") + QString::number(input); },
                                    {"- Name Eingang %1 unterschiedlich!", "- Name of Input %1 different!"},
                                    {"- Name Eingang %1 nicht vergeben!", "- Name of Input %1 not set!"}, input)
                                .text(QStringLiteral("EIn%1").arg(input), kPW16MaxNameLength)
                                .unsetNamed(QStringLiteral("Eingangsname-%1").arg(input)));
    }
    return block;
}

MemoryMap<TPW16> buildMap()
{
    MemoryMap<TPW16> map;
    map.append(settingsBlock());
    map.append(releaseBlock());
    map.append(modeBlock());
    map.append(thresholdBlock(48, true, 1));
    map.append(thresholdBlock(64, true, 9));
    map.append(thresholdBlock(80, false, 1));
    map.append(thresholdBlock(96, false, 9));
    map.append(offsetBlock());
    map.append(byteBlock(
        128, [](int n) { return VC_SLOT(TPW16, quint8, Zielcode_PW16[n]); }, "ECode%1",
        {"- Sendecode von Eingang %1 unterschiedlich!", "- Send code of Input %1 different!"}));
    map.append(byteBlock(
        144, [](int n) { return VC_SLOT(TPW16, quint8, Vorrang_PW16[n]); }, "EVorrang%1",
        {"- Priorität von Eingang %1 unterschiedlich!", "- Priority of Input %1 different!"}));
    for (int input = 0; input <= kPW16Inputs; ++input)
        map.append(nameBlock(input));
    return map;
}

PageServices services()
{
    PageServices s = servicesOf<TPW16>();
    // The PW16's described names that do not follow the family pattern.
    s.names.current = QStringLiteral("EAdr_PW16");
    s.names.busTestGroup = QStringLiteral("GBBustest");
    s.names.busTestOff = QStringLiteral("BBustest_A");
    s.names.busTestEverySecond = QStringLiteral("CBBustest");
    s.names.dropOperatingHours(); // the echo carries live values
    s.names.monitoringState = QStringLiteral("PNorm_PW16");
    s.names.monitoringOn = QStringLiteral("B_0828_Ein");
    s.names.monitoringOff = QStringLiteral("B_0828_Aus");
    s.names.boardShown = QStringLiteral("LBoardtext_PW16");
    s.names.deviceIdShown = QStringLiteral("LKennungtext_PW16");
    s.names.useUnsuffixedCounters();
    s.identityDisplay.board = BoardVersionRule::pointBeforeLastStoring11();
    s.useModuleServices();
    s.counters.okPos = 0; // the counters reply has no condition byte
    // The record takes the factory values it sends, and those of the factory report
    // (63/7) whenever the card sends one.
    s.factoryWrites.recordFollows = true;
    s.factoryIdentity = IdentityLayout::factoryReport();
    s.resets = wordResets("RB1_PW16", "RB2_PW16", "RB3_PW16");
    const char *counterCaptions[] = {"Power-On-Resets:", "Brownout-Resets:", "Watchdog-Resets:"};
    for (int i = 0; i < s.resets.size(); ++i)
        s.resets[i].caption = counterCaptions[i];
    s.names.boardText = {"Board-Version ", "Board version "};
    s.names.idText = {"Gerätekennung ", "Device id "};
    s.names.serialText = {"Seriennummer ", "Serial number "};
    s.names.processorText = {"Prozessor-ID:", "Processor id:"};
    s.names.processorRevision = QStringLiteral("LProz_Rev2"); // the card never reports it
    s.monitoring = true;
    // Shown as on the card's service panel, but the card offers no function behind them.
    s.withdrawn = {{QStringLiteral("CBServicemode_PW16"), QStringLiteral("BWerksreset_PW16"), QStringLiteral("LProz_Rev2")},
                   {"Diese Funktion steht für den PW16 nicht zur Verfügung.",
                    "This function is not available for the PW16."}};
    s.type.model = "PW16 Input Module";
    return s;
}

PageDescription<TPW16> buildDescription()
{
    // A Receive: 63/245, 42, 27 spans, 63/100, 63/244; a write: 63/245, 27 spans, 63/227.
    return {.memory = &pw16MemoryMap(), .services = services(), .byteAddressed = true,
            .nameBlock = kPW16NameBlock, .monitoring = &TPW16::Intervall_PW16,
            .zeroPortBecomes = defaults::kPort,
            .emptyIpBecomes = defaults::kLanIp};
}

} // namespace

const MemoryMap<TPW16> &pw16MemoryMap()
{
    return builtOnce<buildMap>();
}

const PageDescription<TPW16> &pw16Description()
{
    return builtOnce<buildDescription>();
}

void Messwertlesen_PW16(TPW16 &r, const Type_RXData &rx)
{
    // Low bytes from Data[32] down (input 1 first); the high four bits in nibbles from
    // Data[16] down (low nibble: odd input, high nibble: even input); switch and blocking
    // states one bit per input, bit 0 the lowest input of the byte.
    for (int n = 1; n <= kPW16Inputs; ++n) {
        const int k = (n + 1) / 2;
        const quint8 nibbles = rx.Data[size_t(17 - k)];
        const int high = n % 2 == 1 ? (nibbles & 0x0F) : (nibbles >> 4);
        r.Messwert_PW16[size_t(n)] = quint16(high * 256 + rx.Data[size_t(33 - n)]);
        const int bit = (n - 1) % 8;
        r.Schalt_PW16[size_t(n)] = (rx.Data[n <= 8 ? 6 : 7] >> bit) & 1;
        r.Sperre_PW16[size_t(n)] = (rx.Data[n <= 8 ? 4 : 5] >> bit) & 1;
    }
}

} // namespace vc
