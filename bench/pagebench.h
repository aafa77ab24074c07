#pragma once
// The body of a page benchmark: one family page's full transfer run, through the page, its
// run engine and the real link, against the simulated device on loopback, beside a raw
// UDP ping-pong of a datagram of the same size in the same event loop. Prints the time per
// exchange of both and their ratio (the page should stay within 2x of the raw exchange).

#include "benchsupport.h"
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "shell/core/project.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <functional>
#include <memory>

namespace vc::bench {

template <typename Page>
struct PageBench {
    const char *title;      // "KV16 Receive"
    int typeCode;           // of the simulated device
    int busAddress;
    int runsPerIteration;
    int exchangesPerRun;    // checked against the simulator's count; 0 checks none
    Type_TXData rawRequest; // the datagram of the raw ping-pong
    // Fills the project: one record reaching the simulator at 127.0.0.2:port.
    std::function<void(quint16 port)> prepare;
    std::function<void(Page &)> start;
};

template <typename Page>
int runPageBench(int argc, char **argv, const PageBench<Page> &b)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    double pageMicros = 0;
    double rawMicros = 0;
    int exchangesPerRun = 0;
    benchmark::RegisterBenchmark("PageRun", [&](benchmark::State &state) {
        devsim::DeviceSimulator sim;
        if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
            state.SkipWithError("cannot bind 127.0.0.2");
            return;
        }
        sim.addDevice(b.typeCode, b.busAddress);
        BusLink &link = BusLink::instance();
        link.resetForTests();
        link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
        replaceProject(std::make_unique<Project>());
        b.prepare(sim.port());
        Page page;
        for (auto _ : state) {
            sim.clearRequests();
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < b.runsPerIteration; ++i) {
                b.start(page);
                if (!page.runActive() || !spinUntil([&] { return !page.runActive(); })) {
                    state.SkipWithError("the run did not complete");
                    return;
                }
            }
            const double secs = double(t.nsecsElapsed()) / 1e9;
            state.SetIterationTime(secs);
            const int exchanges = int(sim.requests().size());
            exchangesPerRun = exchanges / b.runsPerIteration;
            if (exchanges == 0 || (b.exchangesPerRun > 0 && exchanges != b.runsPerIteration * b.exchangesPerRun)) {
                state.SkipWithError("unexpected number of exchanges");
                return;
            }
            pageMicros = secs * 1e6 / exchanges;
        }
        link.resetForTests();
        state.counters["us_per_exchange"] = pageMicros;
    })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RawUdpPingPong", [&](benchmark::State &state) {
        Type_TXData tx = b.rawRequest;
        const QByteArray request = buildFrame(tx, FrameHeader{}, false).datagram;
        const int exchanges = b.runsPerIteration * (exchangesPerRun > 0 ? exchangesPerRun : 100);
        rawMicros = benchmarkRawUdpPingPong(state, request, exchanges);
    })->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (pageMicros > 0 && rawMicros > 0) {
        const double ratio = pageMicros / rawMicros;
        std::printf("%s: %d exchanges, %.1f us per exchange, raw UDP ping-pong: %.1f us, ratio %.2f (%s 2x)\n",
                    b.title, exchangesPerRun, pageMicros, rawMicros, ratio, ratio <= 2.0 ? "within" : "ABOVE");
    }
    return 0;
}

} // namespace vc::bench
