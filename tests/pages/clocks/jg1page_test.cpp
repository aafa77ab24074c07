// The JG1 page's service mode against the simulated adaptor: factory writes kept only
// as acknowledged (the type id never as the board version), the counter reset to this
// adaptor with a chosen counter and every byte set, the bus-test echo's gateway data
// and counters, and what the page shows only in service mode.
#include "jg1fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// Service mode is switched on for every test here so the factory controls and tab exist on the
// page.
class Jg1Page : public Jg1Fixture
{
protected:
    void SetUp() override
    {
        app().TW_HS = true; // service mode before the page is made
        Jg1Fixture::SetUp();
    }
    // Waits up to ten seconds for a device-side frame list to hold at least n entries; n is a
    // running total across calls.
    template <typename List>
    bool waitFrames(const List &list, int n)
    {
        return waitUntil([&] { return list.size() >= n; }, 10000);
    }
};

TEST_F(Jg1Page, FactoryValuesAreKeptOnlyAsAcknowledged)
{
    // Each case types into a factory field and clicks its change button; sent tells whether the
    // input is accepted and a frame goes out.
    struct Case {
        const char *edit;
        const char *typed;
        const char *button;
        bool sent;
    };
    const Case cases[] = {
        {"EGeraetekennung", "97", "BChangeK", false}, {"EGeraetekennung", "x", "BChangeK", false},
        {"E_Board", "255", "BChangeP", false},        {"E_Board", "300", "BChangeP", false},
        {"E_SN", "2413005", "BChangeS", false},       {"E_SN", "2403", "BChangeS", false},
        {"E_SN", "0003005", "BChangeS", false},       {"EGeraetekennung", "95", "BChangeK", true},
        {"E_Board", "13", "BChangeP", true},          {"E_SN", "0712042", "BChangeS", true},
    };
    // Count of accepted sends so far, so each accepted case waits for one more factory frame.
    int frames = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        home.dialogs.clear();
        // One Yes is queued for the confirmation; a rejected input uses its single dialog for the
        // refusal instead.
        home.dialogs.answers = {mrYes};
        w<QLineEdit>(QString::fromLatin1(c.edit))->setText(QString::fromLatin1(c.typed));
        const TJG1 before = rec();
        click(QString::fromLatin1(c.button));
        if (!c.sent) {
            // A rejected input shows exactly one dialog and leaves the record equal to its copy.
            EXPECT_EQ(home.dialogs.shown.size(), 1);
            EXPECT_EQ(rec(), before);
            continue;
        }
        ASSERT_TRUE(waitFrames(device->factoryFrames, ++frames));
        // The record changes only once the device acknowledges, so the test waits for that rather
        // than for the frame alone.
        ASSERT_TRUE(waitUntil([&] { return !(rec() == before); }, 10000));
    }
    // The three accepted cases leave three frames after folding, the first of them the type id's.
    ASSERT_EQ(folded(device->factoryFrames).size(), 3);
    const auto k = folded(device->factoryFrames).at(0);
    // The typed 95 appears at byte 13 between fixed bytes; bytes 15 to 32 must all be zero.
    EXPECT_EQ((std::array<int, 5>{k[10], k[11], k[12], k[13], k[14]}), (std::array<int, 5>{51, 3, 244, 95, 62}));
    for (int i = 15; i <= 32; ++i)
        EXPECT_EQ(k[size_t(i)], 0) << i;
    EXPECT_EQ(rec().Kennung_FW_JG1, 95);
    // The board version's acknowledgement is the board version; the type id's was not.
    EXPECT_EQ(rec().Kennung_HW_JG1, 13);
    EXPECT_EQ(rec().Seriennummer_JG1, QStringLiteral("0712042"));
}

