#pragma once
// One packet grid of the monitor ("My Packets" or "All Packets") as a table model over
// light rows (bytes, formatted only when a cell is shown). Rows arrive one by one from the
// link and are queued; the owner hands them to the views in one batch per event-loop turn,
// so a burst of frames costs one view update. A grid that already holds its maximum is cut
// back to just the new row before that row is added.

#include "link/core/packetrow.h"

#include <QAbstractTableModel>
#include <vector>

namespace vc {

class PacketGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // At most this many frame rows; the grid's header row is the 91st row of the original
    // grid, which was cut back once it held more than 90 rows.
    static constexpr int kMaxRows = 90;

    explicit PacketGridModel(QObject *parent = nullptr);

    // Queues a row; the views see it at the next flush().
    void addRow(const PacketRow &row);
    // Hands the queued rows to the views now.
    void flush();
    void clear();

    // Rows as the grid holds them once every queued row is in (queued ones included).
    int logicalRowCount() const;
    const PacketRow &row(int index) const { return m_rows.at(size_t(index)); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // Rows reached the views (after a batch).
    void rowsAppended();

private:
    std::vector<PacketRow> m_rows;    // what the views know
    std::vector<PacketRow> m_pending; // queued, in order
    bool m_cutPending = false;    // a cut back happened among the queued rows
};

} // namespace vc
