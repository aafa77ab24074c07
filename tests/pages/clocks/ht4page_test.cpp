// The HT4 page: it shows the record, edits the installation's daylight-saving table, and
// offers no function the device has no frames for; every such control is disabled, says
// so, stays so, and sends nothing even when its handler runs.
#include "../common/pagefixture.h"
#include "pages/clocks/clockpages.h"
#include "pages/clocks/dsttableeditor.h"
#include "pages/clocks/ht4page.h"
#include "pages/common/core/pagelink.h"
#include "qvxfixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace vc;
using namespace vc::test;

namespace {

class HT4Page : public PageFixture<TFHT41, THT4, devsim::SimDevice>
{
protected:
    // The first address is the record's own, since the page later shows it in its IP field; the
    // second is given to the generic fixture along with it.
    HT4Page() : PageFixture("127.0.122.2", "127.0.122.1") {}

    void SetUp() override
    {
        PageFixture::SetUp();
        // The daylight-saving table lives in the app-wide settings, so a test that edits it would
        // leak into the next one; it is reset before afterOpen so the page reads the defaults.
        setDefaultDstTable();
        // The page is opened as when it is selected; SelectionUnchecksTheSystemTimeBox relies on
        // this call clearing the system-time box.
        page->afterOpen();
    }
    void TearDown() override
    {
        PageFixture::TearDown();
        // TW_HS and Sprache are app-wide flags that tests flip; restoring service mode off and
        // German on here keeps the next test's page from inheriting them.
        app().TW_HS = false;
        app().Sprache = true;
    }

    QTableView *dstGrid() const { return w<QTableView>(QStringLiteral("SGZeit1")); }
    // Types text into a cell's editor and ends the edit with Enter, as a user does.
    void typeAndEnter(int row, int column, const QString &text)
    {
        QTableView *view = dstGrid();
        const QModelIndex index = view->model()->index(row, column);
        view->setCurrentIndex(index);
        // edit() opens the delegate's line-edit editor; the ASSERT below returns from this helper
        // early if no editor appeared.
        view->edit(index);
        // The newest editor: a closed one is deleted only when the loop comes back.
        const QList<QLineEdit *> editors = view->findChildren<QLineEdit *>();
        ASSERT_FALSE(editors.isEmpty());
        QLineEdit *editor = editors.last();
        editor->setText(text);
        bool closed = false;
        // The connection is made before Enter is sent so that a close happening during sendEvent
        // is not missed.
        const QMetaObject::Connection c = QObject::connect(view->itemDelegate(), &QAbstractItemDelegate::closeEditor,
                                                           [&closed] { closed = true; });
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        // The delegate takes the value and closes the editor on the next turn of the loop.
        const bool ended = waitUntil([&closed] { return closed; });
        // Disconnected before the ASSERT can return, so the lambda never runs after the local flag
        // it captures is gone.
        QObject::disconnect(c);
        ASSERT_TRUE(ended);
    }
};

// Controls the device has no frames for: each must still exist, be disabled, carry the explanatory
// tooltip and do nothing when clicked, including the three radio buttons.
const char *const kWithdrawn[] = {
    "BReceive_HT4", "BCompare_HT4", "BSend_HT4", "BAdr_neu_HT4", "B_Ueberwachung_Ein_HT4",
    "B_Ueberwachung_Aus_HT4", "CBBeep_HT4", "CBSystemzeit_HT4", "E_Gateway_HT4", "E_NTP_HT4",
    "E_Zeitzone_HT4", "CBNTP_HT4", "BBustest_E_HT4", "BBustest_A_HT4", "CBBustest_HT4",
    "CBServicemode_HT4", "BChangeP_HT4", "BChangeK_HT4", "BChangeS_HT4", "BEmpfangen_HT4", "BSetup_HT4",
    "BDatenholen_HT4", "Bloeschen_HT4", "RB1", "RB2", "RB3"};

TEST_F(HT4Page, EveryDescribedControlCarriesItsName)
{
    // Every control that other code or tests look up by object name must exist, or those lookups
    // return null.
    for (const char *name :
         {"GBGeraet_HT4", "EName_HT4", "LAdr2_HT4", "PC1_HT4", "TSEinstellung_HT4", "TSUmstellung", "TSNTP",
          "TSSlave", "TSFunktionen_HT4", "TSService_HT4", "TSWerk_HT4", "LSN1_HT4", "LFirmware2_HT4", "LPCB1_HT4",
          "PNORM_HT4", "EIntervall_HT4", "GBTyp_HT4", "RBTyp_HT4", "E_IP_HT4", "E_Port_HT4", "EAdr_alt_HT4",
          "EAdr_neu_HT4", "EDatum_HT4", "EZeit_HT4", "EWochentag_HT4", "SGZeit1", "SG1", "E_Subnet_HT4",
          "LPowerOn2_HT4", "LBrownout2_HT4", "LWatchdog2_HT4", "LProz_ID2_HT4", "LSN2_HT4", "LPCB2_HT4",
          "EBoard_HT4", "EGeraetekennung_HT4", "E_SN_HT4"})
        EXPECT_NE(page->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // The withdrawn controls are kept on the page rather than removed, so they too must be found.
    for (const char *name : kWithdrawn)
        EXPECT_NE(page->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1_HT4"));
    // ASSERT rather than EXPECT because the checks below read tab indices up to 6.
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Zeitumstellung"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Teilnehmer"));
    EXPECT_FALSE(tabs->isTabVisible(6)); // factory data only in service mode
    // The type radio button starts checked on a freshly opened page.
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("RBTyp_HT4"))->isChecked());
}

