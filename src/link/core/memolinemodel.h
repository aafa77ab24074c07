#pragma once
// The monitor's text pane (Memo1) as a list of lines. Lines are queued and reach the view
// in one batch per event-loop turn (the owner calls flush()), so a busy log does not
// redraw the pane for every frame.

#include <QAbstractListModel>
#include <QStringList>

namespace vc {

class MemoLineModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit MemoLineModel(QObject *parent = nullptr);

    void appendLine(const QString &line);
    void clear();
    void flush();

    // Every line, queued ones included.
    QStringList lines() const;
    int lineCount() const { return int(m_lines.size() + m_pending.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void linesAppended();

private:
    QStringList m_lines;
    QStringList m_pending;
};

} // namespace vc
