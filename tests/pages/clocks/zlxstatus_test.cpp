// The ZLx page's status tools against the simulated clock: the status reply fills the
// device clock and the last SNTP synchronisation, polling follows every other second of
// the PC clock, the DCF activation and the setup; in service mode the factory tab's test
// time stamp, the factory data and the counter reset (command 99).
#include "zlxfixture.h"

#include "pages/clocks/clockpanels.h"

#include "pages/common/core/pagelink.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

class ZlxStatus : public ZlxFixture
{
protected:
    static bool idle() { return !PageLink::instance().connected(); }
};

TEST_F(ZlxStatus, StatusReplyFillsDeviceClockAndSntpTime)
{
    device->clock.running = false; // the status as preset here
    auto &s = device->status;
    s[4] = 30; // DCF output blocked for 30 s
    s[5] = 1; s[6] = 2;
    s[8] = 0xAB; s[9] = 0x01; s[10] = 0xFF;
    s[11] = 26; s[12] = 12; s[13] = 31; s[14] = 0; // 31.12.2026, a Sunday
    s[15] = 23; s[16] = 59; s[17] = 58;
    s[18] = 10;
    s[21] = 12; s[22] = 30; s[23] = 3; s[24] = 7; s[25] = 8; s[26] = 9;
    s[27] = 4;
    s[28] = 0; s[29] = 5; s[30] = 1; s[31] = 0;
    s[32] = 40; // a revision past 'Z' stays 'Z'
    click(QStringLiteral("Baktuell"));
    ASSERT_TRUE(waitUntil([this] { return rec().Zeit_ZLx == QStringLiteral("23:59:58") && idle(); }));
    EXPECT_EQ(rec().Datum_ZLx, QStringLiteral("31.12.2026"));
    EXPECT_EQ(rec().Datum_NTP, QStringLiteral("30.12.2026"));
    EXPECT_EQ(rec().Zeit_NTP, QStringLiteral("07:08:09"));
    EXPECT_EQ(rec().DCFOut_ZLx, 30);
    EXPECT_EQ(rec().Sommerzeit_ZLx, 10);
    EXPECT_EQ(rec().PowerOn_ZLx, 258);
    EXPECT_EQ(rec().BrownOut_ZLx, 5);
    EXPECT_EQ(rec().Watchdog_ZLx, 256);
    EXPECT_EQ(rec().NTP_Error_ZLx, 4);
    EXPECT_EQ(rec().Proz_ID_ZLx, QStringLiteral("AB01FF"));
    EXPECT_EQ(rec().Proz_Rev_ZLx, QStringLiteral("Z"));
    EXPECT_EQ(w<QLabel>("EZeit_ZLx")->text(), QStringLiteral("23:59:58"));
    EXPECT_EQ(w<QLabel>("EZeit_NTP")->text(), QStringLiteral("07:08:09"));
    EXPECT_EQ(w<QLabel>("LSommerzeit")->text(), QStringLiteral("Sommerzeit"));
}

TEST_F(ZlxStatus, SummerTimeStateAndPcClock)
{
    const struct {
        int state;
        const char *german;
        const char *english;
    } cases[] = {{0, "keine Sommerzeit", "no summertime"}, {10, "Sommerzeit", "Summertime"}, {255, "unbekannt", "unknow"}};
    for (const auto &c : cases) {
        rec().Sommerzeit_ZLx = quint8(c.state);
        app().Sprache = true;
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>("LSommerzeit")->text(), QString::fromUtf8(c.german));
        app().Sprache = false;
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>("LSommerzeit")->text(), QString::fromUtf8(c.english));
    }
    app().Sprache = true;
    // The main window's clock: weekday and date every minute, the time every second.
    page->setClockDate(QStringLiteral("So"), QStringLiteral("13.12.2026"));
    page->setClockTime(QStringLiteral("09:10:11"));
    EXPECT_EQ(text(QStringLiteral("EDatum")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EWochentag")), QStringLiteral("So"));
    EXPECT_EQ(text(QStringLiteral("EZeit")), QStringLiteral("09:10:11"));
}

TEST_F(ZlxStatus, PollingFollowsEveryOtherSecondWhileTicked)
{
    auto *poll = w<QCheckBox>(QStringLiteral("CBZeit_ZLx"));
    // The simulated clock runs, synchronised minutes ago: polling goes on.
    // Unticked: no request on an even second.
    page->setClockTime(QStringLiteral("10:00:02"));
    EXPECT_TRUE(idle());
    poll->setChecked(true);
    page->setClockTime(QStringLiteral("10:00:02"));
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests == 1 && idle(); }));
    // A request goes out at once, so an odd second that sent one leaves the link busy.
    page->setClockTime(QStringLiteral("10:00:03"));
    EXPECT_TRUE(idle());
    page->setClockTime(QStringLiteral("10:00:04"));
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests == 2 && idle(); }));
    // Stop and Cancel end the polling.
    page->stopRun();
    EXPECT_FALSE(poll->isChecked());
    page->setClockTime(QStringLiteral("10:00:06"));
    EXPECT_TRUE(idle());
    EXPECT_EQ(device->statusRequests, 2);
}

