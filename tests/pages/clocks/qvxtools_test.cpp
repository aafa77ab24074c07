// The QVx page's time tools and service-mode writes against the simulated clock: the
// test time stamp, the setup frame's PC time, the factory writes and their refusals,
// the counter reset, the status reply and the DCF activation.
#include "qvxfixture.h"

#include "pages/clocks/clockpanels.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

using namespace vc;
using namespace vc::test;

namespace {

class QvxTools : public QvxFixture
{
protected:
    // Service mode must be on before the page is built, so the page made by QvxFixture::SetUp is
    // replaced by a new one built with TW_HS set.
    void SetUp() override
    {
        app().TW_HS = true; // service mode before the page is made
        QvxFixture::SetUp();
        page = std::make_unique<TFNTP1>();
        page->setTimeScaleForTests(0.1);
        // As in the base fixture, afterOpen must follow the page's construction.
        page->afterOpen();
    }
    template <typename List>
    bool waitFrames(const List &list, int n)
    {
        // The lambda captures list by reference, so frames the simulated clock appends while the
        // wait runs are counted.
        return waitUntil([&] { return list.size() >= n; }, 10000);
    }
};

TEST_F(QvxTools, TimeStampFieldsAndFrame)
{
    // The test stamp defaults to 01.01.2016 00:00, a Friday. The NTP code is the Unix code plus
    // 2208988800, the offset between the 1900 and 1970 epochs.
    EXPECT_EQ(w<QLabel>("EUnixcode")->text(), QStringLiteral("1451606400"));
    EXPECT_EQ(w<QLabel>("ENTPCode")->text(), QStringLiteral("3660595200"));
    EXPECT_EQ(w<QLabel>("EWochentag_QVx_Test")->text(), QStringLiteral("Fr"));
    rec().Zeitzone_QVx = 14;
    click(QStringLiteral("BZeitsenden"));
    ASSERT_TRUE(waitFrames(device->stampFrames, 1));
    const auto d = folded(device->stampFrames).at(0);
    // d[3..6] carry 3660591600 (0xDA3031F0) most significant byte first, 3600 below the NTP code
    // shown, with Zeitzone 14.
    EXPECT_EQ((std::array<int, 11>{d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]}),
              (std::array<int, 11>{0xDA, 0x30, 0x31, 0xF0, 16, 1, 1, 4, 0, 0, 0})); // 3660591600
}

TEST_F(QvxTools, InvalidTestDateComesBackAsDefaultAndSendsNothing)
{
    // 31 April does not exist, so the edit falls back to 01.01.2016.
    type(QStringLiteral("EDatum_QVx_Test"), QStringLiteral("31.04.2030"));
    EXPECT_EQ(text(QStringLiteral("EDatum_QVx_Test")), QStringLiteral("01.01.2016"));
    type(QStringLiteral("EZeit_QVx_Test"), QStringLiteral("25:00:00"));
    // The impossible time is refused with a single dialog.
    EXPECT_EQ(home.dialogs.shown.size(), 1);
    click(QStringLiteral("BZeitsenden"));
    EXPECT_TRUE(settledRequests().isEmpty());
    // 2100 shows with its four digits.
    type(QStringLiteral("EZeit_QVx_Test"), QStringLiteral("12:00:00"));
    type(QStringLiteral("EDatum_QVx_Test"), QStringLiteral("01.03.2100"));
    // A year of 2100 still shows with four digits, not as 00.
    EXPECT_EQ(w<QLabel>("Label1")->text(), QStringLiteral("01.03.2100 12:00:00"));
}

TEST_F(QvxTools, SetupFrameCarriesThePcTimeWhenItIsBuilt)
{
    FrameBytes d;
    // Filled with 0xCC so that each checked byte shows what buildSetupFrame wrote.
    d.fill(0xCC);
    page->buildSetupFrame(d);
    EXPECT_EQ(d[25], 99);
    EXPECT_EQ(d[10], 62);
    EXPECT_EQ(d[20], 0);
    w<QCheckBox>("CBSystemzeit_QVx")->setChecked(true);
    const QDateTime before = QDateTime::currentDateTime();
    page->buildSetupFrame(d);
    const QDateTime after = QDateTime::currentDateTime();
    // With the box checked, d[20..26] carry year minus 2000, month, day, weekday, hour, minute and
    // second. The stamp must lie between before, cut to its whole second, and after. The weekday
    // is Qt's dayOfWeek modulo 7, so Sunday, which Qt numbers 7, is sent as 0.
    const QDateTime sent(QDate(2000 + d[20], d[21], d[22]), QTime(d[24], d[25], d[26]));
    EXPECT_GE(sent, before.addMSecs(-before.time().msec()));
    EXPECT_LE(sent, after);
    EXPECT_EQ(d[23], sent.date().dayOfWeek() % 7);
}

