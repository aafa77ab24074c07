/*
 * Holds the rows the views know in m_rows and the rows addRow has queued in m_pending. flush()
 * appends the queue with a row insert or, when a cut happened, replaces m_rows with it in a model
 * reset. A cut is only flagged in addRow, so the views are reset only inside flush().
 */
#include "link/core/packetgridmodel.h"

namespace vc {

PacketGridModel::PacketGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PacketGridModel::addRow(const PacketRow &row)
{
    // The count includes queued rows, so the 91st row cuts back even before a flush. With 90 rows
    // known and none queued, the next addRow leaves only itself queued.
    if (logicalRowCount() >= kMaxRows) {
        // Cut back to header + new row: everything known or queued goes.
        m_pending.clear();
        m_cutPending = true;
    }
    m_pending.push_back(row);
}

void PacketGridModel::flush()
{
    if (m_cutPending) {
        beginResetModel();
        m_rows.swap(m_pending); // both keep their storage for the next rounds
        m_pending.clear();
        m_cutPending = false;
        endResetModel();
    } else if (!m_pending.empty()) {
        beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + m_pending.size() - 1));
        m_rows.insert(m_rows.end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
        endInsertRows();
    } else {
        return;
    }
    emit rowsAppended();
}

void PacketGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_pending.clear();
    m_cutPending = false;
    endResetModel();
}

int PacketGridModel::logicalRowCount() const
{
    // After a cut, the known rows are gone in effect, so only the queue counts.
    return int(m_cutPending ? m_pending.size() : m_rows.size() + m_pending.size());
}

int PacketGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PacketGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kPacketColumns;
}

QVariant PacketGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::DisplayRole)
        return packetCell(m_rows[size_t(index.row())], index.column());
    // Column 0 keeps the default alignment; every other column is right aligned.
    if (role == Qt::TextAlignmentRole && index.column() != 0)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant PacketGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return packetHeader(section);
    return {};
}

} // namespace vc