TEST_F(HT4Page, FactoryTabInServiceMode)
{
    // Tab visibility is decided when the page is built, so service mode is set first and a new
    // page replaces the fixture's; TearDown turns the flag off again.
    app().TW_HS = true;
    page = std::make_unique<TFHT41>();
    EXPECT_TRUE(w<QTabWidget>(QStringLiteral("PC1_HT4"))->isTabVisible(6));
}

TEST_F(HT4Page, TheMainWindowCreatesItForItsTypeCode)
{
    // Page factories must be registered before createPage can map the code to a page class.
    registerClockPages();
    std::unique_ptr<DevicePageBase> created(createPage(122, nullptr));
    EXPECT_NE(qobject_cast<TFHT41 *>(created.get()), nullptr);
}

TEST_F(HT4Page, NoControlSendsAndEachSaysWhy)
{
    // A copy of the record, compared at the end to prove no click or run changed it.
    const THT4 before = rec();
    // The second round checks the controls again after Sendenausblenden, which on other pages
    // re-enables transfer buttons.
    for (int round = 0; round < 2; ++round) {
        for (const char *name : kWithdrawn) {
            SCOPED_TRACE(name);
            QWidget *control = w(QString::fromLatin1(name));
            EXPECT_FALSE(control->isEnabled());
            EXPECT_EQ(control->toolTip(), QStringLiteral("Diese Seite zeigt die Einstellungen des HT4 nur an: sie tauscht keine Daten mit dem Gerät aus."));
            // Clicking runs each handler even though the button is disabled from the user's side;
            // nothing may be sent as a result.
            if (auto *b = qobject_cast<QAbstractButton *>(control))
                b->click();
        }
        // The link's "idle again" enables a page's transfer buttons; not these.
        page->Sendenausblenden();
    }
    // No other named button on the page is left that could act.
    for (QAbstractButton *b : page->findChildren<QAbstractButton *>()) {
        // Unnamed buttons and those whose names start with Scroll, such as Qt's tab-bar scroll
        // arrows, are not page controls and are skipped.
        if (!b->objectName().isEmpty() && !b->objectName().startsWith(QLatin1String("Scroll"))) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        }
    }
    // The header's runs send nothing even when called directly.
    page->receive();
    page->compare();
    page->send();
    // After all three runs are called, no run may be active and no message may have been shown.
    EXPECT_FALSE(page->runActive());
    EXPECT_TRUE(shownTexts().isEmpty());

    // A frame sent now reaches the device; had anything gone out before, it would be
    // there first.
    FrameBytes &d = PageLink::instance().request();
    // Byte 1 of the request frame holds the command, which the device's request list reports back
    // below.
    d[1] = 63;
    d[2] = 0;
    PageLink::instance().send(TFHT41::kTypeCode, RecordAccess<THT4>::target(0), 0);
    // Waiting for the first request, then requiring exactly one, shows that no frame from the
    // clicks or runs above was queued ahead of it.
    ASSERT_TRUE(waitUntil([this] { return !requests().isEmpty(); }));
    ASSERT_EQ(requests().size(), 1);
    EXPECT_EQ(requests().first().command(), 63);
    // The record is unchanged after every click and run above.
    EXPECT_TRUE(rec() == before);
}

