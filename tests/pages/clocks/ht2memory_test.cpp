// The HT2's EEPROM layout as worked bytes: block 0 read from address 0 and written from
// 15, an event with and without times, the device name at full length, the event-name
// slots, and the start frame that carries interval and beeper.
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht2codecs.h"
#include "pages/common/core/memorymap.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

const MemoryBlock<THT2> &settings() { return ht2MemoryMap().at(0); }
const MemoryBlock<THT2> &nameSpan() { return ht2MemoryMap().at(1); }
const MemoryBlock<THT2> &event(int i) { return ht2MemoryMap().at(1 + i); }
const MemoryBlock<THT2> &eventName(int i) { return ht2MemoryMap().at(1 + 16 + i); }

THT2 fresh()
{
    THT2 r;
    initRecord(r);
    return r;
}

// A reply of `length` EEPROM bytes: byte k in Data[32 - k].
FrameBytes reply(const QByteArray &bytes)
{
    FrameBytes d{};
    for (int k = 0; k < bytes.size(); ++k)
        d[size_t(32 - k)] = quint8(bytes[k]);
    return d;
}

QByteArray payload(const FrameBytes &d, int length)
{
    QByteArray out;
    for (int k = 0; k < length; ++k)
        out.append(char(d[size_t(32 - k)]));
    return out;
}

TEST(HT2Memory, ChainAddressesAndLengths)
{
    const MemoryMap<THT2> &map = ht2MemoryMap();
    ASSERT_EQ(map.size(), 34);
    EXPECT_EQ(settings().at.address, 0);
    EXPECT_EQ(settings().at.readLength, 28);
    EXPECT_EQ(settings().at.writeStart(), 15);
    EXPECT_EQ(nameSpan().at.address, 32);
    EXPECT_EQ(nameSpan().at.readLength, 28); // the length byte and 27 characters
    EXPECT_EQ(event(1).at.address, 64);
    EXPECT_EQ(event(16).at.address, 544);
    EXPECT_EQ(eventName(1).at.address, 71);
    EXPECT_EQ(eventName(16).at.address, 551);
    EXPECT_EQ(eventName(16).at.readLength, 25);
}

TEST(HT2Memory, Block0ReadsFromAddressZero)
{
    // Addresses 0..23: interval 30, protocol OMNIVAL, beeper off (bit 1 of address 3),
    // PW16 1 and 9 supervised, KV16 16, KX8 8.
    QByteArray bytes(28, '\0');
    bytes[1] = 30;
    bytes[2] = 3;
    bytes[3] = 2;
    bytes[16] = char(0xFE);
    bytes[17] = char(0xFE);
    bytes[20] = char(0xFF);
    bytes[21] = char(0x7F);
    bytes[22] = char(0x7F);
    bytes[23] = char(0xFF);
    THT2 r = fresh();
    readBlock(settings(), r, reply(bytes));
    EXPECT_EQ(r.Intervall_HT2, 30);
    EXPECT_EQ(r.Protokoll_HT2, 3);
    EXPECT_FALSE(r.Beeper_HT2);
    EXPECT_TRUE(r.PW16_HT2[1]);
    EXPECT_TRUE(r.PW16_HT2[9]);
    EXPECT_FALSE(r.PW16_HT2[2]);
    EXPECT_TRUE(r.KV16_HT2[16]);
    EXPECT_FALSE(r.KV16_HT2[8]);
    EXPECT_TRUE(r.KX8_HT2[8]);
    EXPECT_FALSE(r.KX8_HT2[16]);

    // An erased protocol byte names no entry: the record keeps its protocol.
    bytes[2] = char(0xFF);
    readBlock(settings(), r, reply(bytes));
    EXPECT_EQ(r.Protokoll_HT2, 3);
}

TEST(HT2Memory, Block0WritesNineBytesFromAddress15WithTheCurrentAddress)
{
    THT2 r = fresh();
    r.Geradr_HT2 = 97;
    r.PW16_HT2[1] = true;
    r.KV16_HT2[9] = true;
    r.KX8_HT2[16] = true;
    r.Intervall_HT2 = 30; // goes with the start frame, not here
    FrameBytes d{};
    d.fill(0xAA); // what earlier requests left
    writeBlock(settings(), r, d);
    EXPECT_EQ(d[2], 9);
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[4], 15);
    EXPECT_EQ(payload(d, 9), QByteArray::fromHex("61feff0000ff fe ff 7f").replace(' ', ""));
    for (int i = 5; i <= 23; ++i)
        EXPECT_EQ(d[size_t(i)], 0) << i;
}