TEST_F(Jg1Page, CounterResetNeedsAChoiceAndAConfirmation)
{
    home.dialogs.answers = {mrOk};
    // With no counter chosen, the click only shows a message, answered with OK, and sends nothing.
    click(QStringLiteral("Bloeschen"));
    EXPECT_EQ(home.dialogs.shown.size(), 1);
    w<QRadioButton>("RB3")->setChecked(true);
    home.dialogs.clear();
    home.dialogs.answers = {mrNo};
    // With a counter chosen, a No to the confirmation still sends nothing.
    click(QStringLiteral("Bloeschen"));
    EXPECT_EQ(home.dialogs.shown.size(), 1);
    // The service code of an earlier request does not stay in the reset's frame.
    click(QStringLiteral("BEmpfangen"));
    ASSERT_TRUE(waitUntil([this] { return requestsSeen(63, 7) == 1; }, 10000));
    w<QRadioButton>("RB2")->setChecked(true);
    home.dialogs.answers = {mrYes};
    click(QStringLiteral("Bloeschen"));
    // After a Yes, the device records one counter-reset frame.
    ASSERT_TRUE(waitFrames(device->counterResets, 1));
    const auto &d = device->counterResets.at(0);
    EXPECT_EQ(d[1], 99);
    // Bytes 2 to 7 carry the six-byte factory code from the app's codes.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&d[2]), 6), app().codes.factoryCode);
    // Byte 8 is 2, matching the chosen RB2.
    EXPECT_EQ(d[8], 2);
    EXPECT_EQ(d[9], 3);
    // Bytes 10 to 32 are all zero, so nothing of the earlier request's service code remains.
    for (int i = 10; i <= 32; ++i)
        EXPECT_EQ(d[size_t(i)], 0) << i;
}