TEST_F(HT4Page, ShowsTheRecordWithoutEditingIt)
{
    rec().Seriennummer_HT4 = QStringLiteral("2403017");
    rec().Firmware_HT4 = QStringLiteral("HT4-X32-1.04");
    rec().Kennung_HW_HT4 = 12;
    rec().Intervall_HT4 = 15;
    // The record's fields only reach the widgets when aktualisieren refreshes them.
    page->aktualisieren();
    EXPECT_EQ(text(QStringLiteral("EName_HT4")), QStringLiteral("HT4 Master Control"));
    EXPECT_EQ(text(QStringLiteral("E_IP_HT4")), QStringLiteral("127.0.122.2"));
    EXPECT_EQ(text(QStringLiteral("E_Port_HT4")), QString::number(port));
    // Old and new address fields both show the record's bus address, as the page never changes it.
    EXPECT_EQ(text(QStringLiteral("EAdr_alt_HT4")), QStringLiteral("241"));
    EXPECT_EQ(text(QStringLiteral("EAdr_neu_HT4")), QStringLiteral("241"));
    EXPECT_EQ(text(QStringLiteral("EIntervall_HT4")), QStringLiteral("15"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_HT4"))->text(), QStringLiteral("241"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_HT4"))->text(), QStringLiteral("2403017"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LFirmware2_HT4"))->text(), QStringLiteral("HT4-X32-1.04"));
    // A board id of 12 is shown as "1.2" on both board-version labels.
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_HT4"))->text(), QStringLiteral("1.2"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB2_HT4"))->text(), QStringLiteral("1.2"));
    // The supervision label reads aktiviert once the record's interval is 15; the new-record test
    // expects deaktiviert.
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_HT4"))->text(), QStringLiteral("aktiviert"));
    // The trailing space is part of the title the page sets.
    EXPECT_EQ(w<QGroupBox>(QStringLiteral("GBGeraet_HT4"))->title(), QStringLiteral("Gerät "));
    // Nothing on the page edits the record: every field is shown only.
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->isReadOnly() || !e->isEnabled()) << e->objectName().toStdString();
}

TEST_F(HT4Page, ANewRecordShowsNoBoardVersionAndNoSupervision)
{
    // A fresh record has no board id or serial number, so these labels stay empty rather than
    // showing a placeholder.
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_HT4"))->text(), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB2_HT4"))->text(), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_HT4"))->text(), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_HT4"))->text(), QStringLiteral("deaktiviert"));
}

TEST_F(HT4Page, EmptyNameBecomesDefaultWhenThePageIsShown)
{
    // The old page goes first so that the new one reads the cleared name when it is constructed.
    page.reset();
    rec().Geraetename_HT4.clear();
    page = std::make_unique<TFHT41>();
    // Construction writes the default name into the record itself, not only into the field.
    EXPECT_EQ(rec().Geraetename_HT4, QStringLiteral("Default"));
    EXPECT_EQ(text(QStringLiteral("EName_HT4")), QStringLiteral("Default"));
}

TEST_F(HT4Page, TheDaylightSavingTableIsEditedHere)
{
    // host.changes counts project modifications; the table edit must leave it as it is.
    const int changes = host.changes;
    typeAndEnter(2, 1, QStringLiteral("28.03.")); // 2026's start date
    // Grid row 2 maps to index 3 of the start arrays: typing "28.03." stores day 28 in
    // Sommerstart[1][3] and month 3 in Sommerstart[2][3].
    EXPECT_EQ(app().Sommerstart[1][3], 28);
    EXPECT_EQ(app().Sommerstart[2][3], 3);
    EXPECT_EQ(dstGrid()->model()->index(2, 1).data().toString(), QStringLiteral("28.03."));
    // 2026 is no leap year: the date is refused and the row keeps its own.
    typeAndEnter(2, 3, QStringLiteral("29.02."));
    // The end date of that row keeps its default day and month from setDefaultDstTable.
    EXPECT_EQ(app().Sommerende[1][3], 25);
    EXPECT_EQ(app().Sommerende[2][3], 10);
    // The table belongs to the settings, not to the project.
    EXPECT_EQ(host.changes, changes);
}

