#include "pages/clocks/ht2description.h"

#include "pages/clocks/ht2codecs.h"
#include "shell/core/recorddefaults.h"

#include <algorithm>

namespace vc {

namespace {

using F = FieldsOf<THT2>;
using H = HT2FieldsOf<THT2>;
using Block = MemoryBlock<THT2>;

// A span of the EEPROM: read with command 1 and written with command 10; byte k of the
// span travels in Data[32 - k].
Block span(int address, int readLength, int writeLength)
{
    return {QString::number(address), BlockAddress::bytes(1, 10, address, readLength, writeLength), {}};
}

// One module group's supervision flags: two mask bytes, bit n-1 clear while module n is
// supervised. Read from the 28 bytes at 0, written from the 9 bytes at 15.
void addModules(Block &block, std::array<bool, 17> THT2::*member, int readPos, int writePos,
                const char *objectName, MessageText text)
{
    for (int n = 1; n <= kHT2Modules; ++n) {
        const int bit = (n - 1) % 8;
        const int byte = n <= 8 ? 0 : 1;
        const auto slot = Slot<THT2, bool>::of([member, n](auto &r) -> auto & { return (r.*member)[size_t(n)]; });
        const auto writing = std::make_shared<ClearBitCodec<THT2>>(writePos - byte, bit, slot);
        block.fields.append(H::writtenAs(F::clearBit(readPos - byte, bit, slot, text, n)
                                             .flag(QString::fromLatin1(objectName).arg(n)),
                                         writing));
    }
}

// Addresses 0..27 are read; the write covers 15..23 only. Interval and beeper are read
// here but written by the start frame; the protocol is the device's own and only shown.
Block settingsBlock()
{
    Block block = span(0, 28, 9);
    block.at.writeAddress = 15;
    block.fields.append(H::writtenAs(
        F::byte(31, VC_SLOT(THT2, quint8, Intervall_HT2),
                {"- Überwachungsintervall unterschiedlich!", "- Monitoring interval different!"})
            .number(QStringLiteral("EIntervall_HT2"), kByteRule)
            .readOnly()
            .repairedInterval(QStringLiteral("Intervall_HT2")),
        nullptr));
    block.fields.append(H::indexByte(30, kHT2ProtocolCount - 1, VC_SLOT(THT2, quint8, Protokoll_HT2))
                            .indexInto(QStringLiteral("Protokoll_HT2"), kHT2ProtocolCount));
    block.fields.append(H::writtenAs(
        F::clearBit(29, 1, VC_SLOT(THT2, bool, Beeper_HT2),
                    {"- Beeper zur Fehlermeldung unterschiedlich!", "- Beeper for error message different!"})
            .flag(QStringLiteral("CBBeep_HT2")),
        nullptr));
    // Address 15 carries the current bus address: it changes only through the address
    // change. Bytes 18 and 19 are written as 0; payload bytes below the write are 0 too.
    block.fields.append(F::computed(32, [](const THT2 &r) { return r.Geradr_HT2; }));
    block.fields.append(H::fill(28, 29, 0));
    block.fields.append(H::fill(5, 23, 0));
    addModules(block, &THT2::PW16_HT2, 16, 31, "CBPW%1_HT2",
               {"- Eingangsmodul PW16-%1 unterschiedlich!", "- Input module PW16 %1 different!"});
    addModules(block, &THT2::KV16_HT2, 12, 27, "CBKV%1_HT2",
               {"- Relaismodul KV16-%1 unterschiedlich!", "- Relay module KV16 %1 different!"});
    addModules(block, &THT2::KX8_HT2, 10, 25, "CBKX%1_HT2",
               {"- Ausgangsmodul KX8-%1 unterschiedlich!", "- Output module KX8 %1 different!"});
    return block;
}

// The device name moves whole: its length byte and up to 27 characters (28 bytes, the
// most a frame holds). A write covers the length and the characters only.
Block nameBlock()
{
    Block block = span(kHT2NameAddress, kHT2MaxNameLength + 1, kHT2MaxNameLength + 1);
    block.fields.append(H::nonEmptyName(32, kHT2MaxNameLength, VC_SLOT(THT2, QString, Geraetename_HT2),
                                        [] { return QStringLiteral("HT2 Master Control"); },
                                        {"- Gerätename unterschiedlich!", "- Name of device different!"})
                            .text(QStringLiteral("EName_HT2"), kHT2MaxNameLength)
                            .blankBecomes(QStringLiteral("Geraetename_HT2"), QStringLiteral("HT2 Master Control"))
                            .unsetNamed(QStringLiteral("Geraetename_HT2")));
    return block;
}

// Event i: weekdays and the active bit, switch-on and switch-off time, target code and
// priority. The grid of the events tab edits these fields.
Block eventBlock(int i)
{
    Block block = span(ht2EventAddress(i), 7, 7);
    const size_t e = size_t(i);
    for (int d = 1; d <= 7; ++d)
        block.fields.append(F::clearBit(32, d - 1, VC_SLOT(THT2, bool, Schaltwochentag_HT2[e][size_t(d)]),
                                        {"- Wochentag Ereignis-%1 unterschiedlich!",
                                         "- Day of week of event %1 different!"},
                                        i));
    block.fields.append(F::clearBit(32, 7, VC_SLOT(THT2, bool, Status_HT2[e]),
                                    {"- Aktivierung Ereignis-%1 unterschiedlich!", "- Activation of event %1 different!"},
                                    i));
    // A time the device does not hold is read as none and named by its project key.
    block.fields.append(H::eventTime(31, VC_SLOT(THT2, QString, Einzeit_HT2[e]),
                                     {"- Einschaltzeit Ereignis-%1 unterschiedlich!", "- On time of event %1 different!"},
                                     i)
                            .unsetNamed(QStringLiteral("Einschaltzeit-%1").arg(i)));
    block.fields.append(H::eventTime(29, VC_SLOT(THT2, QString, Auszeit_HT2[e]),
                                     {"- Ausschaltzeit Ereignis-%1 unterschiedlich!",
                                      "- Switch off time of event %1 different!"},
                                     i)
                            .unsetNamed(QStringLiteral("Ausschaltzeit-%1").arg(i)));
    block.fields.append(F::byte(27, VC_SLOT(THT2, quint8, Zielcode_HT2[e]),
                                {"- Zielcode Ereignis-%1 unterschiedlich!", "- Destination code of event %1 different!"},
                                i));
    block.fields.append(F::byte(26, VC_SLOT(THT2, quint8, Vorrang_HT2[e]),
                                {"- Priorität Ereignis-%1 unterschiedlich!", "- Priority of event %1 different!"}, i));
    block.fields.append(H::fill(5, 25, 0));
    return block;
}

// Event i's name in its own 25-byte slot after the event's seven bytes.
Block eventNameBlock(int i)
{
    Block block = span(ht2EventNameAddress(i), kHT2EventNameLength, kHT2EventNameLength);
    block.fields.append(H::slotName(32, kHT2EventNameLength, VC_SLOT(THT2, QString, Ereignisname_HT2[size_t(i)]),
                                    [i] { return defaultEventName(i); },
                                    {"- Name Ereignis-%1 unterschiedlich!", "- Name of event %1 different!"}, i)
                            .unsetNamed(QStringLiteral("Ereignisname-%1").arg(i)));
    return block;
}

MemoryMap<THT2> buildMap()
{
    MemoryMap<THT2> map;
    map.append(settingsBlock());
    map.append(nameBlock());
    for (int i = 1; i <= kHT2Events; ++i)
        map.append(eventBlock(i));
    for (int i = 1; i <= kHT2Events; ++i)
        map.append(eventNameBlock(i));
    return map;
}

PageServices services()
{
    PageServices s = servicesOf<THT2>();
    // The HT2's described names that do not follow the family pattern.
    s.names.useModuleNames(s.suffix);
    s.names.dropOperatingHours();
    s.names.useNormMonitoringNames(s.suffix);
    s.names.deviceIdShown = QStringLiteral("LKennungtext_HT2");
    s.identityDisplay.board = BoardVersionRule::pointBeforeLastNot255();
    s.identityDisplay.deviceIdNotSet = 255;
    s.useModuleServices();
    s.address.useCode16();
    s.address.useRangeFromTo();
    // The record takes the factory values it sends.
    s.factoryWrites.recordFollows = true;
    s.factoryIdentity = IdentityLayout::factoryReport();
    s.resets = wordResets();
    s.monitoring = true;
    s.type = DeviceTypeData::germanOnly("HT2 Master Control");
    return s;
}

PageDescription<THT2> buildDescription()
{
    return {.memory = &ht2MemoryMap(), .services = services(), .byteAddressed = true, .nameBlock = 1,
            .monitoring = &THT2::Intervall_HT2,
            .zeroPortBecomes = defaults::kPort, .emptyIpBecomes = defaults::kLanIp};
}

} // namespace

const MemoryMap<THT2> &ht2MemoryMap()
{
    return builtOnce<buildMap>();
}

const PageDescription<THT2> &ht2Description()
{
    return builtOnce<buildDescription>();
}

void Startframe_HT2(const THT2 &r, bool withTime, const QDateTime &now, FrameBytes &d)
{
    d[1] = 56; // '8'
    d[2] = 62; // '>'
    d[3] = r.Intervall_HT2;
    // The device's option byte (address 3): bit 1 set while the beeper is off. The
    // protocol is not the page's to set; it stays out of this byte so the beeper reads
    // back as it was sent.
    d[4] = r.Beeper_HT2 ? 0 : 2;
    if (withTime) {
        const QDate date = now.date();
        const QTime time = now.time();
        d[20] = quint8(std::clamp(date.year() - 2000, 0, 255));
        d[21] = quint8(date.month());
        d[22] = quint8(date.day());
        d[23] = quint8(date.dayOfWeek() % 7); // Sunday 0 .. Saturday 6
        d[24] = quint8(time.hour());
        d[25] = quint8(time.minute());
        d[26] = quint8(time.second());
    } else {
        fillData(d, 20, 26, 0);
        d[25] = 99; // no time: the device keeps its clock
    }
}

} // namespace vc
