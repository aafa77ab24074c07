#pragma once
// Shared by the benchmarks: the command line (--short, --reps N), waiting on the event
// loop, the raw UDP ping-pong over loopback that the link's exchange time is measured
// against, the median and spread of repeated runs, and counting what the link sent.
//
// --short runs each benchmark once, as CI does: it checks that the benchmark still measures
// what it claims (the record comes out right, every reply is taken, the exchange counts are
// as expected) and fails on a wrong result, never on a slow one. Timings are printed but
// judged only as a note ("within" / "ABOVE" a budget) on full runs.

#include "link/core/buslink.h"
#include "link/core/linkobserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace vc::bench {

struct Options {
    bool shortRun = false; // one repetition that checks correctness
    int reps = 9;          // interleaved repetitions of a full run
};

// Takes --short and --reps N out of argv, leaving the rest (Qt options) for the application.
inline Options parseOptions(int &argc, char **argv)
{
    Options o;
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            o.shortRun = true;
        } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            o.reps = std::max(1, std::atoi(argv[++i]));
        } else {
            argv[out++] = argv[i];
        }
    }
    argc = out;
    if (o.shortRun)
        o.reps = 1;
    return o;
}

// Median and spread (smallest, largest) of repeated measurements.
struct Stats {
    double median = 0, min = 0, max = 0;
};

inline Stats stats(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    s.median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    s.min = v.front();
    s.max = v.back();
    return s;
}

inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 30000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Counts the frames the link sent, pages' requests apart from the repeat beat's resends.
class SentCounter : public LinkObserver
{
public:
    SentCounter() { BusLink::instance().addObserver(this); }
    ~SentCounter() override { BusLink::instance().removeObserver(this); }
    SentCounter(const SentCounter &) = delete;
    SentCounter &operator=(const SentCounter &) = delete;
    void frameSent(const SentFrame &f) override { ++(f.resend ? resends : requests); }
    int requests = 0;
    int resends = 0;
};

// Sends `request` from 127.0.0.1 to an echo socket on 127.0.0.2 and back, `exchanges`
// times, each send waiting for the previous echo. Returns the seconds taken, or a
// negative value when the sockets cannot bind or the exchange stalls.
inline double rawUdpPingPong(const QByteArray &request, int exchanges)
{
    QUdpSocket pc, device;
    if (!pc.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0)
        || !device.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0))
        return -1;
    int remaining = exchanges;
    QObject::connect(&device, &QUdpSocket::readyRead, &device, [&] {
        while (device.hasPendingDatagrams()) {
            const QNetworkDatagram d = device.receiveDatagram();
            device.writeDatagram(d.data(), d.senderAddress(), quint16(d.senderPort()));
        }
    });
    QObject::connect(&pc, &QUdpSocket::readyRead, &pc, [&] {
        while (pc.hasPendingDatagrams()) {
            pc.receiveDatagram();
            if (--remaining > 0)
                pc.writeDatagram(request, device.localAddress(), device.localPort());
        }
    });
    QElapsedTimer t;
    t.start();
    pc.writeDatagram(request, device.localAddress(), device.localPort());
    if (!spinUntil([&] { return remaining <= 0; }))
        return -1;
    return double(t.nsecsElapsed()) / 1e9;
}

// One line of a timed figure: "median 12.3 us (spread 11.9-14.0, 9 runs)".
inline void printStats(const char *what, const Stats &s, const char *unit, int runs)
{
    std::printf("  %-34s median %9.2f %s  (spread %.2f-%.2f, %d runs)\n", what, s.median, unit, s.min,
                s.max, runs);
}

} // namespace vc::bench
