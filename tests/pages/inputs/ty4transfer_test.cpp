// Receive, Compare and Send of the TY4 page, end to end against the simulated button
// field, with the faults of the described page as cases.
#include "ty4fixture.h"

#include "link/core/linkobserver.h"
#include "link/core/progressmodel.h"
#include "pages/common/core/memorymap.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QLabel>

using namespace vc;
using namespace vc::test;

namespace {

class TY4Transfer : public TY4Fixture
{
protected:
    // Decodes the device's memory image through the block table.
    TTY4 deviceRecord() const
    {
        TTY4 r;
        initRecord(r);
        for (int b = 0; b < kTY4BlockCount; ++b) {
            FrameBytes data{};
            std::copy(device->blocks[b].begin(), device->blocks[b].end(), data.begin());
            readBlock(ty4MemoryMap().at(b), r, data);
        }
        return r;
    }
    // The device holds the record's names.
    void matchNames()
    {
        device->setName(1, rec().Geraetename_TY4.toLatin1());
        for (int n = 1; n <= 4; ++n)
            device->setName(1 + n, rec().Tastenname_TY4[n].toLatin1());
    }
    QList<int> commands() const
    {
        QList<int> out;
        for (const devsim::Request &q : requests())
            out << (q.command() == 63 ? 63000 + q.data[2] : q.command());
        return out;
    }
};

TEST_F(TY4Transfer, ReceiveStoresEveryKindOfField)
{
    auto &b = device->blocks;
    b[0][31] = 30;   // interval
    b[0][30] = 3;    // protocol OMNIVAL
    b[0][29] = 10;   // beeper on
    b[0][23] = 7;    // priority key 1
    b[0][20] = 250;  // priority key 4
    b[0][19] = 0x02; // night light key 2 only
    b[0][18] = 0x09; // keys 1 and 4 bistable
    b[0][17] = 99;
    b[0][14] = 5;    // key 2: 500 ms
    b[0][9] = 40;    // beep key 3
    b[0][4] = 222;   // code key 4
    device->setName(1, "  Eingang ");
    device->setName(2, "Licht");
    device->setName(3, "");    // key 2: empty name
    b[4][32] = 30;             // key 3: no name
    device->identity = {105, 162, 24, 7, 42, "TY4-M168-1.02"};
    device->temperature = 198;

    runToEnd(QStringLiteral("BReceive_TY4"));

    const TTY4 &r = rec();
    EXPECT_EQ(r.Intervall_TY4, 30);
    EXPECT_EQ(r.Protokoll_TY4, 3);
    EXPECT_TRUE(r.Beeper_TY4);
    EXPECT_EQ(r.Vorrang_TY4[1], 7);
    EXPECT_EQ(r.Vorrang_TY4[4], 250);
    EXPECT_EQ(r.Nachtlicht_TY4, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(r.Bistabil_TY4, (std::array<bool, 5>{false, true, false, false, true}));
    EXPECT_EQ(r.Zieladr_TY4, 99);
    EXPECT_EQ(r.Tastendruckzeit_TY4[2], 500);
    EXPECT_EQ(r.Beepzeit_TY4[3], 40);
    EXPECT_EQ(r.Zielcode_TY4[4], 222);
    EXPECT_EQ(r.Geraetename_TY4, QStringLiteral("Eingang"));
    EXPECT_EQ(r.Tastenname_TY4[1], QStringLiteral("Licht"));
    EXPECT_EQ(r.Tastenname_TY4[2], QString());
    EXPECT_EQ(r.Tastenname_TY4[3], QStringLiteral("Button  3"));
    EXPECT_EQ(r.Kennung_HW_TY4, 105);
    EXPECT_EQ(r.Kennung_FW_TY4, 162);
    EXPECT_EQ(r.Seriennummer_TY4, QStringLiteral("2407042"));
    EXPECT_EQ(r.Thermo_TY4, QStringLiteral("19,8°C"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LThermo2_TY4"))->text(), QStringLiteral("19,8°C"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_TY4"))->text(), QStringLiteral("10.5"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_TY4"))->text(), QStringLiteral("2407042"));
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("EDruck2_TY4"))->text(), QStringLiteral("500"));
    EXPECT_EQ(host.status.value(1), QStringLiteral("Eingang"));
    // The report names the names the module does not hold (key 3, and key 4 of the fresh
    // module) and the blanks of the device name; firmware 1.02 is older than the
    // configuration needs: the warning after it.
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Tastenname-3 nicht vergeben, übernommen als \"Button  3\""),
                           QStringLiteral("- Wert vom Gerät berichtigt: Tastenname-4 nicht vergeben, übernommen als \"Button  4\""),
                           QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_TY4 = \"  Eingang \", übernommen als Eingang")}));
    EXPECT_EQ(shownTexts().at(1),
              QStringLiteral("Firmware vom TY4 zu alt, es wird mindestens Version TY4-M168-1.01 benötigt!"));
    EXPECT_EQ(host.changes, 0);
    EXPECT_EQ(commands(), (QList<int>{63245, 42, 180, 181, 182, 183, 184, 185, 63244}));
    // The gauge expects one reply per request.
    EXPECT_EQ(BusLink::instance().progress().maximum(), 9);
    EXPECT_FALSE(BusLink::instance().progress().isVisible());
    EXPECT_TRUE(w(QStringLiteral("BReceive_TY4"))->isEnabled());
}

