// The QVx page end to end against the simulated clock: Receive order and content, the
// compare of the daylight-saving rows, and Send with the safe network-address change.
#include "qvxfixture.h"

#include "link/core/progressmodel.h"

using namespace vc;
using namespace vc::test;

namespace {

class QvxTransfer : public QvxFixture
{
protected:
    // The record takes the device's values first, as a user does before comparing.
    void receiveFirst()
    {
        runToEnd(QStringLiteral("BReceive"));
        ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        sim.clearRequests();
    }
};

QStringList readLog()
{
    QStringList log{"start Read", "send 42", "send 63/7", "send 21", "send 25"};
    for (int code = 26; code <= 33; ++code)
        log << QStringLiteral("send %1").arg(code);
    log << "do firmware check" << "end Completed";
    return log;
}

TEST_F(QvxTransfer, ReceiveReadsIdentityNetworkNameInOrder)
{
    device->network[26] = 192; // gateway 192.168.1.1 from Data[26] down
    device->network[25] = 168;
    device->network[24] = 1;
    device->network[23] = 1;
    device->network[16] = 10; // NTP server 10.0.0.5
    device->network[13] = 5;
    device->network[12] = 20;
    runToEnd(QStringLiteral("BReceive"));

    EXPECT_EQ(page->engine().eventLog(), readLog());
    EXPECT_EQ(PageLink::instance().progress().maximum(), 12);
    EXPECT_EQ(rec().MAC_QVx, QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(rec().Firmware_QVx, QStringLiteral("QVx-X32A4-1.12"));
    EXPECT_EQ(rec().Sperrzeit_QVx, 30);
    EXPECT_EQ(rec().Sommerzeit_QVx, 10);
    EXPECT_EQ(rec().Seriennummer_QVx, QStringLiteral("2403005")); // number high 0, low 5
    EXPECT_EQ(rec().Kennung_HW_QVx, 215);
    EXPECT_EQ(rec().IP_Gateway, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(rec().IP_NTP, QStringLiteral("10.0.0.5"));
    EXPECT_EQ(rec().Zeitzone_QVx, 20);
    EXPECT_EQ(rec().Geraetename_QVx, QStringLiteral("QVx NTP to DCF Converter"));
    EXPECT_EQ(host.status.value(1), QStringLiteral("QVx NTP to DCF Converter"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // The service code of 63/7 does not stay in the requests that follow.
    for (const devsim::Request &q : requests()) {
        if (q.command() == 21 || q.command() == 25) {
            for (int i = 2; i <= 32; ++i)
                EXPECT_EQ(q.data[size_t(i)], 0) << q.command() << " Data[" << i << "]";
        }
    }
}

// A name typed in the project that an erased device does not hold: the Compare lists it,
// the Receive names the default it keeps, and a Compare after finds nothing.
TEST_F(QvxTransfer, ErasedNameIsListedByTheCompareAndNamedByTheReceive)
{
    erasedNameIsListedThenNamed([this] { device->name.fill(0xFF); }, QStringLiteral("BCompare"),
                                QStringLiteral("BReceive"), QStringLiteral("QVx NTP to DCF Converter"));
}

TEST_F(QvxTransfer, DeviceValuesOutOfRangeAreReportedAndNeverSentOn)
{
    rec().Zeitzone_QVx = 14;
    rec().Sperrzeit_QVx = 45;
    device->network[12] = 200;     // no time zone
    device->identity42[8] = 50;    // not a blocking time (steps of 15)
    runToEnd(QStringLiteral("BReceive"));
    EXPECT_EQ(rec().Zeitzone_QVx, 14);
    EXPECT_EQ(rec().Sperrzeit_QVx, 45);
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    const QStringList lines = shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("- Wert vom Gerät außerhalb des Bereichs, nicht übernommen: Sperrzeit_QVx = 50"),
                                         QStringLiteral("- Wert vom Gerät außerhalb des Bereichs, nicht übernommen: Zeitzone_QVx = 200")}));
    // The values the record kept are what the next Send writes.
    home.dialogs.clear();
    page->send();
    ASSERT_TRUE(waitIdle(20000));
    ASSERT_FALSE(device->setupFrames.isEmpty());
    EXPECT_EQ(device->setupFrames.first()[9], 45);
    EXPECT_EQ(device->network[12], 14);
}

TEST_F(QvxTransfer, CompareReportsExactlyTheDifferingDstByte)
{
    receiveFirst();
    device->dst[7][size_t(dstPos(7))] = 4; // end hour of 2030
    runToEnd(QStringLiteral("BCompare"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(),
              "Vergleichsfehler aufgetreten: \n\n- 2030 Stunde Sommerzeitende unterschiedlich\n");
    EXPECT_EQ(device->setupCount, 0);
}

TEST_F(QvxTransfer, EnglishDstLineFollowsTheYearWithoutABlank)
{
    receiveFirst();
    app().Sprache = false;
    device->dst[3][size_t(dstPos(7))] = 1;
    runToEnd(QStringLiteral("BCompare"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts().at(0).contains(QStringLiteral("\n- 2030Hour start of summertime different\n")))
        << shownTexts().at(0).toStdString();
}

TEST_F(QvxTransfer, SendWithNetworkChangeRetriesThenAdoptsWhatWasSent)
{
    receiveFirst();
    device->ignoreNetworkWrites = 2;
    type(QStringLiteral("EName_QVx"), QStringLiteral("Uhr"));
    rec().Option_QVx = {false, false, false, true};
    page->newIpEdit()->setText(QStringLiteral("127.0.30.9"));
    page->newPortEdit()->setText(QStringLiteral("2010"));
    home.dialogs.answers = {mrYes, mrYes};
    page->send();
    ASSERT_TRUE(page->runActive());
    // Editing the desired fields during the run changes nothing of what is adopted.
    page->newIpEdit()->setText(QStringLiteral("127.0.30.77"));
    ASSERT_TRUE(waitIdle(20000));

    EXPECT_EQ(device->networkWrites, 3);
    EXPECT_EQ(folded(device->setupFrames).size(), 1);
    EXPECT_EQ(folded(device->dstWrites).size(), 8);
    EXPECT_EQ(requestsSeen(63, 227), 1); // 63/227/1 after the compare found no difference
    EXPECT_EQ(rec().IP_QVx, QStringLiteral("127.0.30.9"));
    EXPECT_EQ(rec().Port_QVx, 2010);
    EXPECT_GT(host.changes, 0);
    // One question for the address covering IP and port, then the compare's result.
    ASSERT_EQ(home.dialogs.shown.size(), 3);
    EXPECT_TRUE(home.dialogs.shown.at(1).text.contains(QStringLiteral("127.0.30.9 : 2010")));
    EXPECT_EQ(home.dialogs.shown.at(2).text.toStdString(), "Projektdaten und Gerätdaten identisch.");
    // The name block: "Uhr" blank-padded, all options off but "not inverted": 3.
    EXPECT_EQ(device->name[32], 'U');
    EXPECT_EQ(device->name[29], ' ');
    EXPECT_EQ(device->name[3], 3);
}

TEST_F(QvxTransfer, NoToTheAddressQuestionSendsNothing)
{
    page->newPortEdit()->setText(QStringLiteral("2011"));
    home.dialogs.answers = {mrYes, mrNo};
    page->send();
    EXPECT_FALSE(page->runActive());
    EXPECT_EQ(requestsSeen(56), 0);
}

TEST_F(QvxTransfer, InvalidDesiredAddressIsRefusedBeforeSending)
{
    const char *const cases[][2] = {{"300.1.1.1", "2004"}, {"127.0.30.2", "70000"}, {"127.0.30.2", "0"},
                                    {"127.0.30", "2004"}, {"127.0.30.2", "x"}};
    for (const auto &c : cases) {
        page->newIpEdit()->setText(QString::fromLatin1(c[0]));
        page->newPortEdit()->setText(QString::fromLatin1(c[1]));
        home.dialogs.clear();
        home.dialogs.answers = {mrYes, mrYes};
        page->send();
        EXPECT_FALSE(page->runActive()) << c[0] << ":" << c[1];
        EXPECT_EQ(home.dialogs.shown.size(), 2) << c[0] << ":" << c[1];
    }
    EXPECT_EQ(requestsSeen(56), 0);
}

TEST_F(QvxTransfer, UnconfirmedNetworkBlockEndsAfterBoundedTries)
{
    device->ignoreNetworkWrites = 1000;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(waitIdle(20000));
    EXPECT_EQ(device->networkWrites, qvxProtocol().networkTries);
    EXPECT_EQ(requestsSeen(5), 0);
    EXPECT_EQ(device->setupCount, 0);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().contains(QStringLiteral("nicht bestätigt")));
    EXPECT_EQ(rec().IP_QVx, QStringLiteral("127.0.30.2"));
}

TEST_F(QvxTransfer, StopDuringTheNetworkRetryEndsIt)
{
    device->ignoreNetworkWrites = 1000;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(waitUntil([this] { return device->networkWrites >= 1; }, 10000));
    BusLink::instance().PStopClick();
    EXPECT_FALSE(page->runActive());
    const int writes = device->networkWrites;
    ASSERT_TRUE(waitTimerTicks(90, 4));
    EXPECT_EQ(device->networkWrites, writes);
    EXPECT_EQ(requestsSeen(5), 0);
}

TEST_F(QvxTransfer, AUserCompareNeverSendsTheAddressSetup)
{
    // A write interrupted after its network block, then a Compare of its own.
    device->ignoreNetworkWrites = 1000;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(waitUntil([this] { return device->networkWrites >= 1; }, 10000));
    BusLink::instance().PStopClick();
    runToEnd(QStringLiteral("BCompare"));
    EXPECT_TRUE(page->engine().eventLog().contains(QStringLiteral("send 33")));
    EXPECT_EQ(device->setupCount, 0);
}

} // namespace
