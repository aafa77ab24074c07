// The TY4 memory map byte by byte: block 0 of a known record, the codings of its
// fields read back, the name limits, and the order of the compare lines.
#include "pages/common/core/memorymap.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/keyfielddescription.h"
#include "shell/core/records.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

TTY4 knownRecord()
{
    TTY4 r;
    initRecord(r);
    r.Geradr_TY4 = 117;
    r.Intervall_TY4 = 30;
    r.Protokoll_TY4 = 3;
    r.Beeper_TY4 = true;
    r.Zieladr_TY4 = 98;
    for (int n = 1; n <= 4; ++n) {
        r.Vorrang_TY4[n] = quint8(10 * n);
        r.Tastendruckzeit_TY4[n] = quint16(n == 4 ? 25500 : 300 * n);
        r.Beepzeit_TY4[n] = quint8(n + 20);
        r.Zielcode_TY4[n] = quint8(200 + n);
    }
    r.Nachtlicht_TY4 = {false, true, false, true, false};
    r.Bistabil_TY4 = {false, false, true, true, false};
    return r;
}

TEST(TY4Blocks, SettingsBlockOfAKnownRecord)
{
    const TTY4 r = knownRecord();
    FrameBytes d{};
    d.fill(0xAA); // bytes no field sets keep what the previous request left
    writeBlock(ty4MemoryMap().at(0), r, d);
    const std::map<int, int> expected{
        {2, 4},    {3, 0},    {4, 204},  {5, 203},  {6, 202},  {7, 201},  {8, 24},   {9, 23},
        {10, 22},  {11, 21},  {12, 255}, {13, 9},   {14, 6},   {15, 3},   {16, 117}, {17, 98},
        {18, 0x06}, {19, 0x05}, {20, 40}, {21, 30}, {22, 20}, {23, 10}, {24, 255}, {25, 255},
        {26, 255}, {27, 255}, {28, 255}, {29, 10},  {30, 3},   {31, 30},  {32, 255},
    };
    for (const auto &[pos, value] : expected)
        EXPECT_EQ(d[size_t(pos)], value) << "Data[" << pos << "]";

    // Beeper off goes out as 255.
    TTY4 quiet = r;
    quiet.Beeper_TY4 = false;
    writeBlock(ty4MemoryMap().at(0), quiet, d);
    EXPECT_EQ(d[29], 255);
}

TEST(TY4Blocks, SettingsBlockReadBack)
{
    FrameBytes d{};
    writeBlock(ty4MemoryMap().at(0), knownRecord(), d);
    d[19] |= 0xF0; // bits no key owns
    TTY4 back;
    initRecord(back);
    readBlock(ty4MemoryMap().at(0), back, d);
    const TTY4 r = knownRecord();
    EXPECT_EQ(back.Intervall_TY4, r.Intervall_TY4);
    EXPECT_EQ(back.Protokoll_TY4, r.Protokoll_TY4);
    EXPECT_EQ(back.Beeper_TY4, r.Beeper_TY4);
    EXPECT_EQ(back.Zieladr_TY4, r.Zieladr_TY4);
    EXPECT_EQ(back.Vorrang_TY4, r.Vorrang_TY4);
    EXPECT_EQ(back.Tastendruckzeit_TY4, r.Tastendruckzeit_TY4);
    EXPECT_EQ(back.Beepzeit_TY4, r.Beepzeit_TY4);
    EXPECT_EQ(back.Zielcode_TY4, r.Zielcode_TY4);
    EXPECT_EQ(back.Nachtlicht_TY4, r.Nachtlicht_TY4);
    EXPECT_EQ(back.Bistabil_TY4, r.Bistabil_TY4);
    // The address byte is written, never read.
    EXPECT_EQ(back.Geradr_TY4, 100);

    // Only exactly 10 means the beeper is on.
    for (const int value : {0, 9, 11, 255}) {
        d[29] = quint8(value);
        readBlock(ty4MemoryMap().at(0), back, d);
        EXPECT_FALSE(back.Beeper_TY4) << value;
    }
}

struct NameCase {
    int length;
    const char *expected; // the name read for the device-name block
    bool notSet;
};

