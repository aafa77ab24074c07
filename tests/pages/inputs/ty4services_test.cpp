// The TY4's shared services against the simulated button field: address change, bus
// test during a run, factory data over the service command and the counters.
#include "ty4fixture.h"

#include <QLabel>
#include <QRadioButton>

using namespace vc;
using namespace vc::test;

namespace {

using TY4Services = TY4Fixture;

// Walks the simulator's request log from the newest entry back and returns the first one whose
// command matches and, when sub is zero or more, whose data[2] equals sub; a negative sub matches
// any. The pointer points into the list held by sim, so it is only good while that list is
// unchanged; nullptr means no match.
const devsim::Request *lastRequest(const devsim::DeviceSimulator &sim, int command, int sub = -1)
{
    const QList<devsim::Request> &reqs = sim.requests();
    for (qsizetype i = reqs.size() - 1; i >= 0; --i) {
        if (reqs.at(i).command() == command && (sub < 0 || reqs.at(i).data[2] == sub))
            return &reqs.at(i);
    }
    return nullptr;
}

// Copies count raw bytes of the request's data, starting at index first, so they can be compared
// with a byte literal; first plus count must stay within data.
QByteArray bytes(const devsim::Request &q, int first, int count)
{
    return QByteArray(reinterpret_cast<const char *>(&q.data[size_t(first)]), count);
}

// The value 99 is refused with the range message and sends nothing. The value 120 is confirmed and
// sent, and the record takes the new address only after the device has it.
TEST_F(TY4Services, AddressChangeFollowsTheAcknowledgement)
{
    w<QLineEdit>(QStringLiteral("EAdr_neu_TY4"))->setText(QStringLiteral("99"));
    click(QStringLiteral("BAdr_neu_TY4"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Die Adresse muss im Bereich von 100 bis 131 liegen!")});
    EXPECT_TRUE(settledRequests().isEmpty());

    // The first attempt's message is cleared here, so shownTexts below holds only the confirmation
    // of the second attempt.
    home.dialogs.clear();
    w<QLineEdit>(QStringLiteral("EAdr_neu_TY4"))->setText(QStringLiteral("120"));
    click(QStringLiteral("BAdr_neu_TY4"));
    // The test waits on the record rather than on the click, because the record only changes after
    // the device's reply has arrived.
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_TY4 == 120; }));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?")});
    const devsim::Request *q = lastRequest(sim, 17);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(bytes(*q, 1, 5), QByteArray("\x11\x3E\x00\x10\x78", 5));
    EXPECT_EQ(device->busAddress(), 120);
    EXPECT_GT(host.changes, 0);
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_TY4"))->text(), QStringLiteral("120"));
}

// A 5 ms reply delay keeps the Receive run active long enough for the checks taken while it runs.
TEST_F(TY4Services, BusTestIsDisabledDuringARun)
{
    sim.faults().replyDelayMs = 5;
    auto *busTest = w(QStringLiteral("BBustest_E_TY4"));
    EXPECT_TRUE(busTest->isEnabled());
    click(QStringLiteral("BReceive_TY4"));
    ASSERT_TRUE(page->runActive());
    EXPECT_FALSE(busTest->isEnabled());
    // Calling the handler directly gets past the disabled button; the loop below proves that no
    // frame with command 63 and data[2] of 0 went out.
    page->busTestOn(); // the handler refuses too
    ASSERT_TRUE(waitIdle());
    for (const devsim::Request &q : requests())
        EXPECT_FALSE(q.command() == 63 && q.data[2] == 0);
    EXPECT_TRUE(busTest->isEnabled());
}