TEST_F(TY4Transfer, SendWritesTheRecordAndComparesIdentical)
{
    type(QStringLiteral("EName_TY4"), QStringLiteral("Werkstatt"));
    type(QStringLiteral("ETaste3_TY4"), QStringLiteral("Rollo"));
    type(QStringLiteral("EDruck1_TY4"), QStringLiteral("250"));
    type(QStringLiteral("EVorrang2_TY4"), QStringLiteral("17"));
    type(QStringLiteral("ECode4_TY4"), QStringLiteral("77"));
    type(QStringLiteral("EZieladr_TY4"), QStringLiteral("97"));
    type(QStringLiteral("EIntervall_TY4"), QStringLiteral("60"));
    w<QCheckBox>(QStringLiteral("CB2_TY4"))->click();
    w<QCheckBox>(QStringLiteral("CBBeep_TY4"))->click();
    ASSERT_FALSE(rec().Bistabil_TY4[2]);
    ASSERT_TRUE(rec().Beeper_TY4);
    EXPECT_GT(host.changes, 0);
    // A typed new address is not part of a write: only the address change moves a module.
    w<QLineEdit>(QStringLiteral("EAdr_neu_TY4"))->setText(QStringLiteral("120"));

    click(QStringLiteral("BSend_TY4"));
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitUntil([this] { return !page->runActive() && shownTexts().size() >= 2; }, 8000));

    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts().at(0),
              QStringLiteral("Möchten Sie den Speicher des Gerätes überschreiben und das Gerät neu starten?"));
    EXPECT_EQ(shownTexts().at(1), QStringLiteral("Projektdaten und Gerätdaten identisch."));
    EXPECT_EQ(device->busAddress(), 100);
    EXPECT_EQ(requestsSeen(63, 227), 1);
    EXPECT_EQ(device->rejectedBlockWrites, 0);

    const TTY4 d = deviceRecord();
    const TTY4 &r = rec();
    EXPECT_EQ(r.Tastendruckzeit_TY4[1], 200);
    EXPECT_EQ(d.Geraetename_TY4, QStringLiteral("Werkstatt"));
    EXPECT_EQ(d.Tastenname_TY4, r.Tastenname_TY4);
    EXPECT_EQ(d.Tastendruckzeit_TY4, r.Tastendruckzeit_TY4);
    EXPECT_EQ(d.Vorrang_TY4, r.Vorrang_TY4);
    EXPECT_EQ(d.Zielcode_TY4, r.Zielcode_TY4);
    EXPECT_EQ(d.Bistabil_TY4, r.Bistabil_TY4);
    EXPECT_EQ(d.Nachtlicht_TY4, r.Nachtlicht_TY4);
    EXPECT_EQ(d.Zieladr_TY4, 97);
    EXPECT_EQ(d.Intervall_TY4, 60);
    EXPECT_TRUE(d.Beeper_TY4);
    EXPECT_EQ(device->blocks[0][16], 100); // the current address, not the typed 120

    // Write chain, then setup, then the compare run on the same device.
    EXPECT_EQ(commands(), (QList<int>{63245, 100, 101, 102, 103, 104, 105, 63227, 63245, 42, 180, 181, 182,
                                      183, 184, 185, 63244}));
    const devsim::Request open = requests().at(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&open.data[5]), 4), app().codes.writeCode);
    const devsim::Request b0 = requests().at(1);
    EXPECT_EQ(b0.data[2], 4);
    EXPECT_EQ(b0.data[3], 0);
    EXPECT_EQ(b0.data[15], 2); // key 1: 200 ms in 100 ms steps
}

