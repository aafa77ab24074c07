// The HT2's shared services as it declares them: counter reset with a chosen counter,
// factory values kept in the record as they are sent (the serial number keeps its
// leading zero), counters and identity on their own, the monitoring buttons.
#include "ht2fixture.h"

#include <QRadioButton>

using namespace vc;
using namespace vc::test;

namespace {

class HT2Services : public HT2Fixture
{
protected:
    void SetUp() override
    {
        HT2Fixture::SetUp();
        app().TW_HS = true;
    }
    bool factoryFrames(int n) { return waitUntil([this, n] { return folded(device->factoryFrames).size() == n; }); }
};

TEST_F(HT2Services, CounterResetNeedsAChosenCounterAndSetsEveryByte)
{
    click(QStringLiteral("Bloeschen_HT2"));
    EXPECT_EQ(lastDialog(), QStringLiteral("Bitte zuerst einen Zähler wählen!"));
    EXPECT_EQ(requestsSeen(99), 0);

    device->brownOut = 7;
    w<QRadioButton>(QStringLiteral("RB2"))->setChecked(true);
    click(QStringLiteral("Bloeschen_HT2"));
    ASSERT_TRUE(factoryFrames(1));
    const auto d = folded(device->factoryFrames).first();
    EXPECT_EQ(d[8], 2);
    EXPECT_EQ(d[9], 3);
    for (int i = 10; i <= 32; ++i)
        EXPECT_EQ(d[size_t(i)], 0) << i;
    EXPECT_EQ(device->brownOut, 0);
}

TEST_F(HT2Services, SerialNumberKeepsItsLeadingZeroAndTheRecordFollows)
{
    // The record shows what was sent at once (and a project save keeps it).
    type(QStringLiteral("E_SN_HT2"), QStringLiteral("0712042"));
    click(QStringLiteral("BChangeS_HT2"));
    ASSERT_TRUE(factoryFrames(1));
    const auto d = folded(device->factoryFrames).first();
    EXPECT_EQ(d[8], 8);
    EXPECT_EQ(d[9], 11);
    EXPECT_EQ(d[10], 7);
    EXPECT_EQ(d[11], 12);
    EXPECT_EQ(d[12] * 256 + d[13], 42);
    EXPECT_EQ(rec().Seriennummer_HT2, QStringLiteral("0712042"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_HT2"))->text(), QStringLiteral("0712042"));
    rec().Seriennummer_HT2 = QStringLiteral("9912999");

    // The device's identity brings it back into the record as typed.
    click(QStringLiteral("BEmpfangen_HT2"));
    ASSERT_TRUE(waitUntil([this] { return rec().Seriennummer_HT2 == QStringLiteral("0712042"); }));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_HT2"))->text(), QStringLiteral("0712042"));
}

TEST_F(HT2Services, CountersAndProcessorIdCome)
{
    device->powerOn = 3;
    device->watchdog = 258;
    click(QStringLiteral("BDatenholen_HT2"));
    ASSERT_TRUE(waitUntil([this] { return rec().PowerOn_HT2 == 3; }));
    EXPECT_EQ(rec().Watchdog_HT2, 258);
    EXPECT_EQ(rec().Proz_ID_HT2, QStringLiteral("1E950F"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LWatchdog2_HT2"))->text(), QStringLiteral("258"));
}

TEST_F(HT2Services, MonitoringButtonsSetTheInterval)
{
    click(QStringLiteral("BNorm_Aus_HT2"));
    EXPECT_EQ(rec().Intervall_HT2, 255);
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_HT2"))->text(), QStringLiteral("deaktiviert"));
    EXPECT_EQ(text(QStringLiteral("EIntervall_HT2")), QStringLiteral("255"));
    click(QStringLiteral("BNorm_Ein_HT2"));
    EXPECT_EQ(rec().Intervall_HT2, 240);
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_HT2"))->text(), QStringLiteral("aktiviert"));

    // A stored value that is no interval becomes 240 when the page shows it.
    rec().Intervall_HT2 = 250;
    page->aktualisieren();
    EXPECT_EQ(rec().Intervall_HT2, 240);
}

} // namespace
