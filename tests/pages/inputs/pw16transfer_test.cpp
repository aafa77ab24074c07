// Receive, Compare and Send of the PW16 page, end to end against the simulated card.
#include "pw16fixture.h"

#include "link/core/progressmodel.h"
#include "pages/common/core/memorymap.h"
#include "pages/common/core/pagelink.h"

using namespace vc;
using namespace vc::test;

namespace {

// Fixture helpers that read what the simulated card received and what the page showed; every test
// starts from the PW16Fixture's card and record.
class PW16Transfer : public PW16Fixture
{
protected:
    // The addresses of the memory requests the device saw, in order.
    QList<int> memoryRequests(int command) const
    {
        // Only requests with the given command are kept, in the order the device saw them; the
        // address is big-endian in data[3] and data[4], so the name area of input 10 at 440 is
        // data[3] = 1, data[4] = 184.
        QList<int> out;
        for (const devsim::Request &r : requests()) {
            if (r.command() == command)
                out.append(r.data[3] * 256 + r.data[4]);
        }
        return out;
    }
    // An empty QString when the page showed nothing, so a test can compare without checking the
    // count first.
    QString lastDialog() const { return shownTexts().isEmpty() ? QString() : shownTexts().last(); }
    // Names the card and every input, as a card the program has written holds them (a card
    // without names is reported by the Receive).
    void nameTheCard()
    {
        // The device name area starts at 160 and each input's name area follows at 188 + 28 * (n -
        // 1), so input 16's starts at 608.
        device->setMemoryName(160, "Halle");
        for (int n = 1; n <= 16; ++n)
            device->setMemoryName(188 + 28 * (n - 1), "Vorlauf");
    }
    // The lines of the Receive's report below its heading (none: no report).
    QStringList reportLines() const
    {
        // Without any shown text there is no report, and the empty list says that.
        if (shownTexts().isEmpty())
            return {};
        // Only the first shown text is the Receive's report; SkipEmptyParts drops the blank lines
        // and mid(1) drops the heading line.
        return shownTexts().first().split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
    }
};

TEST_F(PW16Transfer, ReceiveStoresEveryKindOfField)
{
    // All names are set first, so the overrides below are the only names that differ from a named
    // card.
    nameTheCard();
    device->setMemoryByte(1, 30);   // interval
    device->setMemoryByte(2, 3);    // protocol OMNIVAL
    device->setMemoryByte(6, 98);   // destination
    // Release bytes start at 16, one per input: input n is at 16 + n - 1.
    device->setMemoryByte(16 + 1, 255); // input 2 not released
    device->setMemoryByte(16 + 2, 0);   // input 3: only exactly 185 counts as released
    device->setMemoryByte(32 + 3, 4);   // input 4 PT1000 thermostat
    // Levels are 16-bit words, two bytes per input: input 1 at 48 and input 9 at 48 + 2 * 8 = 64.
    device->setWord(48, 1000);          // on level input 1
    device->setWord(64, 1001);          // on level input 9
    device->setWord(80 + 30, 3000);     // off level input 16
    // An offset byte is stored 128 above the value: byte 1 reads back as -127 and byte 0 as -128.
    device->setMemoryByte(112, 1);      // offset input 1: -127
    device->setMemoryByte(113, 0);      // offset input 2: -128
    device->setMemoryByte(128 + 15, 200); // code input 16
    device->setMemoryByte(144 + 4, 7);    // priority input 5
    // Leading and trailing blanks are dropped on Receive, and the report names that change.
    device->setMemoryName(160, "  Halle ");
    device->setMemoryName(188 + 28 * 2, "F\xFChler"); // input 3, six characters (Windows-1252)
    device->setMemoryName(188 + 28 * 3, "");        // input 4: an empty name
    // A length byte of 28 counts as no name, and the Receive keeps the default "Input  5".
    device->setMemoryByte(188 + 28 * 4, 28);  // input 5: no name
    device->setMemoryByte(188 + 28 * 5, 255); // input 6: erased
    // The serial number is built from the third, fourth and fifth values: 24, 7 and 42 give
    // "2407042".
    device->identity = {23, 161, 24, 7, 42, "PW16-M168-1.02"};
    device->measured[1] = 0x110;
    device->measured[2] = 0x220;
    device->switched[8] = true;
    device->blocked[16] = true;

    runToEnd(QStringLiteral("BReceive_PW16"));

    const TPW16 &r = rec();
    EXPECT_EQ(r.Intervall_PW16, 30);
    EXPECT_EQ(r.Protokoll_PW16, 3);
    EXPECT_EQ(r.Zieladr_PW16, 98);
    EXPECT_TRUE(r.Freigabe_PW16[1]);
    EXPECT_FALSE(r.Freigabe_PW16[2]);
    EXPECT_FALSE(r.Freigabe_PW16[3]);
    EXPECT_EQ(r.Betriebsart_PW16[4], 4);
    EXPECT_EQ(r.Pegel_Ein_PW16[1], 1000);
    EXPECT_EQ(r.Pegel_Ein_PW16[9], 1001);
    EXPECT_EQ(r.Pegel_Aus_PW16[16], 3000);
    EXPECT_EQ(r.Korr_PW16[1], -127);
    EXPECT_EQ(r.Korr_PW16[2], -128);
    // Input 3's offset byte is left as the card had it and reads back as 0.
    EXPECT_EQ(r.Korr_PW16[3], 0);
    EXPECT_EQ(r.Zielcode_PW16[16], 200);
    EXPECT_EQ(r.Vorrang_PW16[5], 7);
    // Input 6's priority byte is left as the card had it and reads back as 255.
    EXPECT_EQ(r.Vorrang_PW16[6], 255);
    EXPECT_EQ(r.Geraetename_PW16, QStringLiteral("Halle"));
    EXPECT_EQ(r.Eingangsname_PW16[3], QStringLiteral("Fühler"));
    EXPECT_EQ(r.Eingangsname_PW16[4], QString());
    EXPECT_EQ(r.Eingangsname_PW16[5], QStringLiteral("Input  5"));
    EXPECT_EQ(r.Eingangsname_PW16[6], QStringLiteral("Input  6")); // erased EEPROM
    EXPECT_EQ(r.Seriennummer_PW16, QStringLiteral("2407042"));
    EXPECT_EQ(r.Kennung_HW_PW16, 23);
    EXPECT_EQ(r.Kennung_FW_PW16, 161);
    EXPECT_TRUE(r.Firmware_PW16.startsWith(QStringLiteral("PW16-M168-1.02")));
    EXPECT_EQ(r.Messwert_PW16[1], 0x110);
    EXPECT_EQ(r.Messwert_PW16[2], 0x220);
    EXPECT_TRUE(r.Schalt_PW16[8]);
    EXPECT_FALSE(r.Schalt_PW16[7]);
    EXPECT_TRUE(r.Sperre_PW16[16]);
    // The received device name is also shown in the host's status field 1.
    EXPECT_EQ(host.status.value(1), QStringLiteral("Halle"));
    // The Receive names the release byte it keeps as not released (a Send writes 255 over it),
    // the two names the card does not hold and the blanks of the device name; the chain is 31
    // requests in the described order.
    EXPECT_EQ(reportLines(),
              (QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Freigabe_PW16[3] = 0, übernommen als false"),
                           QStringLiteral("- Wert vom Gerät berichtigt: Eingangsname-5 nicht vergeben, übernommen als \"Input  5\""),
                           QStringLiteral("- Wert vom Gerät berichtigt: Eingangsname-6 nicht vergeben, übernommen als \"Input  6\""),
                           QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_PW16 = \"  Halle \", übernommen als Halle")}));
    // The report must be the only dialog; on failure all shown texts are printed, joined by '|'.
    EXPECT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
    // The eleven settings spans from 0 to 160 are read first, then the sixteen input name areas,
    // which makes 27 reads with command 1.
    QList<int> expected{0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160};
    for (int n = 1; n <= 16; ++n)
        expected.append(188 + 28 * (n - 1));
    EXPECT_EQ(memoryRequests(1), expected);
    // There are two requests before the 27 reads and two after them, so indexes 2 to 30 can be
    // used below.
    ASSERT_EQ(requests().size(), 31);
    // Request 2 is the read at address 0 and request 12 is the read at 160, so 7, 16 and 28 are
    // the lengths of those spans.
    EXPECT_EQ(requests().at(2).data[2], 7);   // the settings span: 7 bytes
    EXPECT_EQ(requests().at(3).data[2], 16);
    EXPECT_EQ(requests().at(12).data[2], 28); // names: 28 bytes
    EXPECT_EQ(requests().at(29).data[2], 100);
    EXPECT_EQ(requests().at(30).data[2], 244);
}

