// The KV16 page when the module goes silent, after Stop, and during an address change.
#include "kv16fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace vc;
using namespace vc::test;

namespace {

using KV16Link = KV16Fixture;

TEST_F(KV16Link, SilentDeviceIsResentThenAbandoned)
{
    BusLink::instance().setTimeScaleForTests(0.01);
    sim.faults().silentAfterReplies = 5; // answers the opening, identity and blocks 0..2
    click(QStringLiteral("BReceive_KV16"));
    ASSERT_TRUE(page->runActive());
    EXPECT_FALSE(w(QStringLiteral("BReceive_KV16"))->isEnabled());
    EXPECT_FALSE(w(QStringLiteral("BBustest_E"))->isEnabled());
    EXPECT_FALSE(w(QStringLiteral("PS1"))->isEnabled());
    ASSERT_TRUE(waitIdle(10000));

    // The request the device left unanswered went out again and again until the link gave
    // up. (On a busy machine a resend may overtake a slow reply and use up the device's
    // answers one block earlier, so the silent request is whichever came last.)
    auto resends = [this] {
        const int silent = sim.requests().last().command();
        int n = 0;
        for (const devsim::Request &q : sim.requests())
            n += q.command() == silent ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(waitUntil([&] { return resends() > 40; })) << resends();
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("Gerät nicht erreichbar, Sendung abgebrochen!")});
    EXPECT_TRUE(w(QStringLiteral("BReceive_KV16"))->isEnabled());
    EXPECT_TRUE(w(QStringLiteral("BBustest_E"))->isEnabled());
    EXPECT_FALSE(page->befehlsfolge());
    EXPECT_FALSE(BusLink::instance().repeatTimerActive());
}

TEST_F(KV16Link, ReplyAfterStopDoesNothing)
{
    sim.faults().replyDelayMs = 150;
    device->setName(9, "Neu");
    click(QStringLiteral("BReceive_KV16"));
    BusLink::instance().PStopClick();
    EXPECT_FALSE(page->runActive());
    // The late reply arrives and starts nothing.
    ASSERT_TRUE(waitUntil([this] { return sim.datagramsSent() >= 1; }));
    ASSERT_TRUE(waitSettled());
    EXPECT_EQ(resendWatch.framesSent(), 1);
    EXPECT_EQ(rec().Geraetename_KV16, QStringLiteral("KV16 Relay Driver"));
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_TRUE(w(QStringLiteral("BReceive_KV16"))->isEnabled());
}

TEST_F(KV16Link, AddressChangeFollowsTheAcknowledgement)
{
    w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QStringLiteral("70"));
    click(QStringLiteral("BAdr_neu_KV16"));
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_KV16 == 70; }));
    EXPECT_EQ(device->busAddress(), 70);
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?")});
    EXPECT_EQ(home.dialogs.shown.first().buttons, int(btnYes | btnNo));
    EXPECT_GE(host.changes, 1);
    ASSERT_FALSE(requests().isEmpty());
    const devsim::Request q = requests().first();
    EXPECT_EQ(q.destAddress, 64); // sent to the old address
    EXPECT_EQ(q.data[1], 17);
    EXPECT_EQ(q.data[5], 70);
    // The page now talks to the module at its new address.
    nameTheModule();
    home.dialogs.clear();
    runToEnd(QStringLiteral("BReceive_KV16"));
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

TEST_F(KV16Link, AddressChangeDeclinedSendsNothing)
{
    home.dialogs.answers.push_back(mrNo);
    w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QStringLiteral("70"));
    click(QStringLiteral("BAdr_neu_KV16"));
    EXPECT_EQ(home.dialogs.shown.size(), 1);
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_EQ(rec().Geradr_KV16, 64);
}

TEST_F(KV16Link, AddressOutsideRangeIsRefused)
{
    for (const char *typed : {"63", "80", "abc"}) {
        for (bool german : {true, false}) {
            app().Sprache = german;
            home.dialogs.clear();
            w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QString::fromLatin1(typed));
            click(QStringLiteral("BAdr_neu_KV16"));
            EXPECT_EQ(home.dialogs.texts(),
                      QStringList{german ? QStringLiteral("Die Adresse muss im Bereich 64 bis 79 liegen!")
                                         : QStringLiteral("The range of addresses must be from 64 to 79!")})
                << typed;
        }
    }
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_EQ(rec().Geradr_KV16, 64);
}

