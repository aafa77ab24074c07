// Throughput of the bus link: frames built and scanned per second, and request/reply
// exchanges through the real link against the device simulator on loopback, beside a raw
// UDP ping-pong of the same datagram size in the same event loop. Prints both figures and
// their ratio at the end (the link should stay within 3x of the raw exchange).
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "shell/core/appstate.h"

#include "benchsupport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstdio>
#include <memory>

namespace {

constexpr int kExchanges = 1000;
double g_linkMicros = 0; // per exchange, last run
double g_rawMicros = 0;

vc::Type_TXData sampleRequest()
{
    vc::Type_TXData tx;
    for (int i = 1; i <= 32; ++i)
        tx.Data[i] = quint8(i * 7);
    tx.Data[1] = 180;
    tx.Data[2] = 17;
    tx.DestAdd = 64;
    tx.NumOfDataBytes = 32;
    return tx;
}

void BM_BuildFrame(benchmark::State &state)
{
    vc::Type_TXData tx = sampleRequest();
    vc::FrameHeader h;
    for (auto _ : state) {
        vc::BuiltFrame f = vc::buildFrame(tx, h, false);
        benchmark::DoNotOptimize(f.datagram.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuildFrame);

void BM_ScanDatagram(benchmark::State &state)
{
    vc::Type_TXData tx = sampleRequest();
    vc::FrameHeader h;
    h.hdb2 = 0x5A;
    QByteArray datagram;
    for (int i = 0; i < state.range(0); ++i)
        datagram += vc::buildFrame(tx, h, false).datagram;
    for (auto _ : state) {
        vc::ScanResult r = vc::scanDatagram(datagram, 0x58, 0x4A);
        benchmark::DoNotOptimize(r.frames.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanDatagram)->Arg(1)->Arg(3);

// A page that asks for the identity over and over until the count is reached.
class ChainPage : public vc::LinkClient
{
public:
    ChainPage(quint16 port) : m_port(port) { vc::BusLink::instance().registerPage(this); }
    ~ChainPage() override { vc::BusLink::instance().unregisterPage(this); }
    int familyCode() const override { return 160; }
    int deviceBusAddress() const override { return 64; }
    bool befehlsfolge() const override { return m_sequence; }
    void setBefehlsfolge(bool on) override { m_sequence = on; }
    void Sendenausblenden() override {}
    void Datenempfang(const vc::Type_RXData &) override
    {
        if (++done >= target)
            m_sequence = false;
        else
            send();
    }
    void run(int count)
    {
        done = 0;
        target = count;
        m_sequence = true;
        send();
    }
    void send()
    {
        vc::BusLink &link = vc::BusLink::instance();
        vc::LinkState &s = link.state();
        s.TXData.Data.fill(0);
        s.TXData.Data[1] = 42;
        s.Sendekennung = 160;
        s.Sende_IP = s.IP_Address = QStringLiteral("127.0.0.2");
        s.Sende_Port = m_port;
        link.COMConnect();
        s.TXData.DestAdd = 64;
        link.armTimeconnect(1000);
        s.HDB2 = 0x59;
        s.HDB2_RF = 0x58;
        s.HDB1 = 0x4A;
        s.TXData.NumOfDataBytes = 32;
        link.Senden();
    }
    int done = 0;
    int target = 0;

private:
    quint16 m_port;
    bool m_sequence = false;
};

using vc::bench::spinUntil;

void BM_LinkRoundTrip(benchmark::State &state)
{
    vc::devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        state.SkipWithError("cannot bind 127.0.0.2");
        return;
    }
    sim.addDevice(160, 64);
    vc::BusLink &link = vc::BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    ChainPage page(sim.port());
    for (auto _ : state) {
        sim.clearRequests(); // keep the request log from growing across iterations
        QElapsedTimer t;
        t.start();
        page.run(kExchanges);
        if (!spinUntil([&] { return !page.befehlsfolge(); })) {
            state.SkipWithError("chain did not complete");
            break;
        }
        const double secs = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(secs);
        g_linkMicros = secs * 1e6 / kExchanges;
    }
    link.resetForTests();
    state.SetItemsProcessed(state.iterations() * kExchanges);
    state.counters["us_per_exchange"] = g_linkMicros;
}
BENCHMARK(BM_LinkRoundTrip)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_RawUdpPingPong(benchmark::State &state)
{
    const QByteArray request = vc::buildFrame(*std::make_unique<vc::Type_TXData>(sampleRequest()),
                                              vc::FrameHeader{}, false).datagram;
    g_rawMicros = vc::bench::benchmarkRawUdpPingPong(state, request, kExchanges);
}
BENCHMARK(BM_RawUdpPingPong)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_linkMicros > 0 && g_rawMicros > 0) {
        const double ratio = g_linkMicros / g_rawMicros;
        std::printf("\n%d request/reply exchanges over loopback, per exchange:\n", kExchanges);
        std::printf("  through the bus link + device simulator: %8.1f us\n", g_linkMicros);
        std::printf("  raw UDP ping-pong, same datagram size:   %8.1f us\n", g_rawMicros);
        std::printf("  ratio: %.2fx (target: within 3x) %s\n", ratio, ratio <= 3.0 ? "OK" : "OVER");
    }
    return 0;
}
