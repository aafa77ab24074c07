/*
 * Builds a group box around a record grid over the one app-wide daylight-saving table. A label
 * column lists the years, and date and time column pairs cover the start and end halves. Each
 * column's lambdas read and write app().Sommerstart or app().Sommerende directly, so every editor
 * shares the same data. The model reports each commit through setOnCommit to the caller's
 * onCommit. refresh, commitOpenEditor and retranslate only forward to the model or the grid's
 * delegate.
 */
#include "pages/clocks/dsttableeditor.h"

#include "pages/clocks/clockprotocol.h"
#include "pages/common/griddelegate.h"
#include "pages/common/gridmodel.h"
#include "shell/core/appstate.h"

#include <QTableView>
#include <QHBoxLayout>

namespace vc {

namespace {
// Day, month, hour, minute of one half of the table for the row (year index row + 1).
DstHalf &half(bool end)
{
    // Returns a reference into the application state, so writes through it change the table every
    // page sees.
    return end ? app().Sommerende : app().Sommerstart;
}

int yearOf(int row)
{
    // Row 0 is the first table year; the grid has kDstYears rows.
    return kDstFirstYear + row;
}

GridColumn dateColumn(bool end)
{
    // yearOf gives the column each row's year, since a DayMonth date carries none; the year field
    // is left at 0.
    return GridColumn::makeDate(
               QStringLiteral("Datum"), QStringLiteral("Date"), GridDateForm::DayMonth, false,
               [end](int row) -> std::optional<GridDate> {
                   const DstHalf &h = half(end);
                   // Row r maps to element r + 1 of each array; h[1] holds days and h[2] holds
                   // months.
                   return GridDate{h[1][size_t(row + 1)], h[2][size_t(row + 1)], 0};
               },
               [end](int row, std::optional<GridDate> date) {
                   // An empty date leaves the stored day and month unchanged.
                   if (!date)
                       return;
                   DstHalf &h = half(end);
                   h[1][size_t(row + 1)] = quint8(date->day);
                   h[2][size_t(row + 1)] = quint8(date->month);
               })
        .withCheckYear(yearOf)
        .withWidth(60);
}

GridColumn timeColumn(bool end)
{
    return GridColumn::makeTime(
               QStringLiteral("Zeit"), QStringLiteral("Time"), false,
               [end](int row) -> std::optional<GridTime> {
                   const DstHalf &h = half(end);
                   // h[3] holds hours and h[4] holds minutes, with the same r + 1 indexing.
                   return GridTime{h[3][size_t(row + 1)], h[4][size_t(row + 1)]};
               },
               [end](int row, std::optional<GridTime> time) {
                   if (!time)
                       return;
                   DstHalf &h = half(end);
                   h[3][size_t(row + 1)] = quint8(time->hours);
                   h[4][size_t(row + 1)] = quint8(time->minutes);
               })
        .withWidth(60);
}
} // namespace

DstTableEditor::DstTableEditor(Captions &captions, std::function<void()> onCommit, DstTableTitle title,
                               QWidget *parent)
    : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GBUmstellung"));
    captions.add(this, title.german, title.english);
    QVector<GridColumn> columns{
        GridColumn::makeLabel(QStringLiteral("Jahr"), QStringLiteral("Year"),
                              [](int row) { return QString::number(yearOf(row)); })
            .withWidth(40),
        dateColumn(false), timeColumn(false), dateColumn(true), timeColumn(true)};
    m_model = new RecordGridModel(std::move(columns), [] { return kDstYears; }, this);
    // The commit's row and column are ignored, and an empty onCommit is skipped.
    m_model->setOnCommit([onCommit = std::move(onCommit)](int, int) {
        if (onCommit)
            onCommit();
    });
    m_grid = createRecordGrid(QStringLiteral("SGZeit1"), m_model, this);
    // The grid is as wide as its five columns; the rest of the tab stays free.
    m_grid->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addStretch(1);
}

void DstTableEditor::refresh()
{
    m_model->refresh();
}

void DstTableEditor::commitOpenEditor()
{
    // If the view's delegate is not a RecordGridDelegate, the cast yields null and nothing is
    // committed.
    if (auto *delegate = qobject_cast<RecordGridDelegate *>(m_grid->itemDelegate()))
        delegate->commitOpenEditor(m_grid);
}

void DstTableEditor::retranslate()
{
    m_model->retranslate();
}

} // namespace vc