TEST_F(KV16Link, BusTestEchoShowsOperatingHours)
{
    device->operatingHours = 1234;
    device->operatingMinutes = 56;
    click(QStringLiteral("BBustest_E"));
    ASSERT_TRUE(waitUntil([this] { return requests().size() >= 3; }));
    click(QStringLiteral("BBustest_A"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LBS"))->text(), QStringLiteral("1234 h 56 min"));
    const quint8 first = requests().at(0).data[3];
    EXPECT_EQ(requests().at(1).data[3], first < 254 ? first + 1 : 0);
    EXPECT_EQ(requests().at(1).data[32], requests().at(1).data[3]);
    // "Aus" ends the test: once the last echo is in, nothing more goes out.
    ASSERT_TRUE(waitSettled());
    const int sent = resendWatch.framesSent();
    ASSERT_TRUE(waitTimerTicks(100, 3));
    EXPECT_EQ(resendWatch.framesSent(), sent);
}

TEST_F(KV16Link, StatusPollingPausesDuringARun)
{
    device->outputOn[3] = true;
    device->remaining[3] = 90;
    w<QCheckBox>(QStringLiteral("CBStatus_KV16"))->click();
    ASSERT_TRUE(waitUntil([this] { return rec().Schalt_KV16[3]; }));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LStat3"))->text(), QStringLiteral("01:30 h"));
    sim.faults().replyDelayMs = 20;
    sim.clearRequests();
    click(QStringLiteral("BReceive_KV16"));
    ASSERT_TRUE(waitIdle());
    // No status request was sent into the run: none before the run's last request
    // (polling resumes after the run, so later ones are expected).
    bool interleaved = false;
    bool ended = false;
    for (const devsim::Request &q : requests()) {
        if (q.command() == 63 && q.data[2] == 244)
            ended = true;
        else if (!ended)
            interleaved |= q.command() == 63 && (q.data[2] == 100 || q.data[2] == 101);
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(interleaved);
    w<QCheckBox>(QStringLiteral("CBStatus_KV16"))->click();
}

TEST_F(KV16Link, ServiceOutputsOnlyInServiceMode)
{
    EXPECT_FALSE(w(QStringLiteral("GBTest"))->isVisibleTo(page.get()));
    page->serviceOutputs().click(5);
    page->serviceOutputs().startLight();
    EXPECT_FALSE(page->serviceOutputs().lightOn());
    EXPECT_TRUE(settledRequests().isEmpty());
}

TEST_F(KV16Link, ServiceOutputsSwitchWithTheServiceCode)
{
    app().TW_HS = true;
    click(QStringLiteral("PS5"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 1; }));
    EXPECT_TRUE(page->serviceOutputs().isOn(5));
    EXPECT_TRUE(device->outputOn[5]);
    click(QStringLiteral("PS5"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 2; }));
    EXPECT_FALSE(page->serviceOutputs().isOn(5));
    EXPECT_EQ(device->serviceSwitches.at(0), qMakePair(5, 10));
    EXPECT_EQ(device->serviceSwitches.at(1), qMakePair(5, 0));
    EXPECT_EQ(device->rejectedServiceFrames, 0);
    click(QStringLiteral("BSAus"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 3; }));
    EXPECT_EQ(device->serviceSwitches.at(2), qMakePair(255, 0));
}

