#include "pages/common/gridfit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QVector>
#include <QtMath>

namespace vc {

namespace {

// Texts remembered per column before the list starts over (typed names add up).
constexpr qsizetype kMaxRememberedTexts = 4096;

class ColumnFitter : public QObject
{
public:
    explicit ColumnFitter(QTableView *view) : QObject(view), m_view(view)
    {
        QAbstractItemModel *model = view->model();
        m_columns.resize(model->columnCount());
        for (int c = 0; c < model->columnCount(); ++c)
            m_columns[c].least = view->columnWidth(c);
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
        if (m_view && watched == m_view) {
            if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
                forgetMeasures();
                fitAll();
            } else if (event->type() == QEvent::Show && m_stale) {
                fitAll();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Column {
        int least = 0;
        // What the style puts around a cell's text (margins, a check indicator); the same
        // for every cell of the column. -1 until a cell has shown it.
        int frame = -1;
        int bareNull = -1;             // a cell without text; -1 until measured
        int bareEmpty = -1;
        QHash<QString, int> textWidth; // texts measured with the column's font
    };

    // A hidden grid is fitted when it is shown: nothing is measured for texts nobody sees.
    bool deferred()
    {
        if (m_view->isVisible())
            return false;
        m_stale = true;
        return true;
    }

    void fitAll()
    {
        if (!m_view || deferred())
            return;
        m_stale = false;
        QAbstractItemModel *model = m_view->model();
        QHeaderView *head = m_view->horizontalHeader();
        for (int c = 0; c < model->columnCount(); ++c) {
            if (m_view->isColumnHidden(c))
                continue;
            int need = std::max(least(c), head->isHidden() ? 0 : head->sectionSizeHint(c));
            need = std::max(need, widestCell(c, 0, model->rowCount() - 1));
            if (m_view->columnWidth(c) != need)
                m_view->setColumnWidth(c, need);
        }
    }

    // A changed cell only widens its column.
    void fitCells(int firstRow, int lastRow, int firstColumn, int lastColumn)
    {
        if (!m_view || deferred())
            return;
        QAbstractItemModel *model = m_view->model();
        for (int c = std::max(0, firstColumn); c <= lastColumn && c < model->columnCount(); ++c) {
            if (m_view->isColumnHidden(c))
                continue;
            const int need = std::max(m_view->columnWidth(c), widestCell(c, firstRow, lastRow));
            if (m_view->columnWidth(c) != need)
                m_view->setColumnWidth(c, need);
        }
    }

    // The widest need of rows first..last of column c, measured with one font metrics.
    int widestCell(int c, int first, int last)
    {
        if (c >= m_columns.size())
            m_columns.resize(c + 1);
        Column &col = m_columns[c];
        const QFontMetricsF metrics(m_view->font());
        QAbstractItemModel *model = m_view->model();
        int widest = 0;
        for (int r = std::max(0, first); r <= last && r < model->rowCount(); ++r)
            widest = std::max(widest, cellNeed(col, model->index(r, c), metrics));
        return widest;
    }

    // A cell's text with its frame, and the grid line the view draws inside the cell.
    int cellNeed(Column &col, const QModelIndex &index, const QFontMetricsF &metrics)
    {
        const QVariant shown = index.data(Qt::DisplayRole);
        // Nothing, or a value the delegate formats: the style measures it.
        if (shown.typeId() != QMetaType::QString)
            return styleNeed(index);
        const QString text = shown.toString();
        if (text.isEmpty()) {
            int &bare = shown.isNull() ? col.bareNull : col.bareEmpty;
            if (bare < 0)
                bare = styleNeed(index);
            return bare;
        }
        auto it = col.textWidth.constFind(text);
        if (it == col.textWidth.constEnd()) {
            if (col.textWidth.size() >= kMaxRememberedTexts)
                col.textWidth.clear();
            it = col.textWidth.insert(text, qCeil(metrics.horizontalAdvance(text)));
        }
        if (col.frame < 0) {
            // A text broken into lines is as wide as its widest line: such a cell cannot
            // show the frame.
            if (text.contains(QLatin1Char('\n')))
                return styleNeed(index);
            col.frame = styleNeed(index) - *it;
        }
        return col.frame + *it;
    }

    int styleNeed(const QModelIndex &index) const
    {
        return m_view->sizeHintForIndex(index).width() + (m_view->showGrid() ? 1 : 0);
    }

    void forgetMeasures()
    {
        for (Column &col : m_columns) {
            col.frame = -1;
            col.bareNull = -1;
            col.bareEmpty = -1;
            col.textWidth.clear();
        }
    }

    int least(int column) const { return column < m_columns.size() ? m_columns.at(column).least : 0; }

    QTableView *m_view;
    QVector<Column> m_columns;
    bool m_stale = false; // texts changed while the grid was hidden
};

} // namespace

void fitColumnsToTexts(QTableView *view)
{
    if (view && view->model())
        new ColumnFitter(view);
}

} // namespace vc
