// The daylight-saving table editor on the QVx page: the settings' table in its grid,
// dates that must exist in their row's year, times 00:00..23:59, and an edit taken when
// its editor closes.
#include "pages/clocks/dsttableeditor.h"
#include "pages/common/gridmodel.h"
#include "qvxfixture.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

using namespace vc;
using namespace vc::test;

namespace {

// Reads and writes the QVx page's grid SGZeit1 through its model; typeInto reports whether the
// model took the text.
class DstTable : public QvxFixture
{
protected:
    QTableView *grid() { return w<QTableView>(QStringLiteral("SGZeit1")); }
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    bool typeInto(int row, int column, const QString &text)
    {
        return grid()->model()->setData(grid()->model()->index(row, column), text, Qt::EditRole);
    }
};

TEST_F(DstTable, ShowsTheSettingsTable)
{
    // One row per year from 2024 to 2044; the columns are year, start date, start time, end date
    // and end time, with the default table's values.
    EXPECT_EQ(grid()->model()->rowCount(), 21);
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Jahr"));
    EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    EXPECT_EQ(cell(0, 0), QStringLiteral("2024"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("31.03."));
    EXPECT_EQ(cell(0, 2), QStringLiteral("02:00"));
    EXPECT_EQ(cell(20, 0), QStringLiteral("2044"));
    EXPECT_EQ(cell(20, 3), QStringLiteral("30.10."));
    EXPECT_EQ(cell(20, 4), QStringLiteral("03:00"));
}

TEST_F(DstTable, DatesMustExistInTheirYearAndTimesInTheDay)
{
    const struct {
        int row, column;
        const char *typed;
        bool taken;
    } cases[] = {
        {1, 1, "30.02.", false}, {1, 1, "31.04.", false}, {1, 1, "29.02.", false}, // 2025
        {4, 1, "29.02.", true},                                                   // 2028
        {1, 1, "3.3.", false},   {1, 3, "26.10.", true},  {1, 2, "24:00", false},
        {1, 4, "23:59", true},   {1, 2, "", false},
    };
    // Row r is the year 2024 + r: 29.02. fails in row 1 (2025) and is taken in row 4 (2028); day
    // and month need two digits, and a rejected text leaves the cell as it was.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = cell(c.row, c.column);
        EXPECT_EQ(typeInto(c.row, c.column, QString::fromLatin1(c.typed)), c.taken);
        EXPECT_EQ(cell(c.row, c.column), c.taken ? QString::fromLatin1(c.typed) : before);
    }
    // Grid row r lands at year index r + 1, with the first index naming the field: 1 day, 2 month,
    // 3 hour, 4 minute.
    EXPECT_EQ(app().Sommerstart[1][5], 29);
    EXPECT_EQ(app().Sommerstart[2][5], 2);
    EXPECT_EQ(app().Sommerende[3][2], 23);
    EXPECT_EQ(app().Sommerende[4][2], 59);
    EXPECT_EQ(app().Sommerstart[1][2], 30); // 2025 kept its start day
}

TEST_F(DstTable, AnEditIsTakenWhenItsEditorCloses)
{
    QTableView *view = grid();
    // Typing into the open editor writes nothing until commitOpenEditor closes it.
    const QModelIndex index = view->model()->index(6, 2); // 2030 start time
    view->setCurrentIndex(index);
    view->edit(index);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("04:30"));
    // A Send takes the open editor's value before it builds the rows.
    page->findChild<DstTableEditor *>()->commitOpenEditor();
    // Row 6 is year index 7: start hour 4 and minute 30.
    EXPECT_EQ(app().Sommerstart[3][7], 4);
    EXPECT_EQ(app().Sommerstart[4][7], 30);
}

TEST_F(DstTable, EditedTableIsWhatTheRowsCarry)
{
    ASSERT_TRUE(typeInto(6, 4, QStringLiteral("04:00"))); // 2030 end hour 4
    FrameBytes d{};
    buildDstWrite(d, qvxProtocol(), 7, app().Sommerstart, app().Sommerende);
    // Row 7 carries the end hours; 2030's byte holds the edited 4 while 2029 keeps the default 3.
    EXPECT_EQ(d[dstPos(7)], 4);
    EXPECT_EQ(d[dstPos(6)], 3);
}

} // namespace