TEST_F(PW16Transfer, SendWritesTheDeviceMemoryAndTheCompareFindsItIdentical)
{
    // A reference, so the edits below change the project record that the Send writes.
    TPW16 &r = rec();
    r.Intervall_PW16 = 60;
    r.Protokoll_PW16 = 2;
    r.Zieladr_PW16 = 97;
    r.Freigabe_PW16[1] = true;
    r.Betriebsart_PW16[2] = 6;
    r.Pegel_Ein_PW16[1] = 1000;
    r.Pegel_Ein_PW16[9] = 1000;
    r.Pegel_Aus_PW16[16] = 4095;
    r.Korr_PW16[1] = -127;
    r.Korr_PW16[2] = 127;
    r.Zielcode_PW16[3] = 33;
    r.Vorrang_PW16[4] = 1;
    r.Geraetename_PW16 = QStringLiteral("Halle");
    r.Eingangsname_PW16[1] = QStringLiteral("Vorlauf");
    r.Eingangsname_PW16[2] = QString(); // an empty name survives Send, Receive and Compare
    // A copy taken before the Send, to set against the record a later Receive gives back.
    const TPW16 sent = r;

    runToEnd(QStringLiteral("BSend_PW16"));

    // The described bytes, as the card holds them.
    EXPECT_EQ(device->memoryRange(0, 16),
              QByteArray::fromHex("ff3c02000000610000000000000000") + char(80));
    // A released input is written as 185 and any other as 255.
    EXPECT_EQ(device->memoryAt(16), 185);
    EXPECT_EQ(device->memoryAt(17), 255);
    EXPECT_EQ(device->memoryAt(33), 6);
    // Levels go high byte first: 1000 is 0x03e8.
    EXPECT_EQ(device->memoryRange(48, 2), QByteArray::fromHex("03e8"));
    EXPECT_EQ(device->memoryRange(64, 2), QByteArray::fromHex("03e8"));
    EXPECT_EQ(device->word(80 + 30), 4095);
    // Offsets go 128 above the value: -127 becomes 1, 127 becomes 255 and input 3's 0 becomes 128.
    EXPECT_EQ(device->memoryAt(112), 1);
    EXPECT_EQ(device->memoryAt(113), 255);
    EXPECT_EQ(device->memoryAt(114), 128);
    EXPECT_EQ(device->memoryAt(128 + 2), 33);
    EXPECT_EQ(device->memoryAt(144 + 3), 1);
    EXPECT_EQ(device->memoryName(160), QByteArray("Halle"));
    EXPECT_EQ(device->memoryName(188), QByteArray("Vorlauf"));
    // An empty name is written as a length byte of 0.
    EXPECT_EQ(device->memoryAt(188 + 28), 0);
    EXPECT_EQ(device->rejectedWrites, 0);

    // 29 requests: 63/245 with the write code, 27 spans, 63/227/1; the device name of
    // five characters goes with Data[2] = 6.
    const QList<devsim::Request> &req = requests();
    // Checked before indexing: the one request with 245, 27 written spans and the closing request
    // make 29.
    ASSERT_GE(req.size(), 29);
    EXPECT_EQ(req.at(0).data[2], 245);
    // The four bytes from data[5] must be the application's write code.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&req.at(0).data[5]), 4), app().codes.writeCode);
    // Request 11 is the tenth span after request 0, which is the device name at 160; data[2] is 6
    // for the five-character "Halle".
    EXPECT_EQ(req.at(11).command(), 10);
    EXPECT_EQ(req.at(11).data[4], 160);
    EXPECT_EQ(req.at(11).data[2], 6);
    EXPECT_EQ(req.at(28).command(), 63);
    EXPECT_EQ(req.at(28).data[2], 227);
    EXPECT_EQ(req.at(28).data[3], 1);
    // The automatic compare followed and found the card as written.
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch."));

    // And a Receive gives back the record that was sent.
    home.dialogs.clear();
    // Old dialogs are cleared first, so lastDialog and shownTexts only see this Receive.
    runToEnd(QStringLiteral("BReceive_PW16"));
    TPW16 back = rec();
    // Measurements and identity come from the card, not from the record that was sent, so they are
    // copied over before the records are compared.
    back.Messwert_PW16 = sent.Messwert_PW16;
    back.Seriennummer_PW16 = sent.Seriennummer_PW16;
    back.Firmware_PW16 = sent.Firmware_PW16;
    back.Kennung_HW_PW16 = sent.Kennung_HW_PW16;
    back.Kennung_FW_PW16 = sent.Kennung_FW_PW16;
    EXPECT_TRUE(back == sent);
    // An empty name comes back empty and not as the default, unlike a length byte of 28 or 255.
    EXPECT_EQ(rec().Eingangsname_PW16[2], QString());
}

