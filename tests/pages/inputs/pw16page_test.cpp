// The PW16 page: its controls, typed values per operating mode, live values and the
// service and factory controls.
#include "pw16fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// Adds helpers that drive a mode box like a user, read a field whatever its widget kind, and count
// the frames the simulated card received.
class PW16Page : public PW16Fixture
{
protected:
    // Setting the index alone does not emit activated, which Qt sends only for user choices, so
    // the signal is raised by hand to make the page react as it would to a user.
    void setMode(int n, int mode)
    {
        auto *box = w<QComboBox>(QStringLiteral("CBBetrieb%1").arg(n));
        box->setCurrentIndex(mode);
        emit box->activated(mode);
    }
    // Some fields are labels and others line edits, so a label is looked for first and a line edit
    // otherwise.
    QString text(const QString &name) const
    {
        if (auto *l = page->findChild<QLabel *>(name))
            return l->text();
        return w<QLineEdit>(name)->text();
    }
    // Counts received requests whose command and data[2] both match, for example command 63 with 0
    // for bus-test refreshes; each match adds one to the sum.
    int requestsOf(int command, int sub) const
    {
        int count = 0;
        for (const devsim::Request &r : requests())
            count += r.command() == command && r.data[2] == sub;
        return count;
    }
};

TEST_F(PW16Page, EveryDescribedControlCarriesItsName)
{
    QStringList names = {"GBGeraet_PW16", "EName_PW16", "LAdr2_PW16", "BReceive_PW16", "BCompare_PW16",
                         "BSend_PW16", "PC1", "TSEinstellung", "TSEingang", "TSThermo", "TSService", "TSWerk",
                         "PNorm_PW16", "EIntervall_PW16", "B_0828_Ein", "B_0828_Aus", "E_IP_PW16", "E_Port_PW16",
                         "EAdr_PW16", "EAdr_neu_PW16", "BAdr_neu_PW16", "EZieladr_PW16", "CBProtokoll_PW16",
                         "LSN1_PW16", "LFirmware2_PW16", "LPCB1_PW16", "BMess1", "BMess2", "GBBustest",
                         "BBustest_E_PW16", "BBustest_A", "CBBustest", "LPowerOn2", "LBrownout2", "LWatchdog2",
                         "LProz_ID2", "LBoardtext_PW16", "EBoard_PW16", "BChangeB_PW16", "LKennungtext_PW16",
                         "EGeraetekennung_PW16", "BChangeK_PW16", "LSN2_PW16", "E_SN_PW16", "BChangeS_PW16",
                         "BEmpfangen_PW16", "BSetup_PW16", "BDatenholen_PW16", "Bloeschen_PW16", "RB1_PW16",
                         "RB2_PW16", "RB3_PW16"};
    // Each pattern takes the input number 1 to 16, so these rows add 256 names to the page-wide
    // list.
    for (const char *row : {"P%1", "EIn%1", "CBBetrieb%1", "ECode%1", "EVorrang%1", "L1Mess%1", "P%1b", "PS%1",
                            "CBSperre%1", "LSperre%1", "MEin%1", "LM%1E", "MAus%1", "LM%1A", "MKorr%1", "L2Mess%1"}) {
        for (int n = 1; n <= 16; ++n)
            names << QString::fromLatin1(row).arg(n);
    }
    for (const QString &name : names)
        EXPECT_NE(page->findChild<QWidget *>(name), nullptr) << name.toStdString();
    // Factory controls only in service mode.
    EXPECT_FALSE(w<QTabWidget>(QStringLiteral("PC1"))->isTabVisible(4));
}

