#pragma once
// The request family the network clocks (QVx, ZLx) and the LAN adaptor (JG1) share, as
// data: the bus address they answer on, the reply routing code, the codes of the
// network block, the name block, the eight daylight-saving rows and the setup frame.
// Plus the frames of the daylight-saving table, which is the PC's (the settings') and
// only ever sent to and compared with a device, never overwritten from one.

#include "link/core/frames.h"
#include "pages/common/core/blockcodec.h"
#include "pages/common/core/pageservices.h"
#include "pages/common/core/factorywrites.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vc {

// The PC's daylight-saving table: [1..4][1..21] day, month, hour, minute of the years
// 2024..2044 (the settings' Sommerstart / Sommerende).
using DstHalf = std::array<std::array<quint8, 22>, 5>;

struct ClockProtocol {
    int familyCode = 150;      // every request's Sendekennung
    int busAddress = 31;
    // Daylight-saving rows 1..8: row r is written with dstWriteFirst + r - 1 and read
    // with dstReadFirst + r - 1; Data[2] of a write and of a read request.
    int dstWriteFirst = 6;
    int dstReadFirst = 26;
    quint8 dstWriteMarker = 62;
    quint8 dstReadMarker = 0;
    // Network block: device IP from ipPos down, port high byte at portPos, low below.
    int ipPos = 32;
    int portPos = 28;
    // The setup frame a write starts with.
    int setupCode = 56;
    // After the setup frame the device takes the network block only once it is ready
    // again: the block is repeated at this pace, at most networkTries times. 0: the
    // device needs no pace; the block goes out on the previous reply.
    int networkPaceMs = 900;
    int networkTries = 5;
    // The pause between the last row written and the compare that checks the write.
    int compareDelayMs = 1000;
    // The identity block: its reply's device type (at identityTypePos) is taken in a
    // compare too; the factory report (63/7) follows it where the family has one.
    int identityBlock = 0;
    int identityTypePos = 12;
    // Data[3] of the setup 63/227 that restarts the device after a checked write; the
    // device's echo of it is the acknowledgement the new address is adopted on.
    quint8 setupRestartByte = 1;
    // The English progress captions of a compare and a write (before the device's name)
    // and the English question before a write.
    const char *compareCaptionEnglish = "Comparing data with ";
    const char *writeCaptionEnglish = "Writing data to ";
    const char *overwriteQuestionEnglish = "Do you wanna overwrite then device memory and restart the device?";
};

// The clocks' bus-test panel: "LBetrieb" counts the hours since the last setup; the
// repeat box's caption is the family's own.
void useClockBusTest(PageServices &s, const char *everySecondGerman, const char *everySecondEnglish);
// The network clocks' (QVx, ZLx) board version: 0 shows "1.1", another single digit keeps
// the label, 99 (not read) shows nothing, more digits a point before the last.
BoardVersionRule networkClockBoardVersion();
// The type ids a QVx may be given: 150..154, others are refused.
FactoryNumber clockTypeIds();

constexpr int kDstRows = 8;
constexpr int kDstYears = 21;
constexpr int kDstFirstYear = 2024;

// The table entry a row carries: row 1..4 start day, month, hour, minute; 5..8 the same
// of the end.
quint8 dstValue(const DstHalf &start, const DstHalf &end, int row, int year);
// Data[32 - (y - 1)] holds year y: Data[32] 2024 .. Data[12] 2044.
constexpr int dstPos(int year) { return 33 - year; }

// A row's write frame: Data[1] the row's code, Data[2] the write marker, Data[3..11] 0,
// Data[12..32] the 21 years.
void buildDstWrite(FrameBytes &d, const ClockProtocol &p, int row, const DstHalf &start, const DstHalf &end);
// A row's read request: the code, the read marker, Data[3..32] 0.
void buildDstRead(FrameBytes &d, const ClockProtocol &p, int row);
// The row a reply code answers (1..8), else 0.
int dstReadRow(const ClockProtocol &p, int replyCode);
int dstWriteRow(const ClockProtocol &p, int replyCode);
// One line per year whose byte differs from the PC's table ("- 2030 Stunde ...").
QStringList compareDstRow(const FrameBytes &d, int row, const DstHalf &start, const DstHalf &end, bool german);

// A network address a write sends (and a record adopts once the device confirms it).
struct NetworkAddress {
    QString ip;
    quint16 port = 0;
    friend bool operator==(const NetworkAddress &, const NetworkAddress &) = default;
};
// A typed address and port as sent: nullopt when the IP is no IPv4 address or the port
// no whole number 1..65535.
std::optional<NetworkAddress> checkedNetworkAddress(const QString &ip, const QString &port);
void putNetworkAddress(FrameBytes &d, const ClockProtocol &p, const NetworkAddress &a);
NetworkAddress networkAddressOf(const FrameBytes &d, const ClockProtocol &p);

} // namespace vc
