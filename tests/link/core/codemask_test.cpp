// Access codes never show: the table of code positions that families register, and a
// whole KV16 write chain through the link with the packet log and raw lines on, the log
// file and the text pane searched for the code bytes afterwards.
#include "link/core/buslink.h"
#include "link/core/codemask.h"
#include "link/core/framecodec.h"
#include "link/core/packetmonitor.h"
#include "linktestclient.h"
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "support/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vc {
namespace {

std::array<quint8, 33> frameData(int command, int subCode)
{
    std::array<quint8, 33> data{};
    data[1] = quint8(command);
    data[2] = quint8(subCode);
    return data;
}

quint64 bits(int first, int last)
{
    quint64 mask = 0;
    for (int k = first; k <= last; ++k)
        mask |= quint64(1) << k;
    return mask;
}

struct MaskRow {
    int command;
    int subCode;
    quint64 request;
    quint64 reply;
};

TEST(CodeMask, EveryFamilysCodeFramesInBothDirections)
{
    const MaskRow rows[] = {
        {63, 245, bits(5, 8), bits(5, 8)}, // opening of a write run
        {99, 3, bits(2, 7), bits(2, 7)},   // factory code
        {98, 0, bits(2, 7), bits(2, 7)},   // protected-memory read: factory code
        {63, 70, bits(3, 9), bits(3, 9)},  // service outputs: service code
        {63, 7, bits(3, 9), bits(3, 9)},   // factory report: service code
        {63, 8, bits(3, 9), bits(3, 9)},   // factory writes over the service command
        {63, 9, bits(3, 4), bits(3, 4)},   // DCF output on: DCF code
        {64, 7, bits(2, 5), bits(2, 5)},   // cable test, drive a pin: write code
        {68, 0, bits(2, 5), bits(2, 5)},   // cable test, read the inputs (echoed)
        // The frames after an opening carry no code (it is cleared): their bytes show.
        {100, 0, 0, 0},  // first block write and its echo
        {127, 9, 0, 0},  // last block write
        {10, 16, 0, 0},  // byte-addressed write
        {56, 62, 0, 0},  // start and setup frame
        {63, 227, 0, 0}, // restart after a write
        {63, 100, 0, 0}, // status
        {63, 244, 0, 0}, // end of a run
        {180, 0, 0, 0},  // block read
    };
    for (const MaskRow &row : rows) {
        const auto data = frameData(row.command, row.subCode);
        EXPECT_EQ(codeMask(data, FrameDirection::Request), row.request) << row.command << "/" << row.subCode;
        EXPECT_EQ(codeMask(data, FrameDirection::Reply), row.reply) << row.command << "/" << row.subCode;
    }
}

TEST(CodeMask, ClearingARequestZeroesItsCodeBytesOnly)
{
    struct Case {
        int command, subCode;
        quint64 cleared;
    };
    for (const Case &c : {Case{63, 245, bits(5, 8)}, Case{99, 1, bits(2, 7)}, Case{63, 8, bits(3, 9)},
                          Case{63, 9, bits(3, 4)}, Case{68, 0, bits(2, 5)}, Case{10, 16, 0}, Case{63, 227, 0}}) {
        std::array<quint8, 513> frame{};
        for (size_t k = 2; k < frame.size(); ++k)
            frame[k] = quint8(0xA0 + k);
        frame[1] = quint8(c.command);
        frame[2] = quint8(c.subCode);
        const std::array<quint8, 513> before = frame;
        clearCodeBytes(frame);
        for (int k = 1; k < int(frame.size()); ++k) {
            const bool code = k <= 32 && (c.cleared >> k & 1);
            EXPECT_EQ(frame[size_t(k)], code ? 0 : before[size_t(k)]) << c.command << "/" << c.subCode << " Data[" << k << "]";
        }
    }
}

TEST(CodeMask, AFamilyRegistersItsOwnPositionsAndReplacesThem)
{
    constexpr int kFamily = 999; // a family of this test only
    const auto data = frameData(201, 4);
    ASSERT_EQ(codeMask(data, FrameDirection::Request), 0u);
    registerCodePositions(kFamily, {{201, 4, 10, 2, FrameDirection::Request}});
    EXPECT_EQ(codeMask(data, FrameDirection::Request), bits(10, 11));
    EXPECT_EQ(codeMask(data, FrameDirection::Reply), 0u);
    EXPECT_EQ(codeMask(frameData(201, 5), FrameDirection::Request), 0u);
    registerCodePosition(kFamily, 201, -1, 31, 4); // clipped at Data[32]
    EXPECT_EQ(codeMask(data, FrameDirection::Request), bits(10, 11) | bits(31, 32));
    EXPECT_EQ(codeMask(frameData(201, 5), FrameDirection::Reply), bits(31, 32));
    registerCodePositions(kFamily, {});
    EXPECT_EQ(codeMask(data, FrameDirection::Request), 0u);
    // Another family's positions are untouched.
    EXPECT_EQ(codeMask(frameData(63, 245), FrameDirection::Request), bits(5, 8));
}

TEST(CodeMask, DatagramOffsetsFollowTheReversedWireOrder)
{
    Type_TXData tx;
    tx.Data[1] = 63;
    tx.Data[2] = 245;
    FrameHeader header;
    const QByteArray frame = buildFrame(tx, header, false).datagram; // 41 bytes
    // Data[k] is at 2 + 5 + (32 - k) behind a two-byte preamble: Data[8..5] at 31..34.
    EXPECT_EQ(datagramCodeOffsets(frame, FrameDirection::Reply), (std::vector<int>{31, 32, 33, 34}));
    // Two frames back to back, and one behind a byte of noise.
    EXPECT_EQ(datagramCodeOffsets(frame + "x" + frame, FrameDirection::Reply),
              (std::vector<int>{31, 32, 33, 34, 73, 74, 75, 76}));
    // A frame without its preamble (39 bytes) still has its code hidden, and so has one
    // that lost its CRC low byte as well.
    EXPECT_EQ(datagramCodeOffsets(frame.mid(2), FrameDirection::Reply), (std::vector<int>{29, 30, 31, 32}));
    EXPECT_EQ(datagramCodeOffsets(frame.left(40).mid(2), FrameDirection::Reply), (std::vector<int>{29, 30, 31, 32}));
}

TEST(CodeMask, AnOpeningEchoCutShortShowsNoCodeByte)
{
    // The device's echo of an opening, its write code in Data[5..8] (wire offsets 34..31).
    Type_TXData tx;
    tx.Data[1] = 63;
    tx.Data[2] = 245;
    const quint8 code[] = {1, 158, 60, 90};
    for (int i = 0; i < 4; ++i)
        tx.Data[5 + i] = code[i];
    for (int k = 9; k <= 32; ++k)
        tx.Data[k] = quint8(k);
    FrameHeader header;
    header.hdb2 = 0x5A;
    const QByteArray whole = buildFrame(tx, header, false).datagram;
    ASSERT_EQ(whole.size(), kDeviceDatagramSize);
    const std::vector<int> codeOffsets{31, 32, 33, 34};

    // Cut anywhere behind the sync byte: before Data[1] (offset 38) nothing tells the frame
    // type, so every position any frame may hold a code at is hidden.
    for (int length = 32; length <= 40; ++length) {
        SCOPED_TRACE(length);
        const QByteArray cut = whole.left(length);
        const std::vector<int> masked = datagramCodeOffsets(cut, FrameDirection::Reply);
        for (int offset : codeOffsets) {
            if (offset < length)
                EXPECT_TRUE(std::binary_search(masked.begin(), masked.end(), offset)) << offset;
        }
        if (length > 38) // the command shows: only the opening's own code is hidden
            EXPECT_EQ(masked, codeOffsets);
        // The text pane's line of a datagram too short for a frame.
        if (length <= 39) {
            const QStringList fields = tooShortLine(cut).split(QLatin1Char(';')).mid(1);
            ASSERT_EQ(fields.size(), length);
            for (int offset : codeOffsets) {
                if (offset < length)
                    EXPECT_EQ(fields.at(offset), QStringLiteral("**")) << offset;
            }
        }
    }
}

// ---- a KV16 write chain through the link ---------------------------------------------

class CodeMaskThroughLink : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureCoreApp();
        BusLink &link = BusLink::instance();
        link.resetForTests();
        link.setSendSinkForTests([this](const QByteArray &d, const QHostAddress &, quint16) { sent.append(d); });
        app().Log_aktiv = true;
        app().Log_Daten = true;
        app().Log_Address = true;
        monitor.attach();
        monitor.options().Log_Roh = true;
    }
    void TearDown() override
    {
        monitor.detach();
        BusLink::instance().resetForTests();
    }

    // Sends a request with these data bytes the way a page does, then plays the device's
    // echo of it (devices acknowledge a write with the request's own bytes).
    void exchange(const QList<std::pair<int, quint8>> &bytes)
    {
        BusLink &link = BusLink::instance();
        LinkState &s = link.state();
        s.TXData.Data.fill(0);
        for (const auto &[pos, value] : bytes)
            s.TXData.Data[pos] = value;
        s.TXData.DestAdd = 64;
        s.TXData.NumOfDataBytes = 32;
        s.Sendekennung = 160;
        s.Sende_IP = s.IP_Address = QStringLiteral("127.0.0.2");
        s.Sende_Port = 2004;
        s.HDB2 = 0x59;
        s.HDB2_RF = 0x58;
        s.HDB1 = 0x4A;
        link.COMConnect();
        link.Senden();
        Type_TXData echo = s.TXData;
        echo.DestAdd = app().MyAddress;
        FrameHeader header;
        header.hdb2 = 0x5A;
        header.myAddress = 64;
        const QByteArray reply = buildFrame(echo, header, false).datagram;
        BusLink::instance().receiveDatagram(reply, QStringLiteral("127.0.0.2"));
        // The same echo without its preamble: a "Paket zu kurz" line in pane and file.
        BusLink::instance().receiveDatagram(reply.mid(2), QStringLiteral("127.0.0.2"));
        // And cut short, before its command byte.
        BusLink::instance().receiveDatagram(reply.left(36), QStringLiteral("127.0.0.2"));
    }

    static QList<std::pair<int, quint8>> withCode(int command, int subCode, int first,
                                                  const QByteArray &code)
    {
        QList<std::pair<int, quint8>> bytes{{1, quint8(command)}, {2, quint8(subCode)}};
        for (int i = 0; i < code.size(); ++i)
            bytes.append({first + i, quint8(code[i])});
        for (int pos = first + int(code.size()); pos <= 32; ++pos)
            bytes.append({pos, quint8(pos)}); // payload around the code stays visible
        return bytes;
    }

    test::TestHome home;
    PacketMonitor monitor;
    test::LinkTestClient kv16{160, 64, QStringLiteral("127.0.0.2"), 2004};
    QList<QByteArray> sent;
};

