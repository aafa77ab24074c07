// The GK3V sampler page: the keyboard's MIDI notes with transpose and pedal, the sound
// table cell by cell, the confirmed resets, the typed header values, and the record the
// page is created for.
#include "pages/common/pagehost.h"
#include "pages/inputs/gk3vpage.h"

#include <QApplication>
#include <QLabel>
#include "shell/core/project.h"
#include "shell/midi/midiout.h"
#include "shell/midi/midipreview.h"
#include "support/guiapp.h"
#include "support/testsupport.h"
#include "support/midirecorder.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace vc;
using namespace vc::test;

namespace {

// Page host for these tests: selectedSiblingIndex gives `sibling`, the record the page opens, and
// every Aenderung the page reports adds one to `changes`, so a test sees how many project changes
// an action made.
class GK3VHost : public PageHost
{
public:
    QString selectedNodeText() const override { return QStringLiteral("GK3V Sampler Module"); }
    int selectedSiblingIndex() const override { return sibling; }
    QSize pageAreaSize() const override { return {1000, 700}; }
    void Aenderung() override { ++changes; }
    void setStatusText(int, const QString &) override {}
    int sibling = 0;
    int changes = 0;
};

class GK3VPage : public ::testing::Test
{
protected:
    // Each test starts in German with a new project holding two initialised GK3V records and
    // knoten 0, and registers this fixture's host and MIDI preview.
    void SetUp() override
    {
        ensureGuiApp();
        app().Sprache = true;
        replaceProject(std::make_unique<Project>());
        auto &pool = project().pools.GK3V;
        pool.records.resize(2);
        pool.count = 2;
        pool.knoten = 0;
        for (TGK3V &r : pool.records)
            initRecord(r);
        setPageHost(&host);
        setMidiPreview(&midi);
    }
    void TearDown() override
    {
        // The page is destroyed first, while the host and preview it was given are still
        // registered.
        page.reset();
        setMidiPreview(nullptr);
        setPageHost(nullptr);
    }
    void open()
    {
        // Creating the page alone sends the program change (0xC0, 0) that
        // CreationChoosesTheFirstInstrumentAndTheTreesRecord expects.
        page = std::make_unique<TFGK3V1>();
        page->afterOpen();
    }
    TGK3V &rec(int i = 0) { return project().pools.GK3V.records[size_t(i)]; }
    template <typename W = QWidget>
    W *w(const QString &name) const
    {
        // A missing widget is recorded as a failure, and null is still returned to the caller.
        W *found = page->findChild<W *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    void type(const QString &name, const QString &text)
    {
        auto *e = w<QLineEdit>(name);
        // setText does not emit editingFinished, so it is emitted by hand to run the page's
        // handler for a finished entry.
        e->setText(text);
        emit e->editingFinished();
    }

    TestHome home;
    GK3VHost host;
    Recorder out;
    // Declared after `out`, so the recorder exists before the preview is built with its address.
    MidiPreview midi{&out};
    std::unique_ptr<TFGK3V1> page;
};

} // namespace

TEST_F(GK3VPage, CreationChoosesTheFirstInstrumentAndTheTreesRecord)
{
    // With sibling 1, the page takes record 1 and sets knoten to 1, whatever knoten held before.
    project().pools.GK3V.knoten = 0; // left over from another node
    host.sibling = 1;
    open();
    EXPECT_EQ(out.sent, QList<QByteArray>{bytes({0xC0, 0})});
    EXPECT_EQ(rec(1).Manual_GK3V, 1);
    EXPECT_EQ(rec(1).Note_GK3V, 1);
    EXPECT_EQ(rec(0).Manual_GK3V, 0) << "the record of another node is left alone";
    EXPECT_EQ(project().pools.GK3V.knoten, 1);
}

TEST_F(GK3VPage, KeysSendTheirNoteWithTranspose)
{
    open();
    struct Case {
        int position;
        int key;
        int note; // -1: nothing sent
    };
    // Each key sounds at key + 23 + (position - 12). For example, position 55 and key 61 give 61 +
    // 23 + 43 = 127, while position 56 would give 128, which is out of MIDI range and sends
    // nothing. Note_GK3V takes the key even when nothing is sent.
    const Case cases[] = {
        {12, 1, 24}, {12, 61, 84}, {0, 1, 12}, {55, 61, 127}, {56, 61, -1}, {100, 61, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.position << " key " << c.key);
        page->setUpDownPosition(c.position);
        // ETrans shows position - 12, so position 12 means no transpose.
        EXPECT_EQ(w<QLineEdit>(QStringLiteral("ETrans"))->text(), QString::number(c.position - 12));
        out.sent.clear();
        page->PNMouseDown(c.key);
        page->PNMouseUp(c.key);
        if (c.note < 0) {
            EXPECT_TRUE(out.sent.isEmpty());
        } else {
            EXPECT_EQ(out.sent, (QList<QByteArray>{bytes({0x90, c.note, 127}), bytes({0x80, c.note, 127})}));
        }
        EXPECT_EQ(rec().Note_GK3V, c.key);
    }
}

// The transpose's upper arrow raises it, the lower one lowers it, one step a click.
TEST_F(GK3VPage, TransposeUpperArrowRaisesAndLowerArrowLowers)
{
    open();
    page->resize(host.pageAreaSize());
    // Only a shown bar has its real size, and the y values below land on its arrows through that
    // size.
    page->show(); // the bar gets its real size, and with it its arrows
    auto *bar = w<QScrollBar>(QStringLiteral("UpDown1"));
    auto *shown = w<QLineEdit>(QStringLiteral("ETrans"));
    ASSERT_EQ(shown->text(), QStringLiteral("0"));
    const auto click = [bar](int y) {
        const QPointF at(bar->width() / 2.0, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QApplication::sendEvent(bar, &release);
    };
    // y 2 lies in the upper arrow and height - 3 in the lower one: 0 +1 +1 -1 -1 -1 gives -1.
    const int upper = 2;
    const int lower = bar->height() - 3;
    click(upper);
    EXPECT_EQ(shown->text(), QStringLiteral("1"));
    EXPECT_EQ(page->Transpose(), 1);
    click(upper);
    EXPECT_EQ(shown->text(), QStringLiteral("2"));
    click(lower);
    click(lower);
    click(lower);
    EXPECT_EQ(shown->text(), QStringLiteral("-1"));
    EXPECT_EQ(page->Transpose(), -1);
    // The position set from outside is the one the bar shows.
    page->setUpDownPosition(0);
    EXPECT_EQ(shown->text(), QStringLiteral("-12"));
    click(lower);
    // Position 0 is the bar's minimum, so transpose -12 is the lowest value.
    EXPECT_EQ(shown->text(), QStringLiteral("-12")) << "the position stops at 0";
    page->hide();
}

// The up-down is reached with Tab from the transpose shown beside it, and its keys change
// the transpose as its arrows do: up and Page Up raise it, down and Page Down lower it.
TEST_F(GK3VPage, TransposeChangesFromTheKeyboard)
{
    open();
    page->resize(host.pageAreaSize());
    page->show();
    page->activateWindow();
    auto *bar = w<QScrollBar>(QStringLiteral("UpDown1"));
    auto *shown = w<QLineEdit>(QStringLiteral("ETrans"));
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1"));
    // The TSReg tab must be current for ETrans to be visible and able to take focus.
    tabs->setCurrentWidget(w<QWidget>(QStringLiteral("TSReg")));
    ASSERT_TRUE(shown->isVisible());
    const auto press = [](int key) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &down);
        QApplication::sendEvent(focus, &up);
    };
    shown->setFocus();
    // A focus change is only seen once the event loop has run, so focus is polled for rather than
    // checked at once.
    ASSERT_TRUE(waitUntil([shown] { return shown->hasFocus(); }));
    press(Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([bar] { return bar->hasFocus(); }));
    press(Qt::Key_Up);
    EXPECT_EQ(shown->text(), QStringLiteral("1"));
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(shown->text(), QStringLiteral("-1"));
    EXPECT_EQ(page->Transpose(), -1);
    press(Qt::Key_PageUp);
    // Page Up moves the bar by pageStep, so -1 becomes pageStep - 1. Page Down brings it back.
    EXPECT_EQ(shown->text(), QString::number(bar->pageStep() - 1));
    press(Qt::Key_PageDown);
    EXPECT_EQ(shown->text(), QStringLiteral("-1"));
    page->hide();
}

