// The KV16 service outputs against the simulated device: switching by hand asks once,
// a button stays pending until the device's echo, and the running light stops with
// every output off on Stop, Cancel, another record and the page's release.
#include "kv16fixture.h"

#include <QComboBox>

using namespace vc;
using namespace vc::test;

namespace {

class KV16Service : public KV16Fixture
{
protected:
    void SetUp() override
    {
        KV16Fixture::SetUp();
        app().TW_HS = true;
    }
    void TearDown() override
    {
        app().TW_HS = false;
        KV16Fixture::TearDown();
    }
    // The light at 100 ms a step (10 ms in tests), running until it switched `steps` times.
    void startLight(int steps)
    {
        w<QComboBox>(QStringLiteral("CBRate_KV16"))->setCurrentIndex(4);
        click(QStringLiteral("BSEin"));
        ASSERT_TRUE(page->serviceOutputs().lightOn());
        ASSERT_TRUE(waitUntil([this, steps] { return device->serviceSwitches.size() >= steps; }));
    }
    // The light has stopped with every output off: the last frame was the all-off, no
    // output is on in the device or on the page, and no further frame follows.
    void expectStoppedAllOff()
    {
        ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.last() == qMakePair(255, 0); }));
        const qsizetype count = device->serviceSwitches.size();
        EXPECT_TRUE(waitTimerTicks(10, 6));
        EXPECT_EQ(device->serviceSwitches.size(), count) << "the light goes on switching";
        for (int n = 1; n <= 16; ++n)
            EXPECT_FALSE(device->outputOn[n]) << n;
    }
};

TEST_F(KV16Service, SwitchingByHandAsksOnceAndOnlyYesSwitches)
{
    home.dialogs.answers = {mrNo, mrNo};
    click(QStringLiteral("PS5"));
    click(QStringLiteral("BSEin")); // asked again: the first answer was No
    ASSERT_EQ(home.dialogs.shown.size(), 2);
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_FALSE(page->serviceOutputs().lightOn());

    home.dialogs.answers = {mrYes};
    click(QStringLiteral("PS5"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 1; }));
    click(QStringLiteral("PS6"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 2; }));
    click(QStringLiteral("BSAus"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 3; }));
    EXPECT_EQ(home.dialogs.shown.size(), 3) << "asked once after the Yes, never for switching off";
}

TEST_F(KV16Service, ButtonIsPendingUntilTheDevicesEcho)
{
    click(QStringLiteral("PS5"));
    EXPECT_TRUE(page->serviceOutputs().isOn(5));
    EXPECT_TRUE(page->serviceOutputs().isPending(5));
    EXPECT_TRUE(w(QStringLiteral("PS5"))->styleSheet().contains(QStringLiteral("#ffff00")));
    ASSERT_TRUE(waitUntil([this] { return !page->serviceOutputs().isPending(5); }));
    EXPECT_TRUE(device->outputOn[5]);
    EXPECT_TRUE(w(QStringLiteral("PS5"))->styleSheet().contains(QStringLiteral("#00ff00")));

    click(QStringLiteral("PS5"));
    EXPECT_TRUE(page->serviceOutputs().isPending(5));
    ASSERT_TRUE(waitUntil([this] { return !page->serviceOutputs().isPending(5); }));
    EXPECT_FALSE(page->serviceOutputs().isOn(5));
    EXPECT_TRUE(w(QStringLiteral("PS5"))->styleSheet().isEmpty());
}

TEST_F(KV16Service, LightStopsWithAllOutputsOffOnStopAndCancel)
{
    const struct {
        const char *what;
        void (BusLink::*press)();
    } cases[] = {{"Stop", &BusLink::PStopClick}, {"Cancel", &BusLink::BCancelClick}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        device->serviceSwitches.clear();
        startLight(3);
        (BusLink::instance().*c.press)();
        EXPECT_FALSE(page->serviceOutputs().lightOn());
        expectStoppedAllOff();
        ASSERT_TRUE(waitUntil([this] { return !page->serviceOutputs().isPending(1); }));
    }
}

TEST_F(KV16Service, ReplyToASwitchThatComesAfterStopLeavesNoOutputPending)
{
    // The device answers output 1's frame only after Stop has sent the all-off.
    sim.faults().replyDelayMs = 30;
    click(QStringLiteral("PS1"));
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 1; }));
    BusLink::instance().PStopClick();
    ASSERT_TRUE(waitUntil([this] { return device->serviceSwitches.size() == 2; }));
    EXPECT_EQ(device->serviceSwitches.last(), qMakePair(255, 0));
    ASSERT_TRUE(waitSettled());
    for (int n = 1; n <= 16; ++n) {
        EXPECT_FALSE(page->serviceOutputs().isPending(n)) << n;
        EXPECT_FALSE(page->serviceOutputs().isOn(n)) << n;
    }
}

TEST_F(KV16Service, LightStopsWithAllOutputsOffWhenThePageIsReleased)
{
    startLight(3);
    page->release();
    EXPECT_FALSE(page->serviceOutputs().lightOn());
    expectStoppedAllOff();
}

TEST_F(KV16Service, AnotherRecordSwitchesTheFirstDeviceOffAndAsksAgain)
{
    startLight(3);
    const int asked = home.dialogs.shown.size();
    host.index = 1; // the second KV16 (bus address 65) is selected
    page->aktualisieren();
    EXPECT_FALSE(page->serviceOutputs().lightOn());
    expectStoppedAllOff(); // reached the first device, at bus address 64
    home.dialogs.answers = {mrNo};
    click(QStringLiteral("PS2"));
    EXPECT_EQ(home.dialogs.shown.size(), asked + 1);
}

} // namespace
