// Memory blocks as data: requests built from the block's address, replies checked
// against it, names written with their span, for block-numbered and byte-addressed
// memory alike.
#include "pages/common/core/memorymap.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

struct Rec {
    quint8 a = 0;
    quint8 b = 0;
    bool flag = false;
    QString name;
};

using F = FieldsOf<Rec>;

MemoryBlock<Rec> block(const BlockAddress &at)
{
    return {QStringLiteral("test"), at,
            {F::byte(32, VC_SLOT(Rec, quint8, a), {"a", "a"}), F::byte(31, VC_SLOT(Rec, quint8, b), {"b", "b"}),
             F::clearBit(30, 2, VC_SLOT(Rec, bool, flag), {"f", "f"})}};
}

MemoryBlock<Rec> nameBlock(const BlockAddress &at)
{
    return {QStringLiteral("name"), at,
            {F::name(32, 27, 28, VC_SLOT(Rec, QString, name), [] { return QStringLiteral("none"); },
                     {"name differs", "name differs"}, {"name not set", "name not set"})}};
}

TEST(MemoryMap, RequestsCarryTheBlocksAddress)
{
    struct Row {
        BlockAddress at;
        std::array<int, 4> read;  // Data[1..4] of the read request
        std::array<int, 4> write; // Data[1..4] of the write request (Data[1] set by the step)
    };
    const Row rows[] = {
        {BlockAddress::numbered(181, 101, 17), {181, 17, 0xAA, 0xAA}, {0xAA, 17, 0, 0}},
        {BlockAddress::numbered(180, 100, 3), {180, 3, 0xAA, 0xAA}, {0xAA, 17, 0, 0}},
        {BlockAddress::bytes(1, 10, 0x0130, 16), {1, 16, 0x01, 0x30}, {0xAA, 16, 0x01, 0x30}},
        {BlockAddress::bytes(1, 10, 48, 7), {1, 7, 0, 48}, {0xAA, 16, 0, 48}},
    };
    for (const Row &row : rows) {
        FrameBytes d;
        d.fill(0xAA);
        buildReadRequest(row.at, d);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d[1 + i], row.read[i]) << "read Data[" << i + 1 << "]";
        d.fill(0xAA);
        writeBlock(block(row.at), Rec{}, d);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d[1 + i], row.write[i]) << "write Data[" << i + 1 << "]";
    }
}

TEST(MemoryMap, ARepliesAddressMustMatchForByteAddressedMemory)
{
    const BlockAddress at = BlockAddress::bytes(1, 10, 188, 28);
    Type_RXData rx;
    rx.Data[1] = 1;
    rx.Data[3] = 0;
    rx.Data[4] = 188;
    EXPECT_TRUE(answersBlock(at, rx, false));
    rx.Data[4] = 160; // a duplicate of an earlier read
    EXPECT_FALSE(answersBlock(at, rx, false));
    rx.Data[1] = 10;
    rx.Data[4] = 188;
    EXPECT_TRUE(answersBlock(at, rx, true));
    EXPECT_FALSE(answersBlock(at, rx, false));

    // Block numbers carry no address: the code alone decides.
    Type_RXData numbered;
    numbered.Data[1] = 185;
    numbered.Data[4] = 99;
    EXPECT_TRUE(answersBlock(BlockAddress::numbered(185, 105, 17), numbered, false));
}

TEST(MemoryMap, NameSpanSetsData2ByAddressing)
{
    struct Row {
        BlockAddress at;
        QString name;
        int data2;
    };
    const Row rows[] = {
        {BlockAddress::numbered(189, 109, 3), QStringLiteral("Pumpe"), 27},  // lowest index used
        {BlockAddress::numbered(189, 109, 3), QString(), 32},
        {BlockAddress::bytes(1, 10, 160, 28), QStringLiteral("Pumpe"), 6},  // length byte + characters
        {BlockAddress::bytes(1, 10, 160, 28), QString(), 1},
    };
    for (const Row &row : rows) {
        Rec r;
        r.name = row.name;
        FrameBytes d{};
        writeBlock(nameBlock(row.at), r, d);
        EXPECT_EQ(d[2], row.data2) << row.name.toStdString();
        EXPECT_EQ(d[32], row.name.size());
        Rec back;
        readBlock(nameBlock(row.at), back, d);
        EXPECT_EQ(back.name, row.name);
    }
}

TEST(MemoryMap, CompareGivesOneLinePerDifferenceInFieldOrder)
{
    const MemoryBlock<Rec> b = block(BlockAddress::numbered(181, 101, 17));
    Rec r;
    r.a = 1;
    r.b = 2;
    r.flag = true;
    FrameBytes d{};
    writeBlock(b, r, d);
    QStringList lines;
    EXPECT_EQ(compareBlock(b, r, d, true, &lines), 0);
    d[32] = 9;
    d[30] |= 1 << 2; // the flag reads as false
    EXPECT_EQ(compareBlock(b, r, d, true, &lines), 2);
    EXPECT_EQ(lines, (QStringList{"a", "f"}));
    // A byte the block builds from bits starts at 0: other bits do not survive a write.
    d[30] = 0xFF;
    writeBlock(b, r, d);
    EXPECT_EQ(d[30], 0);
}

} // namespace
