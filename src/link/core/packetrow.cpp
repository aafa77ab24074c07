/*
 * Builds the light grid rows from sent and received frames and turns them into text only on
 * demand. Grid cells go through packetCell, using shared per-byte strings. Packet log lines go
 * through formatLogLine, which writes ASCII straight into the caller's buffer with table-driven
 * digits. Both read "**" for any data byte that the code mask marks as an access-code byte.
 */
#include "link/core/packetrow.h"

#include <algorithm>
#include <cstring>

namespace vc {

namespace {

const QString kMasked = QStringLiteral("**");

} // namespace

// Built once on first use: 256 strings indexed by the byte value, handed out by reference so a
// cell costs no new string.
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
    // A sent row is "None " (0) for a broadcast and "AReq " (1) otherwise; received rows take the
    // ACK bits as they came.
    row.ack = frame.broadcast ? 0 : 1;
    row.cmd = frame.tx.Cmd != 0;
    row.direction = FrameDirection::Request;
    // Only Data[1..32] is copied; row.data[0] stays 0, since every reader indexes from 1.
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
    row.direction = FrameDirection::Reply;
    std::copy_n(frame.rx.Data.begin() + 1, 32, row.data.begin() + 1);
    return row;
}

QString packetTimeText(const QTime &time)
{
    char text[12];
    return QString::fromLatin1(text, writeTime(time, text));
}

int writeTime(const QTime &time, char *out)
{
    if (!time.isValid())
        return 0;
    // Example: 45296789 ms gives 12, 34 and 56 here, and the milliseconds give 789, so the text is
    // "12:34:56:789", always 12 bytes.
    const int ms = time.msecsSinceStartOfDay();
    const int parts[] = {ms / 3600000, ms / 60000 % 60, ms / 1000 % 60};
    char *p = out;
    for (int value : parts) {
        *p++ = char('0' + value / 10);
        *p++ = char('0' + value % 10);
        *p++ = ':';
    }
    const int milli = ms % 1000;
    *p++ = char('0' + milli / 100);
    *p++ = char('0' + milli / 10 % 10);
    *p++ = char('0' + milli % 10);
    return int(p - out);
}

int writeByteDecimal(quint8 value, char *out)
{
    // Digits and length of every byte value, packed: the log writes up to 36 per line.
    static constexpr auto table = [] {
        std::array<std::array<char, 4>, 256> t{};
        for (int i = 0; i < 256; ++i) {
            int n = 0;
            if (i >= 100)
                t[i][n++] = char('0' + i / 100);
            if (i >= 10)
                t[i][n++] = char('0' + i / 10 % 10);
            t[i][n++] = char('0' + i % 10);
            t[i][3] = char(n);
        }
        return t;
    }();
    // Each entry holds up to three digits, with its length in slot 3; e.g. 7 is {'7',?,?,1}. All
    // three bytes are copied, so the caller must leave room for three even for one digit, and
    // bytes past the length are overwritten by the next write.
    const auto &entry = table[value];
    std::memcpy(out, entry.data(), 3); // the caller's buffer always has room for three
    return entry[3];
}

int writeDecimal(int value, char *out)
{
    if (value >= 0 && value < 256)
        return writeByteDecimal(quint8(value), out);
    char digits[12];
    int n = 0;
    // The magnitude is taken in unsigned arithmetic so the most negative int does not overflow;
    // e.g. -42 collects "2","4" and is written back as "-42".
    unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    char *p = out;
    if (value < 0)
        *p++ = '-';
    while (n)
        *p++ = digits[--n];
    return int(p - out);
}

int formatLogLine(const LoggedFrame &frame, char *out)
{
    // The fields come in this order: number;time[;SADs;DADd];ACK[;32 cells][; CRC2 a; CRC1
    // b;][;eepradr][; Status: x]. An ACK value above 4 leaves nothing after its ';'.
    static constexpr const char *kAck[] = {"None ", "AReq ", "AResp", "NResp", "Error"};
    const auto put = [](char *p, const char *text, int n) {
        std::memcpy(p, text, size_t(n));
        return p + n;
    };
    const PacketRow &row = frame.row;
    char *p = out;
    p += writeDecimal(frame.number, p);
    *p++ = ';';
    p += writeTime(row.time, p);
    if (frame.parts & LogAddress) {
        p = put(p, ";SAD", 4);
        p += writeByteDecimal(row.sab, p);
        p = put(p, ";DAD", 4);
        p += writeByteDecimal(row.dab, p);
    }
    *p++ = ';';
    if (row.ack <= 4)
        p = put(p, kAck[row.ack], 5);
    // A status line needs the option and a frame whose data starts 63, 1, 8, 9; its status value
    // is Data[16].
    const bool status = (frame.parts & LogStatus) && row.data[1] == 63 && row.data[2] == 1
        && row.data[3] == 8 && row.data[4] == 9;
    // The mask is computed only when data cells or the status value will be written, since only
    // those can show "**".
    const quint64 mask = (frame.parts & LogData) || status ? accessCodeMask(row) : 0;
    if (frame.parts & LogData) {
        for (int k = 1; k <= 32; ++k) {
            *p++ = ';';
            if (mask >> k & 1)
                p = put(p, "**", 2);
            else
                p += writeByteDecimal(row.data[k], p);
        }
    }
    if (frame.parts & LogCrc) {
        p = put(p, "; CRC2 ", 7);
        p += writeByteDecimal(frame.crc2, p);
        p = put(p, "; CRC1 ", 7);
        p += writeByteDecimal(frame.crc1, p);
        *p++ = ';';
    }
    if (frame.parts & LogEepradr) {
        *p++ = ';';
        p += writeDecimal(frame.eepradr, p);
    }
    if (status) {
        p = put(p, "; Status: ", 10);
        if (mask >> 16 & 1)
            p = put(p, "**", 2);
        else
            p += writeByteDecimal(row.data[16], p);
    }
    return int(p - out);
}

QString logLineText(const LoggedFrame &frame)
{
    // The buffer size is the longest line formatLogLine may write.
    char text[kMaxLogLineBytes];
    return QString::fromLatin1(text, formatLogLine(frame, text));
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
    // Data columns are headed 1..32: column 5 reads "1".
    default: return QString::number(column - 4);
    }
}

int packetColumnWidth(int column)
{
    static const int widths[] = {55, 22, 22, 31, 23};
    // Columns 0..4 have their own widths; every data column is 17 wide.
    return column < kFirstDataColumn ? widths[column] : 17;
}

quint64 accessCodeMask(const std::array<quint8, 33> &data)
{
    // Positions of either direction count here, unlike the row overload, which uses only the row's
    // own direction.
    return codeMask(data, FrameDirection::Both);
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
        if (column < kPacketColumns) {
            // Column 5 maps to Data[1] and column 36 to Data[32]; columns from 37 on get an empty
            // text.
            const int k = column - 4;
            return (accessCodeMask(row) >> k & 1) ? kMasked : byteText(row.data[k]);
        }
        return QString();
    }
}

} // namespace vc
