#include "link/core/packetrow.h"

#include <algorithm>

namespace vc {

namespace {

// Frames that carry one of the fixed access codes, in both directions (devices echo the
// request's bytes in their acknowledgements). subCode -1 matches any Data[2].
struct CodeSpan {
    int command;
    int subCode;
    int first;
    int last;
};

constexpr CodeSpan kCodeSpans[] = {
    {63, 245, 5, 8}, // open a write run: 4-byte write code
    {63, 70, 3, 9},  // service outputs: 7-byte service code
    {63, 7, 3, 9},   // service identity read: 7-byte service code
    {63, 8, 3, 9},   // factory writes through the service command: 7-byte service code
    {63, 9, 3, 4},   // switch the DCF output on: 2-byte DCF code
    {99, -1, 2, 7},  // factory data: 6-byte factory code
    {64, -1, 2, 5},  // cable checker drive pin: 4-byte write code
    {68, -1, 2, 5},  // cable checker read inputs: 4-byte write code
};

const QString kMasked = QStringLiteral("**");

} // namespace

const QString &byteText(quint8 value)
{
    static const auto texts = [] {
        std::array<QString, 256> t;
        for (int i = 0; i < 256; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return texts[value];
}

PacketRow PacketRow::fromSent(const SentFrame &frame)
{
    PacketRow row;
    row.time = frame.time;
    row.sab = quint8(frame.sourceAddress);
    row.dab = quint8(frame.tx.DestAdd);
    row.ack = frame.broadcast ? 0 : 1;
    row.cmd = frame.tx.Cmd != 0;
    std::copy_n(frame.tx.Data.begin() + 1, 32, row.data.begin() + 1);
    return row;
}

PacketRow PacketRow::fromReceived(const ReceivedFrame &frame)
{
    PacketRow row;
    row.time = frame.time;
    row.sab = quint8(frame.rx.SourceAdd);
    row.dab = quint8(frame.rx.DestAdd);
    row.ack = frame.rx.ACKBits;
    row.cmd = frame.rx.CMDBit != 0;
    std::copy_n(frame.rx.Data.begin() + 1, 32, row.data.begin() + 1);
    return row;
}

QString packetTimeText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    // Written by hand: this runs for every logged frame.
    const int parts[] = {time.hour(), time.minute(), time.second()};
    QChar text[12];
    int pos = 0;
    for (int value : parts) {
        text[pos++] = QChar(u'0' + value / 10);
        text[pos++] = QChar(u'0' + value % 10);
        text[pos++] = QChar(u':');
    }
    const int ms = time.msec();
    text[pos++] = QChar(u'0' + ms / 100);
    text[pos++] = QChar(u'0' + ms / 10 % 10);
    text[pos++] = QChar(u'0' + ms % 10);
    return QString(text, pos);
}

QString ackText(quint8 ack)
{
    static const QString texts[] = {
        QStringLiteral("None "), QStringLiteral("AReq "), QStringLiteral("AResp"),
        QStringLiteral("NResp"), QStringLiteral("Error"),
    };
    return ack <= 4 ? texts[ack] : QString();
}

QString packetHeader(int column)
{
    switch (column) {
    case 0: return QStringLiteral("Time");
    case 1: return QStringLiteral("SAD");
    case 2: return QStringLiteral("DAD");
    case 3: return QStringLiteral("ACK");
    case 4: return QStringLiteral("CMD");
    default: return QString::number(column - 4);
    }
}

int packetColumnWidth(int column)
{
    static const int widths[] = {55, 22, 22, 31, 23};
    return column < kFirstDataColumn ? widths[column] : 17;
}

quint64 accessCodeMask(const std::array<quint8, 33> &data)
{
    quint64 mask = 0;
    for (const CodeSpan &span : kCodeSpans) {
        if (data[1] == span.command && (span.subCode < 0 || data[2] == span.subCode)) {
            for (int k = span.first; k <= span.last; ++k)
                mask |= quint64(1) << k;
        }
    }
    return mask;
}

bool isAccessCodeByte(const std::array<quint8, 33> &data, int position)
{
    return position >= 1 && position <= 32 && (accessCodeMask(data) >> position & 1);
}

QString dataCellText(const std::array<quint8, 33> &data, int position)
{
    if (isAccessCodeByte(data, position))
        return kMasked;
    return byteText(data[position]);
}

QString packetCell(const PacketRow &row, int column)
{
    switch (column) {
    case 0: return packetTimeText(row.time);
    case 1: return byteText(row.sab);
    case 2: return byteText(row.dab);
    case 3: return ackText(row.ack);
    case 4: return row.cmd ? QStringLiteral("Set") : QString();
    default:
        if (column < kPacketColumns)
            return dataCellText(row.data, column - 4);
        return QString();
    }
}

} // namespace vc
