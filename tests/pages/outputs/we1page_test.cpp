// The WE1 page end to end against the simulated cable checker: its runs over memory
// read and written by address, the replies it takes, its fields and the cable test.
#include "../common/pagefixture.h"
#include "pages/common/core/pagelink.h"
#include "pages/outputs/we1cable.h"
#include "pages/outputs/we1page.h"
#include "we1device.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// Fixture pairing the WE1 page and record with the simulated WE1 device.
class WE1Page : public PageFixture<TFWE11, TWE1, devsim::WE1Device>
{
protected:
    WE1Page() : PageFixture("127.0.14.2", "127.0.14.1") {}
};

TEST_F(WE1Page, NewRecordShowsItsDefaults)
{
    EXPECT_EQ(rec().Kennung_HW_WE1, 11); // 255 becomes 11 on the first refresh
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_WE1"))->text(), QStringLiteral("1.1"));
    // A new record's bus address is 148, the lowest address the address change accepts.
    EXPECT_EQ(text(QStringLiteral("EAdr_WE1")), QStringLiteral("148"));
    EXPECT_EQ(text(QStringLiteral("EPins")), QStringLiteral("50"));
    EXPECT_EQ(text(QStringLiteral("MZeit_WE1")), QStringLiteral("500"));
    EXPECT_EQ(text(QStringLiteral("M50_WE1")), QStringLiteral("50"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_WE1"))->text(), QString());
    EXPECT_EQ(w<QTabWidget>(QStringLiteral("PC1"))->currentWidget()->objectName(), QStringLiteral("TSBelegung_WE1"));
}

TEST_F(WE1Page, ReceiveReadsByAddress)
{
    device->identity = {23, 171, 24, 3, 456, "WE1-M168-1.07"};
    device->setName("Pr\xfc" "fplatz 3"); // Windows-1252, as devices hold it
    device->setMemoryByte(2, 3); // Data[30] of address 0: OMNIVAL
    // A Receive against the simulator with the identity, name and memory byte set above; the
    // asserts below check where each value lands in the record.
    runToEnd(QStringLiteral("BReceive_WE1"));

    // The log is compared whole, so a missing, added or repeated step fails: an opening 63/245,
    // the steps logged as send 42, 0 and 160, and a closing 63/244.
    EXPECT_EQ(page->engine().eventLog(), (QStringList{"start Read", "send 63/245", "send 42", "send 0", "send 160",
                                                      "send 63/244", "end Completed"}));
    const TWE1 &r = rec();
    EXPECT_EQ(r.Seriennummer_WE1, QStringLiteral("2403456"));
    EXPECT_EQ(r.Kennung_HW_WE1, 23);
    EXPECT_EQ(r.Kennung_FW_WE1, 171);
    EXPECT_EQ(r.Protokoll_WE1, 3);
    EXPECT_EQ(r.Geraetename_WE1, QString::fromLatin1("Pr\xfc" "fplatz 3"));
    // The received name is also put into the host's status field 1.
    EXPECT_EQ(host.status.value(1), r.Geraetename_WE1);
    // The reads asked for 28 bytes at their address, Data[2..3].
    for (const devsim::Request &q : requests()) {
        // Command 1 requests are the reads; each asks for 28 bytes in Data[32], and its address in
        // Data[2..3] has Data[3] 0 or 160.
        if (q.command() == 1) {
            EXPECT_EQ(q.data[32], 28);
            EXPECT_TRUE(q.data[3] == 0 || q.data[3] == 160);
        }
    }
    // A successful Receive shows no message.
    EXPECT_TRUE(shownTexts().isEmpty());
}

TEST_F(WE1Page, DuplicatedRepliesAreNotTakenForTheNextRequest)
{
    device->setName("Halle");
    // The simulator sends one reply twice; the unchanged log proves the extra copy was not taken
    // as the answer to the next request.
    sim.faults().duplicates = 1;
    runToEnd(QStringLiteral("BReceive_WE1"));
    EXPECT_EQ(rec().Geraetename_WE1, QStringLiteral("Halle"));
    EXPECT_EQ(page->engine().eventLog(), (QStringList{"start Read", "send 63/245", "send 42", "send 0", "send 160",
                                                      "send 63/244", "end Completed"}));
}

TEST_F(WE1Page, NamesWithoutAValidLength)
{
    const struct {
        quint8 length;
        const char *stored;
    } cases[] = {{0, "WE1 Cable Checker"}, {29, "WE1 Cable Checker"}, {255, "WE1 Cable Checker"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        rec().Geraetename_WE1 = QStringLiteral("Alt");
        // Only the device's name length byte changes; the name bytes themselves stay.
        device->setNameLength(c.length);
        runToEnd(QStringLiteral("BReceive_WE1"));
        EXPECT_EQ(rec().Geraetename_WE1, QString::fromLatin1(c.stored));
        // A device without a name compares as the name a Receive keeps of it: the record's
        // own name is a difference.
        home.dialogs.clear();
        runToEnd(QStringLiteral("BCompare_WE1"));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});
        // Restoring the old name in the record must now be reported as a name difference.
        rec().Geraetename_WE1 = QStringLiteral("Alt");
        home.dialogs.clear();
        runToEnd(QStringLiteral("BCompare_WE1"));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().at(0).contains(QStringLiteral("- Gerätename unterschiedlich!")));
    }
}

