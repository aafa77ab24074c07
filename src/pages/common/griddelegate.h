#pragma once
// The editors of a RecordGridModel: one per value type, chosen by the column. A line edit
// for numbers, times, dates and texts, a combo box for choices; flags have no editor and
// are toggled by a click or the space key and drawn as an on/off picture. The typed value
// is committed whenever the editor closes (Enter, Tab, focus moving elsewhere, a click into
// another cell), not only on Enter; Escape discards it.

#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableView;

namespace vc {

class RecordGridModel;

class RecordGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit RecordGridDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    // Commits the editor open in view, if any, and leaves it open (before a run reads
    // the record, when the page goes away).
    void commitOpenEditor(QAbstractItemView *view);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// The on/off picture of a flag cell.
void paintFlagPicture(QPainter *painter, const QRect &cell, bool on);

// A table view over model with the delegate, the column widths of the model and the
// given object name. Editing starts on typing, F2, a double click or a click into the
// current cell. The caller keeps the model (give it a parent, e.g. the page).
QTableView *createRecordGrid(const QString &objectName, RecordGridModel *model,
                             QWidget *parent = nullptr);

} // namespace vc