TEST_F(GK3VPage, KeyboardWidgetsPlayOnPressAndRelease)
{
    open();
    out.sent.clear();
    auto *key = w<QPushButton>(QStringLiteral("PN13"));
    emit key->pressed();
    // PN13 at transpose 0 sounds 13 + 23 = 36.
    EXPECT_EQ(out.sent, QList<QByteArray>{bytes({0x90, 36, 127})});
    emit key->released();
    EXPECT_EQ(out.sent.last(), bytes({0x80, 36, 127}));
    EXPECT_EQ(host.changes, 0) << "choosing a note is no change of the project";
}

TEST_F(GK3VPage, ReleasingThePageSilencesAHeldKey)
{
    open();
    page->PNMouseDown(20);
    out.sent.clear();
    page->release();
    // Key 20 held sounds note 43. release() ends it with a note-off, and no note is left sounding
    // in the preview.
    EXPECT_EQ(out.sent, QList<QByteArray>{bytes({0x80, 43, 127})});
    EXPECT_TRUE(midi.soundingNotes().empty());
}

TEST_F(GK3VPage, WithoutAPreviewTheKeyboardWorksSilently)
{
    // Without a preview, a key still selects its note and shows no dialog.
    setMidiPreview(nullptr);
    open();
    page->PNMouseDown(30);
    page->PNMouseUp(30);
    EXPECT_EQ(rec().Note_GK3V, 30);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

TEST_F(GK3VPage, PedalBringsTheNoteIntoItsRangeAndHidesOtherKeys)
{
    open();
    const struct {
        int note;
        int expected;
    } cases[] = {{50, 44}, {5, 12}, {30, 30}};
    for (const auto &c : cases) {
        page->PManClick(1);
        page->PNMouseDown(c.note);
        page->PNMouseUp(c.note);
        page->PManClick(4);
        EXPECT_EQ(rec().Note_GK3V, c.expected) << c.note;
    }
    EXPECT_TRUE(w(QStringLiteral("PN1"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("PN11"))->isHidden());
    EXPECT_FALSE(w(QStringLiteral("PN12"))->isHidden());
    EXPECT_FALSE(w(QStringLiteral("PN44"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("PN45"))->isHidden());
    out.sent.clear();
    // Key 50 is hidden on the pedal, so Note_GK3V stays at the 30 left by the last case.
    page->PNMouseDown(50); // a hidden key plays nothing and selects nothing
    EXPECT_TRUE(out.sent.isEmpty());
    EXPECT_EQ(rec().Note_GK3V, 30);
    page->PManClick(2);
    EXPECT_FALSE(w(QStringLiteral("PN1"))->isHidden());
}

TEST_F(GK3VPage, RegisterClickSetsOnlyTheChosenCell)
{
    open();
    // No output chosen: no cell, the register panels are disabled and write nothing.
    EXPECT_FALSE(w(QStringLiteral("PReg3"))->isEnabled());
    // Neither the click nor the reset changes a cell or reports a change while no output is
    // chosen.
    page->PRegClick(3);
    page->BReset_R0Click();
    EXPECT_EQ(host.changes, 0);
    for (const auto &division : rec().Sound_GK3V)
        for (const auto &note : division)
            for (quint8 v : note)
                ASSERT_EQ(v, 0);

    page->PManClick(2);
    page->PNMouseDown(10);
    page->PNMouseUp(10);
    page->PClick(5);
    // Sound_GK3V is indexed [division][note][output]. Division 2, note 10 and output 5 were chosen
    // above, and output 6 is set by hand to show that it stays untouched.
    rec().Sound_GK3V[2][10][6] = 9;
    emit w<QPushButton>(QStringLiteral("PReg3"))->clicked();
    EXPECT_EQ(rec().Sound_GK3V[2][10][5], 3);
    EXPECT_EQ(rec().Sound_GK3V[2][10][6], 9) << "the other outputs of the note keep theirs";
    EXPECT_EQ(host.changes, 1);
    page->BReset_R0Click();
    EXPECT_EQ(rec().Sound_GK3V[2][10][5], 0);
    EXPECT_EQ(rec().Sound_GK3V[2][10][6], 9);
    EXPECT_EQ(host.changes, 2);
}

TEST_F(GK3VPage, DivisionResetAsksAndClearsOnlyThatDivision)
{
    open();
    rec().Sound_GK3V[1][1][1] = 4;
    rec().Sound_GK3V[2][7][3] = 5;
    rec().Sound_GK3V[2][61][16] = 6;
    // The queued answer is consumed by the confirmation. On No, nothing is cleared and no change
    // is reported, yet the question was still shown.
    home.dialogs.answers = {mrNo};
    page->BReset_MClick(2);
    EXPECT_EQ(rec().Sound_GK3V[2][7][3], 5);
    EXPECT_EQ(host.changes, 0);
    ASSERT_EQ(home.dialogs.shown.size(), 1);
    EXPECT_TRUE(home.dialogs.shown.at(0).text.contains(QStringLiteral("Manual-2")));

    home.dialogs.answers = {mrYes};
    page->BReset_MClick(2);
    // On Yes, every note and output of division 2 is cleared, up to note 61 and output 16.
    // Division 1 keeps its value.
    EXPECT_EQ(rec().Sound_GK3V[2][7][3], 0);
    EXPECT_EQ(rec().Sound_GK3V[2][61][16], 0);
    EXPECT_EQ(rec().Sound_GK3V[1][1][1], 4);
    EXPECT_EQ(host.changes, 1);

    home.dialogs.answers = {mrYes};
    // BReset_LS clears every division after its own confirmation.
    page->BReset_LSClick();
    EXPECT_EQ(rec().Sound_GK3V[1][1][1], 0);
    EXPECT_TRUE(home.dialogs.shown.last().text.contains(QStringLiteral("aller Manuale")));
}

TEST_F(GK3VPage, RegisterNamesBelongToTheChosenDivision)
{
    open();
    page->PManClick(3);
    type(QStringLiteral("EReg2"), QStringLiteral("Principal 8' with a name far longer than allowed"));
    // The name is cut to 27 characters, and surrounding blanks are trimmed.
    EXPECT_EQ(rec().Registername_GK3V[3][2], QStringLiteral("Principal 8' with a name fa"));
    type(QStringLiteral("EReg2"), QStringLiteral("  Gedackt 8' "));
    EXPECT_EQ(rec().Registername_GK3V[3][2], QStringLiteral("Gedackt 8'"));
    EXPECT_TRUE(rec().Registername_GK3V[1][2].isEmpty());
    page->PManClick(1);
    // Each division keeps its own names, so switching to division 1 shows that division's empty
    // name.
    EXPECT_TRUE(w<QLineEdit>(QStringLiteral("EReg2"))->text().isEmpty());
    // Each accepted name counts as one change.
    EXPECT_EQ(host.changes, 2);
}

TEST_F(GK3VPage, TypedHeaderValuesFollowTheirRules)
{
    open();
    const struct {
        const char *editor;
        const char *text;
        int address;
        int port;
    } cases[] = {
        {"EAdr_GK3V", "154", 154, 2004},
        {"EAdr_GK3V", "156", 152, 2004},
        {"EAdr_GK3V", "x", 152, 2004},
        {"E_Port_GK3V", "3000", 152, 3000},
        {"E_Port_GK3V", "70000", 152, 2004}, // never wrapped into 4464
    };
    for (const auto &c : cases) {
        type(QLatin1String(c.editor), QLatin1String(c.text));
        EXPECT_EQ(rec().Geradr_GK3V, c.address) << c.editor << " " << c.text;
        EXPECT_EQ(rec().Port_GK3V, c.port) << c.editor << " " << c.text;
    }
}

TEST_F(GK3VPage, ServiceAndFactoryLabelsShowTheRecord)
{
    open();
    rec().PowerOn_GK3V = 12;
    rec().BrownOut_GK3V = 22000; // never fetched: shows empty
    rec().Watchdog_GK3V = 7;
    rec().Proz_ID_GK3V = QStringLiteral("1E9502");
    rec().Seriennummer_GK3V = QStringLiteral("9912999");
    // The record is changed behind the page, so aktualisieren is needed before the labels show the
    // new values.
    page->aktualisieren();
    const struct {
        const char *label;
        const char *text;
    } cases[] = {{"LPowerOn2", "12"}, {"LBrownout2", ""}, {"LWatchdog2", "7"}, {"LProz_ID2", "1E9502"},
                 {"LSN1_GK3V", ""},   {"LSN2_GK3V", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(w<QLabel>(QLatin1String(c.label))->text(), QLatin1String(c.text)) << c.label;
}

TEST_F(GK3VPage, TransferButtonsAreWithdrawnWithAReason)
{
    open();
    // None of the three runs is possible on the GK3V, so each button is disabled and carries a
    // tooltip.
    for (const char *name : {"BReceive_GK3V", "BCompare_GK3V", "BSend_GK3V"}) {
        auto *b = w<QPushButton>(QLatin1String(name));
        EXPECT_FALSE(b->isEnabled()) << name;
        EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    }
}

TEST_F(GK3VPage, SaveTabs)
{
    // Screenshots are taken only when VC_SCREENSHOT_DIR is set.
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    open();
    // An output is chosen so that the screenshots show the register panels enabled.
    page->PClick(3);
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("gk3v"));
    // The fixture's TearDown does not reset TW_HS, so the test sets it back to false itself.
    app().TW_HS = false;
}