TEST_F(WE1Page, LongestNameRoundTripsAtTheRecordLength)
{
    device->setName("ABCDEFGHIJKLMNOPQRSTUVWXYZ12"); // 28 characters
    runToEnd(QStringLiteral("BReceive_WE1"));
    // A 28-character device name is kept as its first 27 characters, and the compare must still
    // find the two equal.
    EXPECT_EQ(rec().Geraetename_WE1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1"));
    runToEnd(QStringLiteral("BCompare_WE1"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});

    // A real change of the name must still be caught after that.
    rec().Geraetename_WE1 = QStringLiteral("Andere");
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_WE1"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().at(0).contains(QStringLiteral("- Gerätename unterschiedlich!")));
}

TEST_F(WE1Page, SendWritesTheRecordsAddressThenCompares)
{
    rec().Geraetename_WE1 = QStringLiteral("Neu");
    rec().Protokoll_WE1 = 3;
    // A typed new address is no part of the configuration.
    type(QStringLiteral("EAdr_neu_WE1"), QStringLiteral("150"));
    // The progress window's captions as they change.
    QStringList captions;
    // Captions are taken on each change of the shared progress model, keeping only those that
    // differ from the one before.
    ProgressModel &progress = PageLink::instance().progress();
    QObject::connect(&progress, &ProgressModel::changed, page.get(), [&] {
        if (captions.isEmpty() || captions.last() != progress.caption())
            captions << progress.caption();
    });
    click(QStringLiteral("BSend_WE1"));
    // The run must be active right after the click, before the test waits for it to end.
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle());

    const QStringList log = page->engine().eventLog();
    // The first six steps: open with 63/245, set the caption, write the blocks logged as 0 and
    // 160, then 63/227.
    EXPECT_EQ(log.mid(0, 6),
              (QStringList{"start Write", "send 63/245", "do caption", "send 0", "send 160", "send 63/227"}));
    // The opening under its own caption, then the data.
    EXPECT_EQ(captions.mid(0, 2), (QStringList{"Programmdaten zum Gerät schreiben", "Daten in Neu schreiben"}));
    // A successful write starts a Compare as its follow-up run, which produces the final message.
    EXPECT_TRUE(log.contains(QStringLiteral("follow Compare")));
    EXPECT_EQ(log.last(), QStringLiteral("end Completed"));
    // Memory at 15 holds the record's address 148 rather than the typed 150, and the device still
    // answers on 148.
    EXPECT_EQ(device->memoryAt(15), 148);
    EXPECT_EQ(device->memoryAt(2), 3);
    EXPECT_EQ(device->memoryAt(0), 3);
    EXPECT_EQ(device->name(), QByteArray("Neu"));
    EXPECT_EQ(device->busAddress(), 148);
    ASSERT_EQ(shownTexts().size(), 2); // the question before, the result after
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Projektdaten und Gerätdaten identisch."));
}

TEST_F(WE1Page, AddressChangeFollowsTheDevicesAcknowledgement)
{
    type(QStringLiteral("EAdr_neu_WE1"), QStringLiteral("152"));
    click(QStringLiteral("BAdr_neu_WE1"));
    // 152 lies outside 148..151, so a message is shown and nothing is sent.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Die Adresse muss im Bereich 148 bis 151 liegen!")});
    EXPECT_TRUE(settledRequests().isEmpty());

    type(QStringLiteral("EAdr_neu_WE1"), QStringLiteral("150"));
    click(QStringLiteral("BAdr_neu_WE1"));
    // The record's address changes only once the device has acknowledged, so the test waits for it
    // instead of checking at once.
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_WE1 == 150; }));
    EXPECT_EQ(device->busAddress(), 150);
    EXPECT_EQ(text(QStringLiteral("EAdr_WE1")), QStringLiteral("150"));
}

