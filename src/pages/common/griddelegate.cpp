/*
 * Supplies the editors and painting for table views over a RecordGridModel. The delegate reads
 * each cell's column type from the model: choices get a combo box exchanging the item index,
 * numbers, times, dates and texts a frameless line edit exchanging EditRole text, labels and flags
 * no editor at all. Flag cells are drawn as a filled circle and toggled in editorEvent through
 * CheckStateRole. Indexes of any other model fall back to QStyledItemDelegate. createRecordGrid()
 * sets up a QTableView with this delegate, the model's column widths and columns fitted to their
 * texts.
 */
#include "pages/common/griddelegate.h"

#include "pages/common/gridfit.h"
#include "pages/common/gridmodel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

namespace vc {

namespace {

const RecordGridModel *gridModel(const QModelIndex &index)
{
    return qobject_cast<const RecordGridModel *>(index.model());
}

// The column's type, or Label for an index of another model.
GridType typeOf(const QModelIndex &index)
{
    const RecordGridModel *m = gridModel(index);
    // An invalid index also counts as Label, so paint and editorEvent take the default path for
    // it.
    return m && index.isValid() ? m->column(index.column()).type : GridType::Label;
}

} // namespace

RecordGridDelegate::RecordGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *RecordGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    const RecordGridModel *m = gridModel(index);
    if (!m)
        return QStyledItemDelegate::createEditor(parent, option, index);
    const GridColumn &c = m->column(index.column());
    switch (c.type) {
    case GridType::Label:
    case GridType::Flag:
        return nullptr;
    case GridType::Choice: {
        auto *box = new QComboBox(parent);
        // The item's position is the stored value: setEditorData and setModelData exchange it as
        // an int index.
        box->addItems(m->choiceTexts(index.column()));
        // A picked item is taken at once; closing the editor takes it again (no change).
        connect(box, &QComboBox::activated, this, [this, box] {
            // createEditor is const while commitData is a signal of the delegate, hence the cast;
            // the view then runs setModelData with the picked index.
            emit const_cast<RecordGridDelegate *>(this)->commitData(box);
        });
        return box;
    }
    case GridType::Number:
    case GridType::Time:
    case GridType::Date:
    case GridType::Text: {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(c.alignment);
        return edit;
    }
    }
    return nullptr;
}

void RecordGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setCurrentIndex(index.data(Qt::EditRole).toInt());
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        edit->setText(index.data(Qt::EditRole).toString());
        return;
    }
    // Reached only by editors the base class made for indexes of other models.
    QStyledItemDelegate::setEditorData(editor, index);
}

void RecordGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, box->currentIndex(), Qt::EditRole);
        return;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        // A refused text leaves the record alone; the view shows the old value again.
        model->setData(index, edit->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void paintFlagPicture(QPainter *painter, const QRect &cell, bool on)
{
    // A 40x20 cell gives a circle of 14; an 8x8 cell gives 2, raised to the minimum of 6.
    const int side = qMax(6, qMin(cell.width(), cell.height()) - 6);
    QRect r(0, 0, side, side);
    r.moveCenter(cell.center());
    // save/restore keeps the antialiasing, pen and brush from reaching the cells painted after
    // this one.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter->setPen(QPen(QColor(0x1b, 0x6e, 0x20), 1));
        painter->setBrush(QColor(0x2e, 0xb8, 0x3a));
    } else {
        painter->setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        painter->setBrush(QColor(0xe6, 0xe6, 0xe6));
    }
    painter->drawEllipse(r);
    painter->restore();
}

void RecordGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (typeOf(index) != GridType::Flag) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Background and selection from the style, then the picture instead of a check box.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // With no indicator and no text the style draws only background and selection; the circle goes
    // on top.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    // Without a widget no background is drawn, only the circle.
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    paintFlagPicture(painter, option.rect, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
}

bool RecordGridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                     const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const RecordGridModel *m = gridModel(index);
    if (!m || typeOf(index) != GridType::Flag)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (!m->isEditable(index.row(), index.column()))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *me = static_cast<QMouseEvent *>(event);
        // Only the release counts, so a press and release toggle once; a release outside the cell,
        // for example after dragging away, does nothing.
        toggle = me->button() == Qt::LeftButton && option.rect.contains(me->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (!toggle)
        return false;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Toggles from the current state: Checked is written as Unchecked and the other way round;
    // setData's result tells the view whether the event was used.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void RecordGridDelegate::commitOpenEditor(QAbstractItemView *view)
{
    if (!view)
        return;
    // Only an open editor is a widget of the current cell (no persistent editors here).
    if (QWidget *editor = view->indexWidget(view->currentIndex()))
        emit commitData(editor);
}

QTableView *createRecordGrid(const QString &objectName, RecordGridModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    view->setItemDelegate(new RecordGridDelegate(view));
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setWordWrap(false);
    // The described grids carry their own first column (number, year).
    view->verticalHeader()->hide();
    // Rows are six pixels taller than a line of the view's font.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    for (int c = 0; c < model->columnCount(); ++c) {
        // A width of zero or less keeps the view's default; fitColumnsToTexts then runs after the
        // widths are set.
        if (model->column(c).width > 0)
            view->setColumnWidth(c, model->column(c).width);
    }
    fitColumnsToTexts(view);
    return view;
}

} // namespace vc
