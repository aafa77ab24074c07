#pragma once
// The bus frame on the wire: preamble "UU", SYNC $54, HDB2, HDB1, one-byte destination and
// source address, the data bytes in reversed order and a CRC-16/XMODEM high byte first.
// Building a frame and scanning a datagram are pure functions so the link, the monitor,
// the device simulator and the fuzzer all share exactly one codec.

#include "link/core/frames.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <limits>

namespace vc {

constexpr quint8 kSync = 0x54;
constexpr quint8 kPreamble = 0x55;
// Preamble (2) + SYNC + HDB2 + HDB1 + DAB + SAB + 32 data bytes + 2 CRC bytes.
constexpr int kDeviceDatagramSize = 41;
// A sync byte needs this many bytes behind it to hold a whole 32-byte frame.
constexpr int kFrameBytesAfterSync = 38;

// HDB1 for n data bytes: 2..8 -> $40 + n, 16 -> $49, 32 -> $4A, 64 -> $4B, other -> $4A.
quint8 HDB1_bilden(int n);
// Number of data bytes of an HDB1 value: NDB 2..8 as is, 9 -> 16, anything else -> 32.
int HDB1_wandeln(quint8 hdb1);
// Byte count of an entry of the monitor's byte-count list (the "64" entry maps to 32).
int Formatwandeln(int index);
// Feeds one byte into the CRC register (polynomial $1021, MSB first).
quint16 Calc_crc(quint16 crc, quint8 crctemp);
// CRC-16/XMODEM of a byte run, register starting at 0.
quint16 crc16(const quint8 *bytes, int length);
quint16 crc16(const QByteArray &bytes);

// The header values a frame is built with (the link's header globals).
struct FrameHeader {
    quint8 hdb2 = 0x59;
    quint8 hdb2rf = 0x58;
    quint8 hdb1 = 0x4A;
    int myAddress = 254;
    // HDB1 bit 7 (CMD). The pages never set it; only a frame sent by hand from the
    // monitor with its command bit ticked carries it.
    bool command = false;
};

struct BuiltFrame {
    QByteArray datagram; // LAN_string: "UU" + SYNC .. CRC low
    quint8 crc2 = 0;     // CRC high byte
    quint8 crc1 = 0;     // CRC low byte
};

// Frames tx for sending. Sets ErrorMode 4, Ack (0 broadcast, else 1), Cmd from
// header.command (HDB1 bit 7 with it), and DestAdd 0 for a broadcast; fills
// packet->PacketBytes[1..n+7] if given.
BuiltFrame buildFrame(Type_TXData &tx, const FrameHeader &header, bool broadcast,
                      Type_Packet *packet = nullptr);

// One frame found by the scan. rx.ACKBits is 4 when the CRC failed.
struct ScannedFrame {
    Type_RXData rx;
    quint8 crc2 = 0;
    quint8 crc1 = 0;
    int offset = 0; // 0-based position of the frame's sync byte in the datagram
    bool crcOk() const { return rx.ACKBits != 4; }
};

struct ScanResult {
    QList<ScannedFrame> frames; // in datagram order, CRC failures included
    QStringList memoLines;      // lines for the monitor's text pane ("Paket zu kurz: ...")
    bool tooShort = false;
    int framesOverLimit = 0;    // frames past maxFrames: found, counted, not taken
};

// Lan_lesen without side effects: finds every frame in a datagram whose header matches
// hdb2rf/hdb1. After an accepted header the scan goes on behind that frame's CRC low byte;
// after a rejected header one byte on, so no frame hides behind another's CRC bytes.
// At most maxFrames frames are taken; the ones after them are only counted.
ScanResult scanDatagram(const QByteArray &datagram, quint8 hdb2rf, int hdb1,
                        int maxFrames = std::numeric_limits<int>::max());

// The "Paket zu kurz: ;b;b;..." line of a datagram of 39 bytes or less (code bytes "**").
QString tooShortLine(const QByteArray &datagram);

} // namespace vc