TEST_F(WE1Page, TypedValuesStayInRange)
{
    // Each case types into one editor and checks the record field behind it; out-of-range or
    // unparsable input falls back to a fixed value, not the nearest bound: 9 and 2001 both give
    // 500, while 10 and 2000 are kept.
    const struct {
        const char *editor;
        const char *typed;
        int expected;
    } cases[] = {
        {"MZeit_WE1", "9", 500},   {"MZeit_WE1", "2001", 500}, {"MZeit_WE1", "10", 10},
        {"MZeit_WE1", "2000", 2000}, {"M7_WE1", "0", 1},       {"M7_WE1", "51", 1},
        {"M7_WE1", " 12 ", 12},    {"EPins", "0", 1},          {"EPins", "51", 1},
        {"EPins", "x", 1},         {"EPins", "11", 11},        {"EAdr_WE1", "152", 148},
        {"E_Port_WE1", "65536", 2004}, {"E_Port_WE1", "-1", 2004},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.editor) + " <- " + c.typed);
        type(QString::fromLatin1(c.editor), QString::fromLatin1(c.typed));
        const QByteArray name(c.editor);
        const TWE1 &r = rec();
        // Picks the record field the named editor writes to.
        const int stored = name == "MZeit_WE1" ? r.Testzeit_WE1
                           : name == "M7_WE1"  ? r.Belegung_WE1[7]
                           : name == "EPins"   ? r.Maxpins_WE1
                           : name == "EAdr_WE1" ? r.Geradr_WE1
                                                : r.Port_WE1;
        EXPECT_EQ(stored, c.expected);
    }
}