TEST_F(ZlxStatus, DcfActivationAndSetup)
{
    rec().DCFOut_ZLx = 121; // switched off by a short circuit
    page->aktualisieren();
    EXPECT_TRUE(w<QLabel>("LStatusOut2")->text().startsWith(QStringLiteral("Kurzschluss!")));
    click(QStringLiteral("BDCF"));
    ASSERT_TRUE(waitUntil([this] { return rec().DCFOut_ZLx == 0 && idle(); }));
    EXPECT_EQ(device->dcfActivations, 1);
    EXPECT_EQ(w<QLabel>("LStatusOut2")->text(), QStringLiteral("Ausgang aktiv"));
    click(QStringLiteral("B_SetupS"));
    ASSERT_TRUE(waitUntil([this] { return device->restarted && idle(); }));
}

TEST_F(ZlxStatus, MonitoringIntervalOutsideItsRangeIsTheDefault)
{
    const struct {
        const char *typed;
        int stored;
    } cases[] = {{"0", 240}, {"256", 240}, {"x", 240}, {"1", 1}, {"255", 255}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        type(QStringLiteral("EIntervall_ZLx"), QString::fromLatin1(c.typed));
        EXPECT_EQ(rec().Intervall_ZLx, c.stored);
    }
    click(QStringLiteral("B_0828_Ein"));
    EXPECT_EQ(rec().Intervall_ZLx, 240);
    click(QStringLiteral("B_0828_Aus"));
    EXPECT_EQ(rec().Intervall_ZLx, 255);
    EXPECT_FALSE(w<QWidget>("GB_VDE")->isVisibleTo(page.get()));
}

class ZlxServiceMode : public ZlxStatus
{
protected:
    void SetUp() override
    {
        app().TW_HS = true; // service mode before the page is made
        ZlxStatus::SetUp();
        page = std::make_unique<TFZL41>();
        page->afterOpen();
    }
};

TEST_F(ZlxStatus, FactoryTabOnlyInServiceMode)
{
    auto *tabs = page->tabs();
    const int factory = tabs->indexOf(w<QWidget>("TSWerk"));
    ASSERT_GE(factory, 0);
    EXPECT_FALSE(tabs->isTabVisible(factory));
}

TEST_F(ZlxServiceMode, TimeStampGoesOutInTheClocksZone)
{
    const int factory = page->tabs()->indexOf(w<QWidget>("TSWerk"));
    EXPECT_TRUE(page->tabs()->isTabVisible(factory));
    rec().Zeitzone_ZLx = 14; // GMT +01:00
    click(QStringLiteral("BZeitsenden"));
    ASSERT_TRUE(waitUntil([this] { return folded(device->stampFrames).size() == 1 && idle(); }));
    const auto d = folded(device->stampFrames).at(0);
    // 01.01.2016 00:00:00, a Friday: SNTP 3660595200 less one hour.
    EXPECT_EQ((std::array<int, 11>{d[3], d[4], d[5], d[6], d[7], d[8], d[9], d[10], d[11], d[12], d[13]}),
              (std::array<int, 11>{0xDA, 0x30, 0x31, 0xF0, 16, 1, 1, 4, 0, 0, 0}));
    click(QStringLiteral("BDatenholen"));
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests == 1 && idle(); }));
}

TEST_F(ZlxServiceMode, FactoryDataAndCounterResetGoOutWithTheFactoryCommand)
{
    // A serial number the clocks refuse is said why and stays to be corrected; a type id
    // outside the ZLx's ids is refused and the record keeps its own.
    const quint8 typeId = rec().Kennung_FW_ZLx;
    w<QLineEdit>("EGeraetekennung")->setText(QStringLiteral("10"));
    click(QStringLiteral("BChangeK"));
    w<QLineEdit>("E_SN")->setText(QStringLiteral("2400045"));
    click(QStringLiteral("BChangeS"));
    EXPECT_EQ(shownTexts().mid(shownTexts().size() - 2),
              (QStringList{QStringLiteral("Die Gerätekennung muss 153 oder 154 sein!"),
                           QStringLiteral("Falscher Monat!")}));
    EXPECT_EQ(w<QLineEdit>("E_SN")->text(), QStringLiteral("2400045"));
    EXPECT_EQ(rec().Kennung_FW_ZLx, typeId);
    EXPECT_TRUE(device->factoryWrites.isEmpty());

    w<QLineEdit>("E_SN")->setText(QStringLiteral("2603045"));
    click(QStringLiteral("BChangeS"));
    ASSERT_TRUE(waitUntil([this] { return folded(device->factoryWrites).size() == 1 && idle(); }));
    {
        const auto d = folded(device->factoryWrites).at(0);
        EXPECT_EQ((std::array<int, 6>{d[8], d[9], d[10], d[11], d[12], d[13]}), (std::array<int, 6>{8, 11, 26, 3, 0, 45}));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&d[2]), 6), app().codes.factoryCode);
    }
    EXPECT_EQ(rec().Seriennummer_ZLx, GetSeriennummer(26, 3, 45, 0));
    w<QRadioButton>("RB2")->setChecked(true);
    click(QStringLiteral("Bloeschen"));
    ASSERT_TRUE(waitUntil([this] { return folded(device->factoryWrites).size() == 2 && idle(); }));
    EXPECT_EQ(folded(device->factoryWrites).at(1)[8], 2);
    EXPECT_EQ(folded(device->factoryWrites).at(1)[9], 3);
}

