#include "link/core/memolinemodel.h"

#include <algorithm>

namespace vc {

MemoLineModel::MemoLineModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void MemoLineModel::appendLine(const QString &line)
{
    Entry &e = m_entries.emplace_back();
    e.text = line;
}

void MemoLineModel::appendFrame(const LoggedFrame &frame)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Frame;
    e.frame = frame;
}

void MemoLineModel::appendRaw(int number, const QTime &time, const QByteArray &datagram)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Raw;
    e.frame.number = number;
    e.frame.row.time = time;
    e.raw = datagram;
}

void MemoLineModel::appendLength(int length)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Length;
    e.frame.number = length;
}

void MemoLineModel::clear()
{
    beginResetModel();
    m_entries.clear();
    m_shown = 0;
    endResetModel();
}

void MemoLineModel::trimOldest()
{
    if (m_entries.size() <= size_t(kMaxLines))
        return;
    const size_t drop = m_entries.size() - size_t(kMaxLines - kTrimLines);
    const int shownDropped = int(std::min(drop, size_t(m_shown)));
    if (shownDropped > 0)
        beginRemoveRows({}, 0, shownDropped - 1);
    m_entries.erase(m_entries.begin(), m_entries.begin() + qsizetype(drop));
    m_shown -= shownDropped;
    if (shownDropped > 0)
        endRemoveRows();
}

void MemoLineModel::flush()
{
    trimOldest();
    const int count = int(m_entries.size());
    if (count == m_shown)
        return;
    beginInsertRows({}, m_shown, count - 1);
    m_shown = count;
    endInsertRows();
    emit linesAppended();
}

QString MemoLineModel::line(int index) const
{
    const Entry &e = m_entries.at(size_t(index));
    switch (e.kind) {
    case Entry::Text:
        return e.text;
    case Entry::Frame:
        return logLineText(e.frame);
    case Entry::Length:
        return QStringLiteral("Paketlänge ") + QString::number(e.frame.number);
    case Entry::Raw: {
        QByteArray text(32 + 4 * e.raw.size(), Qt::Uninitialized);
        char *p = text.data();
        p += writeDecimal(e.frame.number, p);
        *p++ = ';';
        p += writeTime(e.frame.row.time, p);
        *p++ = ';';
        for (qsizetype i = 0; i < e.raw.size(); ++i) {
            if (i > 0)
                *p++ = ';';
            p += writeByteDecimal(quint8(e.raw[i]), p);
        }
        return QString::fromLatin1(text.constData(), p - text.constData());
    }
    }
    return QString();
}

QStringList MemoLineModel::lines() const
{
    QStringList result;
    result.reserve(qsizetype(m_entries.size()));
    for (int i = 0; i < int(m_entries.size()); ++i)
        result.append(line(i));
    return result;
}

int MemoLineModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant MemoLineModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return line(index.row());
    return {};
}

} // namespace vc