TEST_F(HT4Page, AnotherClockPageShowsTheEditedTable)
{
    // Row 4 maps to index 5: the hour of "04:30" lands in Sommerstart[3][5].
    typeAndEnter(4, 2, QStringLiteral("04:30")); // 2028's start time
    ASSERT_EQ(app().Sommerstart[3][5], 4);
    // A page of another clock type built after the edit reads the same app-wide table into its own
    // grid of the same name.
    TFNTP1 qvx;
    auto *grid = qvx.findChild<QTableView *>(QStringLiteral("SGZeit1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->index(4, 2).data().toString(), QStringLiteral("04:30"));
}

TEST_F(HT4Page, ParticipantsGridHeadersInBothLanguages)
{
    struct Case {
        bool german;
        QStringList heads;
    } const cases[] = {
        {true, {"ID", "Nr.", "Adresse", "Name", "Helligkeit", "Lichtfarbe", "Verbrauch"}},
        {false, {"ID", "No.", "Address", "Name", "Brightness", "Light colour", "Consumption"}},
    };
    auto *grid = w<QTableWidget>(QStringLiteral("SG1"));
    // ASSERT because the header loop below indexes all seven columns.
    ASSERT_EQ(grid->columnCount(), 7);
    // No participants are loaded, so the grid has headers only.
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(grid->columnWidth(0), 40);
    EXPECT_EQ(grid->columnWidth(6), 80);
    for (const Case &c : cases) {
        app().Sprache = c.german;
        // Headers are set only when retranslate runs, so each language is applied before checking.
        page->retranslate();
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(grid->horizontalHeaderItem(col)->text(), c.heads.at(col)) << c.german << col;
        // The withdrawn controls' tooltip is retranslated along with the headers.
        EXPECT_EQ(w(QStringLiteral("BSend_HT4"))->toolTip(),
                  c.german ? QStringLiteral("Diese Seite zeigt die Einstellungen des HT4 nur an: sie tauscht keine Daten mit dem Gerät aus.")
                           : QStringLiteral("This page only shows the settings of the HT4: it exchanges no data with the device."));
    }
}

TEST_F(HT4Page, SelectionUnchecksTheSystemTimeBox)
{
    auto *box = w<QCheckBox>(QStringLiteral("CBSystemzeit_HT4"));
    // The box is checked by hand first so that afterOpen has something to clear.
    box->setChecked(true);
    page->afterOpen();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(HT4Page, ShowsThePcClock)
{
    // The page shows the given strings as they are; the weekday is not derived from the date.
    page->setClockTime(QStringLiteral("12:34:56"));
    page->setClockDate(QStringLiteral("Samstag"), QStringLiteral("12.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EZeit_HT4")), QStringLiteral("12:34:56"));
    EXPECT_EQ(text(QStringLiteral("EWochentag_HT4")), QStringLiteral("Samstag"));
    EXPECT_EQ(text(QStringLiteral("EDatum_HT4")), QStringLiteral("12.12.2026"));
}

} // namespace

namespace {

// Pictures of every tab for a look at the layout (VC_SCREENSHOT_DIR names the folder).
TEST_F(HT4Page, SaveTabs)
{
    // Pictures are written only when the folder is given, so ordinary runs skip this test.
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    // Service mode makes the factory tab visible so it is pictured too; the page is rebuilt
    // because visibility is set at construction.
    app().TW_HS = true;
    page = std::make_unique<TFHT41>();
    page->afterOpen();
    page->aktualisieren();
    // Each tab of the PC1_HT4 widget is saved at the host's page-area size, with file names
    // starting with ht4.
    saveTabScreens(*page, QStringLiteral("PC1_HT4"), host.pageAreaSize(), QStringLiteral("ht4"));
}

} // namespace