TEST_F(PW16Transfer, SendLeavesTheWholeConfigurationMemoryAsLaidOut)
{
    TPW16 &r = rec();
    r.Intervall_PW16 = 45;
    r.Protokoll_PW16 = 3;
    r.Zieladr_PW16 = 99;
    r.Geraetename_PW16 = QStringLiteral("Kessel");
    // The header has interval 45 (0x2d), protocol 3 and destination 99 (0x63) at 6, and the bus
    // address 80 at 15.
    QByteArray expected = QByteArray::fromHex("ff2d03000000630000000000000000") + char(80);
    QByteArray release, modes, on, off, offsets, codes, priorities;
    // Each input gets different values, and the expected bytes for every table are built next to
    // them.
    for (int n = 1; n <= 16; ++n) {
        r.Freigabe_PW16[n] = n % 3 == 0;
        r.Betriebsart_PW16[n] = quint8(n % 8);
        r.Pegel_Ein_PW16[n] = quint16(n * 250);
        r.Pegel_Aus_PW16[n] = quint16(4095 - n);
        // The offset n * 15 - 120 goes out as n * 15 + 8, 128 higher: input 1's -105 becomes 23.
        r.Korr_PW16[n] = n * 15 - 120;
        r.Zielcode_PW16[n] = quint8(n + 100);
        r.Vorrang_PW16[n] = quint8(n);
        r.Eingangsname_PW16[n] = n == 7 ? QString() : QStringLiteral("E%1").arg(n);
        release.append(char(n % 3 == 0 ? 185 : 255));
        modes.append(char(n % 8));
        // Each level goes as two bytes, high byte first: input 16's 4000 is 0x0f 0xa0.
        on.append(char((n * 250) >> 8)).append(char((n * 250) & 0xFF));
        off.append(char((4095 - n) >> 8)).append(char((4095 - n) & 0xFF));
        offsets.append(char(n * 15 + 8));
        codes.append(char(n + 100));
        priorities.append(char(n));
    }
    // 16 header bytes and the tables in memory order (16 release, 16 mode, 32 on, 32 off, 16
    // offset, 16 code, 16 priority) make the 160 bytes up to the device name.
    expected += release + modes + on + off + offsets + codes + priorities;
    runToEnd(QStringLiteral("BSend_PW16"));

    // Compared as hex text, so a failure shows the bytes that differ.
    EXPECT_EQ(device->memoryRange(0, 160).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
    EXPECT_EQ(device->memoryRange(160, 7), QByteArray("\x06Kessel"));
    for (int n = 1; n <= 16; ++n) {
        const QByteArray name = n == 7 ? QByteArray() : QStringLiteral("E%1").arg(n).toLatin1();
        // Each name area holds a length byte and then the Latin-1 characters; input 7's empty name
        // is the single byte 0.
        EXPECT_EQ(device->memoryRange(188 + 28 * (n - 1), 1 + int(name.size())), char(name.size()) + name) << n;
    }
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch."));
}

// A label for the trace, a change made to the simulated card, and the one compare line expected in
// German and in English.
struct DiffRow {
    const char *what;
    std::function<void(devsim::PW16Device &)> change;
    const char *german;
    const char *english;
};

TEST_F(PW16Transfer, CompareGivesOneLinePerKindOfDifference)
{
    // Each row changes exactly one byte or one name, so each expects exactly one line.
    const DiffRow rows[] = {
        {"interval", [](auto &d) { d.setMemoryByte(1, 20); }, "- Überwachungsintervall unterschiedlich!",
         "- Monitoring interval different!"},
        {"destination", [](auto &d) { d.setMemoryByte(6, 99); }, "- Haupt-Zieladresse unterschiedlich!",
         "- Main destination address different!"},
        {"release", [](auto &d) { d.setMemoryByte(16 + 4, 185); }, "- Freigabe von Eingang 5 unterschiedlich!",
         "- activtion of Input 5 different!"},
        {"mode", [](auto &d) { d.setMemoryByte(32 + 9, 2); }, "- Betriebsart  von Eingang 10 unterschiedlich!",
         "- Function mode  of Input 10 different!"},
        {"on level", [](auto &d) { d.setWord(64 + 2, 7); }, "- Einschaltschwelle Eingang 10 unterschiedlich!",
         "- On level of Input 10 different!"},
        {"off level", [](auto &d) { d.setWord(80, 4094); }, "- Ausschaltschwelle Eingang 1 unterschiedlich!",
         "- Off level of Input 1 different!"},
        {"offset", [](auto &d) { d.setMemoryByte(112 + 15, 0); }, "- Offset  von Eingang 16 unterschiedlich!",
         "- Offset  of Input 16 different!"},
        {"code", [](auto &d) { d.setMemoryByte(128 + 6, 5); }, "- Sendecode von Eingang 7 unterschiedlich!",
         "- Send code of Input 7 different!"},
        {"priority", [](auto &d) { d.setMemoryByte(144 + 7, 5); }, "- Priorität von Eingang 8 unterschiedlich!",
         "- Priority of Input 8 different!"},
        {"device name", [](auto &d) { d.setMemoryName(160, "Keller"); }, "- Gerätename unterschiedlich!",
         "- Name of device different!"},
        {"input name", [](auto &d) { d.setMemoryName(188 + 28 * 11, "Rücklauf"); },
         "- Name Eingang 12 unterschiedlich!", "- Name of Input 12 different!"},
    };
    // Every row is run once in each language, chosen through app().Sprache.
    for (bool german : {true, false}) {
        for (const DiffRow &row : rows) {
            SCOPED_TRACE(row.what);
            app().Sprache = german;
            // The card as the project holds it, then the one difference.
            sim.removeDevice(80);
            device = static_cast<devsim::PW16Device *>(&sim.addDevice(161, 80));
            // The record is reset and pointed at the new card's IP and port.
            initRecord(rec());
            rec().IP_PW16 = deviceIp();
            rec().Port_PW16 = port;
            TPW16 &r = rec();
            // These values make the record match the fresh card, so the compare finds only the
            // row's change.
            r.Intervall_PW16 = 255;
            r.Protokoll_PW16 = 2;
            for (int n = 1; n <= 16; ++n) {
                r.Freigabe_PW16[n] = n != 5;
                r.Eingangsname_PW16[n] = QStringLiteral("Input  %1").arg(n);
            }
            // Input 5 is set to not released on both sides, so the "release" row's 185 makes a
            // difference.
            device->setMemoryByte(16 + 4, 255);
            // The protocol on the card differs from the record's 2 and must not give a line.
            device->setMemoryByte(2, 3); // the protocol is not compared
            row.change(*device);
            home.dialogs.clear();
            runToEnd(QStringLiteral("BCompare_PW16"));
            const QString expected = QString::fromUtf8(german ? row.german : row.english);
            const QString head = german ? QStringLiteral("Vergleichsfehler aufgetreten: ")
                                        : QStringLiteral("Compare errors: ");
            // The exact text is the heading, a blank line, one line and a newline, so any extra
            // line fails the test.
            EXPECT_EQ(lastDialog(), head + QStringLiteral("\n\n") + expected + QLatin1Char('\n'));
        }
    }
}

TEST_F(PW16Transfer, GaugesCountTheRepliesEachRunExpects)
{
    // One progress model is shared by all the page's runs, so its maximum is checked right after
    // each click.
    ProgressModel &progress = PageLink::instance().progress();
    click(QStringLiteral("BReceive_PW16"));
    // The maximum is set when the click starts the run: 31 replies for a Receive.
    EXPECT_EQ(progress.maximum(), 31);
    EXPECT_EQ(progress.caption(), QStringLiteral("Daten von PW16 Input Card empfangen"));
    ASSERT_TRUE(waitIdle());
    click(QStringLiteral("BSend_PW16"));
    EXPECT_EQ(progress.maximum(), 29);
    // The compare that follows the write counts its own replies.
    ASSERT_TRUE(waitUntil([this] { return page->engine().eventLog().contains(QStringLiteral("follow Compare")); }));
    EXPECT_EQ(progress.maximum(), 31);
    ASSERT_TRUE(waitIdle());
}

TEST_F(PW16Transfer, DuplicatedAndStrayEarlierRepliesAreIgnored)
{
    nameTheCard();
    device->setMemoryName(160, "Halle");
    // A second on level at 50, for input 2, must arrive unchanged.
    device->setWord(48 + 2, 777);
    // The simulator's duplicates fault is set to 2, so replies also come more than once.
    sim.faults().duplicates = 2;
    runToEnd(QStringLiteral("BReceive_PW16"));
    EXPECT_EQ(rec().Geraetename_PW16, QStringLiteral("Halle"));
    EXPECT_EQ(rec().Pegel_Ein_PW16[2], 777);
    // With a fully named card no report is shown, so any shown text here points to a duplicate
    // that was handled as a reply.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    // Every span was asked for once: no duplicate advanced the chain or repeated a read.
    EXPECT_EQ(memoryRequests(1).size(), 27);
    EXPECT_EQ(page->engine().eventLog().filter(QStringLiteral("ignore")).size(), 0);
}

// The project file ends a value at the next ';': a name from the card holding one is kept
// with ',' in its place, the Receive names it, in the technician's language, and a Compare
// right after finds the card as kept.
TEST_F(PW16Transfer, ReceiveKeepsASemicolonAsACommaAndSaysSo)
{
    nameTheCard();
    // The same card is received in both languages; the names are set again each time, because the
    // Receive just before changed the record.
    for (bool german : {true, false}) {
        SCOPED_TRACE(german);
        app().Sprache = german;
        home.dialogs.clear();
        device->setMemoryName(160, "Kessel;Nord");
        device->setMemoryName(188 + 28, "Vor;lauf;1"); // input 2
        runToEnd(QStringLiteral("BReceive_PW16"));
        EXPECT_EQ(rec().Geraetename_PW16.toStdString(), "Kessel,Nord");
        EXPECT_EQ(rec().Eingangsname_PW16[2].toStdString(), "Vor,lauf,1");
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
        QStringList lines = shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        // Sorted, so the check does not depend on the order of the report lines.
        lines.sort();
        const QStringList expected = german
            ? QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Eingangsname-2 = Vor;lauf;1, übernommen als Vor,lauf,1"),
                          QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_PW16 = Kessel;Nord, übernommen als Kessel,Nord")}
            : QStringList{QStringLiteral("- Value from the device put right: Eingangsname-2 = Vor;lauf;1, taken as Vor,lauf,1"),
                          QStringLiteral("- Value from the device put right: Geraetename_PW16 = Kessel;Nord, taken as Kessel,Nord")};
        EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
        home.dialogs.clear();
        // The Compare sets the kept ',' names against the card's ';' names and must still report
        // them identical.
        runToEnd(QStringLiteral("BCompare_PW16"));
        EXPECT_EQ(shownTexts(), QStringList{german ? QStringLiteral("Projektdaten und Gerätdaten identisch.")
                                                   : QStringLiteral("Project data and device data identical.")});
    }
}

// A card whose name areas are erased: the Compare names each name the project holds and
// the card does not, the Receive names each default it keeps instead, and a Compare right
// after it finds the card identical.
TEST_F(PW16Transfer, CardWithoutNamesIsNamedByCompareAndReceive)
{
    // The record first matches a fresh card: default input names and every input released.
    for (int n = 1; n <= 16; ++n) {
        rec().Eingangsname_PW16[n] = QStringLiteral("Input  %1").arg(n); // the card's defaults
        rec().Freigabe_PW16[n] = true;                                   // as the fresh card
    }
    // These three names are the ones the card does not hold, so the Compare must list exactly
    // those.
    rec().Geraetename_PW16 = QStringLiteral("Heizung");
    rec().Eingangsname_PW16[1] = QStringLiteral("Kessel");
    rec().Eingangsname_PW16[16] = QStringLiteral("Rücklauf");
    struct Language {
        bool german;
        const char *head;
        QStringList lines;
    };
    const Language languages[] = {
        {true, "Vergleichsfehler aufgetreten: ",
         {QStringLiteral("- Gerätename nicht vergeben!"), QStringLiteral("- Name Eingang 1 nicht vergeben!"),
          QStringLiteral("- Name Eingang 16 nicht vergeben!")}},
        {false, "Compare errors: ",
         {QStringLiteral("- Name of device not set!"), QStringLiteral("- Name of Input 1 not set!"),
          QStringLiteral("- Name of Input 16 not set!")}},
    };
    for (const Language &l : languages) {
        SCOPED_TRACE(l.german);
        app().Sprache = l.german;
        home.dialogs.clear();
        runToEnd(QStringLiteral("BCompare_PW16"));
        EXPECT_EQ(lastDialog().toStdString(),
                  (QString::fromUtf8(l.head) + QStringLiteral("\n\n") + l.lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
                      .toStdString());
    }

    // The report is checked in German: one line for the device name and sixteen for the inputs.
    app().Sprache = true;
    home.dialogs.clear();
    runToEnd(QStringLiteral("BReceive_PW16"));
    QStringList expected{
        QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_PW16 nicht vergeben, übernommen als \"PW16 Input Card\"")};
    for (int n = 1; n <= 16; ++n)
        expected << QStringLiteral("- Wert vom Gerät berichtigt: Eingangsname-%1 nicht vergeben, übernommen als \"Input  %1\"")
                        .arg(n);
    EXPECT_EQ(reportLines().join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(rec().Geraetename_PW16, QStringLiteral("PW16 Input Card"));
    EXPECT_EQ(rec().Eingangsname_PW16[1], QStringLiteral("Input  1"));

    home.dialogs.clear();
    // After the Receive has taken the defaults, the record matches the card.
    runToEnd(QStringLiteral("BCompare_PW16"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});
}

TEST_F(PW16Transfer, ReadRepliesForAnotherAddressEndTheRunWithAMessage)
{
    // The card answers every read as if it came from address 1000.
    device->readReplyAddress = 1000;
    runToEnd(QStringLiteral("BReceive_PW16"));
    EXPECT_EQ(lastDialog(), QStringLiteral("Unerwartete Antwort des Gerätes, Sendung abgebrochen!"));
    EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Failed"));
    // The record was not touched by the replies for the wrong address.
    EXPECT_EQ(rec().Intervall_PW16, 255);
    // The run stops early, well before the 27 reads of a full Receive.
    EXPECT_LT(memoryRequests(1).size(), 20);
}

TEST_F(PW16Transfer, AddressChangeFollowsTheAcknowledgementAndSendKeepsTheCurrentAddress)
{
    // 96 is outside 80 to 95, so a dialog rejects it.
    w<QLineEdit>(QStringLiteral("EAdr_neu_PW16"))->setText(QStringLiteral("96"));
    click(QStringLiteral("BAdr_neu_PW16"));
    EXPECT_EQ(lastDialog(), QStringLiteral("Die Adresse muss im Bereich 80 bis 95 liegen!"));

    w<QLineEdit>(QStringLiteral("EAdr_neu_PW16"))->setText(QStringLiteral("85"));
    // host.changes counts the page's changes to the project, so it must grow when the address is
    // taken.
    const int changesBefore = host.changes;
    click(QStringLiteral("BAdr_neu_PW16"));
    // The record's address changes only after the card has acknowledged, so the test waits for it.
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_PW16 == 85; }));
    EXPECT_EQ(device->busAddress(), 85);
    EXPECT_GT(host.changes, changesBefore);

    // A typed new address never travels in the settings span: byte 15 is the current one.
    w<QLineEdit>(QStringLiteral("EAdr_neu_PW16"))->setText(QStringLiteral("90"));
    // 90 is only typed; the Send still writes 85, the address the card now answers to.
    runToEnd(QStringLiteral("BSend_PW16"));
    EXPECT_EQ(device->memoryAt(15), 85);
    EXPECT_EQ(device->busAddress(), 85);
}

} // namespace