TEST_F(KV16Link, FactoryDataOnlyInServiceModeAndConfirmed)
{
    w<QLineEdit>(QStringLiteral("EBoard_KV16"))->setText(QStringLiteral("23"));
    page->changeBoardVersion(); // not in service mode: nothing
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_TRUE(home.dialogs.shown.isEmpty());

    app().TW_HS = true;
    home.dialogs.answers.push_back(mrCancel);
    page->changeBoardVersion();
    EXPECT_TRUE(settledRequests().isEmpty());

    page->changeBoardVersion();
    ASSERT_TRUE(waitUntil([this] { return device->factoryWrites == 1; }));
    EXPECT_EQ(device->identity.boardVersion, 23);
    w<QLineEdit>(QStringLiteral("E_SN_KV16"))->setText(QStringLiteral("2403123"));
    page->changeSerialNumber();
    ASSERT_TRUE(waitUntil([this] { return device->factoryWrites == 2; }));
    EXPECT_EQ(device->identity.year, 24);
    EXPECT_EQ(device->identity.month, 3);
    EXPECT_EQ(device->identity.number, 123);
    EXPECT_EQ(device->rejectedFactoryFrames, 0);
}

} // namespace

namespace {

TEST_F(KV16Link, RunningLightTogglesEachOutputTwiceInTurn)
{
    app().TW_HS = true;
    w<QComboBox>(QStringLiteral("CBRate_KV16"))->setCurrentIndex(4); // 100 ms (10 ms in tests)
    click(QStringLiteral("BSEin"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() >= 5; }));
    click(QStringLiteral("BSAus"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.last().first == 255; }));
    const auto &s = device->serviceSwitches;
    EXPECT_EQ(s.at(0), qMakePair(1, 10));
    EXPECT_EQ(s.at(1), qMakePair(1, 0));
    EXPECT_EQ(s.at(2), qMakePair(2, 10));
    EXPECT_EQ(s.at(3), qMakePair(2, 0));
    EXPECT_EQ(s.last(), qMakePair(255, 0));
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(page->serviceOutputs().isOn(n)) << n;
    // The light stopped: once everything sent is in, nothing more goes out.
    ASSERT_TRUE(waitSettled());
    const int sent = resendWatch.framesSent();
    ASSERT_TRUE(waitTimerTicks(100, 3));
    EXPECT_EQ(resendWatch.framesSent(), sent);
}

} // namespace

namespace {

QList<int> busTestFillers(const QList<devsim::Request> &requests)
{
    QList<int> fillers;
    for (const devsim::Request &q : requests) {
        if (q.command() == 63 && q.data[2] == 0)
            fillers << q.data[3];
    }
    return fillers;
}

TEST_F(KV16Link, BusTestCounterWrapsAfter254)
{
    BusLink::instance().state().Testzaehlerbyte = 252;
    click(QStringLiteral("BBustest_E"));
    ASSERT_TRUE(waitUntil([this] { return busTestFillers(requests()).size() >= 4; }));
    click(QStringLiteral("BBustest_A"));
    const QList<int> fillers = busTestFillers(requests());
    EXPECT_EQ(fillers.mid(0, 4), (QList<int>{253, 254, 0, 1}));
    const devsim::Request q = requests().at(2);
    for (int i = 3; i <= 32; ++i)
        EXPECT_EQ(q.data[i], 0) << i;
}

// With "jede Sekunde" ticked, only a running bus test sends its next frame.
TEST_F(KV16Link, EchoStartsNoBusTestUnlessOneRuns)
{
    auto *everySecond = w<QCheckBox>(QStringLiteral("CBBustest"));
    everySecond->click();
    ASSERT_TRUE(everySecond->isChecked());

    // "Daten lesen": one frame, its echo shows the hours, nothing follows.
    device->operatingHours = 7;
    click(QStringLiteral("BMAC_Gateway"));
    ASSERT_TRUE(waitUntil([this] { return !w<QLabel>(QStringLiteral("LBS"))->text().isEmpty(); }));
    // The echo armed no pacing and no test runs: no further frame can go out.
    EXPECT_FALSE(page->busTestPacing());
    EXPECT_FALSE(page->wiederholung());
    EXPECT_EQ(busTestFillers(requests()), QList<int>{0});

    // A Receive between two paced test frames ends the test for good.
    sim.clearRequests();
    click(QStringLiteral("BBustest_E"));
    ASSERT_TRUE(waitUntil([this] { return page->busTestPacing(); }));
    runToEnd(QStringLiteral("BReceive_KV16"));
    sim.clearRequests();
    EXPECT_FALSE(page->busTestPacing());
    EXPECT_TRUE(busTestFillers(requests()).isEmpty());
    EXPECT_FALSE(page->wiederholung());
}

TEST_F(KV16Link, AddressFollowsOnlyTheRightAcknowledgement)
{
    sim.faults().silentAfterReplies = 0; // the reply is played by the test
    w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QStringLiteral("79"));
    click(QStringLiteral("BAdr_neu_KV16"));
    ASSERT_TRUE(waitUntil([this] { return !requests().isEmpty(); }));
    Type_RXData rx;
    rx.Data[1] = 17;
    rx.Data[2] = 62;
    rx.Data[3] = 0;
    rx.Data[4] = 14;
    page->Datenempfang(rx);
    EXPECT_EQ(rec().Geradr_KV16, 64);
    EXPECT_EQ(host.changes, 0);
    rx.Data[4] = 15;
    page->Datenempfang(rx);
    EXPECT_EQ(rec().Geradr_KV16, 79);
    EXPECT_EQ(host.changes, 1);

