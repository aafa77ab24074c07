// The PW16 memory map and live-value layout on their own, byte by byte.
#include "pages/common/core/memorymap.h"
#include "pages/inputs/pw16description.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

// The expected values show the layout: input 1's 272 is 0x110, the low nibble 1 of Data[16] above
// the byte 0x10 in Data[32]; input 2's 544 is 0x220, the high nibble of Data[16] above Data[31];
// input 16's 4095 joins nibble F of Data[9] with Data[17].
TEST(PW16Memory, LiveValuesTakeLowBytesNibblesAndStateBits)
{
    TPW16 r;
    initRecord(r);
    Type_RXData rx;
    rx.Data[1] = 63;
    rx.Data[2] = 100;
    rx.Data[16] = 0x21; // inputs 1 and 2
    rx.Data[32] = 0x10;
    rx.Data[31] = 0x20;
    rx.Data[9] = 0xF0;  // input 16: 0xF..
    rx.Data[17] = 0xFF;
    rx.Data[6] = 0x80;  // switch state of input 8 alone
    rx.Data[7] = 0x80;  // input 16 alone
    rx.Data[4] = 0x01;  // blocking of input 1
    rx.Data[5] = 0x40;  // input 15
    Messwertlesen_PW16(r, rx);
    EXPECT_EQ(r.Messwert_PW16[1], 272);
    EXPECT_EQ(r.Messwert_PW16[2], 544);
    EXPECT_EQ(r.Messwert_PW16[15], 0);
    EXPECT_EQ(r.Messwert_PW16[16], 4095);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(r.Schalt_PW16[n], n == 8 || n == 16) << n;
        EXPECT_EQ(r.Sperre_PW16[n], n == 1 || n == 15) << n;
    }
}

TEST(PW16Memory, SpansAreWrittenAtTheirAddressWithTheirLength)
{
    TPW16 r;
    initRecord(r);
    r.Pegel_Ein_PW16[1] = 1000;
    r.Pegel_Ein_PW16[9] = 1000;
    r.Korr_PW16[1] = -127;
    r.Korr_PW16[2] = 0;
    r.Korr_PW16[3] = 500; // a damaged file: the nearest value the byte holds
    r.Geraetename_PW16 = QStringLiteral("Halle");
    struct Row {
        int block;
        int address;
        int length;
        int pos;
        int value;
    };
    // Each row names a block, the address and length its frame must carry, and one data byte: 1000
    // splits into 3 and 232 with the high byte in Data[32]; offsets -127, 0 and the clamped 500
    // appear as 1, 128 and 255; the name's length 5 sits in Data[32] and its letters run downward
    // from Data[31], so 'e' lands in Data[27].
    const Row rows[] = {
        {3, 48, 16, 32, 3},  {3, 48, 16, 31, 232}, {4, 64, 16, 32, 3},   {4, 64, 16, 31, 232},
        {7, 112, 16, 32, 1}, {7, 112, 16, 31, 128}, {7, 112, 16, 30, 255}, {kPW16NameBlock, 160, 6, 32, 5},
        {kPW16NameBlock, 160, 6, 27, 'e'},
    };
    for (const Row &row : rows) {
        FrameBytes d{};
        const MemoryBlock<TPW16> &block = pw16MemoryMap().at(row.block);
        writeBlock(block, r, d);
        EXPECT_EQ(d[3] * 256 + d[4], row.address);
        EXPECT_EQ(d[2], row.length) << row.address;
        EXPECT_EQ(d[row.pos], row.value) << row.address << " Data[" << row.pos << "]";
    }
}

} // namespace
