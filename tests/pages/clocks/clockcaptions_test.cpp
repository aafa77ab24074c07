// Captions, hints and lists of the clock pages that differ between the families, in
// both languages: each page shows its own texts, not a neighbour's.
#include "jg1fixture.h"
#include "qvxfixture.h"
#include "zlxfixture.h"

#include "link/core/progressmodel.h"
#include "pages/common/core/pagelink.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// One expected caption: the widget's object name and the exact text it must show in German and in
// English, trailing blanks included.
struct CaptionRow {
    const char *name;
    const char *german;
    const char *english;
    bool hint = false; // the widget's tool tip instead of its caption
};

// Picks the text a user sees: the tool tip when a hint is asked for, else a tab sheet's tab text,
// a group box's title, or a button's or label's text, in that order; any other widget yields "<no
// caption>", which no row expects, so such a row fails showing that text.
QString shownText(QWidget *w, bool hint)
{
    if (hint)
        return w->toolTip();
    // A tab's sheet shows its caption as the tab's text.
    if (QWidget *stack = w->parentWidget()) {
        // A QTabWidget keeps its sheets in an inner stack, so a sheet's grandparent is the tab
        // widget; indexOf keeps other widgets under such a stack out of this branch, and they fall
        // through to the checks below.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()); tabs && tabs->indexOf(w) >= 0)
            return tabs->tabText(tabs->indexOf(w));
    }
    if (auto *box = qobject_cast<QGroupBox *>(w))
        return box->title();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return QStringLiteral("<no caption>");
}

// Runs every row in German, then in English, retranslating the page after each switch of
// app().Sprache, where true selects the German column.
template <typename Page>
void expectCaptions(Page &page, std::initializer_list<CaptionRow> rows)
{
    for (const bool german : {true, false}) {
        app().Sprache = german;
        page.retranslate();
        for (const CaptionRow &row : rows) {
            SCOPED_TRACE(row.name);
            // The template keyword is needed because Page is a dependent type; findChild searches
            // all of the page's descendants by object name.
            auto *w = page.template findChild<QWidget *>(QString::fromLatin1(row.name));
            // ASSERT returns from this helper only, so the rows after a missing widget go
            // unchecked in that pass.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(shownText(w, row.hint).toStdString(), german ? row.german : row.english);
        }
    }
    // Ends on German whichever pass ran last.
    app().Sprache = true;
}

// Collects the item texts in order so a whole list compares in one expectation and a mismatch
// prints all of it.
QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Empty subclass that only gives the ZLx tests their own suite name on ZlxFixture.
class ZlxCaptions : public ZlxFixture
{
};

// The last four rows are tool tips; every text is compared exactly as the page shows it, spelling
// included.
TEST_F(ZlxCaptions, OwnCaptionsAndHints)
{
    expectCaptions(*page, {
        {"CB_Autosommer", "automatische Berechnung der Sommerzeit +1h", "Automatic calculation of summertime +1h"},
        {"CB_plusStunde", "ganzjährige Sommerzeit manuell +1h", "Whole year summertime manually +1h"},
        {"LZiel_IP", "Ziel-IP-Adresse", "Destination IP address"},
        {"GBBustest_ZLx", "Bus-Test ", "Bus checking "},
        {"CBBustest_ZLx", "alle 2s", "Each two seconds"},
        {"LBetrieb", "Betriebsstunden seit letzem Setup", "Operating time since last setup"},
        {"LAdresse1_ZLx", "Adresse", "Address"},
        {"LAktiv2_ZLx", "aktiv", "active"},
        {"TSUmstellung", "Sommerzeit-Tabelle", "Summertime table"},
        {"BDCF", "Ausgang jetzt aktivieren", "Activating output now", true},
        {"LStatusOut2", "Bitte Status vom QVx holen", "Please take status at QVx", true},
        {"LSperrzeit", "Bitte Status vom ZL4 holen", "Please take status at ZL4", true},
        {"PS_K1", "Relais-1", "Relay 1", true},
    });
}