// The code bytes as a log line or a raw line would show them (data order and wire order).
QStringList codeTexts(const QByteArray &code)
{
    QStringList forward, backward;
    for (char c : code)
        forward << QString::number(quint8(c));
    backward = forward;
    std::reverse(backward.begin(), backward.end());
    return {forward.join(QLatin1Char(';')), backward.join(QLatin1Char(';'))};
}

TEST_F(CodeMaskThroughLink, WriteChainShowsNoCodeInLogPaneOrRawLines)
{
    const AccessCodes &codes = app().codes;
    ASSERT_EQ(codes.writeCode.size(), 4);
    exchange(withCode(63, 245, 5, codes.writeCode));
    // Block writes carry their payload where the opening had its code: it shows.
    const QByteArray payload("\x05\x06\x07\x08", 4);
    for (int block = 0; block < 28; ++block)
        exchange(withCode(100 + block, 0, 5, payload));
    exchange(withCode(99, 1, 2, codes.factoryCode));
    exchange(withCode(63, 70, 3, codes.serviceCode));
    exchange({{1, 63}, {2, 244}});
    monitor.flushNow();
    monitor.closeLog();

    ASSERT_EQ(sent.size(), 32); // everything went out (to the sink)
    EXPECT_EQ(kv16.replies.size(), 32); // and every echo was taken as its reply
    QFile file(PacketLog::filePath(app().Hauptpfad, PacketLog::currentNumber()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QString log = fromCp1252(file.readAll());
    const QString pane = monitor.memo().lines().join(QLatin1Char('\n'));

    // Every request, echo and too-short line made it into the log, the raw lines into the pane.
    EXPECT_GE(log.count(QStringLiteral(";**;**;**;**")), 3 * 3);
    EXPECT_EQ(log.count(QStringLiteral("Paket zu kurz")), 2 * 32);
    EXPECT_GE(pane.count(QStringLiteral("**;**;**;**")), 4 * 3);
    for (const QByteArray &code : {codes.writeCode, codes.factoryCode, codes.serviceCode}) {
        for (const QString &text : codeTexts(code)) {
            EXPECT_FALSE(log.contains(text)) << qPrintable(text);
            EXPECT_FALSE(pane.contains(text)) << qPrintable(text);
        }
    }
    // Bytes around the codes are shown, and the block writes' payload in full.
    EXPECT_TRUE(log.contains(QStringLiteral(";**;**;**;**;9;10;11;")));
    EXPECT_EQ(log.count(QStringLiteral(";5;6;7;8;9;10;11;")), 28 * 2); // each request and its echo
}

} // namespace
} // namespace vc
