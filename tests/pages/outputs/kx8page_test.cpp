// The KX8 page end to end against the simulated module: its runs end after block 0,
// Send is withheld, its fields, address change, status polling and "Daten lesen".
#include "kx8device.h"
#include "pages/outputs/kx8page.h"
#include "../common/pagefixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// Fixture for the KX8 page, its record and the simulated KX8 module, set up on two loopback
// addresses.
class KX8Page : public PageFixture<TFKX81, TKX8, devsim::KX8Device>
{
protected:
    KX8Page() : PageFixture("127.0.18.2", "127.0.18.1") {}
};

// Receive must stop after block 180: opening 63/245, identity 42, block 180, closing 63/244, with
// no further blocks.
TEST_F(KX8Page, ReceiveEndsAfterBlockZero)
{
    device->identity = {23, 165, 24, 7, 42, "KX8-M168-1.05"};
    runToEnd(QStringLiteral("BReceive_KX8"));

    EXPECT_EQ(page->engine().eventLog(),
              (QStringList{"start Read", "send 63/245", "send 42", "send 180", "send 63/244", "end Completed"}));
    EXPECT_EQ(rec().Kennung_HW_KX8, 23);
    EXPECT_EQ(rec().Kennung_FW_KX8, 165);
    EXPECT_EQ(rec().Seriennummer_KX8, QStringLiteral("2407042"));
    // Trimmed before comparing, since the record's firmware text may carry trailing blanks.
    EXPECT_EQ(rec().Firmware_KX8.trimmed(), QStringLiteral("KX8-M168-1.05"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_KX8"))->text(), QStringLiteral("2.3"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // No repeat timer may be left running after the run.
    EXPECT_FALSE(BusLink::instance().repeatTimerActive());
}

TEST_F(KX8Page, OldFirmwareWarnsAfterReceive)
{
    device->identity.firmware = "KX8-M168-1.02"; // characters 13-14: "2"
    runToEnd(QStringLiteral("BReceive_KX8"));
    // Exactly one dialog, shown as a warning.
    ASSERT_EQ(home.dialogs.shown.size(), 1);
    EXPECT_EQ(home.dialogs.shown.at(0).kind, DialogKind::Warning);
    EXPECT_EQ(home.dialogs.shown.at(0).caption, QStringLiteral("Warnung"));
}

TEST_F(KX8Page, CompareEndsWithIdentical)
{
    runToEnd(QStringLiteral("BCompare_KX8"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});
    // Compare reads block 180 as well.
    EXPECT_TRUE(page->engine().eventLog().contains(QStringLiteral("send 180")));
}

TEST_F(KX8Page, StrayRepliesEndTheRunInsteadOfLooping)
{
    // The module answers the block request with another block's code: the strays are not
    // taken, the request goes out again until the link gives up.
    BusLink::instance().setTimeScaleForTests(0.01);
    // The device answers with 181 where 180 is asked for.
    device->block0[1] = 181;
    click(QStringLiteral("BReceive_KX8"));
    ASSERT_TRUE(waitIdle(20000));
    EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("stop"));
    // More than 40 block reads with no end of read. The run ends with "stop" and the unreachable
    // message instead of looping.
    EXPECT_GT(device->blockReads, 40);
    EXPECT_EQ(device->endOfReadCount, 0);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Gerät nicht erreichbar, Sendung abgebrochen!")});
}

// Send is disabled with a tooltip as the reason, and it stays disabled after a run. Calling send()
// directly only shows that tooltip, starts no run and sends nothing.
TEST_F(KX8Page, SendIsWithheldAndWritesNothing)
{
    auto *send = w<QPushButton>(QStringLiteral("BSend_KX8"));
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(send->toolTip().isEmpty());
    runToEnd(QStringLiteral("BReceive_KX8"));
    EXPECT_TRUE(w(QStringLiteral("BReceive_KX8"))->isEnabled());
    EXPECT_FALSE(send->isEnabled()); // the end of a run does not bring it back

    home.dialogs.clear();
    sim.clearRequests();
    page->send();
    EXPECT_FALSE(page->runActive());
    EXPECT_EQ(shownTexts(), QStringList{send->toolTip()});
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_EQ(device->blockWrites, 0);
}

struct EditCase {
    const char *editor;
    const char *typed;
    int expected;
};

// Typed values outside a field's range fall back to a fixed value rather than wrapping. Interval
// 0, 256 or "x" give 240. Port 65536 and -1 give 2004. Address 192 gives 176. In-range values,
// trimmed of blanks, are kept.
TEST_F(KX8Page, TypedNumbersNeverWrap)
{
    const EditCase cases[] = {
        {"EIntervall_KX8", "0", 240},   {"EIntervall_KX8", "256", 240}, {"EIntervall_KX8", "255", 255},
        {"EIntervall_KX8", " 17 ", 17}, {"EIntervall_KX8", "x", 240},   {"E_Port_KX8", "65536", 2004},
        {"E_Port_KX8", "-1", 2004},     {"E_Port_KX8", "2005", 2005},   {"EAdr_alt_KX8", "192", 176},
        {"EAdr_alt_KX8", "180", 180},
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " <- " + c.typed);
        type(QString::fromLatin1(c.editor), QString::fromLatin1(c.typed));
        const TKX8 &r = rec();
        // The stored field is chosen by the editor's name prefix.
        const int stored = QByteArray(c.editor).startsWith("EIntervall") ? r.Intervall_KX8
                           : QByteArray(c.editor).startsWith("E_Port")   ? r.Port_KX8
                                                                          : r.Geradr_KX8;
        EXPECT_EQ(stored, c.expected);
    }
}