// English throughout: Compare must start a run whose progress caption begins with the English
// text, then Send asks one question, Cancel leaves no run, and Yes starts a write with its own
// caption.
TEST_F(ZlxCaptions, EnglishRunCaptionsAndQuestionAreTheZlxsOwn)
{
    app().Sprache = false;
    click(QStringLiteral("BCompare"));
    ASSERT_TRUE(page->runActive());
    EXPECT_TRUE(PageLink::instance().progress().caption().startsWith(QStringLiteral("Comparing data at ")))
        << PageLink::instance().progress().caption().toStdString();
    ASSERT_TRUE(waitIdle());
    // Clearing the dialogs leaves only this send's question in shownTexts, and the queued mrCancel
    // answers it.
    home.dialogs.clear();
    home.dialogs.answers = {mrCancel};
    page->send();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(), "Do you wanna overwriting then device memory and restart the device now?");
    EXPECT_FALSE(page->runActive());
    home.dialogs.clear();
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(page->runActive());
    EXPECT_TRUE(PageLink::instance().progress().caption().startsWith(QStringLiteral("Writing data into ")))
        << PageLink::instance().progress().caption().toStdString();
    // The write run gets its own wait of 20000 before the test ends.
    ASSERT_TRUE(waitIdle(20000));
}

// Time corrections from -12:00h to +14:00h in half hours, then a blank item: the record
// keeps the item index, and 255 shows as no correction.
TEST_F(ZlxCaptions, TimeCorrectionAndBlockingTimeLists)
{
    auto *corrections = w<QComboBox>(QStringLiteral("CBKorrektur"));
    const QStringList list = items(corrections);
    // 53 half-hour steps from -12:00h to +14:00h, (14 + 12) × 2 + 1, plus the blank item make 54;
    // the item for a correction c is (c + 12) × 2, so 0:00h is 24 and +10:00h is 44.
    ASSERT_EQ(list.size(), 54);
    const struct {
        int index;
        const char *text;
    } shown[] = {{0, " -12:00h"}, {1, " -11:30h"}, {4, " -10:00h"}, {5, "   -9:30h"}, {23, "   -0:30h"},
                 {24, "    0:00h"}, {25, "  +0:30h"}, {30, "  +3:00h"}, {43, "  +9:30h"}, {44, "+10:00h"},
                 {52, "+14:00h"}, {53, " "}};
    // The padding blanks are part of each expected text.
    for (const auto &s : shown)
        EXPECT_EQ(list.at(s.index).toStdString(), s.text) << s.index;
    const struct {
        int stored;
        int kept;
        int index;
    } cases[] = {{30, 30, 30}, {52, 52, 52}, {255, 24, 24}, {0, 0, 0}, {60, 60, -1}};
    // Each case writes a byte into the record, refreshes the page and checks both record and box:
    // 255 is rewritten to 24, the 0:00h item, while 60, past the last index 53, stays in the
    // record and selects no item.
    for (const auto &c : cases) {
        rec().Zeitkorrektur_ZLx = quint8(c.stored);
        page->aktualisieren();
        EXPECT_EQ(rec().Zeitkorrektur_ZLx, c.kept) << c.stored;
        EXPECT_EQ(corrections->currentIndex(), c.index) << c.stored;
    }
    // setCurrentIndex does not emit activated, which QComboBox sends only on a user's choice, so
    // the test emits it to make the page store index 44.
    corrections->setCurrentIndex(44);
    emit corrections->activated(44);
    EXPECT_EQ(rec().Zeitkorrektur_ZLx, 44);

    // The ZLx list runs from 0:00 to 2:00 in 15-minute steps, nine items, each text with a leading
    // blank.
    auto *blocking = w<QComboBox>(QStringLiteral("CB_Sperrzeit_ZLx"));
    EXPECT_EQ(items(blocking), (QStringList{" 0:00min", " 0:15min", " 0:30min", " 0:45min", " 1:00min", " 1:15min",
                                            " 1:30min", " 1:45min", " 2:00min"}));
    // A time the list does not name shows no item rather than another time.
    rec().Sperrzeit_ZLx = 150;
    page->aktualisieren();
    EXPECT_EQ(blocking->currentIndex(), -1);
    // 120 selects index 8, 2:00min, eight steps of 15.
    rec().Sperrzeit_ZLx = 120;
    page->aktualisieren();
    EXPECT_EQ(blocking->currentIndex(), 8);
}