TEST_F(PW16Page, HintsAndControlsWithoutAFunctionSaySo)
{
    // Only the first and last input are checked, covering both ends of the per-input rows.
    for (int n : {1, 16}) {
        EXPECT_EQ(w(QStringLiteral("ECode%1").arg(n))->toolTip(), QStringLiteral("0..255"));
        EXPECT_EQ(w(QStringLiteral("EVorrang%1").arg(n))->toolTip(), QStringLiteral("0..255"));
    }
    // These three controls must be disabled and still show a non-empty tooltip.
    for (const char *name : {"CBServicemode_PW16", "BWerksreset_PW16", "LProz_Rev2"}) {
        EXPECT_FALSE(w(QLatin1String(name))->isEnabled()) << name;
        EXPECT_FALSE(w(QLatin1String(name))->toolTip().isEmpty()) << name;
    }
    // The factory tab's captions are the card's own.
    QStringList captions;
    // Collects every label and button text on the factory tab; the expected captions include
    // trailing blanks and an umlaut, so they are compared exactly after UTF-8 decoding.
    for (QWidget *tab : {w(QStringLiteral("TSWerk"))}) {
        for (auto *l : tab->findChildren<QLabel *>())
            captions << l->text();
        for (auto *b : tab->findChildren<QAbstractButton *>())
            captions << b->text();
    }
    for (const char *caption : {"Power-On-Resets:", "Brownout-Resets:", "Watchdog-Resets:", "Prozessor-ID:",
                                "Prozessor-Revision:", "Board-Version ", "Gerätekennung ", "Seriennummer "})
        EXPECT_TRUE(captions.contains(QString::fromUtf8(caption))) << caption;
    // A run's end enables the transfer controls again, never these.
    runToEnd(QStringLiteral("BReceive_PW16"));
    EXPECT_FALSE(w(QStringLiteral("BWerksreset_PW16"))->isEnabled());
}

TEST_F(PW16Page, ThresholdsAreTypedInTheUnitOfTheModeAndKeptRaw)
{
    // Mode 4 is a PT1000 thermostat: 25,0 °C converts to raw 880, the field then shows that raw
    // number and the unit label shows °C.
    setMode(1, 4); // PT1000 thermostat
    type(QStringLiteral("MEin1"), QStringLiteral("25,0"));
    EXPECT_EQ(rec().Pegel_Ein_PW16[1], 880);
    EXPECT_EQ(text(QStringLiteral("MEin1")), QStringLiteral("880"));
    EXPECT_EQ(text(QStringLiteral("LM1E")), QStringLiteral("°C"));

    // Not a temperature: refused with a message, the stored value stays.
    const int changes = host.changes;
    // A unit typed after the number makes the text no temperature; the message names the allowed
    // range and the unchanged host.changes shows no change was reported.
    type(QStringLiteral("MEin1"), QStringLiteral("25 C"));
    EXPECT_EQ(rec().Pegel_Ein_PW16[1], 880);
    EXPECT_EQ(text(QStringLiteral("MEin1")), QStringLiteral("880"));
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Bitte eine Temperatur von -50,0 bis 150,0 °C eingeben!"));
    EXPECT_EQ(host.changes, changes);

    // Leaving the field without typing stores nothing (880 is no temperature to re-read).
    emit w<QLineEdit>(QStringLiteral("MEin1"))->editingFinished();
    EXPECT_EQ(rec().Pegel_Ein_PW16[1], 880);

    // Mode 5 takes ohms: 1000 R becomes raw 828 and the unit label shows R.
    setMode(2, 5); // level switch: ohms
    type(QStringLiteral("MAus2"), QStringLiteral("1000"));
    EXPECT_EQ(rec().Pegel_Aus_PW16[2], 828);
    EXPECT_EQ(text(QStringLiteral("LM2A")), QStringLiteral("R"));

    // Mode 6 takes raw counts directly; 4095 is the top, so 5000 is refused, the earlier 4095
    // stays, and the unit label is empty.
    setMode(3, 6); // switch: raw values the card can hold
    type(QStringLiteral("MEin3"), QStringLiteral("4095"));
    EXPECT_EQ(rec().Pegel_Ein_PW16[3], 4095);
    type(QStringLiteral("MEin3"), QStringLiteral("5000"));
    EXPECT_EQ(rec().Pegel_Ein_PW16[3], 4095);
    EXPECT_EQ(shownTexts().last(), QStringLiteral("Bitte eine ganze Zahl von 0 bis 4095 eingeben!"));
    EXPECT_EQ(text(QStringLiteral("LM3E")), QString());
}

