/*
 * Keeps the pane's entries in one vector whose first m_shown entries the views know. The append
 * methods add an entry and its byte count, and flush() trims and then announces the new tail as
 * inserted rows. line() builds each text on demand, so data() and lines() format an entry every
 * time they are asked.
 */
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
    // Only counts bytes and may trim; the views learn of the entry at the next flush().
    added();
}

void MemoLineModel::appendFrame(const LoggedFrame &frame)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Frame;
    e.frame = frame;
    added();
}

void MemoLineModel::appendRaw(int number, const QTime &time, const QByteArray &datagram)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Raw;
    e.frame.number = number;
    e.frame.row.time = time;
    e.raw = datagram;
    added();
}

void MemoLineModel::appendLength(int length)
{
    Entry &e = m_entries.emplace_back();
    e.kind = Entry::Length;
    e.frame.number = length;
    added();
}

qint64 MemoLineModel::entryBytes(const Entry &e)
{
    // What an entry holds beyond its fixed part; kMaxLines bounds the fixed parts.
    return e.text.size() * qint64(sizeof(QChar)) + e.raw.size();
}

void MemoLineModel::added()
{
    m_bytes += entryBytes(m_entries.back());
    // Only the byte limit trims here; the line limit waits for flush().
    if (m_bytes > kMaxBytes)
        trimOldest();
}

void MemoLineModel::clear()
{
    beginResetModel();
    m_entries.clear();
    m_shown = 0;
    m_bytes = 0;
    endResetModel();
}

void MemoLineModel::trimOldest()
{
    if (m_entries.size() <= size_t(kMaxLines) && m_bytes <= kMaxBytes)
        return;
    // Over the line limit, drop enough to leave kMaxLines - kTrimLines entries: 500001 entries
    // drop 50001, leaving 450000.
    size_t drop = m_entries.size() > size_t(kMaxLines)
        ? m_entries.size() - size_t(kMaxLines - kTrimLines) : 0;
    qint64 bytes = m_bytes;
    for (size_t i = 0; i < drop; ++i)
        bytes -= entryBytes(m_entries[i]);
    // Then keep dropping until the bytes are at most three quarters of kMaxBytes, which is 18 MiB.
    while (bytes > kMaxBytes / 4 * 3 && drop < m_entries.size())
        bytes -= entryBytes(m_entries[drop++]);
    // Only entries the views know need a row removal, since queued ones were never announced. With
    // m_shown at 10 and drop at 15, rows 0..9 go and m_shown becomes 0.
    const int shownDropped = int(std::min(drop, size_t(m_shown)));
    if (shownDropped > 0)
        beginRemoveRows({}, 0, shownDropped - 1);
    m_entries.erase(m_entries.begin(), m_entries.begin() + qsizetype(drop));
    m_shown -= shownDropped;
    m_bytes = bytes;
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
        // Room for the number and time, plus four characters per byte (three digits and a
        // separator); the text is cut to p at the end.
        QByteArray text(32 + 4 * e.raw.size(), Qt::Uninitialized);
        char *p = text.data();
        p += writeDecimal(e.frame.number, p);
        *p++ = ';';
        p += writeTime(e.frame.row.time, p);
        *p++ = ';';
        // Code bytes of the frames in the datagram read "**", as in the grids and the log.
        const std::vector<int> masked = datagramCodeOffsets(e.raw, FrameDirection::Reply);
        auto next = masked.begin();
        for (qsizetype i = 0; i < e.raw.size(); ++i) {
            if (i > 0)
                *p++ = ';';
            // masked is walked once in step with i, so its offsets must be in ascending order.
            if (next != masked.end() && *next == i) {
                ++next;
                *p++ = '*';
                *p++ = '*';
            } else {
                p += writeByteDecimal(quint8(e.raw[i]), p);
            }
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
    // Only announced entries are rows; queued ones stay unseen until flush().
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