TEST(HT2Memory, EventBytesBothWays)
{
    THT2 r = fresh();
    r.Status_HT2[3] = true;
    r.Schaltwochentag_HT2[3][1] = true; // Sunday: bit 0
    r.Schaltwochentag_HT2[3][2] = true; // Monday: bit 1
    r.Einzeit_HT2[3] = QStringLiteral("07:30");
    r.Auszeit_HT2[3] = QString(); // no switch-off time
    r.Zielcode_HT2[3] = 200;
    r.Vorrang_HT2[3] = 5;
    FrameBytes d{};
    d.fill(0xAA);
    writeBlock(event(3), r, d);
    EXPECT_EQ(d[4], 128);
    EXPECT_EQ(payload(d, 7), QByteArray::fromHex("7c071e6363c805"));
    for (int i = 5; i <= 25; ++i)
        EXPECT_EQ(d[size_t(i)], 0) << i;

    THT2 back = fresh();
    readBlock(event(3), back, d);
    EXPECT_TRUE(back.Status_HT2[3]);
    EXPECT_EQ(back.Schaltwochentag_HT2[3], r.Schaltwochentag_HT2[3]);
    EXPECT_EQ(back.Einzeit_HT2[3], QStringLiteral("07:30"));
    EXPECT_EQ(back.Auszeit_HT2[3], QString());
    EXPECT_EQ(back.Zielcode_HT2[3], 200);
    EXPECT_EQ(back.Vorrang_HT2[3], 5);
    QStringList lines;
    EXPECT_EQ(compareBlock(event(3), r, d, true, &lines), 0) << lines.join(QLatin1Char('|')).toStdString();
}

TEST(HT2Memory, NoTimeComparesUnequalToATimeOnEitherSide)
{
    struct Case {
        const char *record;
        quint8 hour, minute;
        bool differs;
    } const cases[] = {
        {"07:00", 24, 0, true},   // the device has none
        {"", 7, 0, true},         // the project has none
        {"", 99, 99, false},      // neither
        {"", 10, 60, false},      // a minute of 60 is no time either
        {"07:59", 7, 59, false},
        {"7:59", 7, 59, false},   // an old project's short text means the same time
        {"07:58", 7, 59, true},
    };
    for (const Case &c : cases) {
        THT2 r = fresh();
        r.Einzeit_HT2[1] = QString::fromLatin1(c.record);
        FrameBytes d{};
        d[31] = c.hour;
        d[30] = c.minute;
        d[29] = 0;
        d[28] = 0;
        r.Auszeit_HT2[1] = QStringLiteral("00:00");
        d[32] = 0x7F | 0x80; // inactive, no weekdays: as the fresh record
        d[27] = 0;
        d[26] = 255;
        QStringList lines;
        compareBlock(event(1), r, d, true, &lines);
        EXPECT_EQ(lines.size(), c.differs ? 1 : 0) << c.record << " " << int(c.hour);
        if (c.differs && !lines.isEmpty()) {
            EXPECT_EQ(lines.first(), QStringLiteral("- Einschaltzeit Ereignis-1 unterschiedlich!"));
        }
    }
}

TEST(HT2Memory, NormalisedTimes)
{
    const std::pair<const char *, const char *> cases[] = {
        {"7:30", "07:30"}, {"07:30", "07:30"}, {" 23:59 ", "23:59"}, {"24:00", ""},
        {"12:60", ""},     {"7:3", ""},        {"abc", ""},          {"", ""}, {"+7:30", ""},
    };
    for (const auto &[typed, expected] : cases)
        EXPECT_EQ(normalisedTime(QString::fromLatin1(typed)).value_or(QString()), QString::fromLatin1(expected))
            << typed;
}

TEST(HT2Memory, DeviceNameMovesAtFullLength)
{
    THT2 r = fresh();
    r.Geraetename_HT2 = QStringLiteral("Zentrale Lager Nord West 27"); // 27 characters
    ASSERT_EQ(r.Geraetename_HT2.size(), 27);
    FrameBytes d{};
    d.fill(0xAA);
    writeBlock(nameSpan(), r, d);
    EXPECT_EQ(d[2], 28);
    EXPECT_EQ(d[32], 27);
    THT2 back = fresh();
    readBlock(nameSpan(), back, d);
    EXPECT_EQ(back.Geraetename_HT2, r.Geraetename_HT2);
    QStringList lines;
    EXPECT_EQ(compareBlock(nameSpan(), r, d, true, &lines), 0);

    // A short name is written with its own length only: nothing below it (where the
    // opening request left the write code) reaches the EEPROM.
    r.Geraetename_HT2 = QStringLiteral("Halle");
    writeBlock(nameSpan(), r, d);
    EXPECT_EQ(d[2], 6);

    // Length 0 or above 27: the device holds no name; it reads as the default and is
    // not compared.
    for (quint8 length : {quint8(0), quint8(28), quint8(255)}) {
        d[32] = length;
        THT2 none = fresh();
        none.Geraetename_HT2 = QStringLiteral("Halle");
        readBlock(nameSpan(), none, d);
        EXPECT_EQ(none.Geraetename_HT2, QStringLiteral("HT2 Master Control")) << int(length);
        lines.clear();
        EXPECT_EQ(compareBlock(nameSpan(), r, d, true, &lines), 0) << int(length);
    }
}

