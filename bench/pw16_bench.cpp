// A full PW16 Receive (31 exchanges: opening, identity, 27 memory spans, live values,
// end) through the page, its run engine and the real link against the simulated card on
// loopback, beside a raw UDP ping-pong of the same datagram size in the same event loop.
// Prints the time per exchange of both and their ratio (the page should stay within 2x).
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "pages/inputs/pw16page.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kReceiveExchanges = 31;
constexpr int kReceivesPerIteration = 20;
double g_pageMicros = 0;
double g_rawMicros = 0;

using vc::bench::spinUntil;

void BM_PW16Receive(benchmark::State &state)
{
    vc::devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        state.SkipWithError("cannot bind 127.0.0.2");
        return;
    }
    sim.addDevice(161, 80);
    vc::BusLink &link = vc::BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    vc::replaceProject(std::make_unique<vc::Project>());
    auto &pool = vc::project().pools.PW16;
    pool.records.resize(1);
    pool.count = 1;
    pool.knoten = 0;
    vc::initRecord(pool.records[0]);
    pool.records[0].IP_PW16 = QStringLiteral("127.0.0.2");
    pool.records[0].Port_PW16 = sim.port();
    vc::TFPW161 page;

    for (auto _ : state) {
        sim.clearRequests();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kReceivesPerIteration; ++i) {
            page.BReceive_PW16Click();
            if (!spinUntil([&] { return !page.runActive(); })) {
                state.SkipWithError("receive did not complete");
                return;
            }
        }
        const double secs = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secs);
        g_pageMicros = secs * 1e6 / (kReceivesPerIteration * kReceiveExchanges);
        if (sim.requests().size() != kReceivesPerIteration * kReceiveExchanges) {
            state.SkipWithError("unexpected number of exchanges");
            return;
        }
    }
    link.resetForTests();
    state.SetItemsProcessed(state.iterations() * kReceivesPerIteration * kReceiveExchanges);
    state.counters["us_per_exchange"] = g_pageMicros;
}
BENCHMARK(BM_PW16Receive)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RawUdpPingPong(benchmark::State &state)
{
    vc::Type_TXData tx;
    tx.Data[1] = 1;
    tx.Data[2] = 28;
    tx.Data[4] = 188;
    tx.DestAdd = 80;
    const QByteArray request = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    const int exchanges = kReceivesPerIteration * kReceiveExchanges;
    g_rawMicros = vc::bench::benchmarkRawUdpPingPong(state, request, exchanges);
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
        std::printf("PW16 Receive: %.1f us per exchange, raw UDP ping-pong: %.1f us, ratio %.2f (%s 2x)\n",
                    g_pageMicros, g_rawMicros, ratio, ratio <= 2.0 ? "within" : "ABOVE");
    }
    return 0;
}
