#include "link/core/memolinemodel.h"

namespace vc {

MemoLineModel::MemoLineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MemoLineModel::appendLine(const QString &line)
{
    m_pending.append(line);
}

void MemoLineModel::clear()
{
    beginResetModel();
    m_lines.clear();
    m_pending.clear();
    endResetModel();
}

void MemoLineModel::flush()
{
    if (m_pending.isEmpty())
        return;
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size() + m_pending.size() - 1));
    m_lines += m_pending;
    m_pending.clear();
    endInsertRows();
    emit linesAppended();
}

QStringList MemoLineModel::lines() const
{
    return m_lines + m_pending;
}

int MemoLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant MemoLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_lines.at(index.row());
    return {};
}

} // namespace vc