TEST(HT2Memory, EachEventNameHasItsOwnSlot)
{
    THT2 r = fresh();
    r.Ereignisname_HT2[2] = QStringLiteral("Licht Flur");
    r.Ereignisname_HT2[16] = QStringLiteral("Heizung Werkstatt Halle 3"); // 25 characters
    FrameBytes d{};
    d.fill(0xAA);
    writeBlock(eventName(2), r, d);
    EXPECT_EQ(d[2], 25);
    EXPECT_EQ(d[4], 103);
    EXPECT_EQ(payload(d, 25), QByteArray("Licht Flur") + QByteArray(15, '\0'));
    THT2 back = fresh();
    readBlock(eventName(2), back, d);
    EXPECT_EQ(back.Ereignisname_HT2[2], QStringLiteral("Licht Flur"));
    EXPECT_EQ(back.Ereignisname_HT2[16], fresh().Ereignisname_HT2[16]);

    writeBlock(eventName(16), r, d);
    EXPECT_EQ(d[4], 551 & 0xFF);
    EXPECT_EQ(payload(d, 25), QByteArray("Heizung Werkstatt Halle 3"));
    readBlock(eventName(16), back, d);
    EXPECT_EQ(back.Ereignisname_HT2[16], r.Ereignisname_HT2[16]);

    // An erased slot reads as the event's default name, which the compare expects of it.
    FrameBytes erased{};
    erased.fill(0xFF);
    QStringList lines;
    readBlock(eventName(2), back, erased, &lines);
    EXPECT_EQ(back.Ereignisname_HT2[2], fresh().Ereignisname_HT2[2]);
    EXPECT_EQ(lines, QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Ereignisname-2 nicht vergeben, "
                                                "übernommen als \"Ereignis-2\"")});
    lines.clear();
    EXPECT_EQ(compareBlock(eventName(2), fresh(), erased, true, &lines), 0);
    EXPECT_EQ(compareBlock(eventName(2), r, erased, true, &lines), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("- Name Ereignis-2 unterschiedlich!"));
    r.Ereignisname_HT2[2] = QStringLiteral("Licht Keller");
    writeBlock(eventName(2), back, d);
    EXPECT_EQ(compareBlock(eventName(2), r, d, true, &lines), 1);
    EXPECT_EQ(lines.last(), QStringLiteral("- Name Ereignis-2 unterschiedlich!"));
}

TEST(HT2Memory, StartFrameCarriesIntervalBeeperAndTheTime)
{
    THT2 r = fresh();
    r.Intervall_HT2 = 30;
    r.Protokoll_HT2 = 2;
    const QDateTime now(QDate(2026, 12, 13), QTime(7, 8, 9)); // a Sunday
    struct Case {
        bool beeper;
        quint8 option;
    } const cases[] = {{true, 0}, {false, 2}};
    for (const Case &c : cases) {
        r.Beeper_HT2 = c.beeper;
        FrameBytes d{};
        d.fill(0xAA);
        Startframe_HT2(r, true, now, d);
        EXPECT_EQ(d[1], 56);
        EXPECT_EQ(d[2], 62);
        EXPECT_EQ(d[3], 30);
        EXPECT_EQ(d[4], c.option);
        const quint8 time[] = {26, 12, 13, 0, 7, 8, 9};
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(d[size_t(20 + k)], time[k]) << k;

        // Read back as the device keeps it (the option byte at address 3), the beeper is
        // what was sent, whatever the protocol.
        QByteArray bytes(28, '\0');
        bytes[1] = char(d[3]);
        bytes[2] = 2;
        bytes[3] = char(d[4]);
        bytes[16] = bytes[17] = bytes[20] = bytes[21] = bytes[22] = bytes[23] = char(0xFF);
        QStringList lines;
        EXPECT_EQ(compareBlock(settings(), r, reply(bytes), true, &lines), 0) << lines.join(QLatin1Char('|')).toStdString();
    }

    FrameBytes d{};
    d.fill(0xAA);
    Startframe_HT2(r, false, now, d);
    EXPECT_EQ(d[25], 99);
    for (int i : {20, 21, 22, 23, 24, 26})
        EXPECT_EQ(d[size_t(i)], 0) << i;
}

} // namespace
