#pragma once
// Shared by the benchmarks: waiting on the event loop, and the raw UDP ping-pong over
// loopback that the link's exchange time is measured against.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <functional>

namespace vc::bench {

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

// The body of a raw ping-pong benchmark: times `exchanges` round trips per iteration and
// returns the microseconds per exchange of the last iteration (0 when it failed).
inline double benchmarkRawUdpPingPong(benchmark::State &state, const QByteArray &request, int exchanges)
{
    double micros = 0;
    for (auto _ : state) {
        const double secs = rawUdpPingPong(request, exchanges);
        if (secs < 0) {
            state.SkipWithError("raw ping-pong over loopback failed");
            return 0;
        }
        state.SetIterationTime(secs);
        micros = secs * 1e6 / exchanges;
    }
    state.SetItemsProcessed(state.iterations() * exchanges);
    state.counters["us_per_exchange"] = micros;
    return micros;
}

} // namespace vc::bench
