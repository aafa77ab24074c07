#pragma once
// Where the fixed access codes (write, factory, service and DCF codes) stand in a frame, and
// the one rule that hides them: every view of a frame (the monitor's grids, its text pane,
// raw-data lines and the packet log) asks here which data bytes to show as "**".
//
// Each family registers the positions its frames carry a code at. The position decides,
// never the value: a code the settings no longer hold, a mistyped one or another
// installation's must stay hidden as well, and hiding only bytes equal to the code would
// tell by the bytes left visible what the code is not.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <vector>

namespace vc {

enum class FrameDirection : quint8 {
    Request = 1, // sent by this PC
    Reply = 2,   // received from a device (devices echo a request's bytes)
    Both = 3,
};

// One place a code stands: frames whose Data[1] is command and Data[2] is subCode (-1: any)
// carry a code in Data[firstPos .. firstPos + length - 1] (1-based, 1..32).
struct CodePosition {
    int command = 0;
    int subCode = -1;
    int firstPos = 0;
    int length = 0;
    FrameDirection direction = FrameDirection::Both;
};

// Registers the code positions of a family's frames (familyCode: the device type code).
// Registering a family again replaces what it registered before. The masks are the union
// of every family's positions: a frame shown in the monitor is hidden by any family's rule,
// so a frame typed by hand or a stray reply never shows a code.
void registerCodePositions(int familyCode, const std::vector<CodePosition> &positions);
void registerCodePosition(int familyCode, int command, int subCode, int firstPos, int length,
                          FrameDirection direction = FrameDirection::Both);

// Bit k set (k = 1..32): Data[k] of this frame is part of a code and is shown as "**".
quint64 codeMask(const std::array<quint8, 33> &data, FrameDirection direction);

// Zeroes the bytes of a request that hold a code (the positions of its command and
// sub-code): what the next request built in the same frame must not carry on. Data[1]
// stays, so the frame still names what it was. Data must hold Data[0..32] at least.
template <typename Bytes>
void clearCodeBytes(Bytes &data)
{
    std::array<quint8, 33> head{};
    head[1] = data[1];
    head[2] = data[2];
    const quint64 mask = codeMask(head, FrameDirection::Request);
    for (int k = 2; k <= 32; ++k) {
        if (mask >> k & 1)
            data[size_t(k)] = 0;
    }
}

// Byte offsets (0-based, ascending) of a datagram that hold code bytes of the frames in it,
// for lines that show a datagram's bytes as they came (raw data, too-short datagrams).
// Every sync byte with a 32-byte frame header counts, whatever its CRC and however much of
// the frame arrived: a frame cut before its command byte hides every code position.
std::vector<int> datagramCodeOffsets(const QByteArray &datagram, FrameDirection direction);

} // namespace vc
