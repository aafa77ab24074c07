// A full ZLx event Receive (the opening, both halves of all 252 events, the end) through
// the page, its run engine and the real link against the simulated clock on loopback,
// beside a raw UDP ping-pong of the same datagram in the same event loop. Prints the time
// per exchange of both and their ratio (the page should stay within 2x of the raw one).
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "pages/clocks/zlxpage.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kReceivesPerIteration = 4;
double g_pageMicros = 0;
double g_rawMicros = 0;
int g_exchanges = 0;

using vc::bench::spinUntil;

void BM_ZLxEventReceive(benchmark::State &state)
{
    vc::devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        state.SkipWithError("cannot bind 127.0.0.2");
        return;
    }
    sim.addDevice(153, 27);
    vc::BusLink &link = vc::BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    vc::replaceProject(std::make_unique<vc::Project>());
    auto &pool = vc::project().pools.ZLx;
    pool.records.resize(1);
    pool.count = 1;
    pool.knoten = 0;
    vc::initRecord(pool.records[0]);
    pool.records[0].IP_ZLx = QStringLiteral("127.0.0.2");
    pool.records[0].Port_ZLx = sim.port();
    pool.records[0].Kennung_FW_ZLx = 153;
    pool.records[0].Events_ZLx = vc::kZLxEvents;
    vc::TFZL41 page;

    for (auto _ : state) {
        sim.clearRequests();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kReceivesPerIteration; ++i) {
            page.BReceive_ZLxClick();
            if (!page.runActive() || !spinUntil([&] { return !page.runActive(); })) {
                state.SkipWithError("event receive did not complete");
                return;
            }
        }
        const double secs = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secs);
        g_exchanges = int(sim.requests().size());
        if (g_exchanges < kReceivesPerIteration * 2 * vc::kZLxEvents) {
            state.SkipWithError("fewer exchanges than events");
            return;
        }
        g_pageMicros = secs * 1e6 / g_exchanges;
    }
    link.resetForTests();
    state.counters["us_per_exchange"] = g_pageMicros;
}
BENCHMARK(BM_ZLxEventReceive)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RawUdpPingPong(benchmark::State &state)
{
    vc::Type_TXData tx;
    tx.Data[1] = 43;
    tx.DestAdd = 27;
    const QByteArray request = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    g_rawMicros = vc::bench::benchmarkRawUdpPingPong(state, request, kReceivesPerIteration * 2 * vc::kZLxEvents);
}
BENCHMARK(BM_RawUdpPingPong)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_pageMicros > 0 && g_rawMicros > 0) {
        const double ratio = g_pageMicros / g_rawMicros;
        std::printf("ZLx event Receive: %d exchanges, %.1f us per exchange, raw UDP ping-pong: %.1f us, "
                    "ratio %.2f (%s 2x)\n",
                    g_exchanges / kReceivesPerIteration, g_pageMicros, g_rawMicros, ratio,
                    ratio <= 2.0 ? "within" : "ABOVE");
    }
    return 0;
}