TEST_F(PW16Page, AMeasuringModeDisablesTheSwitchingFieldsWithoutChangingThem)
{
    // Blocking and a target code are set first to show that leaving mode 3 for mode 0 hides them
    // on screen only.
    rec().Freigabe_PW16[1] = true;
    rec().Zielcode_PW16[1] = 42;
    setMode(1, 3);
    EXPECT_TRUE(w(QStringLiteral("ECode1"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("ECode1")), QStringLiteral("42"));
    EXPECT_TRUE(w<QCheckBox>(QStringLiteral("CBSperre1"))->isChecked());

    // Mode 0 is a measuring mode: the switching fields turn disabled and read '-', the blocking
    // box is unchecked, yet the record keeps true and 42 for a later switching mode.
    setMode(1, 0);
    EXPECT_EQ(rec().Betriebsart_PW16[1], 0);
    for (const char *name : {"ECode1", "EVorrang1", "MEin1", "MAus1"}) {
        EXPECT_FALSE(w(QString::fromLatin1(name))->isEnabled()) << name;
        EXPECT_EQ(text(QString::fromLatin1(name)), QStringLiteral("-")) << name;
    }
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("CBSperre1"))->isEnabled());
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("CBSperre1"))->isChecked());
    EXPECT_TRUE(rec().Freigabe_PW16[1]);
    EXPECT_EQ(rec().Zielcode_PW16[1], 42);
}