class QvxCaptions : public QvxFixture
{
};

TEST_F(QvxCaptions, OwnCaptionsHintsAndBlockingTimes)
{
    // JG1's and QVx's bus test checkbox shares a caption but differs from the ZLx's "alle 2s".
    expectCaptions(*page, {
        {"GBBustest_QVx", "Bus-Test ", "Bus checking "},
        {"CBBustest_QVx", "jede Sekunde", "Every second"},
        {"LBetrieb", "Betriebsstunden seit letzem Setup", "Operating time since last setup"},
        {"LZiel_IP", "Ziel-IP-Adresse", "Destination IP address"},
        {"TSUmstellung", "Sommerzeit-Tabelle", "Summertime table"},
        {"BDCF", "Ausgang jetzt aktivieren", "Activating output now", true},
        {"LStatusOut2", "Bitte Status vom QVx holen", "Please take status at QVx", true},
    });
    auto *blocking = w<QComboBox>(QStringLiteral("CBSperrzeit"));
    // Unlike the ZLx list, this one starts with "-", has no leading blanks and ends in a blank
    // item.
    EXPECT_EQ(items(blocking), (QStringList{"-", "0:15min", "0:30min", "0:45min", "1:00min", "1:15min", "1:30min",
                                            "1:45min", "2:00min", " "}));
    // Choosing the blank item, index 9, stores 135, nine steps of 15; then 200, which no item
    // names, selects nothing.
    blocking->setCurrentIndex(9);
    emit blocking->activated(9);
    EXPECT_EQ(rec().Sperrzeit_QVx, 135);
    rec().Sperrzeit_QVx = 200;
    page->aktualisieren();
    EXPECT_EQ(blocking->currentIndex(), -1);
}

class Jg1Captions : public Jg1Fixture
{
};

TEST_F(Jg1Captions, OwnCaptions)
{
    // JG1 has no hint rows here; only the table tab, bus test and operating time captions differ
    // per family.
    expectCaptions(*page, {
        {"TSUmstellung", "Sommerzeit-Tabelle", "Summertime table"},
        {"GBBustest_JG1", "Bus-Test ", "Bus checking "},
        {"CBBustest_JG1", "jede Sekunde", "Every second"},
        {"LBetrieb", "Betriebsstunden seit letzem Setup", "Operating time since last setup"},
    });
}

// The name field takes 29 characters; the record keeps 27 of them once the blanks
// around the name are gone, so leading blanks never cost the name its end.
TEST_F(Jg1Captions, NameFieldTakes29AndTheRecordKeeps27AfterTrimming)
{
    auto *name = w<QLineEdit>(QStringLiteral("EName_JG1"));
    EXPECT_EQ(name->maxLength(), 29);
    // The first name is 28 characters and keeps its 26 once the two blanks go; the second fills
    // all 29 and keeps its 27 letters after trimming; the third has no blanks, so the cut to 27
    // drops its last two characters.
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {{"  Adapter Halle 3 Ost Ebene2", "Adapter Halle 3 Ost Ebene2"},
                 {"  ABCDEFGHIJKLMNOPQRSTUVWXYZ0", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"},
                 {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"}};
    for (const auto &c : cases) {
        type(QStringLiteral("EName_JG1"), QString::fromLatin1(c.typed));
        EXPECT_EQ(rec().Geraetename_JG1.toStdString(), c.kept) << c.typed;
    }
}

} // namespace