    // 64, the lowest address, is asked for as well.
    home.dialogs.clear();
    home.dialogs.answers.push_back(mrNo);
    w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QStringLiteral("64"));
    click(QStringLiteral("BAdr_neu_KV16"));
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?")});
}

// A counter reset needs a chosen counter: without one nothing is sent (an earlier
// frame's range would otherwise be zeroed), and a chosen one sets every byte it sends.
TEST_F(KV16Link, CounterResetNeedsAChosenCounter)
{
    app().TW_HS = true;
    w<QLineEdit>(QStringLiteral("EGeraetekennung_KV16"))->setText(QStringLiteral("161"));
    page->changeDeviceId();
    ASSERT_TRUE(waitUntil([this] { return device->factoryWrites == 1; }));
    home.dialogs.clear();
    page->resetCounter(); // no counter chosen: sending would happen right here
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Bitte zuerst einen Zähler wählen!")});

    w<QRadioButton>(QStringLiteral("RB2"))->setChecked(true);
    page->resetCounter();
    ASSERT_TRUE(waitUntil([this] { return requests().last().data[8] == 2; }));
    // Frames arrive in order: a reset sent without a choice would have come first.
    EXPECT_EQ(device->factoryWrites, 2);
    const devsim::Request q = requests().last();
    EXPECT_EQ(q.data[1], 99);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&q.data[2]), 6), app().codes.factoryCode);
    EXPECT_EQ(q.data[8], 2);
    EXPECT_EQ(q.data[9], 3);
    for (int i = 10; i <= 32; ++i)
        EXPECT_EQ(q.data[i], 0) << i;
}

TEST_F(KV16Link, RunningLightCyclesAndTogglesAnOutputSwitchedByHand)
{
    app().TW_HS = true;
    click(QStringLiteral("PS3")); // output 3 on by hand
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 1; }));
    w<QComboBox>(QStringLiteral("CBRate_KV16"))->setCurrentIndex(6); // 25 ms (2.5 ms in tests)
    click(QStringLiteral("BSEin"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() >= 1 + 34; }));
    click(QStringLiteral("BSAus"));
    const auto &s = device->serviceSwitches;
    EXPECT_EQ(s.at(0), qMakePair(3, 10));
    EXPECT_EQ(s.at(1), qMakePair(1, 10)); // step 1
    EXPECT_EQ(s.at(5), qMakePair(3, 0));  // step 5: output 3 off ...
    EXPECT_EQ(s.at(6), qMakePair(3, 10)); // step 6: ... and on again
    EXPECT_EQ(s.at(31), qMakePair(16, 10));
    EXPECT_EQ(s.at(32), qMakePair(16, 0)); // step 32
    EXPECT_EQ(s.at(33), qMakePair(1, 10)); // then step 1 again
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.last().first == 255; }));
    for (int n = 1; n <= 16; ++n)
        EXPECT_FALSE(page->serviceOutputs().isOn(n)) << n;
}

} // namespace
