// The monitor model: packet log lines for every option and ACK kind, the file rotation,
// the grid cut-back, masked access codes, raw and length display.

#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace vc {
namespace {

// Creates the shared application once and never deletes it; argc and argv are static because Qt
// needs them to stay valid while the application lives.
void ensureApp()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_link";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

// A fixed time makes every line's time field read "12:34:56:789", so expected lines can be written
// out in full.
const QTime kTime(12, 34, 56, 789);

// Decodes the file as CP1252, drops one trailing CRLF and splits on CRLF; a missing file gives the
// single marker "<missing>", and an empty file gives an empty list, so both cases can be asserted.
QStringList readLog(int number)
{
    QFile f(PacketLog::filePath(app().Hauptpfad, number));
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    QString text = fromCp1252(f.readAll());
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
}

// Payload bytes 1..32 hold 1..32, the source is 254 and the CRC bytes 18 and 52; a broadcast also
// sets DestAdd to 0.
SentFrame sent(int dest, bool broadcast = false)
{
    SentFrame f;
    f.tx.DestAdd = broadcast ? 0 : dest;
    f.tx.NumOfDataBytes = 32;
    for (int k = 1; k <= 32; ++k)
        f.tx.Data[k] = quint8(k);
    f.broadcast = broadcast;
    f.sourceAddress = 254;
    f.crc2 = 18;
    f.crc1 = 52;
    f.time = kTime;
    return f;
}

// Payload bytes hold 101..132, so Data[1] is 101; mine is true only when the frame is addressed to
// 254.
ReceivedFrame received(int ack, int source = 25, int dest = 254)
{
    ReceivedFrame f;
    f.rx.SourceAdd = source;
    f.rx.DestAdd = dest;
    f.rx.ACKBits = quint8(ack);
    for (int k = 1; k <= 32; ++k)
        f.rx.Data[k] = quint8(100 + k);
    f.crc2 = 7;
    f.crc1 = 9;
    f.mine = dest == 254;
    f.time = kTime;
    return f;
}

// For example, base 100 gives ";101;102;...;132", the way the data option appends the payload.
QString data1to32(int base)
{
    QString s;
    for (int k = 1; k <= 32; ++k)
        s += QLatin1Char(';') + QString::number(base + k);
    return s;
}

struct LogCase {
    const char *name;
    std::function<void(PacketMonitor &)> setup;
    std::function<void(PacketMonitor &)> events;
    QStringList fileLines;
};

// These switches live in the application-wide state, so each case sets what it needs before the
// events run.
void options(bool adr, bool daten, bool crc, bool eepr)
{
    app().Log_Address = adr;
    app().Log_Daten = daten;
    app().Log_CRC = crc;
    app().Log_Eepradr = eepr;
}

const auto none = [](PacketMonitor &) {};

const LogCase kLogCases[] = {
    {"SentPlain", none, [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;AReq "}},
    {"SentBroadcast", none, [](PacketMonitor &m) { m.frameSent(sent(25, true)); },
     {"1;12:34:56:789;None "}},
    {"Addresses", [](PacketMonitor &) { options(true, false, false, false); },
     [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;SAD254;DAD25;AReq "}},
    {"Data", [](PacketMonitor &) { options(false, true, false, false); },
     [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;AReq " + data1to32(0)}},
    {"Crc", [](PacketMonitor &) { options(false, false, true, false); },
     [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;AReq ; CRC2 18; CRC1 52;"}},
    {"EepromAddress", [](PacketMonitor &) { options(false, false, false, true); linkState().Eepradr = 300; },
     [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;AReq ;300"}},
    {"AllOptions", [](PacketMonitor &m) { options(true, true, true, true); linkState().Eepradr = 16; m.options().Log_Status = true; },
     [](PacketMonitor &m) { m.frameReceived(received(0)); },
     // Data[1] = 101 makes it the echo of a block write: it carries no code, its payload shows.
     {"1;12:34:56:789;SAD25;DAD254;None " + data1to32(100) + "; CRC2 7; CRC1 9;;16"}},
    {"AckRequestReceived", none, [](PacketMonitor &m) { m.frameReceived(received(1)); },
     {"1;12:34:56:789;AReq "}},
    {"AckResponseAddsBlankLine", none, [](PacketMonitor &m) { m.frameReceived(received(2)); },
     {"1;12:34:56:789;AResp", " "}},
    {"NegativeResponseAddsCrcLine", none, [](PacketMonitor &m) { m.frameReceived(received(3)); },
     {"1;12:34:56:789;NResp", "CRC-Fehler"}},
    {"CrcErrorAddsLine", none, [](PacketMonitor &m) { m.frameReceived(received(4)); },
     {"1;12:34:56:789;Error", "CRC-Fehler bei Rücksendung"}},
    {"StatusOfStatusReply",
     [](PacketMonitor &m) { m.options().Log_Status = true; },
     [](PacketMonitor &m) {
         ReceivedFrame f = received(2);
         // Data[1] 63 with Data[2] 1 makes this a status reply, and the status shown, 77, is read
         // from Data[16].
         f.rx.Data[1] = 63; f.rx.Data[2] = 1; f.rx.Data[3] = 8; f.rx.Data[4] = 9; f.rx.Data[16] = 77;
         m.frameReceived(f);
         m.frameReceived(received(2)); // not a status reply: no status part
     },
     {"1;12:34:56:789;AResp; Status: 77", " ", "2;12:34:56:789;AResp", " "}},
    {"WriteCodeMasked", [](PacketMonitor &) { options(false, true, false, false); },
     [](PacketMonitor &m) {
         SentFrame f = sent(25);
         // Clearing Data leaves bytes 9..32 at zero, giving the 24 ";0" fields of the expected
         // line.
         f.tx.Data = {};
         f.tx.Data[1] = 63; f.tx.Data[2] = 245; f.tx.Data[4] = 10;
         // Under command 63 and sub-code 245 the bytes 5..8 are access-code bytes, so the line
         // shows "**" for each of them.
         f.tx.Data[5] = 0x56; f.tx.Data[6] = 0x4C; f.tx.Data[7] = 0x4D; f.tx.Data[8] = 0x57;
         m.frameSent(f);
     },
     {"1;12:34:56:789;AReq ;63;245;0;10;**;**;**;**" + QString(";0").repeated(24)}},
    {"OnlyFailures",
     [](PacketMonitor &) { app().Log_Fehler = true; },
     [](PacketMonitor &m) {
         // With Log_Fehler only the NResp and Error frames are written, and skipped frames take no
         // number: the NResp line is 1, not 3.
         m.frameSent(sent(25));
         m.frameReceived(received(2));
         m.frameReceived(received(3));
         m.frameReceived(received(4));
     },
     {"1;12:34:56:789;NResp", "CRC-Fehler", "2;12:34:56:789;Error", "CRC-Fehler bei Rücksendung"}},
    {"PacketLengthDoesNotMeanOnlyFailures",
     [](PacketMonitor &m) { m.options().Log_Paket = true; },
     [](PacketMonitor &m) { m.frameSent(sent(25)); },
     {"1;12:34:56:789;AReq "}},
    {"AddressFilter",
     [](PacketMonitor &m) {
         options(true, false, false, false);
         m.options().Log_Filtadr = true;
         m.options().Log_SAD = 25;
         m.options().Log_DAD = 0;
     },
     [](PacketMonitor &m) {
         m.frameReceived(received(0, 25, 254)); // from the filtered source
         m.frameReceived(received(0, 30, 254)); // neither: counted, not written
         m.frameSent(sent(0, true));            // broadcast: DAB 0 equals E_DAD 0
     },
     {"1;12:34:56:789;SAD25;DAD254;None ", "3;12:34:56:789;SAD254;DAD0;None "}},
    {"AddressFilterBroadcastNamingDestination",
     [](PacketMonitor &m) {
         m.options().Log_Filtadr = true;
         m.options().Log_SAD = 1;
         m.options().Log_DAD = 7;
     },
     [](PacketMonitor &m) {
         // A broadcast from 30 is judged by its payload here: of the two frames only the first
         // reaches the file, as its number 1 shows.
         ReceivedFrame f = received(0, 30, 0);
         f.rx.Data[9] = 7; f.rx.Data[10] = 50;
         m.frameReceived(f);
         f.rx.Data[10] = 51;
         m.frameReceived(f);
     },
     {"1;12:34:56:789;None "}},
    {"LogOff", [](PacketMonitor &) { app().Log_aktiv = false; },
     [](PacketMonitor &m) { m.frameSent(sent(25)); m.frameReceived(received(3)); },
     {"<missing>"}},
};

class LogLineTest : public ::testing::TestWithParam<LogCase>
{
protected:
    void SetUp() override { ensureApp(); }
};

// flushNow forces the batched file write before reading; the pane is checked only while logging is
// still on, so LogOff skips it.
TEST_P(LogLineTest, WritesExactLines)
{
    test::TestHome home;
    app().Log_aktiv = true;
    PacketMonitor monitor;
    GetParam().setup(monitor);
    GetParam().events(monitor);
    monitor.flushNow();
    const QStringList file = readLog(1);
    EXPECT_EQ(file, GetParam().fileLines) << file.join(QLatin1Char('\n')).toStdString();
    if (app().Log_aktiv) {
        // The pane shows the same lines; after an acknowledge response it shows an
        // empty line where the file holds one blank.
        QStringList pane = GetParam().fileLines;
        // The file holds one blank after an acknowledge response, where the pane holds an empty
        // line.
        pane.replaceInStrings(QRegularExpression(QStringLiteral("^ $")), QString());
        EXPECT_EQ(monitor.memo().lines(), pane);
    }
}

INSTANTIATE_TEST_SUITE_P(PacketMonitor, LogLineTest, ::testing::ValuesIn(kLogCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PacketMonitorLog, TooShortDatagramIsLoggedAsFailure)
{
    ensureApp();
    // In both modes a too-short datagram reaches the file with a number of its own, while "TX
    // Error" shows only in the pane.
    for (bool onlyFailures : {false, true}) {
        test::TestHome home;
        app().Log_aktiv = true;
        app().Log_Fehler = onlyFailures;
        PacketMonitor monitor;
        monitor.memoLine(QStringLiteral("Paket zu kurz: ;1;2"));
        monitor.memoLine(QStringLiteral("TX Error"));
        monitor.flushNow();
        const QStringList file = readLog(1);
        ASSERT_EQ(file.size(), 1);
        EXPECT_TRUE(file[0].startsWith(QLatin1String("1;")));
        EXPECT_TRUE(file[0].endsWith(QLatin1String(";Paket zu kurz: ;1;2"))) << file[0].toStdString();
        EXPECT_EQ(monitor.memo().lines(),
                  QStringList({QStringLiteral("Paket zu kurz: ;1;2"), QStringLiteral("TX Error")}));
    }
}

// Log_nr 8 with 3 lines per file and 11 frames: file 8 gets three lines after "old", file 9 three,
// file 1 is emptied and gets three, file 2 the last two. Numbers restart in each new file and the
// pane is cleared at each switch.
TEST(PacketMonitorLog, RotatesThroughNineFilesAndNewFileStartsEmpty)
{
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    app().Log_nr = 8;
    // Leftovers: the current file keeps its lines, a file rotated to starts over.
    for (int nr : {8, 1}) {
        QFile f(PacketLog::filePath(home.path(), nr));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old\r\n");
    }
    PacketMonitor monitor;
    monitor.options().Maxlog = 3;
    for (int i = 0; i < 11; ++i)
        monitor.frameSent(sent(25));
    monitor.flushNow();

    const QStringList three = {"1;12:34:56:789;AReq ", "2;12:34:56:789;AReq ", "3;12:34:56:789;AReq "};
    EXPECT_EQ(readLog(8), QStringList{"old"} + three);
    EXPECT_EQ(readLog(9), three);
    EXPECT_EQ(readLog(1), three);
    EXPECT_EQ(readLog(2), three.mid(0, 2));
    EXPECT_EQ(app().Log_nr, 2);
    EXPECT_EQ(monitor.Logzeile(), 2);
    EXPECT_EQ(monitor.memo().lines(), three.mid(0, 2)); // the pane was cleared at the switch
}

// A Maxlog of 0 acts like 1, so each frame fills a file: two frames land in files 1 and 2, and
// Log_nr moves on to 3.
TEST(PacketMonitorLog, LineCountBelowOneCountsAsOne)
{
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    app().Log_nr = 1;
    PacketMonitor monitor;
    monitor.options().Maxlog = 0;
    monitor.frameSent(sent(25));
    monitor.frameSent(sent(25));
    monitor.flushNow();
    EXPECT_EQ(readLog(1), QStringList{"1;12:34:56:789;AReq "});
    EXPECT_EQ(readLog(2), QStringList{"1;12:34:56:789;AReq "});
    EXPECT_EQ(app().Log_nr, 3);
}

TEST(PacketMonitorLog, NothingLostWhenTheMonitorGoesAway)
{
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    {
        PacketMonitor monitor;
        monitor.frameSent(sent(25));
        // While the program runs, a line reaches the disk shortly after it was logged.
        EXPECT_TRUE(test::waitUntil([] { return readLog(1).size() == 1; },
                                    PacketMonitor::kFileFlushMs + 500));
        monitor.frameSent(sent(25)); // no event-loop turn before the end
    }
    EXPECT_EQ(readLog(1), QStringList({"1;12:34:56:789;AReq ", "2;12:34:56:789;AReq "}));
}

TEST(PacketMonitorLog, LineKeepsTheOptionsOfItsMoment)
{
    // Lines are turned into text later (file batch, pane on display); what they show must
    // still be what the options said when the frame came.
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    PacketMonitor monitor;
    // The address, CRC and EEPROM-address options and Eepradr 300 are taken for the first frame;
    // everything switched off, and Eepradr 5, for the second.
    options(true, false, true, true);
    linkState().Eepradr = 300;
    monitor.frameSent(sent(25));
    options(false, false, false, false);
    linkState().Eepradr = 5;
    monitor.frameSent(sent(25));
    monitor.flushNow();
    const QStringList expected = {"1;12:34:56:789;SAD254;DAD25;AReq ; CRC2 18; CRC1 52;;300",
                                  "2;12:34:56:789;AReq "};
    EXPECT_EQ(readLog(1), expected);
    EXPECT_EQ(monitor.memo().lines(), expected);
    // The view reads the same texts through the model.
    MemoLineModel &memo = monitor.memo();
    ASSERT_EQ(memo.rowCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(memo.data(memo.index(i), Qt::DisplayRole).toString(), expected[i]);
}

TEST(PacketMonitorLog, QueuedLinesKeepTheirFileAcrossRotation)
{
    // Frames, a failure line and two moves to the next file, all before one batch write.
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    // Log_nr 9, 2 lines per file: the sent frame and the failure line fill file 9, the NResp and
    // its "CRC-Fehler" line start file 1 as one numbered line, the next sent frame fills file 1.
    // Log_nr then moves to 2 before any flush, and the flush leaves file 2 existing but empty.
    app().Log_nr = 9;
    PacketMonitor monitor;
    monitor.options().Maxlog = 2;
    monitor.frameSent(sent(25));
    monitor.memoLine(QStringLiteral("Paket zu kurz: ;1"));
    monitor.frameReceived(received(3));
    monitor.frameSent(sent(25));
    EXPECT_EQ(app().Log_nr, 2);
    monitor.flushNow();
    ASSERT_EQ(readLog(9).size(), 2);
    EXPECT_EQ(readLog(9)[0], QStringLiteral("1;12:34:56:789;AReq "));
    EXPECT_TRUE(readLog(9)[1].endsWith(QLatin1String(";Paket zu kurz: ;1")));
    EXPECT_EQ(readLog(1), QStringList({"1;12:34:56:789;NResp", "CRC-Fehler", "2;12:34:56:789;AReq "}));
    EXPECT_EQ(readLog(2), QStringList());
}

TEST(PacketGrid, CutsBackToTheNewRowPastNinetyRows)
{
    ensureApp();
    test::TestHome home;
    PacketMonitor monitor;
    PacketGridModel &all = monitor.allPackets();
    // Row inserts are batched to the end of the event-loop turn, so right after the burst the grid
    // still shows no rows, then shows all 90.
    for (int i = 0; i < PacketGridModel::kMaxRows; ++i)
        monitor.frameSent(sent(i));
    EXPECT_EQ(all.rowCount(), 0); // views see the burst only at the end of the turn
    ASSERT_TRUE(test::waitUntil([&] { return all.rowCount() == 90; }, 5000));

    // One row past the limit cuts the grid back to only the new row, whose destination column
    // reads 200.
    monitor.frameSent(sent(200)); // the 92nd row of the grid, its header counted
    ASSERT_TRUE(test::waitUntil([&] { return all.rowCount() == 1; }, 5000));
    EXPECT_EQ(all.data(all.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("200"));

    // Only frames addressed to this PC reach "My Packets".
    monitor.frameReceived(received(2, 25, 254));
    monitor.frameReceived(received(2, 25, 30));
    monitor.flushNow();
    EXPECT_EQ(monitor.myPackets().rowCount(), 1);
    EXPECT_EQ(all.rowCount(), 3);
}

TEST(PacketGrid, RowCells)
{
    // Columns are time, source, destination, ACK text, "Set" for a command, then data byte k in
    // column k+4: column 5 is byte 1 (101), column 36 is byte 32 (132).
    PacketRow row = PacketRow::fromReceived(received(3, 25, 254));
    row.cmd = true;
    const QStringList expected = {"12:34:56:789", "25", "254", "NResp", "Set", "101"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(packetCell(row, c), expected[c]) << c;
    EXPECT_EQ(packetCell(row, 36), QStringLiteral("132"));
    EXPECT_EQ(packetHeader(5), QStringLiteral("1"));
    EXPECT_EQ(packetHeader(36), QStringLiteral("32"));
}

struct MaskCase {
    int command;
    int subCode;
    int first;
    int last;
};

class MaskTest : public ::testing::TestWithParam<MaskCase>
{};

TEST_P(MaskTest, MasksExactlyTheCodeBytes)
{
    const MaskCase c = GetParam();
    std::array<quint8, 33> data{};
    // Every byte but the command and sub-code is 0x41, so any unmasked cell shows 65; a first
    // above last, as in 0 and -1, means no byte is masked.
    data.fill(0x41);
    data[1] = quint8(c.command);
    data[2] = quint8(c.subCode);
    for (int k = 1; k <= 32; ++k) {
        const bool masked = k >= c.first && k <= c.last;
        EXPECT_EQ(dataCellText(data, k), masked ? QStringLiteral("**") : QString::number(data[k]))
            << c.command << "/" << c.subCode << " byte " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(PacketRow, MaskTest, ::testing::Values(
    MaskCase{63, 245, 5, 8}, MaskCase{99, 1, 2, 7}, MaskCase{63, 70, 3, 9},
    MaskCase{63, 7, 3, 9}, MaskCase{63, 8, 3, 9}, MaskCase{63, 9, 3, 4},
    MaskCase{64, 0x56, 2, 5}, MaskCase{68, 0x56, 2, 5},
    MaskCase{63, 1, 0, -1}, MaskCase{63, 0, 0, -1}, MaskCase{42, 0, 0, -1},
    MaskCase{10, 16, 0, -1}, MaskCase{98, 0, 2, 7}, MaskCase{101, 0, 0, -1}));

TEST(PacketMonitorDisplay, RawDataAndPacketLength)
{
    ensureApp();
    test::TestHome home;
    app().Log_aktiv = true;
    PacketMonitor monitor;
    monitor.options().Log_Roh = true;
    monitor.options().Log_Paket = true;

    // Each datagram puts an empty line and a raw line (number, time, bytes in decimal) into the
    // pane, plus a "Paketlänge" line when long enough: 3 + 3 + 2 gives the 8 lines, the 7-byte one
    // getting no length.
    const QByteArray datagram = QByteArray("UUT") + QByteArray(38, '\x01');
    monitor.datagramReceived(datagram);
    monitor.datagramReceived(QByteArray(45, '\0'));
    monitor.datagramReceived(QByteArray(7, '\0')); // too short: no length shown

    const QStringList pane = monitor.memo().lines();
    ASSERT_EQ(pane.size(), 8);
    EXPECT_EQ(pane[0], QString());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^1;\\d\\d:\\d\\d:\\d\\d:\\d{3};85;85;84(;1){38}$"))
                    .match(pane[1]).hasMatch()) << pane[1].toStdString();
    EXPECT_EQ(pane[2], QStringLiteral("Paketlänge 41"));
    EXPECT_EQ(pane[5], QStringLiteral("Paketlänge 45"));
    EXPECT_TRUE(pane[7].startsWith(QLatin1String("3;")));
    // lengthText follows the latest datagram while maxLengthText keeps the largest, so a later 41
    // leaves the maximum at 45.
    EXPECT_EQ(monitor.lengthText(), QStringLiteral("45"));
    EXPECT_EQ(monitor.maxLengthText(), QStringLiteral("45"));
    monitor.datagramReceived(QByteArray(41, '\0'));
    EXPECT_EQ(monitor.lengthText(), QStringLiteral("41"));
    EXPECT_EQ(monitor.maxLengthText(), QStringLiteral("45"));

    // The reset clears the line counter, the pane and both length texts.
    monitor.B_logreset();
    EXPECT_EQ(monitor.Logzeile(), 0);
    EXPECT_TRUE(monitor.memo().lines().isEmpty());
    EXPECT_EQ(monitor.lengthText(), QString());
    EXPECT_EQ(monitor.maxLengthText(), QString());
}

TEST(PacketMonitorDisplay, PaneKeepsItsNewestLinesOnly)
{
    ensureApp();
    MemoLineModel memo;
    int shown = 0;
    QObject::connect(&memo, &QAbstractItemModel::rowsInserted, &memo,
                     [&](const QModelIndex &, int first, int last) { shown += last - first + 1; });
    QObject::connect(&memo, &QAbstractItemModel::rowsRemoved, &memo,
                     [&](const QModelIndex &, int first, int last) { shown -= last - first + 1; });
    // Shown in two batches, the second one overflowing the pane.
    for (int i = 0; i < MemoLineModel::kMaxLines - 10; ++i)
        memo.appendLine(QStringLiteral("a"));
    memo.flush();
    for (int i = 0; i < 20; ++i)
        memo.appendLine(QString::number(i));
    memo.flush();
    EXPECT_EQ(memo.lineCount(), MemoLineModel::kMaxLines - MemoLineModel::kTrimLines);
    EXPECT_EQ(memo.rowCount(), memo.lineCount());
    EXPECT_EQ(shown, memo.rowCount());
    EXPECT_EQ(memo.line(memo.lineCount() - 1), QStringLiteral("19"));
    EXPECT_EQ(memo.line(memo.lineCount() - 20), QStringLiteral("0"));
}

TEST(PacketMonitorDisplay, Counters)
{
    ensureApp();
    test::TestHome home;
    PacketMonitor monitor;
    monitor.frameSent(sent(25));
    monitor.frameSent(sent(25)); // the same frame again
    monitor.frameReceived(received(3));
    monitor.frameReceived(received(2));
    EXPECT_EQ(monitor.counterText(1), QStringLiteral("7"));
    EXPECT_EQ(monitor.counterText(2), QStringLiteral("9"));
    EXPECT_EQ(monitor.counterText(3), QStringLiteral("1"));
    EXPECT_EQ(monitor.counterText(4), QStringLiteral("1"));
    // After BReset1 all four counters show empty text rather than 0.
    monitor.BReset1();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(monitor.counterText(i), QString());
}

} // namespace
} // namespace vc

namespace vc {
namespace {

TEST(PacketMonitorDisplay, PaneIsBoundedByBytesToo)
{
    ensureApp();
    MemoLineModel memo;
    int shown = 0;
    QObject::connect(&memo, &QAbstractItemModel::rowsInserted, &memo,
                     [&](const QModelIndex &, int first, int last) { shown += last - first + 1; });
    QObject::connect(&memo, &QAbstractItemModel::rowsRemoved, &memo,
                     [&](const QModelIndex &, int first, int last) { shown -= last - first + 1; });
    // Raw lines of the largest datagrams, twice what the pane may hold, in batches.
    const QByteArray big(65507, '\x01');
    const int count = int(2 * MemoLineModel::kMaxBytes / big.size());
    for (int i = 0; i < count; ++i) {
        memo.appendRaw(i, QTime(1, 2, 3), big);
        if (i % 50 == 0)
            memo.flush();
        // The bound is checked after each append, not only after a flush, so appendRaw itself
        // keeps the pane within kMaxBytes between flushes.
        ASSERT_LE(memo.byteCount(), MemoLineModel::kMaxBytes) << i;
    }
    memo.appendLine(QStringLiteral("last"));
    memo.flush();
    EXPECT_GE(memo.byteCount(), MemoLineModel::kMaxBytes / 2); // trimmed, not emptied
    EXPECT_LT(memo.lineCount(), count);
    EXPECT_EQ(shown, memo.rowCount());
    EXPECT_EQ(memo.line(memo.lineCount() - 1), QStringLiteral("last"));
    // Raw lines start with their number, so the line before "last" is the one from the final
    // datagram, count - 1.
    EXPECT_TRUE(memo.line(memo.lineCount() - 2).startsWith(QString::number(count - 1) + ';'));
}

} // namespace
} // namespace vc
