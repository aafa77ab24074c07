// The HT2 page: its controls, the module check boxes, the event grid's editors (weekday
// order, codes and priorities that never wrap, times that keep "no time" and are
// normalised), the refresh rules and the languages.
#include "ht2fixture.h"

#include "pages/clocks/clockpages.h"
#include "pages/common/gridmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>

using namespace vc;
using namespace vc::test;

namespace {

// Column indices of the event grid as the tests address them: number, active flag, name, Monday to
// Sunday, switch-on time, switch-off time, target code, priority. Grid row r edits event r + 1 of
// the record.
enum Column { CNumber, CActive, CName, CMo, CDi, CMi, CDo, CFr, CSa, CSo, COn, COff, CCode, CPriority };

class HT2Page : public HT2Fixture
{
protected:
    // Every grid helper goes through the page's event model, so edits take the same path as typing
    // into the table.
    RecordGridModel &grid() const { return *page->eventModel(); }
    // Returns whether the model accepted the value. The tests read false as a refused edit that
    // must leave the record and the change count alone.
    bool edit(int row, int column, const QVariant &value)
    {
        return grid().setData(grid().index(row, column), value, Qt::EditRole);
    }
    QString cell(int row, int column) const { return grid().data(grid().index(row, column)).toString(); }
};

TEST_F(HT2Page, EveryDescribedControlCarriesItsName)
{
    // Each name must resolve through findChild, so a renamed or missing widget fails here with its
    // name in the message.
    for (const char *name :
         {"GBGeraet_HT2", "EName_HT2", "LAdr2_HT2", "BReceive_HT2", "BCompare_HT2", "BSend_HT2", "PC1_HT2",
          "TSEinstellung_HT2", "TSMod1_HT2", "TSMod2_HT2", "TSEreignis_HT2", "TSService_HT2", "TSWerk_HT2",
          "LSN1_HT2", "LFirmware2_HT2", "LPCB1_HT2", "CBProtokoll_HT2", "PNorm_HT2", "BNorm_Ein_HT2",
          "BNorm_Aus_HT2", "EIntervall_HT2", "CBBeep_HT2", "E_IP_HT2", "E_Port_HT2", "EAdr_HT2", "EAdr_neu_HT2",
          "BAdr_neu_HT2", "EDatum", "EZeit", "EWochentag", "CBSystemzeit_HT2", "GBPW161_HT2", "GBPW162_HT2",
          "GBKV161_HT2", "GBKV162_HT2", "GBKX81_HT2", "GBKX82_HT2", "CBPW16_HT2", "CBKV1_HT2", "CBKX16_HT2",
          "SGEreignis_HT2", "BBustest_E_HT2", "BBustest_A_HT2", "CBBustest_HT2", "LPowerOn2_HT2",
          "LBrownout2_HT2", "LWatchdog2_HT2", "LProz_ID2_HT2", "LKennungtext_HT2", "EGeraetekennung_HT2",
          "BChangeK_HT2", "LSN2_HT2", "E_SN_HT2", "BChangeS_HT2", "LPCB2_HT2", "E_Board_HT2", "BChangeP_HT2",
          "BEmpfangen_HT2", "BSetup_HT2", "BDatenholen_HT2", "Bloeschen_HT2", "RB1", "RB2", "RB3"})
        EXPECT_NE(page->findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_FALSE(w<QComboBox>(QStringLiteral("CBProtokoll_HT2"))->isEnabled());
    EXPECT_TRUE(w<QLineEdit>(QStringLiteral("EIntervall_HT2"))->isReadOnly());
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1_HT2"));
    EXPECT_EQ(tabs->tabText(3), QStringLiteral("Ereignisse"));
    // The fixture leaves app().TW_HS off (TearDown resets it to false), so the tab at index 5
    // stays hidden here.
    EXPECT_FALSE(tabs->isTabVisible(5)); // factory data only in service mode
}

TEST_F(HT2Page, TheMainWindowCreatesItForItsTypeCode)
{
    // createPage can only resolve type code 121 to a TFHT21 after registerClockPages has run.
    registerClockPages();
    std::unique_ptr<DevicePageBase> created(createPage(121, nullptr));
    EXPECT_NE(qobject_cast<TFHT21 *>(created.get()), nullptr);
}

TEST_F(HT2Page, ModuleRowsShowNumberAndBusAddressAndStoreTheirBox)
{
    struct Case {
        const char *box;
        const char *address;
        int module;
        // Member pointer to the record's 17-entry flag array of that module kind, indexed by
        // module number through .* below.
        std::array<bool, 17> THT2::*field;
        const char *shown;
    } const cases[] = {
        {"CBPW3_HT2", "LAdrPW3_HT2", 3, &THT2::PW16_HT2, "82"},
        {"CBKV16_HT2", "LAdrKV16_HT2", 16, &THT2::KV16_HT2, "79"},
        {"CBKX9_HT2", "LAdrKX9_HT2", 9, &THT2::KX8_HT2, "108"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(w<QLabel>(QString::fromLatin1(c.address))->text(), QString::fromLatin1(c.shown));
        // Snapshot of the host's change count, so each click must mark the project changed.
        const int changes = host.changes;
        w<QCheckBox>(QString::fromLatin1(c.box))->click();
        EXPECT_TRUE((rec().*c.field)[size_t(c.module)]) << c.box;
        EXPECT_GT(host.changes, changes);
    }
}

TEST_F(HT2Page, EventRowsShowMondayFirstAndSundayLast)
{
    // One row per event: 16 rows, and row 2 is event 3.
    EXPECT_EQ(grid().rowCount(), 16);
    EXPECT_EQ(grid().headerData(CMo, Qt::Horizontal).toString(), QStringLiteral("Mo"));
    EXPECT_EQ(grid().headerData(CSo, Qt::Horizontal).toString(), QStringLiteral("So"));
    // The Sunday column stores into weekday index 1 and Monday into index 2. This matches the
    // device byte, where Sunday is bit 0 and Monday bit 1.
    ASSERT_TRUE(edit(2, CSo, true));
    EXPECT_TRUE(rec().Schaltwochentag_HT2[3][1]);
    ASSERT_TRUE(edit(2, CMo, true));
    EXPECT_TRUE(rec().Schaltwochentag_HT2[3][2]);
    ASSERT_TRUE(edit(0, CActive, true));
    EXPECT_TRUE(rec().Status_HT2[1]);
    // The name is trimmed and then cut to 25 characters. The 30-character "Beleuchtung Parkplatz
    // Nord Ost" keeps "Beleuchtung Parkplatz Nor".
    ASSERT_TRUE(edit(15, CName, QStringLiteral("  Beleuchtung Parkplatz Nord Ost  ")));
    EXPECT_EQ(rec().Ereignisname_HT2[16], QStringLiteral("Beleuchtung Parkplatz Nor"));
}

TEST_F(HT2Page, CodesAndPrioritiesNeverWrap)
{
    struct Case {
        int column;
        const char *typed;
        int stored;
    } const cases[] = {
        {CCode, "17", 17}, {CCode, "300", 17}, {CCode, "abc", 17}, {CCode, "255", 255},
        {CPriority, "0", 0}, {CPriority, "256", 0}, {CPriority, "", 0}, {CPriority, "-1", 0},
    };
    // The cases run in order on one record, so a refused text keeps the value the case before
    // stored. "300" keeps 17, and "256", "" and "-1" keep 0.
    for (const Case &c : cases) {
        edit(4, c.column, QString::fromLatin1(c.typed));
        const int stored = c.column == CCode ? rec().Zielcode_HT2[5] : rec().Vorrang_HT2[5];
        EXPECT_EQ(stored, c.stored) << c.typed;
    }
}

TEST_F(HT2Page, TimesAreNormalisedAndNoTimeStaysNoTime)
{
    struct Case {
        const char *typed;
        const char *stored;
    } const cases[] = {
        {"7:30", "07:30"}, {"23:59", "23:59"}, {"24:00", "23:59"}, {"12:60", "23:59"}, {"", ""}, {"abc", ""},
        {"06:05", "06:05"},
    };
    // Cases chain the same way: "24:00" and "12:60" are refused and keep the "23:59" stored before
    // them. "" stores no time, which "abc" then keeps.
    for (const Case &c : cases) {
        edit(0, COn, QString::fromLatin1(c.typed));
        EXPECT_EQ(rec().Einzeit_HT2[1], QString::fromLatin1(c.stored)) << c.typed;
        // The record is checked again after the refresh, so showing the row can neither fill in
        // nor rewrite a stored time.
        page->aktualisieren();
        // A refresh shows the stored time and never invents one.
        EXPECT_EQ(rec().Einzeit_HT2[1], QString::fromLatin1(c.stored)) << c.typed;
        EXPECT_EQ(cell(0, COn), QString::fromLatin1(c.stored)) << c.typed;
    }
    // A refused time changes nothing, so the project is not marked changed.
    const int changes = host.changes;
    // An impossible time makes setData return false, and the change count must not move.
    EXPECT_FALSE(edit(0, COn, QStringLiteral("99:99")));
    EXPECT_EQ(host.changes, changes);
    // A text an old project left that is no time shows empty and is sent as no time.
    rec().Auszeit_HT2[2] = QStringLiteral("x7:3");
    // The cell shows empty for the leftover text "x7:3" rather than showing it as it is.
    page->aktualisieren();
    EXPECT_EQ(cell(1, COff), QString());
}

TEST_F(HT2Page, ClockFieldsShowWhatTheMainWindowFeeds)
{
    // The page only shows the texts the main window hands it: time, weekday and date appear as
    // given.
    page->setClockTime(QStringLiteral("07:08:09"));
    page->setClockDate(QStringLiteral("So"), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EZeit")), QStringLiteral("07:08:09"));
    EXPECT_EQ(text(QStringLiteral("EDatum")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EWochentag")), QStringLiteral("So"));
}

TEST_F(HT2Page, RecordRepairsOnRefresh)
{
    rec().Port_HT2 = 0;
    rec().IP_HT2.clear();
    rec().Geraetename_HT2.clear();
    rec().Intervall_HT2 = 0;
    // A refresh repairs what no device could use. Port 0 becomes 2004, an empty IP the default
    // address, an empty name "HT2 Master Control", and interval 0 becomes 240.
    page->aktualisieren();
    EXPECT_EQ(rec().Port_HT2, 2004);
    EXPECT_EQ(text(QStringLiteral("E_Port_HT2")), QStringLiteral("2004"));
    EXPECT_EQ(rec().IP_HT2, QStringLiteral("192.168.0.240"));
    EXPECT_EQ(rec().Geraetename_HT2, QStringLiteral("HT2 Master Control"));
    EXPECT_EQ(rec().Intervall_HT2, 240);
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_HT2"))->text(), QStringLiteral("96"));

    rec().Kennung_HW_HT2 = 123;
    rec().Protokoll_HT2 = 3;
    page->aktualisieren();
    // A hardware code of 123 shows as "12.3" on both labels, and 255 below shows as empty.
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_HT2"))->text(), QStringLiteral("12.3"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB2_HT2"))->text(), QStringLiteral("12.3"));
    // Protocol 3 selects the entry shown as "OMNIVAL" in the disabled combo box.
    EXPECT_EQ(w<QComboBox>(QStringLiteral("CBProtokoll_HT2"))->currentText(), QStringLiteral("OMNIVAL"));
    rec().Kennung_HW_HT2 = 255;
    page->aktualisieren();
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_HT2"))->text(), QString());
}

TEST_F(HT2Page, OnlyTheBeeperCaptionFollowsTheLanguage)
{
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("CBBeep_HT2"))->text(), QStringLiteral("Beeper zur Fehlermeldung"));
    // TearDown sets Sprache back to true, so switching to English here does not leak into later
    // tests.
    app().Sprache = false;
    page->retranslate();
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("CBBeep_HT2"))->text(), QStringLiteral("Beeper for error message"));
    // The grid headers stay German after retranslate; only the beeper caption changes.
    EXPECT_EQ(grid().headerData(CPriority, Qt::Horizontal).toString(), QStringLiteral("Priorität"));
    // The English caption still edits the same record field.
    w<QCheckBox>(QStringLiteral("CBBeep_HT2"))->click();
    EXPECT_TRUE(rec().Beeper_HT2);
}

} // namespace
