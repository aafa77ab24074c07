// The record grid: typed cells parsed and formatted per value type, edits committed when
// the editor closes however it closes, one commit callback per real change, headers in
// the current language, no widget per cell, and columns as wide as their widest text.
#include "pages/common/griddelegate.h"
#include "pages/common/gridmodel.h"
#include "shell/core/appstate.h"
#include "shell/core/projectfields.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// One grid row; the defaults are the old values the typed-input table expects: code 7, duration 5
// shown as "5s", start 08:15, summer time 02:00, start date 01.01.2024, summer date 31.03. with
// year 0, name "Flur".
struct Event {
    int code = 7;
    int duration = 5;
    std::optional<GridTime> start = GridTime{8, 15};
    GridTime dstTime{2, 0};
    std::optional<GridDate> from = GridDate{1, 1, 2024};
    GridDate dstDate{31, 3, 0};
    QString name = QStringLiteral("Flur");
    bool on = false;
    int priority = 0;
};

// Column indexes in the order columns() builds them; CCount is the number of columns and is used
// as the loop bound.
enum Col { CId, CCode, CDuration, CStart, CDstTime, CFrom, CDstDate, CName, COn, CPriority, CCount };

// A page's grid over a plain array of records; row r of the "dd.mm." column is checked in
// the year 2024 + r.
struct Fixture {
    QVector<Event> rows;
    int commits = 0;
    RecordGridModel model;

    // rows is declared before model, so it exists when columns() captures this; the row count is
    // read from rows through the lambda, so rows can be resized after construction.
    explicit Fixture(int n = 3)
        : rows(n), model(columns(), [this] { return int(rows.size()); })
    {
        model.setOnCommit([this](int, int) { ++commits; });
    }

    QVector<GridColumn> columns()
    {
        // Code takes 1..254 with 7 as its fallback; Dauer takes 1..59, keeps the old value on
        // invalid input and shows 0 as empty; Startzeit and Startdatum accept "no value", Zeit and
        // Datum do not; Datum is checked against the year 2024 + row.
        return {
            GridColumn::makeLabel(QStringLiteral("ID"), QStringLiteral("ID"),
                                  [](int r) { return QString::number(r + 1); }),
            GridColumn::makeNumber(QStringLiteral("Code"), QStringLiteral("Code"), {1, 254, 7},
                                   [this](int r) { return rows[r].code; },
                                   [this](int r, int v) { rows[r].code = v; }),
            GridColumn::makeNumber(QStringLiteral("Dauer"), QStringLiteral("Duration"), {1, 59, 0},
                                   [this](int r) { return rows[r].duration; },
                                   [this](int r, int v) { rows[r].duration = v; })
                .keepingOldOnInvalid()
                .withDisplay([](int v) { return v > 0 ? QString::number(v) + QLatin1Char('s') : QString(); }),
            GridColumn::makeTime(QStringLiteral("Startzeit"), QStringLiteral("Start Time"), true,
                                 [this](int r) { return rows[r].start; },
                                 [this](int r, std::optional<GridTime> t) { rows[r].start = t; }),
            GridColumn::makeTime(QStringLiteral("Zeit"), QStringLiteral("Time"), false,
                                 [this](int r) { return std::optional(rows[r].dstTime); },
                                 [this](int r, std::optional<GridTime> t) { rows[r].dstTime = *t; }),
            GridColumn::makeDate(QStringLiteral("Startdatum"), QStringLiteral("Start Date"),
                                 GridDateForm::DayMonthYear, true,
                                 [this](int r) { return rows[r].from; },
                                 [this](int r, std::optional<GridDate> d) { rows[r].from = d; })
                .withYearRange(2000, 2099),
            GridColumn::makeDate(QStringLiteral("Datum"), QStringLiteral("Date"), GridDateForm::DayMonth,
                                 false, [this](int r) { return std::optional(rows[r].dstDate); },
                                 [this](int r, std::optional<GridDate> d) { rows[r].dstDate = *d; })
                .withCheckYear([](int r) { return 2024 + r; }),
            GridColumn::makeText(QStringLiteral("Name des Ereignisses"), QStringLiteral("Event Name"), 16,
                                 [this](int r) { return rows[r].name; },
                                 [this](int r, const QString &t) { rows[r].name = t; }),
            GridColumn::makeFlag(QStringLiteral("EIN"), QStringLiteral("ON"),
                                 [this](int r) { return rows[r].on; },
                                 [this](int r, bool b) { rows[r].on = b; }),
            GridColumn::makeChoice(QStringLiteral("Vorrang"), QStringLiteral("Priority"),
                                   {{QStringLiteral("niedrig"), QStringLiteral("low")},
                                    {QStringLiteral("hoch"), QStringLiteral("high")}},
                                   [this](int r) { return rows[r].priority; },
                                   [this](int r, int i) { rows[r].priority = i; }),
        };
    }