TEST_F(QvxTools, FactoryWritesRefuseWhatWouldNotBeSent)
{
    struct Case {
        const char *edit;
        const char *typed;
        const char *button;
        bool sent;
    } cases[] = {
        {"EGeraetekennung", "149", "BChangeK", false}, {"EGeraetekennung", "152", "BChangeK", true},
        {"E_Board", "100", "BChangeP", false},         {"E_Board", "215", "BChangeP", true},
        {"E_SN", "2403", "BChangeS", false},           {"E_SN", "2413005", "BChangeS", false},
        {"E_SN", "2403005", "BChangeS", true},
    };
    // frames counts the sent cases, so each wait asks for one more factory frame than the last.
    int frames = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        home.dialogs.clear();
        home.dialogs.answers = {mrYes};
        w<QLineEdit>(QString::fromLatin1(c.edit))->setText(QString::fromLatin1(c.typed));
        click(QString::fromLatin1(c.button));
        if (c.sent)
            ASSERT_TRUE(waitFrames(device->factoryFrames, ++frames));
        else
            EXPECT_NE(home.dialogs.shown.at(0).kind, DialogKind::Warning); // a refusal, no question
    }
    ASSERT_EQ(folded(device->factoryFrames).size(), 3);
    // d[10] differs per button: 1 for the identity, 4 for the board, 2 for the serial. The
    // accepted serial 2403005 is split into 24, 3, 0, 5 in d[11..14].
    const auto k = folded(device->factoryFrames).at(0);
    EXPECT_EQ((std::array<int, 3>{k[10], k[11], k[12]}), (std::array<int, 3>{1, 152, 0}));
    const auto p = folded(device->factoryFrames).at(1);
    EXPECT_EQ((std::array<int, 3>{p[10], p[11], p[12]}), (std::array<int, 3>{4, 0, 215}));
    const auto s = folded(device->factoryFrames).at(2);
    EXPECT_EQ((std::array<int, 5>{s[10], s[11], s[12], s[13], s[14]}), (std::array<int, 5>{2, 24, 3, 0, 5}));
    // Bytes 3 to 9 of the serial frame carry the first seven characters of the service code.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s[size_t(3 + i)], quint8(app().codes.serviceCode.at(i)));
    // The record takes the new values only when the device's reply is read, hence the wait.
    EXPECT_TRUE(waitUntil([this] { return rec().Seriennummer_QVx == QStringLiteral("2403005"); }));
    EXPECT_EQ(rec().Kennung_FW_QVx, 152);
    EXPECT_EQ(rec().Kennung_HW_QVx, 215);
}

// "Kennung lesen" outside a run: the factory report reaches the record and the page.
TEST_F(QvxTools, ReadIdentityKeepsTheFactoryReport)
{
    // The values are preset to 99 and 9912999 so the test can see the report replace them.
    rec().Kennung_FW_QVx = 99;
    rec().Kennung_HW_QVx = 99;
    rec().Seriennummer_QVx = QStringLiteral("9912999");
    click(QStringLiteral("BEmpfangen"));
    ASSERT_TRUE(waitUntil([this] { return rec().Seriennummer_QVx == QStringLiteral("2403005"); }));
    EXPECT_EQ(rec().Kennung_FW_QVx, 150);
    EXPECT_EQ(rec().Kennung_HW_QVx, 215);
    // Exactly one 63/7 request is sent for the click.
    EXPECT_EQ(requestsSeen(63, 7), 1);
    EXPECT_TRUE(waitUntil([this] { return w<QLabel>(QStringLiteral("LSN2"))->text() == QStringLiteral("2403005"); }));
}

TEST_F(QvxTools, CounterResetNeedsAChosenCounter)
{
    // With no counter chosen, the click shows only a dialog and sends nothing.
    click(QStringLiteral("Bloeschen"));
    EXPECT_EQ(home.dialogs.shown.size(), 1);
    w<QRadioButton>("RB2")->setChecked(true);
    click(QStringLiteral("Bloeschen"));
    ASSERT_TRUE(waitFrames(device->counterResets, 1));
    const auto &d = device->counterResets.at(0);
    EXPECT_EQ((std::array<int, 5>{d[1], d[2], d[3], d[4], d[5]}), (std::array<int, 5>{17, 62, 0, 7, 0}));
    for (int i = 5; i <= 32; ++i)
        EXPECT_EQ(d[size_t(i)], 0);
}

TEST_F(QvxTools, StatusReplyAndDcfActivation)
{
    device->clock.running = false; // the status as preset here
    auto &s = device->status;
    s[4] = 121; // switched off by a short circuit
    s[11] = 100; s[12] = 3; s[13] = 1; s[14] = 1; // 01.03.2100, a Monday
    s[15] = 12; s[16] = 0; s[17] = 5;
    s[18] = 10;
    s[21] = 3; s[22] = 1; s[23] = 1; s[24] = 12; s[25] = 0; s[26] = 1;
    s[32] = 1;
    click(QStringLiteral("Baktuell"));
    // The reply is handled asynchronously. The time 12:00:05 comes from s[15..17], the date from
    // s[11..14].
    ASSERT_TRUE(waitUntil([this] { return rec().Zeit_QVx == QStringLiteral("12:00:05"); }));
    EXPECT_EQ(rec().Datum_QVx, QStringLiteral("01.03.2100"));
    // The status date is also stored into Datum_NTP.
    EXPECT_EQ(rec().Datum_NTP, QStringLiteral("01.03.2100"));
    EXPECT_EQ(rec().Proz_Rev_QVx, QStringLiteral("B"));
    EXPECT_TRUE(w<QLabel>("LStatusOut2")->text().startsWith(QStringLiteral("Kurzschluss!")));
    EXPECT_TRUE(w<QLabel>("PSync")->text().startsWith(QStringLiteral("Synchronisation erfolgreich")));
    // The link must be released after the status exchange before BDCF is clicked.
    ASSERT_TRUE(waitUntil([] { return !PageLink::instance().connected(); }));
    click(QStringLiteral("BDCF"));
    // The activation replaces the short-circuit state 121 set in s[4] with 0.
    ASSERT_TRUE(waitUntil([this] { return rec().DCFOut_QVx == 0; }));
    EXPECT_EQ(w<QLabel>("LStatusOut2")->text(), QStringLiteral("Ausgang aktiv"));
}

} // namespace
