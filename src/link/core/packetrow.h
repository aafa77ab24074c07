#pragma once
// One row of the monitor's packet grids, kept light: the frame's fields as bytes, turned
// into cell texts only when a view or the packet log asks. Access-code bytes are never
// shown: the cells of a frame that carries a fixed code read "**" there.

#include "link/core/codemask.h"
#include "link/core/linkobserver.h"

#include <QString>
#include <QTime>
#include <array>

namespace vc {

struct PacketRow {
    QTime time;
    quint8 sab = 0;
    quint8 dab = 0;
    quint8 ack = 0;                 // 0..3 ACK bits, 4 = CRC failed
    bool cmd = false;
    std::array<quint8, 33> data{};  // 1-based, Data[1..32]
    FrameDirection direction = FrameDirection::Both; // which code positions apply

    static PacketRow fromSent(const SentFrame &frame);
    static PacketRow fromReceived(const ReceivedFrame &frame);
};

// Columns of a packet grid: 0 time, 1 SAD, 2 DAD, 3 ACK, 4 CMD, 5..36 data bytes 1..32.
constexpr int kPacketColumns = 37;
constexpr int kFirstDataColumn = 5;

// "hh:mm:ss:zzz" (the grid's time column).
QString packetTimeText(const QTime &time);
// "None ", "AReq ", "AResp", "NResp", "Error" for 0..4 (with the blanks as written).
QString ackText(quint8 ack);
QString packetHeader(int column);
int packetColumnWidth(int column);
// Cell text of a row; data bytes of an access code read "**".
QString packetCell(const PacketRow &row, int column);

// Decimal text of a byte (shared strings, no allocation per cell).
const QString &byteText(quint8 value);

// Which parts a packet log line holds; taken when the frame is logged, so a line keeps the
// options of its moment even when it is formatted later.
enum LogPart : quint8 {
    LogAddress = 1, // ";SAD..;DAD.."
    LogData = 2,    // the 32 data cells
    LogCrc = 4,     // "; CRC2 ..; CRC1 ..;"
    LogEepradr = 8, // ";" + the memory address of the last reply
    LogStatus = 16, // "; Status: .." of a status reply
};

// A frame as the packet log took it: the light row, its line number and what the line
// shows. Turned into text only when the pane shows it or the file is written.
struct LoggedFrame {
    PacketRow row;
    int number = 0;
    int eepradr = 0;
    quint8 crc2 = 0;
    quint8 crc1 = 0;
    quint8 parts = 0; // LogPart bits
};

// Longest log line formatLogLine writes (a line with every part is about 180 bytes).
constexpr int kMaxLogLineBytes = 256;
// Writes the log line of a frame (ASCII, no line end) to out; returns its length.
int formatLogLine(const LoggedFrame &frame, char *out);
QString logLineText(const LoggedFrame &frame);
// Decimal digits of a byte / any integer; return the number of characters written.
int writeByteDecimal(quint8 value, char *out);
int writeDecimal(int value, char *out);
// "hh:mm:ss:zzz" as 12 bytes (nothing for an invalid time); returns the length.
int writeTime(const QTime &time, char *out);

// Is Data[position] (1-based) of a frame with this data part of a fixed access code, in
// either direction? The positions are those registered with codemask.h.
bool isAccessCodeByte(const std::array<quint8, 33> &data, int position);
// The same for all 32 positions at once: bit k set = Data[k] is masked.
quint64 accessCodeMask(const std::array<quint8, 33> &data);
// The mask of a row (its direction decides which positions apply).
inline quint64 accessCodeMask(const PacketRow &row) { return codeMask(row.data, row.direction); }
// Text of Data[position]: decimal, or "**" for an access-code byte.
QString dataCellText(const std::array<quint8, 33> &data, int position);

} // namespace vc