TEST_F(KX8Page, NameAndMonitoringAreStored)
{
    const int before = host.changes;
    // The name is trimmed before it is stored, and storing it counts as a change.
    type(QStringLiteral("EName_KX8"), QStringLiteral("  Halle Nord  "));
    EXPECT_EQ(rec().Geraetename_KX8, QStringLiteral("Halle Nord"));
    EXPECT_GT(host.changes, before);

    // The interval never reaches the module: its controls say so, in the language the
    // page is switched to, with a reason of their own (not the withheld Send's).
    EXPECT_TRUE(w<QLineEdit>(QStringLiteral("EIntervall_KX8"))->isReadOnly());
    // German, English, then German again checks that the texts switch back as well.
    for (const bool german : {true, false, true}) {
        app().Sprache = german;
        page->retranslate();
        const QString reason = german ? QStringLiteral("Die Überwachung des KX8 ist hier nicht einstellbar")
                                      : QStringLiteral("The monitoring of the KX8 cannot be set here");
        for (const char *name : {"EIntervall_KX8", "B_0828_Ein", "B_0828_Aus"}) {
            SCOPED_TRACE(std::string(name) + (german ? " German" : " English"));
            EXPECT_FALSE(w(QLatin1String(name))->isEnabled());
            EXPECT_TRUE(w(QLatin1String(name))->toolTip().startsWith(reason)) << w(QLatin1String(name))->toolTip().toStdString();
        }
        EXPECT_TRUE(w(QStringLiteral("BSend_KX8"))->toolTip().startsWith(
            german ? QStringLiteral("Senden ist beim KX8 nicht möglich") : QStringLiteral("Sending is not possible")));
    }

    // The record's rule still holds for what a project file brings.
    auto *state = w<QLabel>(QStringLiteral("PNORM_KX8"));
    // The monitoring starts out off: the interval editor is empty and the state reads
    // "deaktiviert".
    EXPECT_EQ(text(QStringLiteral("EIntervall_KX8")), QString());
    EXPECT_EQ(state->text(), QStringLiteral("deaktiviert"));
    page->monitoringOn();
    EXPECT_EQ(rec().Intervall_KX8, 240);
    EXPECT_EQ(text(QStringLiteral("EIntervall_KX8")), QStringLiteral("240"));
    EXPECT_EQ(state->text(), QStringLiteral("aktiviert"));
    // A refresh puts a record value of 250 back to 240.
    rec().Intervall_KX8 = 250;
    page->aktualisieren();
    EXPECT_EQ(rec().Intervall_KX8, 240);
    page->monitoringOff();
    // Switching monitoring off stores 255.
    EXPECT_EQ(rec().Intervall_KX8, 255);
}