TEST_F(Jg1Page, BusTestEchoCarriesGatewayDataAndCounters)
{
    // Bytes of the device's bus-test echo; the MAC goes to bytes 6 to 11.
    auto &b = device->busTestData;
    const quint8 mac[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    for (int i = 0; i < 6; ++i)
        b[size_t(6 + i)] = mac[i];
    b[12] = 1; b[13] = 2;   // power-on 258
    b[14] = 0; b[15] = 7;   // brown-out 7
    b[16] = 0; b[17] = 0;   // watchdog 0
    // The three processor-id bytes come back as the hex text 1E950F.
    b[18] = 0x1E; b[19] = 0x95; b[20] = 0x0F;
    b[21] = 1;              // revision B
    b[22] = 9;              // NTP errors
    device->operatingHours = 300;
    device->operatingMinutes = 12;
    click(QStringLiteral("BDatenholen"));
    // Power-on is taken big-endian from bytes 12 and 13: 1 × 256 + 2 = 258; once it arrives, the
    // rest of the echo has been stored.
    ASSERT_TRUE(waitUntil([this] { return rec().PowerOn_JG1 == 258; }, 10000));
    EXPECT_EQ(rec().MAC_Gateway, QStringLiteral("00-11-22-33-44-55"));
    EXPECT_EQ(rec().BrownOut_JG1, 7);
    EXPECT_EQ(rec().Watchdog_JG1, 0);
    EXPECT_EQ(rec().Proz_ID_JG1, QStringLiteral("1E950F"));
    EXPECT_EQ(rec().Proz_Rev_JG1, QStringLiteral("B"));
    EXPECT_EQ(rec().NTP_Error_JG1, 9);
    EXPECT_EQ(w<QLabel>("LMSG")->text(), QStringLiteral("00-11-22-33-44-55"));
    EXPECT_EQ(w<QLabel>("LPowerOn2")->text(), QStringLiteral("258"));
    // Operating hours and minutes from the device are shown together in one label.
    EXPECT_EQ(w<QLabel>("LBS")->text(), QStringLiteral("300 h 12 min"));
}

TEST_F(Jg1Page, ServiceModeShowsSubnetAndFactoryTab)
{
    for (bool service : {true, false}) {
        SCOPED_TRACE(service);
        app().TW_HS = service;
        // A fresh page per case, because tab and field visibility are fixed when the page is
        // built.
        TFJG11 fresh;
        fresh.afterOpen();
        auto *tabs = fresh.findChild<QTabWidget *>(QStringLiteral("PC1"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->isTabVisible(4), service);
        // isHidden is used because a page that is never shown reports every child as not visible.
        EXPECT_EQ(!fresh.findChild<QWidget *>(QStringLiteral("E_Subnet_JG1"))->isHidden(), service);
        EXPECT_EQ(!fresh.findChild<QWidget *>(QStringLiteral("LSubnet"))->isHidden(), service);
    }
}

TEST_F(Jg1Page, PcClockShowsDateTimeAndWeekday)
{
    page->setClockDate(QStringLiteral("So"), QStringLiteral("13.12.2026"));
    page->setClockTime(QStringLiteral("09:10:11"));
    EXPECT_EQ(text(QStringLiteral("EDatum")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EWochentag")), QStringLiteral("So"));
    EXPECT_EQ(text(QStringLiteral("EZeit")), QStringLiteral("09:10:11"));
}

TEST_F(Jg1Page, SupervisionShowsTheDevicesInterval)
{
    rec().Intervall_JG1 = 0;
    page->aktualisieren();
    // An interval of 0 reads as inactive, with a dash for the interval.
    EXPECT_EQ(w<QLabel>("Panel_0828")->text(), QStringLiteral("inaktiv"));
    EXPECT_EQ(w<QLabel>("EIntervall_JG1")->text(), QStringLiteral("-"));
    rec().Intervall_JG1 = 240;
    page->aktualisieren();
    EXPECT_EQ(w<QLabel>("Panel_0828")->text(), QStringLiteral("aktiv"));
    // An interval of 240 reads as active and is shown as 1min.
    EXPECT_EQ(w<QLabel>("EIntervall_JG1")->text(), QStringLiteral("1min"));
}

TEST_F(Jg1Page, EmptyAddressesShowAndKeepTheirDefaults)
{
    rec().IP_JG1.clear();
    rec().Port_JG1 = 0;
    rec().IP_Gateway.clear();
    rec().IP_NTP_JG1.clear();
    // The refresh replaces empty address fields and a zero port with defaults in the record
    // itself, not only in the display.
    page->aktualisieren();
    EXPECT_EQ(rec().IP_JG1, QStringLiteral("192.168.0.240"));
    EXPECT_EQ(rec().Port_JG1, 2004);
    EXPECT_EQ(rec().IP_Gateway, QStringLiteral("0.0.0.0"));
    EXPECT_FALSE(rec().IP_NTP_JG1.isEmpty());
    EXPECT_EQ(text(QStringLiteral("E_IP_JG1")), QStringLiteral("192.168.0.240"));
}

TEST_F(Jg1Page, BoardVersionDisplay)
{
    const struct {
        int id;
        const char *shown;
    } cases[] = {{12, "1.2"}, {5, "1.2"}, {123, "12.3"}, {0, ""}, {255, ""}};
    for (const auto &c : cases) {
        rec().Kennung_HW_JG1 = quint8(c.id);
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>("LPCB1")->text(), QString::fromLatin1(c.shown)) << c.id;
        EXPECT_EQ(w<QLabel>("LPCB2")->text(), QString::fromLatin1(c.shown)) << c.id;
    }
}

TEST_F(Jg1Page, SetupFrameCarriesThePcTimeWhenAsked)
{
    FrameBytes d{};
    // Every byte starts as 0xAA, so bytes the builder must clear can be told from ones it left
    // alone.
    d.fill(0xAA);
    rec().Intervall_JG1 = 240;
    page->buildSetupFrame(d);
    EXPECT_EQ(d[1], 56);
    EXPECT_EQ(d[9], 0);
    EXPECT_EQ(d[10], 62);
    // The record's interval of 240 is carried at byte 11.
    EXPECT_EQ(d[11], 240);
    EXPECT_EQ(d[25], 99);
    for (int i : {2, 12, 20, 32})
        EXPECT_EQ(d[size_t(i)], 0) << i;
    // Asked for, the PC's date and time go to Data[20..26] when the frame is built.
    w<QCheckBox>("CBSystemzeit_JG1")->setChecked(true);
    // The date is read before and after the build, so a build that crosses midnight still passes.
    const QDate before = QDate::currentDate();
    page->buildSetupFrame(d);
    const QDate after = QDate::currentDate();
    // Byte 20 holds the year less 2000, followed by the month and the day.
    const QDate sent(2000 + d[20], d[21], d[22]);
    EXPECT_TRUE(sent == before || sent == after) << sent.toString().toStdString();
    // Byte 24 holds the hour, which must lie between 0 and 23.
    EXPECT_LE(d[24], 23);
}

} // namespace