TEST_F(WE1Page, PinFieldsFollowThePinCount)
{
    // With 11 pins the second group shows up to M11, while M12 and groups 3 to 5 are hidden.
    type(QStringLiteral("EPins"), QStringLiteral("11"));
    EXPECT_FALSE(w(QStringLiteral("GB2_WE1"))->isHidden());
    EXPECT_FALSE(w(QStringLiteral("M11_WE1"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("M12_WE1"))->isHidden());
    EXPECT_FALSE(w(QStringLiteral("M10_WE1"))->isHidden());
    for (const char *group : {"GB3_WE1", "GB4_WE1", "GB5_WE1"})
        EXPECT_TRUE(w(QString::fromLatin1(group))->isHidden()) << group;
    // 51 is out of range and falls back to 1, so only M1 stays visible and group 2 is hidden.
    type(QStringLiteral("EPins"), QStringLiteral("51"));
    EXPECT_FALSE(w(QStringLiteral("M1_WE1"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("M2_WE1"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("GB2_WE1"))->isHidden());

    // B11 puts entry 5 back to pin 5, undoing the changed wiring.
    rec().Belegung_WE1[5] = 9;
    click(QStringLiteral("B11"));
    EXPECT_EQ(rec().Belegung_WE1[5], 5);
}

TEST_F(WE1Page, CableTestOverFiftyPins)
{
    // Pins 3 and 7 are crossed in the cable and so in the wiring; 20 and 21 are crossed
    // in the cable only; pin 12 is open.
    device->crossPins(3, 7);
    device->crossPins(20, 21);
    device->openPin(12);
    // The wiring mirrors the cable's cross of 3 and 7 in both directions, so both pins test o.k.
    rec().Belegung_WE1[3] = 7;
    rec().Belegung_WE1[7] = 3;
    rec().Testzeit_WE1 = 10;
    // A stale result on pin 50 must be cleared by the run's clear step.
    rec().Farbe_WE1[50] = PinShort; // an earlier test's result is cleared
    runToEnd(QStringLiteral("BStart_WE1"));

    // One drive and one read per pin, 50 of each.
    EXPECT_EQ(page->engine().eventLog().count(QStringLiteral("send 64")), 50);
    EXPECT_EQ(page->engine().eventLog().count(QStringLiteral("send 68")), 50);
    for (int k = 1; k <= 50; ++k) {
        // Pin 12 is open, 20 and 21 are short and the other 47 are o.k., which the summary states
        // as 47 o.k. and 3 faulty.
        const int expected = k == 12 ? PinOpen : (k == 20 || k == 21) ? PinShort : PinOk;
        EXPECT_EQ(rec().Farbe_WE1[size_t(k)], expected) << k;
    }
    // Results show as style sheets on the pin editors, with their own colour for open, short and
    // o.k.
    EXPECT_TRUE(w(QStringLiteral("M12_WE1"))->styleSheet().contains(QStringLiteral("#ffbbbb")));
    EXPECT_TRUE(w(QStringLiteral("M20_WE1"))->styleSheet().contains(QStringLiteral("#ff4444")));
    EXPECT_TRUE(w(QStringLiteral("M3_WE1"))->styleSheet().contains(QStringLiteral("#00ff00")));
    const QStringList log = page->logText().split(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("Kanal 12 : Unterbrechung ")));
    EXPECT_TRUE(log.contains(QStringLiteral("Kanal 20: Kurzuschluss zu Kanal 21")));
    EXPECT_TRUE(log.contains(QStringLiteral("Kanal 3: o.k.")));
    EXPECT_EQ(log.last(), QStringLiteral("Kabeltest beendet: 47 o.k., 3 fehlerhaft"));
    EXPECT_TRUE(shownTexts().isEmpty());
    EXPECT_TRUE(w(QStringLiteral("BStart_WE1"))->isEnabled());

    // Reset clears the pin results, the log and the editor styles together.
    click(QStringLiteral("BReset_WE1"));
    EXPECT_EQ(rec().Farbe_WE1[12], PinUntested);
    EXPECT_TRUE(page->logText().isEmpty());
    EXPECT_TRUE(w(QStringLiteral("M12_WE1"))->styleSheet().isEmpty());
}

TEST_F(WE1Page, CableTestStopsAtThePinCountAndReportsForeignPins)
{
    // Only four pins are driven; the device reports pin 9 every time, outside the cable, so every
    // pin stays untested and the summary counts none.
    rec().Maxpins_WE1 = 4;
    rec().Testzeit_WE1 = 10;
    device->reportedPin = 9; // outside the cable's four pins
    runToEnd(QStringLiteral("BStart_WE1"));
    EXPECT_EQ(page->engine().eventLog().count(QStringLiteral("send 64")), 4);
    const QStringList log = page->logText().split(QLatin1Char('\n'));
    EXPECT_EQ(log.count(QStringLiteral("Kanal 9: ungültige Pinnummer vom Gerät")), 4);
    EXPECT_EQ(log.last(), QStringLiteral("Kabeltest beendet: 0 o.k., 0 fehlerhaft"));
    for (int k = 1; k <= 50; ++k)
        EXPECT_EQ(rec().Farbe_WE1[size_t(k)], PinUntested) << k;
}

TEST_F(WE1Page, CableTestIsComposedOfSteps)
{
    // Two pins keep the step sequence short enough to compare whole: clear, then drive, wait, read
    // and next for each pin, then the summary.
    rec().Maxpins_WE1 = 2;
    rec().Testzeit_WE1 = 30;
    runToEnd(QStringLiteral("BStart_WE1"));
    EXPECT_EQ(page->engine().eventLog(),
              (QStringList{"start Read", "do clear", "send 64", "wait 30", "send 68", "do next pin", "send 64",
                           "wait 30", "send 68", "do next pin", "do summary", "end Completed"}));
    // Each drive frame names its pin and sets only its bit; each read repeats them (a
    // resend on a busy machine repeats a frame, it adds no step).
    QList<QList<int>> frames;
    // Consecutive identical frames are merged so resends count once; each entry is command, pin
    // and first mask byte, so pin 2 gives 2, its bit 1.
    for (const devsim::Request &q : requests()) {
        const QList<int> f{q.command(), q.data[32], q.data[7]};
        if ((q.command() == 64 || q.command() == 68) && (frames.isEmpty() || frames.last() != f))
            frames << f;
    }
    EXPECT_EQ(frames, (QList<QList<int>>{{64, 1, 1}, {68, 1, 1}, {64, 2, 2}, {68, 2, 2}}));
}

TEST_F(WE1Page, SilentDeviceEndsTheCableTest)
{
    // The link's time is scaled down so its give-up on a silent device comes quickly.
    BusLink::instance().setTimeScaleForTests(0.01);
    rec().Testzeit_WE1 = 10;
    sim.faults().silentAfterReplies = 2; // pin 1 driven and read at most, then nothing more
    click(QStringLiteral("BStart_WE1"));
    ASSERT_TRUE(waitIdle(20000));
    // A silent device ends the run with the unreachable message, leaves pins 2 onward untested and
    // writes no summary.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Gerät nicht erreichbar, Sendung abgebrochen!")});
    for (int k = 2; k <= 50; ++k)
        EXPECT_EQ(rec().Farbe_WE1[size_t(k)], PinUntested) << k;
    EXPECT_FALSE(page->logText().contains(QStringLiteral("Kabeltest beendet")));
    EXPECT_TRUE(w(QStringLiteral("BStart_WE1"))->isEnabled());
}

TEST_F(WE1Page, StopEndsTheCableTest)
{
    rec().Testzeit_WE1 = 2000; // 200 ms in tests: time enough to stop in the wait
    click(QStringLiteral("BStart_WE1"));
    // Waits until a pin has been driven and the engine is in its wait, so Stop lands between a
    // drive and its read.
    ASSERT_TRUE(waitUntil([this] { return device->driveFrames >= 1 && page->engine().isWaiting(); }));
    click(QStringLiteral("BStop_WE1"));
    // Stop ends the run at once, not after the wait.
    EXPECT_FALSE(page->runActive());
    const int driven = device->driveFrames;
    ASSERT_TRUE(waitTimerTicks(200, 3));
    // After further timer ticks no read may have been sent and no further pin driven.
    EXPECT_EQ(device->readFrames, 0);
    EXPECT_EQ(device->driveFrames, driven);
    EXPECT_TRUE(w(QStringLiteral("BStart_WE1"))->isEnabled());
}

TEST_F(WE1Page, FactoryDataInServiceModeOnly)
{
    // Tab 5 is hidden while TW_HS is off, and a direct call to changeSerialNumber sends nothing.
    EXPECT_FALSE(w<QTabWidget>(QStringLiteral("PC1"))->isTabVisible(5));
    page->changeSerialNumber();
    EXPECT_TRUE(settledRequests().isEmpty());

    app().TW_HS = true;
    click(QStringLiteral("Bloeschen_WE1")); // no counter chosen: nothing is written
    EXPECT_TRUE(settledRequests().isEmpty());
    // The serial 2401123 is checked in parts: 24 in Data[10], 1 in Data[11] and 123 as the 16-bit
    // value Data[12]*256+Data[13].
    w<QLineEdit>(QStringLiteral("E_SN_WE1"))->setText(QStringLiteral("2401123"));
    click(QStringLiteral("BChangeS_WE1"));
    ASSERT_TRUE(waitUntil([this] { return folded(device->factoryFrames).size() == 1; }));
    const auto frame = folded(device->factoryFrames).at(0);
    EXPECT_EQ(frame[8], 8);
    EXPECT_EQ(frame[9], 11);
    EXPECT_EQ(frame[10], 24);
    EXPECT_EQ(frame[11], 1);
    EXPECT_EQ(frame[12] * 256 + frame[13], 123);
    // Board version and device id each at their address.
    BusLink::instance().setTimeScaleForTests(0.05);
    const struct {
        const char *edit;
        const char *button;
        const char *typed;
        int first;
        int sent;
    } cases[] = {{"E_Board_WE1", "BChangeP_WE1", "23", 6, 23}, {"EGeraetekennung_WE1", "BChangeK_WE1", "171", 7, 171}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " <- " + c.typed);
        const int before = int(folded(device->factoryFrames).size());
        // A factory frame has no reply: the link is busy until its connect period ends.
        ASSERT_TRUE(waitUntil([] { return !BusLink::instance().state().Connected; }));
        w<QLineEdit>(QString::fromLatin1(c.edit))->setText(QString::fromLatin1(c.typed));
        click(QString::fromLatin1(c.button));
        ASSERT_TRUE(waitUntil([&] { return folded(device->factoryFrames).size() == before + 1; }));
        EXPECT_EQ(folded(device->factoryFrames).last()[8], c.first);
        EXPECT_EQ(folded(device->factoryFrames).last()[10], c.sent);
    }
    // TW_HS is switched off again at the end of the test.
    app().TW_HS = false;
}

} // namespace