TEST_F(KX8Page, AddressChangeFollowsTheAcknowledgement)
{
    // 192 is outside 176 to 191, so only the range message appears and nothing is sent.
    type(QStringLiteral("EAdr_neu_KX8"), QStringLiteral("192"));
    click(QStringLiteral("BAdr_neu_KX8"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Die Adresse muss im Bereich 176 bis 191 liegen!")});
    EXPECT_TRUE(settledRequests().isEmpty());

    type(QStringLiteral("EAdr_neu_KX8"), QStringLiteral("181"));
    click(QStringLiteral("BAdr_neu_KX8"));
    // The record takes 181 once the device has acknowledged the change, and the device itself is
    // then at 181.
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_KX8 == 181; }));
    EXPECT_EQ(device->busAddress(), 181);
    ASSERT_GE(requestsSeen(17), 1);
    EXPECT_EQ(requests().first().data[4], 15);
}

TEST_F(KX8Page, StatusPollingShowsTheCountersEverySecond)
{
    device->powerOn = 7;
    device->watchdog = 300;
    auto *polling = w<QCheckBox>(QStringLiteral("CBStatus_KX8"));
    polling->click();
    // Waits, for up to 10 s, for two status requests, then checks the device's counters in the
    // record.
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests >= 2; }, 10000));
    EXPECT_EQ(rec().PowerOn_KX8, 7);
    EXPECT_EQ(rec().Watchdog_KX8, 300);
    EXPECT_EQ(rec().Proz_ID_KX8, QStringLiteral("1E950F"));
    polling->click();
    // The second click stops polling and drops the connection. Three 100 ms ticks then bring no
    // further status request.
    ASSERT_TRUE(waitUntil([] { return !BusLink::instance().state().Connected; }));
    const int seen = device->statusRequests;
    ASSERT_TRUE(waitTimerTicks(100, 3));
    EXPECT_EQ(device->statusRequests, seen);
}

TEST_F(KX8Page, ReadDataAsFirstFrameCarriesThePageHeader)
{
    device->operatingHours = 258;
    device->operatingMinutes = 30;
    // The first frame of "Daten lesen" carries the page header bytes 0x59 and 0x4A with a valid
    // CRC. The hours appear as "258 h 30 min".
    click(QStringLiteral("BMAC_Gateway"));
    ASSERT_TRUE(waitUntil([this] { return w<QLabel>(QStringLiteral("LBS"))->text() == "258 h 30 min"; }));
    ASSERT_FALSE(requests().isEmpty());
    EXPECT_EQ(requests().at(0).hdb2, 0x59);
    EXPECT_EQ(requests().at(0).hdb1, 0x4A);
    EXPECT_TRUE(requests().at(0).crcOk);
}

TEST_F(KX8Page, FactoryDataOnlyInServiceModeAndConfirmed)
{
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1"));
    // Outside service mode the factory tab is hidden and changeBoardVersion sends nothing.
    EXPECT_FALSE(tabs->isTabVisible(2));
    page->changeBoardVersion();
    EXPECT_TRUE(settledRequests().isEmpty());

    app().TW_HS = true;
    // No counter chosen: nothing is written.
    click(QStringLiteral("Bloeschen"));
    EXPECT_TRUE(settledRequests().isEmpty());
    w<QRadioButton>(QStringLiteral("RB2"))->setChecked(true);
    click(QStringLiteral("Bloeschen"));
    // With RB2 chosen, one factory frame goes out: 2 at byte 8, 3 at byte 9, and zeros from 10 to
    // 32.
    ASSERT_TRUE(waitUntil([this] { return folded(device->factoryFrames).size() == 1; }));
    const auto frame = folded(device->factoryFrames).at(0);
    EXPECT_EQ(frame[8], 2);
    EXPECT_EQ(frame[9], 3);
    for (int i = 10; i <= 32; ++i)
        EXPECT_EQ(frame[i], 0) << i;
    // Service mode goes back off, as it was when the test began.
    app().TW_HS = false;
}

TEST_F(KX8Page, PageGoesWhileAnEditorHasFocus)
{
    // The focused editor commits as the page's widgets go; nothing of the page may run then.
    page->show();
    // The page is shown and activated so the editor really gets focus. The page is then destroyed
    // while it holds focus, and the test passes if nothing crashes.
    page->activateWindow();
    auto *name = w<QLineEdit>(QStringLiteral("EName_KX8"));
    name->setFocus();
    ASSERT_TRUE(waitUntil([name] { return name->hasFocus(); }));
    name->setText(QStringLiteral("Neu"));
    page.reset();
    SUCCEED();
}

} // namespace