    // The text the cell displays, taken from the model's data.
    QString shown(int row, int col) const { return model.index(row, col).data().toString(); }
};

TEST(RecordGrid, TypedInputIsParsedPerValueType)
{
    resetApp();
    struct Row {
        int row;
        int column;
        const char *typed;
        const char *shown; // afterwards
        int commits;
    };
    // E.g. "300" is outside 1..254, so Code takes its fallback 7, which equals the old value, so
    // nothing is committed; "Außenbeleuchtung Süd" is cut at 16 bytes to "Außenbeleuchtung", since
    // ß and ü are one byte each in Windows-1252.
    const Row rows[] = {
        // numbers never wrap; out of range takes the rule's fallback or keeps the old value
        {0, CCode, "254", "254", 1},
        {0, CCode, "300", "7", 0}, // fallback 7 = the old value: no change
        {1, CCode, "0", "7", 0},
        {0, CCode, " 12 ", "12", 1},
        {0, CCode, "abc", "7", 0},
        {0, CDuration, "12", "12s", 1},
        {0, CDuration, "60", "5s", 0},
        {0, CDuration, "", "5s", 0},
        {0, CDuration, "5", "5s", 0}, // same value: no commit
        // times: 00:00..23:59; empty is "no time" only where the column allows it
        {0, CStart, "23:59", "23:59", 1},
        {0, CStart, "24:00", "08:15", 0},
        {0, CStart, "7:30", "08:15", 0},
        {0, CStart, "12:60", "08:15", 0},
        {0, CStart, "", "", 1},
        {0, CStart, " 08:15 ", "08:15", 0},
        {0, CDstTime, "", "02:00", 0},
        {0, CDstTime, "03:00", "03:00", 1},
        // dates must exist
        {0, CFrom, "30.04.2025", "30.04.2025", 1},
        {0, CFrom, "31.04.2025", "01.01.2024", 0},
        {0, CFrom, "29.02.2025", "01.01.2024", 0},
        {0, CFrom, "29.02.2028", "29.02.2028", 1},
        {0, CFrom, "1.1.2024", "01.01.2024", 0},
        {0, CFrom, "30.04.", "01.01.2024", 0},
        {0, CFrom, "01.01.1999", "01.01.2024", 0}, // outside the column's years
        {0, CFrom, "29.02.0000", "01.01.2024", 0},
        {0, CFrom, "3O.04.2025", "01.01.2024", 0},
        {0, CFrom, "", "", 1},
        {0, CDstDate, "27.10.", "27.10.", 1},
        {0, CDstDate, "31.04.", "31.03.", 0},
        {0, CDstDate, "29.02.", "29.02.", 1}, // row 0 is checked in 2024
        {1, CDstDate, "29.02.", "31.03.", 0}, // row 1 in 2025
        {0, CDstDate, "27.10.2024", "31.03.", 0},
        {0, CDstDate, "", "31.03.", 0},
        // texts are trimmed and cut to their Windows-1252 byte limit ("ä" is one byte)
        {0, CName, "  Küche  ", "Küche", 1},
        {0, CName, "Flur", "Flur", 0},
        {0, CName, "Außenbeleuchtung Süd", "Außenbeleuchtung", 1},
    };
    // Each row gets a new Fixture, so every row starts from the default values and commit count 0.
    for (const Row &r : rows) {
        Fixture f;
        const QModelIndex index = f.model.index(r.row, r.column);
        const bool accepted = f.model.setData(index, QString::fromUtf8(r.typed));
        EXPECT_EQ(f.shown(r.row, r.column), QString::fromUtf8(r.shown)) << r.column << " " << r.typed;
        EXPECT_EQ(f.commits, r.commits) << r.column << " " << r.typed;
        // The return value is checked only where a commit is expected; refused input is checked by
        // what the cell shows.
        if (r.commits > 0) {
            EXPECT_TRUE(accepted) << r.typed;
        }
    }
    // The cut keeps whole characters: 16 bytes, 16 characters.
    Fixture f;
    f.model.setData(f.model.index(0, CName), QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄÖÜ"));
    EXPECT_EQ(f.rows[0].name, QStringLiteral("ÄÖÜäöüßÄÖÜäöüßÄÖ"));
}

TEST(RecordGrid, FormatsRoundTrip)
{
    EXPECT_EQ(formatGridTime(GridTime{7, 5}), QStringLiteral("07:05"));
    EXPECT_EQ(formatGridTime(std::nullopt), QString());
    // In the DayMonth form the year is not shown, so year 0 gives "03.04.".
    EXPECT_EQ(formatGridDate(GridDate{3, 4, 0}, GridDateForm::DayMonth), QStringLiteral("03.04."));
    EXPECT_EQ(formatGridDate(GridDate{3, 4, 2031}, GridDateForm::DayMonthYear), QStringLiteral("03.04.2031"));
    // Each valid text, parsed and formatted again, must give itself back.
    for (const char *t : {"00:00", "23:59", "12:30"})
        EXPECT_EQ(formatGridTime(parseGridTime(QString::fromLatin1(t))), QString::fromLatin1(t));
    for (const char *t : {"01.01.2024", "29.02.2024", "31.12.2050"})
        EXPECT_EQ(formatGridDate(parseGridDate(QString::fromLatin1(t), GridDateForm::DayMonthYear),
                                 GridDateForm::DayMonthYear),
                  QString::fromLatin1(t));
    // Day 0, month 13 and a non-digit are all refused, and 29.02. is refused when checked against
    // 2023, a year with no 29 February.
    EXPECT_FALSE(parseGridDate(QStringLiteral("00.01."), GridDateForm::DayMonth));
    EXPECT_FALSE(parseGridDate(QStringLiteral("01.13."), GridDateForm::DayMonth));
    EXPECT_FALSE(parseGridDate(QStringLiteral("0a.01."), GridDateForm::DayMonth));
    EXPECT_FALSE(parseGridDate(QStringLiteral("29.02."), GridDateForm::DayMonth, 2023));
}

TEST(RecordGrid, FlagsChoicesAndReadOnlyCells)
{
    resetApp();
    Fixture f;
    // Row 2 is read-only from here on; rows 0 and 1 stay editable.
    f.model.setRowReadOnly([](int r) { return r == 2; });

    EXPECT_TRUE(f.model.setData(f.model.index(0, COn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(f.rows[0].on);
    EXPECT_TRUE(f.model.setData(f.model.index(0, CPriority), 1));
    EXPECT_EQ(f.rows[0].priority, 1);
    EXPECT_EQ(f.shown(0, CPriority), QStringLiteral("hoch"));
    // The column has two choices, 0 and 1, so index 2 is refused and the value stays 1.
    EXPECT_FALSE(f.model.setData(f.model.index(0, CPriority), 2)); // no such choice
    EXPECT_EQ(f.rows[0].priority, 1);
    // Two commits: the flag and the first choice; the refused choice adds none.
    EXPECT_EQ(f.commits, 2);

    // The number column and a whole row are read-only.
    EXPECT_FALSE(f.model.flags(f.model.index(0, CId)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.model.setData(f.model.index(0, CId), QStringLiteral("9")));
    EXPECT_TRUE(f.model.flags(f.model.index(1, CCode)) & Qt::ItemIsEditable);
    // Every column of row 2 refuses both the edit flag and setData.
    for (int c = 0; c < CCount; ++c) {
        EXPECT_FALSE(f.model.flags(f.model.index(2, c)) & Qt::ItemIsEditable) << c;
        EXPECT_FALSE(f.model.setData(f.model.index(2, c), QStringLiteral("12"))) << c;
    }
    EXPECT_FALSE(f.model.setData(f.model.index(2, COn), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(f.rows[2].on);
    // No refused write on the read-only row added a commit.
    EXPECT_EQ(f.commits, 2);
}

TEST(RecordGrid, HeadersAndChoicesFollowTheLanguage)
{
    resetApp();
    Fixture f;
    f.rows[0].priority = 1;
    int headers = 0;
    // Counts headerDataChanged signals, so the test can check that retranslate emits it once.
    QObject::connect(&f.model, &QAbstractItemModel::headerDataChanged, [&] { ++headers; });
    EXPECT_EQ(f.model.headerData(CStart, Qt::Horizontal).toString(), QStringLiteral("Startzeit"));
    EXPECT_EQ(f.shown(0, CPriority), QStringLiteral("hoch"));

    // Sprache false switches headers and choice texts to their English form after retranslate.
    app().Sprache = false;
    f.model.retranslate();
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(f.model.headerData(CStart, Qt::Horizontal).toString(), QStringLiteral("Start Time"));
    EXPECT_EQ(f.model.headerData(CName, Qt::Horizontal).toString(), QStringLiteral("Event Name"));
    EXPECT_EQ(f.shown(0, CPriority), QStringLiteral("high"));
    EXPECT_EQ(f.model.choiceTexts(CPriority), (QStringList{QStringLiteral("low"), QStringLiteral("high")}));
    // A choice typed as text is found in the current language.
    EXPECT_TRUE(f.model.setData(f.model.index(1, CPriority), QStringLiteral("high")));
    EXPECT_EQ(f.rows[1].priority, 1);
    // resetApp restores the language for the tests that follow.
    resetApp();
}

TEST(RecordGrid, RefreshReadsTheRecordAgain)
{
    resetApp();
    Fixture f(2);
    int resets = 0, changes = 0;
    QObject::connect(&f.model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    QObject::connect(&f.model, &QAbstractItemModel::dataChanged, [&] { ++changes; });
    // The row count is unchanged, so refresh emits one dataChanged and no reset.
    f.rows[1].code = 99;
    f.model.refresh();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.shown(1, CCode), QStringLiteral("99"));

    // A new row count makes refresh reset the model; reset() itself always resets.
    f.rows.resize(5);
    f.model.refresh();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(f.model.rowCount(), 5);
    f.model.reset();
    EXPECT_EQ(resets, 2);

    // A record that shrank before the page refreshed is never read past its end.
    f.rows.resize(1);
    // Row 3 lies past the single row still in rows, so data is empty and setData is refused
    // without a commit.
    EXPECT_EQ(f.model.index(3, CCode).data(), QVariant());
    EXPECT_FALSE(f.model.setData(f.model.index(3, CCode), QStringLiteral("5")));
    EXPECT_EQ(f.commits, 0);
}

// A grid on a window with a second widget to move the focus to.
struct GuiFirst {
    // As the base class, GuiFirst is built before GridWindow's members, so the GUI application
    // exists and the app state is reset before the Fixture and the widgets are made.
    GuiFirst()
    {
        test::ensureGuiApp();
        resetApp();
    }
};

struct GridWindow : GuiFirst {
    // Four rows, so clickCell can reach row 3 in the editing tests.
    Fixture f{4};
    QWidget window;
    QTableView *view = nullptr;
    QLineEdit *other = nullptr;

    GridWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        view = createRecordGrid(QStringLiteral("SGEreignis"), &f.model, &window);
        other = new QLineEdit(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        window.resize(900, 400);
        window.show();
        window.activateWindow();
        // The window must be active before focus moves between the grid and the line edit can be
        // tested.
        EXPECT_TRUE(test::waitUntil([this] { return window.isActiveWindow(); }));
        view->setFocus();
    }

    // Opens the editor of a cell and types text into it.
    QLineEdit *type(int row, int col, const QString &text)
    {
        // setCurrentIndex and edit open the cell's editor, which indexWidget then returns; if it
        // is not a QLineEdit the result is nullptr and callers stop with ASSERT.
        const QModelIndex index = f.model.index(row, col);
        view->setCurrentIndex(index);
        view->edit(index);
        auto *edit = qobject_cast<QLineEdit *>(view->indexWidget(index));
        EXPECT_NE(edit, nullptr);
        if (!edit)
            return nullptr;
        edit->setFocus();
        edit->setText(text);
        return edit;
    }

    void key(QWidget *target, int key)
    {
        // Only a key press is sent; no release follows.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }

    void clickCell(int row, int col)
    {
        // Press and release at the centre of the cell, in viewport coordinates, with the global
        // position mapped from the viewport.
        const QRect r = view->visualRect(f.model.index(row, col));
        const QPointF pos = r.center();
        const QPointF global = view->viewport()->mapToGlobal(pos);
        QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &release);
    }

    // A cell counts as closed when the view holds no editor widget for it.
    bool editorClosed(int row, int col) const { return !view->indexWidget(f.model.index(row, col)); }
};

TEST(RecordGridEditing, EveryWayOfLeavingTheEditorCommitsExceptEscape)
{
    enum Leave { FocusOut, Enter, Tab, ClickOtherCell, HideGrid, Escape };
    struct Row {
        Leave leave;
        const char *name;
        bool commits;
    };
    const Row rows[] = {{FocusOut, "focus out", true},
                        {Enter, "Enter", true},
                        {Tab, "Tab", true},
                        {ClickOtherCell, "click into another cell", true},
                        {HideGrid, "grid hidden (another tab)", true},
                        {Escape, "Escape", false}};
    // Each way of leaving gets a new window, so the commit count starts at 0.
    for (const Row &r : rows) {
        GridWindow w;
        QLineEdit *edit = w.type(1, CStart, QStringLiteral("21:30"));
        ASSERT_NE(edit, nullptr) << r.name;
        switch (r.leave) {
        case FocusOut: w.other->setFocus(); break;
        case Enter: w.key(edit, Qt::Key_Return); break;
        case Tab: w.key(edit, Qt::Key_Tab); break;
        case ClickOtherCell: w.clickCell(3, CName); break;
        case HideGrid: w.view->hide(); break;
        case Escape: w.key(edit, Qt::Key_Escape); break;
        }
        EXPECT_TRUE(test::waitUntil([&] { return w.editorClosed(1, CStart); })) << r.name;
        // Committed runs hold 21:30; Escape keeps the row's 08:15.
        EXPECT_EQ(w.f.rows[1].start, r.commits ? std::optional(GridTime{21, 30}) : std::optional(GridTime{8, 15}))
            << r.name;
        EXPECT_EQ(w.f.commits, r.commits ? 1 : 0) << r.name;
        EXPECT_EQ(w.f.shown(1, CStart), r.commits ? QStringLiteral("21:30") : QStringLiteral("08:15")) << r.name;
    }
}

TEST(RecordGridEditing, RefusedInputLeavesTheCellAndCallsNothing)
{
    GridWindow w;
    // April has 30 days, so 31.04.2025 is refused when focus leaves and the cell keeps 01.01.2024.
    QLineEdit *edit = w.type(0, CFrom, QStringLiteral("31.04.2025"));
    ASSERT_NE(edit, nullptr);
    w.other->setFocus();
    EXPECT_TRUE(test::waitUntil([&] { return w.editorClosed(0, CFrom); }));
    EXPECT_EQ(w.f.shown(0, CFrom), QStringLiteral("01.01.2024"));
    EXPECT_EQ(w.f.commits, 0);

    // Opening and leaving an editor without a change commits nothing either.
    ASSERT_NE(w.type(0, CCode, QStringLiteral("7")), nullptr);
    w.other->setFocus();
    EXPECT_TRUE(test::waitUntil([&] { return w.editorClosed(0, CCode); }));
    EXPECT_EQ(w.f.commits, 0);
}

// The project file would cut a value at a ';' and holds only characters of Windows-1252: a
// typed name, time or date holding what it cannot hold is refused with the reason, once,
// however the editor closes.
TEST(RecordGridEditing, WhatTheFileCannotHoldInATypedTextTimeOrDateIsRefusedWithTheReason)
{
    // TestHome records the dialogs shown, so the refusal text can be compared.
    test::TestHome home;
    const struct {
        int column;
        const char *typed;
    } rows[] = {{CName, "Kessel;Nord"}, {CName, ";"},         {CStart, "08;15"},
                {CDstTime, "03;00"},    {CFrom, "01.01;2024"}, {CDstDate, "27;10."},
                {CName, "Łódź"},        {CName, "😀"},          {CStart, "08:1ł"}};
    // Each input is checked in both languages, and the dialog must show exactly the refusal text
    // for that input and language.
    for (bool german : {true, false}) {
        app().Sprache = german;
        for (const auto &r : rows) {
            SCOPED_TRACE(r.typed);
            Fixture f;
            const QString before = f.shown(0, r.column);
            home.dialogs.clear();
            EXPECT_FALSE(f.model.setData(f.model.index(0, r.column), QString::fromUtf8(r.typed)));
            EXPECT_EQ(f.shown(0, r.column), before);
            EXPECT_EQ(f.commits, 0);
            const QString refusal = projectfields::typedTextRefusal(QString::fromUtf8(r.typed), german);
            EXPECT_FALSE(refusal.isEmpty());
            EXPECT_EQ(home.dialogs.texts(), QStringList{refusal});
        }
    }
    // German is set back before the editor part, whose expected dialog is the German separator
    // refusal.
    app().Sprache = true;
    GridWindow w;
    home.dialogs.clear();
    // Through the editor, the ';' in the name is refused once on Return and row 1 keeps "Flur".
    QLineEdit *edit = w.type(1, CName, QStringLiteral("Kessel;Nord"));
    ASSERT_NE(edit, nullptr);
    w.key(edit, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return w.editorClosed(1, CName); }));
    EXPECT_EQ(w.f.rows[1].name, QStringLiteral("Flur"));
    EXPECT_EQ(w.f.commits, 0);
    EXPECT_EQ(home.dialogs.texts(), QStringList{projectfields::separatorRefusal(true)});
}

TEST(RecordGridEditing, CommitCallbackMayRefreshTheGrid)
{
    GridWindow w;
    int calls = 0;
    // The callback resizes rows to 6 and refreshes while the commit is in progress; the edit must
    // still be kept and the callback called once.
    w.f.model.setOnCommit([&](int row, int col) {
        ++calls;
        EXPECT_EQ(row, 2);
        EXPECT_EQ(col, CName);
        w.f.rows.resize(6); // the page's refresh may even find another row count
        w.f.model.refresh();
    });
    ASSERT_NE(w.type(2, CName, QStringLiteral("Treppenhaus")), nullptr);
    // Tab is sent to the editor widget itself to close it.
    w.key(w.view->indexWidget(w.f.model.index(2, CName)), Qt::Key_Tab);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(w.f.rows[2].name, QStringLiteral("Treppenhaus"));
    EXPECT_TRUE(test::waitUntil([&] { return w.f.model.rowCount() == 6; }));
}

TEST(RecordGridEditing, OpenEditorIsCommittedOnRequest)
{
    GridWindow w;
    auto *delegate = qobject_cast<RecordGridDelegate *>(w.view->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    ASSERT_NE(w.type(0, CCode, QStringLiteral("42")), nullptr);
    // The editor's value is written and committed while the editor stays open.
    delegate->commitOpenEditor(w.view);
    EXPECT_EQ(w.f.rows[0].code, 42);
    EXPECT_EQ(w.f.commits, 1);
    EXPECT_FALSE(w.editorClosed(0, CCode));
}

TEST(RecordGridEditing, ChoiceCommitsWhenPicked)
{
    GridWindow w;
    const QModelIndex index = w.f.model.index(0, CPriority);
    w.view->setCurrentIndex(index);
    w.view->edit(index);
    auto *box = qobject_cast<QComboBox *>(w.view->indexWidget(index));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->count(), 2);
    // The box shows the row's priority 0 and offers both choices.
    EXPECT_EQ(box->currentIndex(), 0);
    box->setCurrentIndex(1);
    // activated(1) is emitted by hand, as a pick by the user would emit it; the value is committed
    // at once, and closing the editor afterwards adds no second commit.
    emit box->activated(1);
    EXPECT_EQ(w.f.rows[0].priority, 1);
    w.other->setFocus();
    EXPECT_TRUE(test::waitUntil([&] { return w.editorClosed(0, CPriority); }));
    EXPECT_EQ(w.f.commits, 1);
}

TEST(RecordGridEditing, FlagsToggleByClickAndSpaceOnce)
{
    GridWindow w;
    // A click toggles the flag without opening an editor; Space on the current cell toggles it
    // back, one commit each.
    w.clickCell(1, COn);
    EXPECT_TRUE(w.f.rows[1].on);
    EXPECT_EQ(w.f.commits, 1);
    EXPECT_TRUE(w.editorClosed(1, COn)); // no editor for a flag
    w.view->setFocus();
    w.view->setCurrentIndex(w.f.model.index(1, COn));
    w.key(w.view, Qt::Key_Space);
    EXPECT_FALSE(w.f.rows[1].on);
    EXPECT_EQ(w.f.commits, 2);

    // Once row 1 is read-only, neither a click nor Space changes the flag or commits.
    w.f.model.setRowReadOnly([](int r) { return r == 1; });
    w.clickCell(1, COn);
    w.key(w.view, Qt::Key_Space);
    EXPECT_FALSE(w.f.rows[1].on);
    EXPECT_EQ(w.f.commits, 2);
}

TEST(RecordGridEditing, ALargeGridHasNoWidgetPerCell)
{
    test::ensureGuiApp();
    resetApp();
    // Builds and shows a grid of n rows, reads every cell and renders it with grab, then counts
    // the view's child widgets.
    const auto childrenFor = [](int n) {
        Fixture f(n);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QTableView *view = createRecordGrid(QStringLiteral("SGEreignis"), &f.model, &window);
        layout->addWidget(view);
        window.resize(900, 2000);
        window.show();
        EXPECT_EQ(view->objectName(), QStringLiteral("SGEreignis"));
        EXPECT_EQ(f.model.rowCount(), n);
        // Every cell can be shown.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < CCount; ++c)
                (void)f.model.index(r, c).data();
        view->grab();
        return view->findChildren<QWidget *>().size();
    };
    // 252 rows must have as many child widgets as one row, so no cell gets its own widget.
    EXPECT_EQ(childrenFor(252), childrenFor(1));
}

} // namespace

namespace {

TEST(RecordGrid, ShortHoursAreTakenWhereTheColumnAcceptsThem)
{
    resetApp();
    std::optional<GridTime> start = GridTime{8, 15};
    // A nullable time column with short hours accepted, over a single value shared by all cases.
    RecordGridModel model({GridColumn::makeTime(QStringLiteral("Ein"), QStringLiteral("Ein"), true,
                                                [&](int) { return start; },
                                                [&](int, std::optional<GridTime> t) { start = t; })
                               .acceptingShortHours()},
                          [] { return 1; });
    // The cases run in order on one value, so a refused input shows what the case before left:
    // "7:3" and "24:00" keep "09:05", and empty clears the time because the column allows no time.
    const std::pair<const char *, const char *> cases[] = {
        {"7:30", "07:30"}, {" 9:05 ", "09:05"}, {"7:3", "09:05"}, {"24:00", "09:05"}, {"", ""}, {"23:59", "23:59"},
    };
    for (const auto &[typed, shown] : cases) {
        model.setData(model.index(0, 0), QString::fromLatin1(typed), Qt::EditRole);
        EXPECT_EQ(model.index(0, 0).data().toString(), QString::fromLatin1(shown)) << typed;
    }
}

} // namespace

namespace {

// Per column, what does not show whole (a head or the first cell cut); with exact, also a
// column wider than its widest text needs.
QStringList columnFindings(QTableView *view, bool exact)
{
    // Each cell's need is its size-hint width plus 1 when the grid is drawn; a cut cell is
    // reported only while no earlier row was wider than the column, so at most the first cut cell
    // per column is listed.
    QStringList out;
    QAbstractItemModel *m = view->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        const int head = view->horizontalHeader()->sectionSizeHint(c);
        int widest = 0;
        for (int r = 0; r < m->rowCount(); ++r) {
            // The view draws its grid line inside the cell, to the right of the text.
            const int need = view->sizeHintForIndex(m->index(r, c)).width() + (view->showGrid() ? 1 : 0);
            if (need > view->columnWidth(c) && widest <= view->columnWidth(c))
                out << QStringLiteral("column %1 row %2 \"%3\": needs %4, has %5")
                           .arg(c).arg(r).arg(m->index(r, c).data().toString()).arg(need).arg(view->columnWidth(c));
            widest = std::max(widest, need);
        }
        // The head is cut when its section size hint is wider than the column.
        if (head > view->columnWidth(c))
            out << QStringLiteral("column %1 head: needs %2, has %3").arg(c).arg(head).arg(view->columnWidth(c));
        // With exact, the width must equal the wider of head and widest cell, e.g. a head of 40
        // and a widest cell of 63 must give a width of 63.
        if (exact && view->columnWidth(c) != std::max(head, widest))
            out << QStringLiteral("column %1: %2 wide for a widest text of %3").arg(c).arg(view->columnWidth(c)).arg(std::max(head, widest));
    }
    return out;
}

// Every column as wide as its widest text, head or cell, however the texts come: names with
// and without trailing blanks, no names, a long one far down, texts changed while the grid
// shows and while it is hidden, a larger font.
TEST(RecordGridColumns, EachColumnTakesItsWidestTextWhole)
{
    test::ensureGuiApp();
    resetApp();
    // 252 names of the form "Glocke n", with index 200 replaced by a much longer one far below the
    // visible rows.
    const auto many = [] {
        QStringList names;
        for (int n = 1; n <= 252; ++n)
            names << QStringLiteral("Glocke %1").arg(n);
        names[200] = QStringLiteral("Glockenturm Nordseite Ost");
        return names;
    };
    struct Case {
        const char *what;
        QStringList names;
    } const cases[] = {
        {"typed names", {"Flur", "Glocke Nordturm", "W"}},
        {"first name ends in blanks", {"Glocke Nordturm   ", "Flur", "Eingang Süd"}},
        {"first name has a line break", {"Flur\nI", "Glocke Nordturm", "W"}},
        {"no names", {"", "", ""}},
        {"a long name far down", many()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList names = c.names;
        // Only row 0 has its flag set.
        std::vector<bool> on(size_t(names.size()), false);
        on[0] = true;
        RecordGridModel model(
            {GridColumn::makeLabel(QStringLiteral("ID"), QStringLiteral("ID"), [](int r) { return QString::number(r + 1); })
                 .withWidth(5),
             GridColumn::makeText(QStringLiteral("Name"), QStringLiteral("Name"), 40, [&](int r) { return names[r]; },
                                  [&](int r, const QString &t) { names[r] = t; })
                 .withWidth(20),
             GridColumn::makeFlag(QStringLiteral("EIN"), QStringLiteral("ON"), [&](int r) { return bool(on[size_t(r)]); },
                                  [&](int r, bool b) { on[size_t(r)] = b; })
                 .withWidth(5),
             GridColumn::makeNumber(QStringLiteral("Dauer"), QStringLiteral("Duration"), {0, 59, 0},
                                    [](int r) { return r % 60; }, [](int, int) {})
                 .withWidth(5)
                 .withDisplay([](int v) { return v > 0 ? QString::number(v) + QLatin1Char('s') : QString(); })},
            [&] { return int(names.size()); });
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QTableView *view = createRecordGrid(QStringLiteral("SGEreignis"), &model, &window);
        layout->addWidget(view);
        window.resize(600, 400);
        window.show();
        // Only the first showing is checked with exact; the later checks require only that nothing
        // is cut.
        EXPECT_EQ(columnFindings(view, true).join(QLatin1Char('\n')).toStdString(), "");

        // The first name grows while the grid shows, and the last name grows while the window is
        // hidden.
        names[0] = QStringLiteral("Haupteingang Westflügel");
        model.refresh();
        EXPECT_EQ(columnFindings(view, false).join(QLatin1Char('\n')).toStdString(), "") << "shown";

        window.hide();
        names[names.size() - 1] = QStringLiteral("Verwaltungsgebäude Nordseite");
        model.refresh();
        window.show();
        EXPECT_EQ(columnFindings(view, false).join(QLatin1Char('\n')).toStdString(), "") << "hidden, then shown";

        QFont larger = view->font();
        // The font grows by 6 points, and every column must still show its widest text whole.
        larger.setPointSize(larger.pointSize() + 6);
        view->setFont(larger);
        EXPECT_EQ(columnFindings(view, false).join(QLatin1Char('\n')).toStdString(), "") << "larger font";
    }
}

} // namespace
