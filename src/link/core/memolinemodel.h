#pragma once
// The monitor's text pane (Memo1) as a list of lines. Packet log lines, raw datagrams and
// packet lengths are kept as light entries and turned into text only when the pane shows
// them. Lines are queued and reach the view in one batch per event-loop turn (the owner
// calls flush()), so a busy log does not redraw the pane for every frame.

#include "link/core/packetrow.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QStringList>
#include <vector>

namespace vc {

class MemoLineModel : public QAbstractListModel
{
    Q_OBJECT
public:
    // The pane keeps at most kMaxLines lines: a monitor left running for days (with only
    // failures logged, say, the rotation never clears it) drops its oldest kTrimLines at a
    // time. Far above what one log file's worth of lines fills.
    static constexpr int kMaxLines = 500000;
    static constexpr int kTrimLines = 50000;
    // And at most kMaxBytes of texts and datagram bytes: a flood of large raw datagrams
    // reaches that long before the line limit; then the oldest lines go until a quarter
    // of it is free.
    static constexpr qint64 kMaxBytes = 24 * 1024 * 1024;

    explicit MemoLineModel(QObject *parent = nullptr);

    void appendLine(const QString &line);
    // The log line of a frame.
    void appendFrame(const LoggedFrame &frame);
    // number;time;byte;byte;... of a received datagram.
    void appendRaw(int number, const QTime &time, const QByteArray &datagram);
    // "Paketlänge <length>".
    void appendLength(int length);
    void clear();
    void flush();

    // Every line, queued ones included.
    QStringList lines() const;
    QString line(int index) const;
    int lineCount() const { return int(m_entries.size()); }
    // Bytes the lines' texts and datagrams take.
    qint64 byteCount() const { return m_bytes; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

signals:
    void linesAppended();

private:
    struct Entry {
        enum Kind : quint8 { Text, Frame, Raw, Length };
        Kind kind = Text;
        LoggedFrame frame; // Frame; Raw: number and time; Length: number is the length
        QString text;      // Text
        QByteArray raw;    // Raw
    };

    static qint64 entryBytes(const Entry &e);
    void added();
    void trimOldest();

    std::vector<Entry> m_entries; // the first m_shown are what the views know
    int m_shown = 0;
    qint64 m_bytes = 0;
};

} // namespace vc
