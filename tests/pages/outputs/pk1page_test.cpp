// The PK1 page: it shows the record and offers no function the device is not known
// for; every such control is disabled, says so, and stays so.
#include "../common/pagefixture.h"
#include "pages/outputs/pk1page.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

class PK1Page : public PageFixture<TFPK11, TPK1, devsim::SimDevice>
{
protected:
    PK1Page() : PageFixture("127.0.17.2", "127.0.17.1") {}
};

TEST_F(PK1Page, EveryControlIsShownButDoesNothing)
{
    // A copy of the record taken before any click, compared again at the end to prove that no
    // click changed it.
    const TPK1 before = rec();
    QList<QAbstractButton *> buttons = page->findChildren<QAbstractButton *>();
    // The tab bar's scroll arrows are buttons too, so they are left out by their Scroll name
    // prefix.
    buttons.removeIf([](QAbstractButton *b) { return b->objectName().startsWith(QLatin1String("Scroll")); }); // tab bar
    // The device type's model button shows the model, fixed; it is no function.
    buttons.removeIf([](QAbstractButton *b) { return b->objectName() == QLatin1String("RBTyp_PK1"); });
    // A floor on the count keeps the test from passing if the lookup found few or no controls.
    ASSERT_GE(buttons.size(), 25);
    // Two rounds: the second proves that the idle call between them left every button disabled.
    for (int round = 0; round < 2; ++round) {
        for (QAbstractButton *b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->isEnabled());
            EXPECT_FALSE(b->toolTip().isEmpty());
            // Clicking a disabled Qt button does nothing, so the click checks that no handler runs
            // and nothing is sent.
            b->click();
        }
        // The link's "idle again" enables a page's transfer buttons; not these.
        page->Sendenausblenden();
    }
    // Text fields must be read-only as well, so typing cannot change the record either.
    for (QLineEdit *e : page->findChildren<QLineEdit *>())
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // No request may have reached the simulated device in any of the rounds.
    EXPECT_TRUE(settledRequests().isEmpty());
    EXPECT_TRUE(rec() == before);
    // The disabled transfer, address, delete and time controls must still exist under their names.
    for (const char *name : {"BReceive_PK1", "BSend_PK1", "BBustest_E_PK1", "BAdr_neu_PK1", "Bloeschen_PK1",
                             "CBSystemzeit_PK1"})
        EXPECT_NE(w(QString::fromLatin1(name)), nullptr);
    // Tab 6 of PC1 stays hidden with the fixture's settings.
    EXPECT_FALSE(w<QTabWidget>(QStringLiteral("PC1"))->isTabVisible(6));
}

TEST_F(PK1Page, ShowsTheRecord)
{
    // The IP field shows the first address the fixture was given, and the record's address 1 shows
    // both in the edit and in LAdr2_PK1.
    EXPECT_EQ(text(QStringLiteral("EName_PK1")), QStringLiteral("PK1 DALI Light Control"));
    EXPECT_EQ(text(QStringLiteral("E_IP_PK1")), QStringLiteral("127.0.17.2"));
    EXPECT_EQ(text(QStringLiteral("EAdr_PK1")), QStringLiteral("1"));
    // A new record's interval is shown as an empty field, not as 0.
    EXPECT_EQ(text(QStringLiteral("EIntervall_PK1")), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_PK1"))->text(), QStringLiteral("1"));
}

// The grid row of w in its parent's layout (-1: not in a grid).
int gridRow(QWidget *w)
{
    // A parent layout that is not a QGridLayout casts to null, which gives -1.
    auto *grid = qobject_cast<QGridLayout *>(w->parentWidget()->layout());
    // indexOf returns -1 for a widget the grid does not hold, which is passed on as -1 too.
    const int index = grid ? grid->indexOf(w) : -1;
    if (index < 0)
        return -1;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // Only the row is used; the other outputs are required by the call.
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return row;
}

TEST_F(PK1Page, EveryFieldHasItsCaption)
{
    // Each row names a caption label, its expected text and the field set as that label's buddy.
    const struct {
        const char *caption;
        const char *text;
        const char *field;
    } rows[] = {
        {"LSN_PK1", "Geräte-Nr.:", "LSN1_PK1"},
        {"LFirmware_PK1", "Firmware:", "LFirmware2_PK1"},
        {"LPCB_PK1", "Board-Version:", "LPCB1_PK1"},
        {"LGesPower_PK1", "aktuelle Leistung:", "EGesPower_PK1"},
        {"LIntervall_PK1", "Intervall", "EIntervall_PK1"},
        {"LAdr_alt_PK1", "Adresse aktuell", "EAdr_PK1"},
        {"LAdr_neu_PK1", "Adresse neu", "EAdr_neu_PK1"},
        {"LProtokoll_PK1", "Protokoll", "CBProtokoll_PK1"},
        {"LBoardW_PK1", "Board-Version:", "EBoard_PK1"},
        {"LKennungW_PK1", "Kennung", "EGeraetekennung_PK1"},
        {"LSNW_PK1", "Ger.-Nr.", "E_SN_PK1"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.field);
        QWidget *field = w(QString::fromLatin1(row.field));
        auto *caption = w<QLabel>(QString::fromLatin1(row.caption));
        ASSERT_TRUE(field && caption);
        EXPECT_EQ(caption->text(), QString::fromUtf8(row.text));
        // The buddy is the widget the caption's mnemonic focuses, so it must be the field itself
        // and not a neighbour.
        EXPECT_EQ(caption->buddy(), field);
    }
    // Each reset counter shows beside the button that chooses it, a new record's "not
    // fetched" as nothing.
    const char *counters[][3] = {{"RB1_PK1", "Power-On", "LPowerOn2_PK1"},
                                 {"RB2_PK1", "Brown-Out", "LBrownout2_PK1"},
                                 {"RB3_PK1", "Watchdog", "LWatchdog2_PK1"}};
    for (const auto &counter : counters) {
        SCOPED_TRACE(counter[2]);
        auto *choice = w<QRadioButton>(QString::fromLatin1(counter[0]));
        auto *value = w<QLabel>(QString::fromLatin1(counter[2]));
        ASSERT_TRUE(choice && value);
        EXPECT_EQ(choice->text(), QString::fromLatin1(counter[1]));
        // Both widgets must sit in a grid and in the same row, so a value cannot move away from
        // the radio button that chooses it.
        EXPECT_GE(gridRow(choice), 0);
        EXPECT_EQ(gridRow(choice), gridRow(value));
        EXPECT_TRUE(value->text().isEmpty());
    }
    // Setting a counter and refreshing shows 17, proving the label is fed from PowerOn_PK1.
    rec().PowerOn_PK1 = 17;
    page->aktualisieren();
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPowerOn2_PK1"))->text(), QStringLiteral("17"));
}

TEST_F(PK1Page, EmptyNameBecomesDefaultWhenThePageOpens)
{
    // The page is destroyed first so the name can be cleared before a new page reads the record
    // when it is constructed.
    page.reset();
    rec().Geraetename_PK1.clear();
    page = std::make_unique<TFPK11>();
    // The page writes the default name back into the record, not only into the field.
    EXPECT_EQ(rec().Geraetename_PK1, QStringLiteral("Default"));
    EXPECT_EQ(text(QStringLiteral("EName_PK1")), QStringLiteral("Default"));
}

} // namespace