// The value 300 is refused with the range message and leaves the record alone. Board 23, device id
// 162 and serial 2401123 then each go out as one command-63, sub-8 frame carrying serviceCode at
// data[3..9], and the record follows each of them.
TEST_F(TY4Services, FactoryValuesGoOutWithTheServiceCodeAndNeverWrap)
{
    app().TW_HS = true;
    const QByteArray code = app().codes.serviceCode;
    const int boardBefore = rec().Kennung_HW_TY4;
    // 300 is no byte: refused, not sent as 44 (nor as any default).
    w<QLineEdit>(QStringLiteral("E_Board_TY4"))->setText(QStringLiteral("300"));
    click(QStringLiteral("BChangeP_TY4"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Die Board-Version muss im Bereich 0 bis 255 liegen!")});
    EXPECT_EQ(rec().Kennung_HW_TY4, boardBefore);
    w<QLineEdit>(QStringLiteral("E_Board_TY4"))->setText(QStringLiteral("23"));
    click(QStringLiteral("BChangeP_TY4"));
    // The waits for exactly 1, 2 and 3 factory frames tie each step to the single frame it caused.
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 8) == 1; }));
    // The first factory frame the device saw is the one of 23.
    const devsim::Request *q = lastRequest(sim, 63, 8);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(bytes(*q, 3, 7), code);
    EXPECT_EQ(bytes(*q, 10, 5), QByteArray("\x33\x01\x00\x17\x3E", 5)); // 51, 1, 0, 23, 62
    for (int i = 15; i <= 32; ++i)
        EXPECT_EQ(q->data[size_t(i)], 0) << i;
    EXPECT_EQ(rec().Kennung_HW_TY4, 23);

    w<QLineEdit>(QStringLiteral("EGeraetekennung_TY4"))->setText(QStringLiteral("162"));
    // Each change is clicked only once its button is enabled again.
    ASSERT_TRUE(waitUntil([this] { return w(QStringLiteral("BChangeK_TY4"))->isEnabled(); }));
    click(QStringLiteral("BChangeK_TY4"));
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 8) == 2; }));
    EXPECT_EQ(device->identity.deviceId, 162);
    EXPECT_EQ(rec().Kennung_FW_TY4, 162);

    w<QLineEdit>(QStringLiteral("E_SN_TY4"))->setText(QStringLiteral("2401123"));
    ASSERT_TRUE(waitUntil([this] { return w(QStringLiteral("BChangeS_TY4"))->isEnabled(); }));
    click(QStringLiteral("BChangeS_TY4"));
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 8) == 3; }));
    // The serial 2401123 reaches the device as year 24, month 1 and number 123, while the record
    // keeps the typed string.
    EXPECT_EQ(device->identity.year, 24);
    EXPECT_EQ(device->identity.month, 1);
    EXPECT_EQ(device->identity.number, 123);
    EXPECT_EQ(rec().Seriennummer_TY4, QStringLiteral("2401123"));
    EXPECT_EQ(device->rejectedServiceFrames, 0);
    // The refusal, then each factory write confirmed first.
    EXPECT_EQ(shownTexts().size(), 4);
}

// Without a chosen counter, the test expects a message and no request. A board frame of 77 goes
// first, then RB4 is chosen. The reset must zero only the brown-out counter, leaving powerOn at 5.
TEST_F(TY4Services, CounterResetNeedsAChosenCounterAndSetsEveryByte)
{
    app().TW_HS = true;
    device->powerOn = 5;
    device->brownOut = 6;
    click(QStringLiteral("Bloeschen_TY4"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Bitte zuerst einen Zähler wählen!")});
    EXPECT_TRUE(settledRequests().isEmpty());

    // A board frame leaves its value in Data[13]; the reset must not carry it along.
    w<QLineEdit>(QStringLiteral("E_Board_TY4"))->setText(QStringLiteral("77"));
    click(QStringLiteral("BChangeP_TY4"));
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 8) == 1; }));
    w<QRadioButton>(QStringLiteral("RB4_TY4"))->setChecked(true);
    ASSERT_TRUE(waitUntil([this] { return w(QStringLiteral("Bloeschen_TY4"))->isEnabled(); }));
    click(QStringLiteral("Bloeschen_TY4"));
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 8) == 2; }));
    const devsim::Request *q = lastRequest(sim, 63, 8);
    // Seven bytes from data[10] are checked, so the two trailing zeros are covered too.
    EXPECT_EQ(bytes(*q, 10, 7), QByteArray("\x34\x01\x08\x00\x3E\x00\x00", 7));
    EXPECT_EQ(device->brownOut, 0);
    EXPECT_EQ(device->powerOn, 5);
}

// The factory read must go out as command 63, sub 7, with serviceCode and data[10] set to 1. The
// serial is built as two-digit year, two-digit month and three-digit number: identity 25, 3, 512
// gives "2503512".
TEST_F(TY4Services, FactoryReadAndCounters)
{
    app().TW_HS = true;
    device->identity = {23, 170, 25, 3, 512, "TY4-M168-1.05"};
    rec().Firmware_TY4 = QStringLiteral("TY4-M168-1.04");
    click(QStringLiteral("BEmpfangen_TY4"));
    ASSERT_TRUE(waitUntil([this] { return rec().Kennung_HW_TY4 == 23; }));
    const devsim::Request *q = lastRequest(sim, 63, 7);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(bytes(*q, 3, 7), app().codes.serviceCode);
    EXPECT_EQ(q->data[10], 1);
    EXPECT_EQ(rec().Kennung_FW_TY4, 170);
    EXPECT_EQ(rec().Seriennummer_TY4, QStringLiteral("2503512"));
    EXPECT_EQ(rec().Firmware_TY4, QStringLiteral("TY4-M168-1.04")); // the factory read carries no firmware

    // The counters button is clicked only after the factory read has finished and re-enabled it.
    ASSERT_TRUE(waitUntil([this] { return w(QStringLiteral("BDatenholen_TY4"))->isEnabled(); }));
    device->powerOn = 300;
    device->watchdog = 2;
    click(QStringLiteral("BDatenholen_TY4"));
    ASSERT_TRUE(waitUntil([this] { return rec().PowerOn_TY4 == 300; }));
    EXPECT_EQ(rec().Watchdog_TY4, 2);
    EXPECT_EQ(rec().Proz_ID_TY4, QStringLiteral("1E950F"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPowerOn2"))->text(), QStringLiteral("300"));
}

} // namespace
