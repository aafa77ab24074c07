// Frame building, CRC and the receive scan of the bus link.
#include "link/core/framecodec.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <ostream>

namespace vc {
namespace {

// "123456789" giving 0x31C3 is the standard check value of CRC-16/XMODEM; an empty input leaves
// the register at its starting value 0.
TEST(FrameCrc, CheckValueOfXmodem)
{
    EXPECT_EQ(crc16(QByteArray("123456789")), 0x31C3);
    EXPECT_EQ(crc16(QByteArray()), 0);
}

TEST(FrameHeaderHelpers, ByteCountCodes)
{
    // HDB1_bilden gives its own code only for 2, 5, 8, 16, 32 and 64; any other count, such as 0,
    // 1, 9 or 100, falls back to 0x4A, the code of 32.
    const struct { int n; quint8 hdb1; } build[] = {
        {2, 0x42}, {5, 0x45}, {8, 0x48}, {16, 0x49}, {32, 0x4A}, {64, 0x4B},
        {0, 0x4A}, {1, 0x4A}, {9, 0x4A}, {100, 0x4A},
    };
    for (const auto &row : build)
        EXPECT_EQ(HDB1_bilden(row.n), row.hdb1) << row.n;

    // HDB1_wandeln turns 0x42, 0x48, 0x49 and 0x4A back into their counts and gives 32 for any
    // other code, 0x4B included, although HDB1_bilden makes 0x4B from 64.
    const struct { quint8 hdb1; int n; } convert[] = {
        {0x42, 2}, {0x48, 8}, {0x49, 16}, {0x4A, 32}, {0x4B, 32}, {0x40, 32}, {0x41, 32}, {0x4F, 32},
    };
    for (const auto &row : convert)
        EXPECT_EQ(HDB1_wandeln(row.hdb1), row.n) << int(row.hdb1);

    // Formatwandeln maps a list index to a byte count, 6 to 8 and 7 to 16; index 8, 9 and an
    // out-of-range -1 all give 32.
    const struct { int index; int n; } list[] = {{0, 2}, {6, 8}, {7, 16}, {8, 32}, {9, 32}, {-1, 32}};
    for (const auto &row : list)
        EXPECT_EQ(Formatwandeln(row.index), row.n) << row.index;
}

// TXData contents and the exact datagram on the wire (CRC-16/XMODEM over HDB2..last data
// byte, high byte first; data bytes reversed so Data[1] is the last data byte).
struct BuildRow {
    const char *name;
    int destAdd;
    int myAddress;
    bool broadcast;
    // Runs after DestAdd and NumOfDataBytes are set and fills Data with the row's payload; wireHex
    // is the whole datagram as upper-case hex.
    std::function<void(Type_TXData &)> fill;
    int n;
    const char *wireHex;
};

// Lets gtest name a failing row by its name instead of dumping the struct's bytes.
void PrintTo(const BuildRow &row, std::ostream *os) { *os << row.name; }

class FrameBuild : public ::testing::TestWithParam<BuildRow> {};

TEST_P(FrameBuild, ExactDatagram)
{
    const BuildRow &row = GetParam();
    Type_TXData tx;
    tx.DestAdd = row.destAdd;
    tx.NumOfDataBytes = qint16(row.n);
    row.fill(tx);
    FrameHeader h;
    h.myAddress = row.myAddress;
    Type_Packet packet;
    // Besides the datagram, buildFrame sets ErrorMode, Ack and Cmd on tx and fills the packet
    // passed by pointer.
    const BuiltFrame f = buildFrame(tx, h, row.broadcast, &packet);
    EXPECT_EQ(QString::fromLatin1(f.datagram.toHex().toUpper()), QString::fromLatin1(row.wireHex));
    // The two CRC bytes close the datagram, crc2 (high byte) first and crc1 (low byte) last.
    EXPECT_EQ(f.crc2, quint8(f.datagram.at(f.datagram.size() - 2)));
    EXPECT_EQ(f.crc1, quint8(f.datagram.at(f.datagram.size() - 1)));
    EXPECT_EQ(packet.PacketBytes[1], 0x54);
    EXPECT_EQ(tx.ErrorMode, 4);
    // Addressed frames ask for an acknowledge; a broadcast asks for none and also has its DestAdd
    // forced to 0.
    EXPECT_EQ(tx.Ack, row.broadcast ? 0 : 1);
    EXPECT_EQ(tx.Cmd, 0);
    if (row.broadcast)
        EXPECT_EQ(tx.DestAdd, 0);
    // The register runs to 0 over HDB2 .. CRC low of a sound frame.
    EXPECT_EQ(crc16(f.datagram.mid(3)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FrameBuild,
    ::testing::Values(
        BuildRow{"opening", 64, 254, false,
                 [](Type_TXData &t) { t.Data[1] = 63; t.Data[2] = 245; t.Data[4] = 10; }, 32,
                 "555554594A40FE000000000000000000000000000000000000000000000000000000000A00F53FD3BB"},
        BuildRow{"identity", 80, 253, false, [](Type_TXData &t) { t.Data[1] = 42; }, 32,
                 "555554594A50FD000000000000000000000000000000000000000000000000000000000000002AC08C"},
        BuildRow{"allOnes", 255, 255, false, [](Type_TXData &t) { t.Data.fill(0xFF); }, 32,
                 "555554594AFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF92C5"},
        BuildRow{"broadcast", 64, 254, true,
                 [](Type_TXData &t) {
                     t.Data.fill(7);
                     t.Data[1] = 63;
                     t.Data[2] = 0;
                 },
                 32, "555554584A00FE070707070707070707070707070707070707070707070707070707070707003FC7ED"},
        BuildRow{"lowByteOfDestOnly", 0x1234, 254, false,
                 [](Type_TXData &t) {
                     for (int i = 1; i <= 32; ++i)
                         t.Data[i] = quint8(i);
                 },
                 32, "555554594A34FE201F1E1D1C1B1A191817161514131211100F0E0D0C0B0A09080706050403020173FB"},
        BuildRow{"fiveBytes", 64, 254, false,
                 [](Type_TXData &t) {
                     for (int i = 1; i <= 5; ++i)
                         t.Data[i] = quint8(i);
                 },
                 5, "555554594540FE05040302017AD3"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- receive scan -------------------------------------------------------------------

// A device reply datagram: "UU" + frame with 32 data bytes, DAB 254.
QByteArray reply(int source, quint8 command, quint8 hdb2 = 0x5A, quint8 fill = 0)
{
    Type_TXData tx;
    tx.Data.fill(fill);
    tx.Data[1] = command;
    tx.DestAdd = 254;
    FrameHeader h;
    h.hdb2 = hdb2;
    h.myAddress = source;
    // The source goes in as myAddress, so the scanned frame's SourceAdd is the device's address;
    // only the datagram of the built frame is kept.
    return buildFrame(tx, h, false).datagram;
}

// A reply whose CRC low byte is $54 (a byte the scan could take for a sync byte).
QByteArray replyWithSyncInCrc(int source)
{
    // Tries fill values first, then every command with every fill, and returns an empty array if
    // no combination ends in 0x54.
    for (int fill = 0; fill < 256; ++fill) {
        const QByteArray d = reply(source, 1, 0x5A, quint8(fill));
        if (quint8(d.back()) == 0x54)
            return d;
    }
    for (int cmd = 0; cmd < 256; ++cmd) {
        for (int fill = 0; fill < 256; ++fill) {
            const QByteArray d = reply(source, quint8(cmd), 0x5A, quint8(fill));
            if (quint8(d.back()) == 0x54)
                return d;
        }
    }
    return {};
}

// Both helpers take the datagram by value, so the reply passed in stays unchanged; XOR with 0xFF
// always changes the byte.
QByteArray withByte(QByteArray d, int index, quint8 value)
{
    d[index] = char(value);
    return d;
}

QByteArray flipped(QByteArray d, int index)
{
    d[index] = char(quint8(d.at(index)) ^ 0xFF);
    return d;
}

struct ScanRow {
    const char *name;
    std::function<QByteArray()> datagram;
    QList<int> sources;  // SAB of each frame found, in order
    QList<int> ackBits;  // ACKBits of each frame found
    QStringList memo;
};

void PrintTo(const ScanRow &row, std::ostream *os) { *os << row.name; }

class FrameScan : public ::testing::TestWithParam<ScanRow> {};

TEST_P(FrameScan, FramesAndMonitorLines)
{
    const ScanRow &row = GetParam();
    // 0x58 and 0x4A are the same HDB2_RF and HDB1 values the test client sets before sending.
    const ScanResult r = scanDatagram(row.datagram(), 0x58, 0x4A);
    QList<int> sources, acks;
    for (const ScannedFrame &f : r.frames) {
        sources << f.rx.SourceAdd;
        acks << f.rx.ACKBits;
    }
    EXPECT_EQ(sources, row.sources);
    EXPECT_EQ(acks, row.ackBits);
    EXPECT_EQ(r.memoLines, row.memo);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FrameScan,
    ::testing::Values(
        ScanRow{"empty", [] { return QByteArray(); }, {}, {}, {"Paket zu kurz: ;0"}},
        ScanRow{"sevenBytes", [] { return QByteArray::fromHex("55555459400102"); }, {}, {},
                {"Paket zu kurz: ;85;85;84;89;64;1;2"}},
        ScanRow{"thirtyNine", [] { return reply(64, 42).left(39); }, {}, {},
                {QStringLiteral("Paket zu kurz: ;85;85;84;90;74;254;64") + QString(";0").repeated(31)
                 + QStringLiteral(";42")}},
        ScanRow{"forty", [] { return reply(64, 42).left(40); }, {}, {}, {}},
        ScanRow{"oneFrame", [] { return reply(64, 42); }, {64}, {2}, {}},
        ScanRow{"threeFrames", [] { return reply(1, 42) + reply(2, 42) + reply(3, 42); },
                {1, 2, 3}, {2, 2, 2}, {}},
        ScanRow{"crcLowIsSync",
                [] { return replyWithSyncInCrc(1) + reply(2, 42) + reply(3, 42); },
                {1, 2, 3}, {2, 2, 2}, {}},
        ScanRow{"straySyncBefore", [] { return QByteArray("T") + reply(64, 42); }, {64}, {2}, {}},
        ScanRow{"ackBitsPass",
                [] { return reply(1, 42, 0x58) + reply(2, 42, 0x59) + reply(3, 42, 0x5B); },
                {1, 2, 3}, {0, 1, 3}, {}},
        ScanRow{"cmdBitRejected", [] { return withByte(reply(64, 42), 4, 0xCA); }, {}, {}, {}},
        ScanRow{"badHeaderThenGood",
                [] { return withByte(reply(1, 42), 4, 0x49) + reply(2, 42); }, {2}, {2}, {}},
        ScanRow{"otherProtocolRejected", [] { return reply(64, 42, 0x51); }, {}, {}, {}},
        ScanRow{"badCrc", [] { return flipped(reply(64, 42), 40) + reply(65, 42); },
                {64, 65}, {4, 2}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The wire carries the data bytes reversed, yet rx.Data[i] comes back as written; offset 2 is
// where the frame starts after the two leading bytes, and the CRC sits at 39 and 40 of the 41-byte
// datagram.
TEST(FrameScanData, DataBackInLogicalOrder)
{
    Type_TXData tx;
    for (int i = 1; i <= 32; ++i)
        tx.Data[i] = quint8(100 + i);
    tx.DestAdd = 253;
    FrameHeader h;
    h.myAddress = 77;
    const QByteArray d = buildFrame(tx, h, false).datagram;
    const ScanResult r = scanDatagram(d, 0x58, 0x4A);
    ASSERT_EQ(r.frames.size(), 1);
    const ScannedFrame &f = r.frames.front();
    EXPECT_EQ(f.rx.DestAdd, 253);
    EXPECT_EQ(f.rx.SourceAdd, 77);
    EXPECT_EQ(f.rx.CMDBit, 0);
    EXPECT_EQ(f.rx.NumOfDataBytes, 0);
    for (int i = 1; i <= 32; ++i)
        EXPECT_EQ(f.rx.Data[i], 100 + i) << i;
    EXPECT_EQ(f.crc2, quint8(d.at(39)));
    EXPECT_EQ(f.crc1, quint8(d.at(40)));
    EXPECT_EQ(f.offset, 2);
}

TEST(FrameScanData, NoFrameWhileHeaderGlobalsUnset)
{
    // With both expected header values 0, even a sound reply is not taken as a frame.
    EXPECT_TRUE(scanDatagram(reply(64, 42, 0x58), 0, 0).frames.isEmpty());
}

} // namespace
} // namespace vc