TEST_F(PW16Page, RefreshShowsLiveValuesByMode)
{
    // Inputs 1 to 6 get modes 0, 4, 5, 7, 3 and 3: raw 828 in mode 0 reads 25,0 °C, 1750 in PT1000
    // mode 4 is 1750 - 1500 = 250 tenths, 1000 in ohm mode 5 is 1320 R, mode 7 shows 12 bare, and
    // 555 lies below the table's 556 so input 5 shows '<'.
    rec().Betriebsart_PW16 = {0, 0, 4, 5, 7, 3, 3}; // element 0 unused
    device->measured[1] = 828;
    device->measured[2] = 1750;
    device->measured[3] = 1000;
    device->measured[4] = 12;
    device->measured[5] = 555;
    device->switched[5] = true;
    device->blocked[5] = true;
    click(QStringLiteral("BMess1"));
    // The reply comes back asynchronously, so the first converted value is awaited before the rest
    // are read.
    ASSERT_TRUE(waitUntil([this] { return text(QStringLiteral("L2Mess1")) == QStringLiteral("25,0 °C"); }));
    EXPECT_EQ(text(QStringLiteral("L2Mess2")), QStringLiteral("25,0 °C"));
    EXPECT_EQ(text(QStringLiteral("L2Mess3")), QStringLiteral("1320 R"));
    EXPECT_EQ(text(QStringLiteral("L2Mess4")), QStringLiteral("12"));
    EXPECT_EQ(text(QStringLiteral("L2Mess5")), QStringLiteral("< °C"));
    EXPECT_EQ(text(QStringLiteral("L1Mess1")), QStringLiteral("25,0 °C"));
    // Input 5 is switched, so both its lamps turn green, and blocked, so its blocking lamp turns
    // red; input 6 is not blocked and shows green, while input 1's lamp keeps an empty style.
    EXPECT_TRUE(w(QStringLiteral("P5"))->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(w(QStringLiteral("P5b"))->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(w(QStringLiteral("PS5"))->styleSheet().contains(QStringLiteral("#ff0000")));
    EXPECT_TRUE(w(QStringLiteral("PS6"))->styleSheet().contains(QStringLiteral("#00ff00")));
    EXPECT_TRUE(w(QStringLiteral("P1"))->styleSheet().isEmpty());
    // The refresh is a bus-test frame with zero filler.
    const devsim::Request request = requests().last();
    EXPECT_EQ(request.data[2], 0);
    EXPECT_EQ(request.data[3], 0);
    EXPECT_EQ(request.data[32], 0);

    // Service mode: "Option 1" shows raw values, "Option 2" converted ones.
    app().TW_HS = true;
    page->aktualisieren();
    // With TW_HS set the first live column shows the raw 828 while the second still converts it to
    // °C.
    EXPECT_EQ(text(QStringLiteral("L1Mess1")), QStringLiteral("828"));
    EXPECT_EQ(text(QStringLiteral("L2Mess1")), QStringLiteral("25,0 °C"));
}

TEST_F(PW16Page, BusTestEverySecondRefreshesLiveValuesAndPausesDuringARun)
{
    // Checking CBBustest makes the bus test repeat; mode 6 shows raw numbers, and the change from
    // 100 to 200 proves a later request was answered.
    w<QCheckBox>(QStringLiteral("CBBustest"))->setChecked(true);
    device->measured[7] = 100;
    rec().Betriebsart_PW16[7] = 6;
    click(QStringLiteral("BBustest_E_PW16"));
    ASSERT_TRUE(waitUntil([this] { return text(QStringLiteral("L2Mess7")) == QStringLiteral("100"); }));
    device->measured[7] = 200;
    ASSERT_TRUE(waitUntil([this] { return text(QStringLiteral("L2Mess7")) == QStringLiteral("200"); }));

    // A run ends the repeated test: no bus-test frame goes out while it runs or after.
    ASSERT_TRUE(waitUntil([this] { return page->busTestPacing(); }));
    click(QStringLiteral("BReceive_PW16"));
    // Bus-test frames are counted from the click on; waitIdle lets the Receive finish and further
    // timer ticks are waited for, so an unchanged count shows the repetition stopped.
    const int before = requestsOf(63, 0);
    ASSERT_TRUE(waitIdle());
    ASSERT_TRUE(waitTimerTicks(100, 5));
    EXPECT_EQ(requestsOf(63, 0), before);
    // The Receive itself sends exactly one frame of command 63 with 244 in data[2].
    EXPECT_EQ(requestsOf(63, 244), 1);
}

TEST_F(PW16Page, IntervalFieldKeepsOnlyWhatTheCardKeeps)
{
    // Each row starts from 17: 30 and 240 are kept, 255 is kept as the off value, and 250, 0, 300
    // and x all end as 240, not as the earlier 17.
    const std::pair<const char *, int> rows[] = {{"30", 30}, {"240", 240}, {"250", 240}, {"0", 240},
                                                 {"300", 240}, {"x", 240}, {"255", 255}};
    for (const auto &[typed, stored] : rows) {
        rec().Intervall_PW16 = 17;
        type(QStringLiteral("EIntervall_PW16"), QString::fromLatin1(typed));
        EXPECT_EQ(rec().Intervall_PW16, stored) << typed;
    }
    // After 255 the field is blank and the norm display reads deaktiviert; B_0828_Ein stores 240
    // and B_0828_Aus stores 255 again.
    EXPECT_EQ(text(QStringLiteral("EIntervall_PW16")), QString());
    EXPECT_EQ(text(QStringLiteral("PNorm_PW16")), QStringLiteral("deaktiviert"));
    click(QStringLiteral("B_0828_Ein"));
    EXPECT_EQ(rec().Intervall_PW16, 240);
    EXPECT_EQ(text(QStringLiteral("PNorm_PW16")), QStringLiteral("aktiviert"));
    click(QStringLiteral("B_0828_Aus"));
    EXPECT_EQ(rec().Intervall_PW16, 255);
}

TEST_F(PW16Page, OffsetFieldTakesMinus127To127)
{
    // Both ends are accepted; -128 and 128 store 0, not the earlier 5, so an out-of-range value
    // resets the offset.
    const std::pair<const char *, int> rows[] = {{"-127", -127}, {"127", 127}, {"-128", 0}, {"128", 0}};
    for (const auto &[typed, stored] : rows) {
        rec().Korr_PW16[4] = 5;
        type(QStringLiteral("MKorr4"), QString::fromLatin1(typed));
        EXPECT_EQ(rec().Korr_PW16[4], stored) << typed;
    }
}

TEST_F(PW16Page, BoardVersionShowsAPointBeforeItsLastDigit)
{
    // The id's decimal digits get a point before the last one: 12 is 1.2 and 123 is 12.3; 7 has
    // one digit and shows nothing, and 255 shows 1.1.
    const std::pair<int, const char *> rows[] = {{255, "1.1"}, {7, ""}, {12, "1.2"}, {123, "12.3"}};
    for (const auto &[id, shown] : rows) {
        rec().Kennung_HW_PW16 = quint8(id);
        page->aktualisieren();
        EXPECT_EQ(text(QStringLiteral("LPCB1_PW16")), QString::fromLatin1(shown)) << id;
        EXPECT_EQ(text(QStringLiteral("LBoardtext_PW16")), QString::fromLatin1(shown)) << id;
    }
    EXPECT_EQ(rec().Kennung_HW_PW16, 123);
    // Showing 255 also rewrites the record to 11, while other ids stay as set, as the 123 left by
    // the loop shows.
    rec().Kennung_HW_PW16 = 255;
    page->aktualisieren();
    EXPECT_EQ(rec().Kennung_HW_PW16, 11);
}

TEST_F(PW16Page, FactoryValuesAreSentAsTypedAndTheRecordFollows)
{
    // Factory controls need service mode, so TW_HS is set before any typing.
    app().TW_HS = true;
    struct Row {
        const char *edit;
        const char *button;
        const char *typed;
        int sent; // board version, device id, or month of the serial number
    };
    // For the serial row only the month 11 is checked inside the loop; its number 345 and the full
    // text are checked after it.
    const Row rows[] = {
        {"EBoard_PW16", "BChangeB_PW16", "23", 23},
        {"EGeraetekennung_PW16", "BChangeK_PW16", "160", 160},
        {"E_SN_PW16", "BChangeS_PW16", "2411345", 11},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        const int writes = device->factoryWrites;
        w<QLineEdit>(QString::fromLatin1(row.edit))->setText(QString::fromLatin1(row.typed));
        // A factory frame has no reply: the transfer buttons come back when the link lets go.
        ASSERT_TRUE(waitUntil([&] { return w(QString::fromLatin1(row.button))->isEnabled(); }));
        click(QString::fromLatin1(row.button));
        // factoryWrites rises once per accepted factory frame, so waiting for writes + 1 waits for
        // this button's frame alone.
        ASSERT_TRUE(waitUntil([&] { return device->factoryWrites == writes + 1; }));
        const std::string button = row.button;
        if (button == "BChangeB_PW16") {
            EXPECT_EQ(device->identity.boardVersion, row.sent);
            EXPECT_EQ(rec().Kennung_HW_PW16, row.sent);
        } else if (button == "BChangeK_PW16") {
            EXPECT_EQ(device->identity.deviceId, row.sent);
            EXPECT_EQ(rec().Kennung_FW_PW16, row.sent);
        } else {
            EXPECT_EQ(device->identity.month, row.sent);
        }
    }
    EXPECT_EQ(device->identity.number, 345);
    EXPECT_EQ(rec().Seriennummer_PW16, QStringLiteral("2411345"));
    // None of the three factory frames was rejected by the simulated card.
    EXPECT_EQ(device->rejectedFactoryFrames, 0);
}

TEST_F(PW16Page, CountersAndFactoryReportAreStored)
{
    app().TW_HS = true;
    // 513 does not fit in one byte, so the watchdog count must be assembled from more than one.
    device->powerOn = 3;
    device->watchdog = 513;
    click(QStringLiteral("BDatenholen_PW16"));
    ASSERT_TRUE(waitUntil([this] { return rec().PowerOn_PW16 == 3; }));
    EXPECT_EQ(rec().Watchdog_PW16, 513);
    EXPECT_EQ(rec().Proz_ID_PW16, QStringLiteral("1E950F"));
    EXPECT_EQ(text(QStringLiteral("LWatchdog2")), QStringLiteral("513"));

    // A report frame is built by hand and handed straight to Datenempfang_PW16, without the link.
    Type_RXData report;
    report.Data[1] = 63;
    report.Data[2] = 7;
    report.Data[10] = 1;
    report.Data[11] = 21;
    report.Data[12] = 161;
    report.Data[13] = 25;
    report.Data[14] = 3;
    report.Data[15] = 0;
    report.Data[16] = 9;
    page->Datenempfang_PW16(report);
    EXPECT_EQ(rec().Kennung_HW_PW16, 21);
    // Data[13] to Data[16] hold 25, 3, 0 and 9 and become the serial text 2503009; board id 21
    // shows as 2.1 and device id 161 as its plain number.
    EXPECT_EQ(rec().Seriennummer_PW16, QStringLiteral("2503009"));
    EXPECT_EQ(text(QStringLiteral("LKennungtext_PW16")), QStringLiteral("161"));
    EXPECT_EQ(text(QStringLiteral("LBoardtext_PW16")), QStringLiteral("2.1"));
}

} // namespace

namespace {

TEST_F(PW16Page, APageGoesWhileOneOfItsFieldsHasTheFocus)
{
    // The field can take the focus only inside a shown, active window.
    page->show();
    QApplication::setActiveWindow(page.get());
    auto *name = w<QLineEdit>(QStringLiteral("EIn1"));
    name->setFocus();
    ASSERT_TRUE(waitUntil([name] { return name->hasFocus(); }));
    name->setText(QStringLiteral("Vorlauf"));
    page.reset(); // the field loses its focus while its page is destroyed
    // The record outlives the page and must hold the name typed before the page was destroyed.
    EXPECT_EQ(rec().Eingangsname_PW16[1], QStringLiteral("Vorlauf"));
}

} // namespace
