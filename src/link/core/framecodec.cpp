/*
 * Encodes and decodes bus frames. buildFrame turns a Type_TXData into "UU" plus a frame with its
 * CRC, and scanDatagram walks a datagram for sync bytes, checks each header and CRC, and fills
 * Type_RXData records. Both use the table-driven CRC in Calc_crc. Data bytes travel in reversed
 * order, and the scan maps them back the same way.
 */
#include "link/core/framecodec.h"
#include "link/core/linkclock.h"

#include <array>

#include "link/core/codemask.h"

#include <QTime>

#include <algorithm>

namespace vc {

quint8 HDB1_bilden(int n)
{
    // Counts 2..8 go straight into the low nibble, so n = 5 gives $45.
    if (n >= 2 && n <= 8)
        return quint8(0x40 + n);
    switch (n) {
    case 16: return 0x49;
    case 32: return 0x4A;
    case 64: return 0x4B;
    // Any other count, 0, 1 and 9 included, falls back to the 32-byte code.
    default: return 0x4A;
    }
}

int HDB1_wandeln(quint8 hdb1)
{
    // Only the low nibble holds the count code, so the CMD bit is ignored: $C5 and $45 both give
    // 5.
    const int ndb = hdb1 & 0x0F;
    if (ndb >= 2 && ndb <= 8)
        return ndb;
    if (ndb == 9)
        return 16;
    // Codes 0, 1 and $A..$F all read as 32, so $4B, built for 64, reads back as 32.
    return 32;
}

int Formatwandeln(int index)
{
    if (index >= 0 && index <= 6)
        return index + 2;
    if (index == 7)
        return 16;
    return 32;
}

namespace {
// CRC-16/XMODEM one byte at a time: the polynomial's effect on each high byte, computed
// once (every frame sent and received runs 37 bytes through it).
constexpr std::array<quint16, 256> makeCrcTable()
{
    std::array<quint16, 256> table{};
    for (int b = 0; b < 256; ++b) {
        // Each entry is byte b shifted through eight MSB-first steps, so one table lookup replaces
        // eight shifts per byte.
        quint16 crc = quint16(b << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[size_t(b)] = crc;
    }
    return table;
}
constexpr std::array<quint16, 256> kCrcTable = makeCrcTable();
} // namespace

quint16 Calc_crc(quint16 crc, quint8 crctemp)
{
    // The register's high byte XOR the new byte picks the entry. Running a frame through here
    // together with its CRC pair, high byte first, leaves 0 when the frame is intact.
    return quint16((crc << 8) ^ kCrcTable[size_t(((crc >> 8) ^ crctemp) & 0xFF)]);
}

quint16 crc16(const quint8 *bytes, int length)
{
    quint16 crc = 0;
    for (int i = 0; i < length; ++i)
        crc = Calc_crc(crc, bytes[i]);
    return crc;
}

quint16 crc16(const QByteArray &bytes)
{
    return crc16(reinterpret_cast<const quint8 *>(bytes.constData()), int(bytes.size()));
}

BuiltFrame buildFrame(Type_TXData &tx, const FrameHeader &header, bool broadcast,
                      Type_Packet *packet)
{
    tx.ErrorMode = 4;
    tx.Ack = broadcast ? 0 : 1;
    tx.Cmd = header.command ? 1 : 0;
    // The data bytes must fit both TXData.Data and PacketBytes; a count outside that is a
    // programming error of the caller, clamp rather than read past the arrays.
    const int n = std::clamp<int>(tx.NumOfDataBytes, 0, 512);

    // For n = 32 the frame is 39 bytes: SYNC at 0, HDB2 at 1, HDB1 at 2, DAB at 3, SAB at 4, data
    // at 5..36, and the CRC at 37 and 38.
    QByteArray frame(n + 7, '\0'); // PacketBytes[1..n+7], 0-based here
    frame[0] = char(kSync);
    if (broadcast) {
        frame[1] = char(header.hdb2rf);
        tx.DestAdd = 0;
    } else {
        frame[1] = char(header.hdb2 & 0xFF);
    }
    frame[2] = char(HDB1_bilden(n) | (header.command ? 0x80 : 0));
    frame[3] = char(tx.DestAdd & 0xFF);
    frame[4] = char(header.myAddress & 0xFF);
    // The data goes in reversed: i = 6 puts Data[n] at frame[5], and i = n+5 puts Data[1] at
    // frame[n+4].
    for (int i = 6; i <= n + 5; ++i)
        frame[i - 1] = char(tx.Data[n + 6 - i]);
    quint16 crc = 0;
    // The CRC covers HDB2 through the last data byte, but not SYNC.
    for (int i = 1; i <= n + 4; ++i)
        crc = Calc_crc(crc, quint8(frame[i]));

    BuiltFrame out;
    out.crc2 = quint8(crc >> 8);
    out.crc1 = quint8(crc & 0xFF);
    frame[n + 5] = char(out.crc2);
    frame[n + 6] = char(out.crc1);
    if (packet) {
        for (int i = 0; i < frame.size(); ++i)
            packet->PacketBytes[i + 1] = quint8(frame[i]);
    }
    out.datagram.reserve(frame.size() + 2);
    out.datagram.append(char(kPreamble));
    out.datagram.append(char(kPreamble));
    out.datagram.append(frame);
    return out;
}

QString tooShortLine(const QByteArray &datagram)
{
    QString line = QStringLiteral("Paket zu kurz: ");
    if (datagram.isEmpty())
        return line + QStringLiteral(";0");
    // A frame sent without its preamble, or cut short, fits in 39 bytes: its code bytes
    // stay hidden.
    const std::vector<int> masked = datagramCodeOffsets(datagram, FrameDirection::Reply);
    for (int i = 0; i < int(datagram.size()); ++i) {
        line += QLatin1Char(';');
        if (std::binary_search(masked.begin(), masked.end(), i))
            line += QStringLiteral("**");
        else
            line += QString::number(quint8(datagram.at(i)));
    }
    return line;
}

ScanResult scanDatagram(const QByteArray &datagram, quint8 hdb2rf, int hdb1, int maxFrames)
{
    ScanResult result;
    const int L = int(datagram.size());
    // At 39 bytes or less the datagram is reported as one line and not scanned.
    if (L <= 39) {
        result.tooShort = true;
        result.memoLines << tooShortLine(datagram);
        return result;
    }
    const auto *bytes = reinterpret_cast<const quint8 *>(datagram.constData());
    // byte(p) with p 1-based, as the scan position Stelle counts.
    auto byte = [bytes](int p) { return bytes[p - 1]; };

    const double rxTime = linkClockNow().msecsSinceStartOfDay() / 86400000.0;
    int stelle = 1;
    while (stelle < L) {
        if (byte(stelle) != kSync) {
            ++stelle;
            continue;
        }
        // Fewer than 38 bytes behind this sync cannot hold a frame, and none can follow it. With L
        // = 41 and the sync at 3, exactly 38 bytes remain.
        if (L - stelle < kFrameBytesAfterSync)
            break;
        const quint8 hdb2 = byte(stelle + 1);
        const quint8 h1 = byte(stelle + 2);
        // HDB2's two ack bits are masked off before the compare, the CMD bit of HDB1 is ignored,
        // and HDB1's high nibble must be 4.
        const bool headerOk = (hdb2 & 0xFC) == hdb2rf && (h1 & 0x7F) == hdb1
                              && (h1 & 0xF0) == 0x40;
        if (!headerOk) {
            ++stelle;
            continue;
        }
        if (result.frames.size() >= maxFrames) {
            // Counted, not taken: no CRC, no copy.
            ++result.framesOverLimit;
            stelle += kFrameBytesAfterSync + 1;
            continue;
        }
        ScannedFrame f;
        const quint8 *p = bytes + stelle; // p[0] = HDB2 .. p[37] = CRC low
        const quint16 crc = crc16(p, kFrameBytesAfterSync);
        f.crc2 = p[36];
        f.crc1 = p[37];
        f.offset = stelle - 1;
        // A nonzero CRC result marks the frame with 4, which crcOk() tests; otherwise ACKBits
        // keeps HDB2's ack bits.
        f.rx.ACKBits = crc != 0 ? 4 : (hdb2 & 3);
        f.rx.CMDBit = (h1 & 0x80) ? 1 : 0;
        f.rx.DestAdd = p[2];
        f.rx.SourceAdd = p[3];
        f.rx.RXTime = rxTime;
        // Reverses the wire order: p[4] goes to Data[32] and p[35] goes to Data[1], whatever count
        // hdb1 names.
        for (int k = 0; k <= 31; ++k)
            f.rx.Data[32 - k] = p[4 + k];
        result.frames.append(f);
        stelle += kFrameBytesAfterSync + 1; // behind the CRC low byte
    }
    return result;
}

} // namespace vc