// "Empfangen" reads the protected memory alone, with the factory code only where it
// belongs, and the reply fills type id, serial number, board version and counters.
TEST_F(ZlxServiceMode, EmpfangenReadsTheProtectedMemory)
{
    device->protectedMemory[17] = 154;
    rec().Seriennummer_ZLx.clear();
    click(QStringLiteral("BEmpfangen"));
    ASSERT_TRUE(waitUntil([this] { return device->protectedReads.size() == 1 && idle(); }));
    const auto &d = device->protectedReads.at(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&d[2]), 6), app().codes.factoryCode);
    EXPECT_EQ(d[8], 0);
    EXPECT_EQ(d[9], 11);
    for (int i = 10; i <= 32; ++i)
        EXPECT_EQ(d[size_t(i)], 0) << i;
    EXPECT_EQ(rec().Kennung_FW_ZLx, 154);
    EXPECT_EQ(rec().Kennung_HW_ZLx, 12);
    EXPECT_EQ(rec().Seriennummer_ZLx, QStringLiteral("2403005"));
    EXPECT_EQ(rec().PowerOn_ZLx, 3);
    EXPECT_EQ(rec().BrownOut_ZLx, 2);
    EXPECT_EQ(rec().Watchdog_ZLx, 1);
    EXPECT_TRUE(w<QRadioButton>("RB_ZL3")->isChecked());
    // The page's own status and setup buttons; the shared panel adds none of its own.
    EXPECT_EQ(page->findChildren<QWidget *>(QStringLiteral("BDatenholen")).size(), 1);
    EXPECT_EQ(page->findChildren<QWidget *>(QStringLiteral("B_Setup")).size(), 1);
}

TEST_F(ZlxServiceMode, EmpfangenSendsNothingDuringARun)
{
    click(QStringLiteral("BReceive"));
    ASSERT_TRUE(page->runActive());
    click(QStringLiteral("BEmpfangen"));
    ASSERT_TRUE(waitUntil([this] { return idle(); }));
    // The run's own read of the protected memory is the only one.
    EXPECT_EQ(device->protectedReads.size(), 1);
}

TEST_F(ZlxStatus, ManualSynchronisationWaitsForANewSntpTime)
{
    device->clock.running = false; // the status as preset here
    rec().Zeit_NTP = QStringLiteral("07:00:00");
    click(QStringLiteral("BSync"));
    EXPECT_TRUE(w<QCheckBox>("CBZeit_ZLx")->isChecked());
    EXPECT_EQ(rec().Zeit_NTP_alt, QStringLiteral("07:00:00"));
    ASSERT_TRUE(waitUntil([this] { return device->restarted && idle(); }));
    EXPECT_EQ(w<QLabel>("PSync")->text(), QStringLiteral("warte auf Synchronisation"));
    // The status still reports the SNTP time from before the synchronisation: waiting.
    auto &s = device->status;
    s[11] = 26; s[12] = 1; s[13] = 2; s[14] = 5; s[21] = 1; s[22] = 2; s[23] = 5;
    s[15] = 7; s[24] = 7;
    page->setClockTime(QStringLiteral("08:00:00"));
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests == 1 && idle(); }));
    EXPECT_EQ(w<QLabel>("PSync")->text(), QStringLiteral("warte auf Synchronisation"));
    EXPECT_TRUE(w<QCheckBox>("CBZeit_ZLx")->isChecked());
    // A new SNTP time that agrees with the device clock: done, and the polling stops.
    s[16] = 5; s[25] = 5;
    page->setClockTime(QStringLiteral("08:00:02"));
    ASSERT_TRUE(waitUntil([this] { return device->statusRequests == 2 && idle(); }));
    EXPECT_EQ(w<QLabel>("PSync")->text(), QStringLiteral("Synchronisation erfolgreich!"));
    EXPECT_FALSE(w<QCheckBox>("CBZeit_ZLx")->isChecked());
    EXPECT_FALSE(rec().Syncstart_ZLx);
}

} // namespace
