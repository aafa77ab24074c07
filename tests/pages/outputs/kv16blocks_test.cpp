// The KV16 block table on its own: where each field's bytes go in a write frame and
// what a read makes of device bytes, checked against the memory layout byte by byte
// (the page tests decode the simulated module through the same table, so a byte put at
// the wrong place in both directions would pass there).
#include "pages/common/core/memorymap.h"
#include "pages/outputs/kv16description.h"
#include "shell/core/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vc;

namespace {

struct WriteCase {
    const char *what;
    int block;
    std::function<void(TKV16 &)> set;
    std::vector<std::pair<int, int>> bytes; // Data[pos] = value
};

void PrintTo(const WriteCase &c, std::ostream *os)
{
    *os << c.what;
}

const WriteCase kWrites[] = {
    {"end time output 1", 1, [](TKV16 &r) { r.EndStunde_KV16[1] = 23; r.EndMinute_KV16[1] = 59; },
     {{2, 17}, {32, 1439 >> 8}, {31, 1439 & 0xFF}}},
    {"end time output 8", 1, [](TKV16 &r) { r.EndStunde_KV16[8] = 1; r.EndMinute_KV16[8] = 30; },
     {{18, 0}, {17, 90}}},
    {"end time output 9", 2, [](TKV16 &r) { r.EndStunde_KV16[9] = 12; r.EndMinute_KV16[9] = 5; },
     {{2, 17}, {32, 725 >> 8}, {31, 725 & 0xFF}}},
    {"daily time output 3", 3, [](TKV16 &r) { r.TagEndStunde_KV16[3] = 8; r.TagEndMinute_KV16[3] = 0; },
     {{28, 480 >> 8}, {27, 480 & 0xFF}}},
    {"daily time output 16", 4, [](TKV16 &r) { r.TagEndStunde_KV16[16] = 22; r.TagEndMinute_KV16[16] = 15; },
     {{18, 1335 >> 8}, {17, 1335 & 0xFF}}},
    {"code 1 output 1", 5, [](TKV16 &r) { r.Code_KV16[1][1] = 17; }, {{2, 17}, {32, 17}}},
    {"code 4 output 16", 8, [](TKV16 &r) { r.Code_KV16[16][4] = 254; }, {{17, 254}}},
    {"start delay output 5", 26, [](TKV16 &r) { r.Start_KV16[5] = 12; }, {{2, 17}, {28, 12}}},
    {"end delay output 16", 27, [](TKV16 &r) { r.Ende_KV16[16] = 200; }, {{17, 200}}},
    {"output name of 29 characters", 10 + 6,
     [](TKV16 &r) { r.Relaisname_KV16[7] = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"); },
     {{2, 3}, {32, 29}, {31, 'A'}, {3, '2'}}},
    {"empty device name", 9, [](TKV16 &r) { r.Geraetename_KV16.clear(); }, {{2, 32}, {32, 0}}},
    {"settings", 0,
     [](TKV16 &r) {
         r.Intervall_KV16 = 60;
         r.Protokoll_KV16 = 3;
         r.Bistabil_KV16[1] = true;
         r.Bistabil_KV16[8] = true;
         r.Geradr_KV16 = 71;
     },
     {{2, 17}, {32, 255}, {31, 60}, {30, 3}, {29, 255}, {28, 255}, {27, 0x7E}, {17, 71}}},
};

class KV16BlockWrite : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(KV16BlockWrite, PutsEachByteAtItsPlace)
{
    const WriteCase &c = GetParam();
    TKV16 r;
    initRecord(r);
    c.set(r);
    FrameBytes data{};
    data.fill(0xAA); // bytes the block does not set keep what the frame held
    writeBlock(kv16MemoryMap().at(c.block), r, data);
    for (const auto &[pos, value] : c.bytes)
        EXPECT_EQ(data[pos], value) << "Data[" << pos << "]";
    EXPECT_EQ(data[1], 0xAA); // the request code is the chain's
}

INSTANTIATE_TEST_SUITE_P(Blocks, KV16BlockWrite, ::testing::ValuesIn(kWrites));

TEST(KV16BlockRead, OddDeviceBytes)
{
    TKV16 r;
    initRecord(r);
    FrameBytes data{};
    // A time word above 23:59 is no time.
    data[32] = 0xFF;
    data[31] = 0xFF;
    data[30] = 1439 >> 8;
    data[29] = 1439 & 0xFF;
    readBlock(kv16MemoryMap().at(3), r, data);
    EXPECT_EQ(r.TagEndStunde_KV16[1], 0);
    EXPECT_EQ(r.TagEndMinute_KV16[1], 0);
    EXPECT_EQ(r.TagEndStunde_KV16[2], 23);
    EXPECT_EQ(r.TagEndMinute_KV16[2], 59);
    QStringList lines;
    EXPECT_EQ(compareBlock(kv16MemoryMap().at(3), r, data, true, &lines), 0);

    // A device name with blanks around it compares equal to the trimmed project name.
    data.fill(0);
    const QByteArray name(" Halle ");
    data[32] = quint8(name.size());
    for (int i = 1; i <= name.size(); ++i)
        data[32 - i] = quint8(name.at(i - 1));
    r.Geraetename_KV16 = QStringLiteral("Halle");
    EXPECT_EQ(compareBlock(kv16MemoryMap().at(9), r, data, true, &lines), 0);
    // Length 30 and up: no name on the device.
    data[32] = 30;
    readBlock(kv16MemoryMap().at(9), r, data);
    EXPECT_EQ(r.Geraetename_KV16, QStringLiteral("KV16 Relay Driver"));
    data[32] = 255;
    readBlock(kv16MemoryMap().at(16), r, data);
    EXPECT_EQ(r.Relaisname_KV16[7], QStringLiteral("Relay  7"));
    // Compared right after, the record holds what a Receive keeps: no difference; a name
    // of the project the device does not hold is named.
    EXPECT_EQ(compareBlock(kv16MemoryMap().at(16), r, data, false, &lines), 0);
    r.Relaisname_KV16[7] = QStringLiteral("Pumpe");
    EXPECT_EQ(compareBlock(kv16MemoryMap().at(16), r, data, false, &lines), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("- Name of relay 7 not set!")});
}

} // namespace
