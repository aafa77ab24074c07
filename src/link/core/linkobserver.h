#pragma once
// What the bus link reports to the monitor: every frame sent, every frame scanned from a
// datagram, every raw datagram, and the text-pane lines of transport faults. The monitor
// model (grids, counters, packet log) implements it whether or not its window is shown.

#include "link/core/frames.h"

#include <QByteArray>
#include <QString>
#include <QTime>

namespace vc {

struct SentFrame {
    Type_TXData tx;       // as sent (DestAdd already 0 for a broadcast)
    bool broadcast = false;
    int sourceAddress = 0; // MyAddress at the time
    quint8 crc2 = 0, crc1 = 0;
    QByteArray datagram;
    QTime time;
    bool resend = false;  // sent again by the repeat beat, not by a page
};

struct ReceivedFrame {
    Type_RXData rx;
    quint8 crc2 = 0, crc1 = 0;
    bool mine = false;    // DAB equals MyAddress
    QTime time;
};

class LinkObserver
{
public:
    virtual ~LinkObserver() = default;
    virtual void frameSent(const SentFrame &) {}
    virtual void frameReceived(const ReceivedFrame &) {}
    // A datagram accepted from the expected sender, before the scan (raw display, lengths).
    virtual void datagramReceived(const QByteArray &) {}
    // A line for the monitor's text pane ("TX Error", "Paket zu kurz: ...", ...).
    virtual void memoLine(const QString &) {}
};

} // namespace vc