TEST_F(TY4Transfer, CompareListsTheDifferences)
{
    matchNames();
    device->blocks[0][22] = 9;   // priority key 2
    device->blocks[0][29] = 10;  // beeper on
    device->blocks[3][32] = 30;  // key 2: no name
    device->setName(5, "Tor");   // key 4
    runToEnd(QStringLiteral("BCompare_TY4"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(), QStringLiteral("Vergleichsfehler aufgetreten: \n\n"
                                                 "- Beeper zur Fehlermeldung unterschiedlich!\n"
                                                 "- Priorität Taster-2 unterschiedlich!\n"
                                                 "- Name Taste-2 nicht vergeben!\n"
                                                 "- Name Taste-4 unterschiedlich!\n").toStdString());
    EXPECT_EQ(home.dialogs.beeps, 1);
    EXPECT_TRUE(page->flags().Fehlerarray.isEmpty());
}

// A stopped compare leaves no lines behind: the next run reports its own result only.
TEST_F(TY4Transfer, StoppedCompareDoesNotLeakIntoTheNextRun)
{
    // Counts the frames the link sends and receives, to know when the stopped run's last
    // reply is in: a frame carries no request number, so a reply still under way would
    // answer the next run's identical request.
    struct Frames : LinkObserver {
        void frameSent(const SentFrame &) override { ++sent; }
        void frameReceived(const ReceivedFrame &) override { ++received; }
        int sent = 0;
        int received = 0;
    } frames;
    BusLink::instance().addObserver(&frames);
    const auto unobserve = qScopeGuard([&] { BusLink::instance().removeObserver(&frames); });
    device->blocks[0][22] = 9;
    sim.faults().replyDelayMs = 5;
    click(QStringLiteral("BCompare_TY4"));
    ASSERT_TRUE(waitUntil([this] { return !page->flags().Fehlerarray.isEmpty(); }));
    BusLink::instance().PStopClick();
    ASSERT_FALSE(page->runActive());
    EXPECT_TRUE(page->flags().Fehlerarray.isEmpty());
    EXPECT_FALSE(page->flags().Vergleichsfehler);
    EXPECT_TRUE(waitUntil([&] { return frames.received >= frames.sent; }));

    sim.faults().replyDelayMs = 0;
    device->blocks[0][22] = 0;
    matchNames();
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_TY4"));
    EXPECT_EQ(shownTexts().join(QLatin1Char('|')).toStdString(), "Projektdaten und Gerätdaten identisch.");
}

// A device that keeps answering what the step does not wait for ends the run with the
// unexpected-reply message instead of the same request going out forever.
TEST_F(TY4Transfer, UnexpectedRepliesEndTheRun)
{
    device->setupFlag = 0; // acknowledges the setup request without its flag
    click(QStringLiteral("BSend_TY4"));
    ASSERT_TRUE(waitUntil([this] { return !page->runActive(); }, 8000));
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Unerwartete Antwort des Gerätes, Sendung abgebrochen!"));
    EXPECT_LE(device->setupCount, RunEngine::kMaxIgnoredReplies + 1);
    EXPECT_FALSE(page->flags().Befehlsfolge);
    EXPECT_TRUE(waitUntil([this] { return w(QStringLiteral("BReceive_TY4"))->isEnabled(); }));
}

// Duplicated replies are taken once: every request goes out once and the run ends.
TEST_F(TY4Transfer, DuplicatedRepliesDoNotDoubleTheTraffic)
{
    sim.faults().duplicates = 2;
    runToEnd(QStringLiteral("BReceive_TY4"));
    EXPECT_EQ(commands(), (QList<int>{63245, 42, 180, 181, 182, 183, 184, 185, 63244}));
}

// A reply with a code the run has no use for is never taken: the link resends the
// request outstanding and ends the run after its resends.
TEST_F(TY4Transfer, StrayReplyCodesAreNotTaken)
{
    BusLink::instance().setTimeScaleForTests(0.02);
    device->answerWith[182] = 99;
    click(QStringLiteral("BReceive_TY4"));
    ASSERT_TRUE(waitUntil([this] { return !page->runActive(); }, 10000));
    // The fast resend beat may repeat any request; the run never gets past block 2.
    QList<int> sent = commands();
    sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
    EXPECT_EQ(sent, (QList<int>{63245, 42, 180, 181, 182}));
    EXPECT_EQ(rec().Tastenname_TY4[1], QStringLiteral("Taste-1"));
}

} // namespace
