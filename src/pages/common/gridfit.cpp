#include "pages/common/gridfit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>
#include <QVector>

namespace vc {

namespace {

class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTableView *view) : QObject(view), m_view(view)
    {
        QAbstractItemModel *model = view->model();
        for (int c = 0; c < model->columnCount(); ++c)
            m_least.append(view->columnWidth(c));
        connect(model, &QAbstractItemModel::modelReset, this, &ColumnFitter::fitAll);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnFitter::fitAll);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::fitAll);
        connect(model, &QAbstractItemModel::headerDataChanged, this, &ColumnFitter::fitAll);
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &from, const QModelIndex &to) { fitCells(from.row(), to.row(), from.column(), to.column()); });
        view->installEventFilter(this);
        // A view going away deletes its heads before its own model, whose last signals
        // must then find nothing to fit.
        connect(view->horizontalHeader(), &QObject::destroyed, this, [this] { m_view = nullptr; });
        fitAll();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_view && watched == m_view && (event->type() == QEvent::Show || event->type() == QEvent::FontChange
                                  || event->type() == QEvent::StyleChange))
            fitAll();
        return QObject::eventFilter(watched, event);
    }

private:
    void fitAll()
    {
        if (!m_view)
            return;
        QAbstractItemModel *model = m_view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (m_view->isColumnHidden(c))
                continue;
            int need = std::max(least(c), m_view->horizontalHeader()->isHidden() ? 0 : m_view->horizontalHeader()->sectionSizeHint(c));
            for (int r = 0; r < model->rowCount(); ++r)
                need = std::max(need, cellNeed(model->index(r, c)));
            if (m_view->columnWidth(c) != need)
                m_view->setColumnWidth(c, need);
        }
    }

    // A changed cell only widens its column.
    void fitCells(int firstRow, int lastRow, int firstColumn, int lastColumn)
    {
        if (!m_view)
            return;
        QAbstractItemModel *model = m_view->model();
        for (int c = std::max(0, firstColumn); c <= lastColumn && c < model->columnCount(); ++c) {
            if (m_view->isColumnHidden(c))
                continue;
            int need = m_view->columnWidth(c);
            for (int r = std::max(0, firstRow); r <= lastRow && r < model->rowCount(); ++r)
                need = std::max(need, cellNeed(model->index(r, c)));
            if (m_view->columnWidth(c) != need)
                m_view->setColumnWidth(c, need);
        }
    }

    // A cell's text with its margins, and the grid line the view draws inside the cell.
    int cellNeed(const QModelIndex &index) const
    {
        return m_view->sizeHintForIndex(index).width() + (m_view->showGrid() ? 1 : 0);
    }

    int least(int column) const { return column < m_least.size() ? m_least.at(column) : 0; }

    QTableView *m_view;
    QVector<int> m_least;
};

} // namespace

void fitColumnsToTexts(QTableView *view)
{
    if (view && view->model())
        new ColumnFitter(view);
}

} // namespace vc