TEST(TY4Blocks, NameLimits)
{
    const QByteArray text = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"; // 30 characters
    for (const NameCase &c : {NameCase{29, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012", false},
                              NameCase{0, "", false},
                              NameCase{30, "TY4 Button Field", true},
                              NameCase{255, "TY4 Button Field", true}}) {
        SCOPED_TRACE(c.length);
        FrameBytes d{};
        d[32] = quint8(c.length);
        for (int i = 1; i <= 29; ++i)
            d[size_t(32 - i)] = quint8(text.at(i - 1));
        TTY4 r;
        initRecord(r);
        readBlock(ty4MemoryMap().at(kTY4NameBlock), r, d);
        EXPECT_EQ(r.Geraetename_TY4, QString::fromLatin1(c.expected));
        readBlock(ty4MemoryMap().at(kTY4NameBlock + 3), r, d);
        EXPECT_EQ(r.Tastenname_TY4[3], c.notSet ? QStringLiteral("Button  3") : QString::fromLatin1(c.expected));
        // Compared right after the read: identical, the record holds what was read.
        QStringList lines;
        compareBlock(ty4MemoryMap().at(kTY4NameBlock + 3), r, d, true, &lines);
        EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
        // A name of the project the device does not hold is named.
        r.Tastenname_TY4[3] = QStringLiteral("Licht");
        compareBlock(ty4MemoryMap().at(kTY4NameBlock + 3), r, d, true, &lines);
        if (c.notSet)
            EXPECT_EQ(lines, QStringList{QStringLiteral("- Name Taste-3 nicht vergeben!")});
        else
            EXPECT_EQ(lines, QStringList{QStringLiteral("- Name Taste-3 unterschiedlich!")});
    }

    // Writing: length, characters from Data[31] down, Data[2] = 32 - L; at most 29.
    TTY4 r;
    initRecord(r);
    r.Tastenname_TY4[2] = QString::fromLatin1(text);
    FrameBytes d{};
    writeBlock(ty4MemoryMap().at(kTY4NameBlock + 2), r, d);
    EXPECT_EQ(d[32], 29);
    EXPECT_EQ(d[2], 3);
    EXPECT_EQ(d[31], 'A');
    EXPECT_EQ(d[3], '2');
    r.Tastenname_TY4[2] = QStringLiteral("Flur");
    writeBlock(ty4MemoryMap().at(kTY4NameBlock + 2), r, d);
    EXPECT_EQ(d[32], 4);
    EXPECT_EQ(d[2], 28);
}

TEST(TY4Blocks, CompareLinesComeInTheDescribedOrder)
{
    const TTY4 r = knownRecord();
    FrameBytes d{};
    writeBlock(ty4MemoryMap().at(0), r, d);
    d[31] = 60;   // interval
    d[30] = 0;    // protocol: never compared
    d[29] = 255;  // beeper
    d[21] = 0;    // priority key 3
    d[19] ^= 0x01; // night light key 1
    d[18] ^= 0x08; // bistable key 4
    d[17] = 96;   // target address
    d[16] = 100;  // address byte: never compared
    d[14] = 7;    // press time key 2
    d[8] = 0;     // beep time key 4
    d[7] = 0;     // code key 1
    QStringList lines;
    compareBlock(ty4MemoryMap().at(0), r, d, false, &lines);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("- Monitoring interval different!"),
                         QStringLiteral("- Beeper to error message different!"),
                         QStringLiteral("- Priority Button 3 different!"),
                         QStringLiteral("- Night light button 1 different!"),
                         QStringLiteral("- bistable button 4 different!"),
                         QStringLiteral("- Destination address different!"),
                         QStringLiteral("- Minimum push time button 2 different!"),
                         QStringLiteral("- Beep time button 4 different!"),
                         QStringLiteral("- Destination code of button 1 different!"),
                     }));
}

TEST(TY4Blocks, TemperatureAndBoardVersionTexts)
{
    const struct {
        int value;
        const char *temperature;
        const char *board;
    } cases[] = {
        {5, "", ""},          {11, "1,1°C", "1.1"},  {215, "21,5°C", "21.5"},
        {105, "10,5°C", "10.5"}, {999, "99,9°C", "99.9"}, {1000, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ty4Temperature(c.value), QString::fromUtf8(c.temperature)) << c.value;
        EXPECT_EQ(boardVersionText(c.value, ty4Description().services.identityDisplay.board), QString::fromUtf8(c.board))
            << c.value;
    }
}

} // namespace
