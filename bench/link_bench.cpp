// Throughput of the bus link: frames built and scanned per second, and request/reply
// exchanges through the real link against the device simulator on loopback, beside a raw
// UDP ping-pong of the same datagram size in the same event loop, the two taking turns.
// Prints the median and spread of each and the ratio of the medians (the link should stay
// within 3x of the raw exchange). Each chain is checked: every reply taken, every request
// at the device.
//
//   bench_link [--short] [--reps N]
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "shell/core/appstate.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Exchanges per chain on a full run; --short uses 50 instead.
constexpr int kExchanges = 1000;

// Data[1..32] get i*7 wrapped to a byte (Data[3] = 21, Data[32] = 224), then bytes 1 and 2 are
// overwritten with 180 and 17, with bus address 64 and 32 data bytes.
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

// Nanoseconds per frame built, and per frame scanned in datagrams of `frames` frames.
double buildNs(int count)
{
    // Data[3] changes on every build, so no two frames are identical. The summed sizes keep the
    // result in use, and a count of 0 gives -1 instead of a division by zero.
    vc::Type_TXData tx = sampleRequest();
    vc::FrameHeader h;
    QElapsedTimer t;
    t.start();
    qsizetype bytes = 0;
    for (int i = 0; i < count; ++i) {
        tx.Data[3] = quint8(i);
        bytes += vc::buildFrame(tx, h, false).datagram.size();
    }
    return bytes > 0 ? double(t.nsecsElapsed()) / count : -1;
}

// The datagram of `frames` frames is built once, outside the timing, with hdb2 set to 0x5A, and
// the loop times only the scans, which pass 0x58 and 0x4A.
double scanNs(int count, int frames, bool *ok)
{
    vc::Type_TXData tx = sampleRequest();
    vc::FrameHeader h;
    h.hdb2 = 0x5A;
    QByteArray datagram;
    for (int i = 0; i < frames; ++i)
        datagram += vc::buildFrame(tx, h, false).datagram;
    QElapsedTimer t;
    t.start();
    qsizetype found = 0;
    for (int i = 0; i < count; ++i)
        found += vc::scanDatagram(datagram, 0x58, 0x4A).frames.size();
    *ok = found == qsizetype(count) * frames;
    // The cost is per frame, not per scan, so one-frame and three-frame datagrams compare
    // directly.
    return double(t.nsecsElapsed()) / (double(count) * frames);
}

// A page that asks for the identity over and over until the count is reached.
class ChainPage : public vc::LinkClient
{
public:
    // The page stays registered with the link for its whole lifetime, so it must outlive every
    // chain it runs.
    ChainPage(quint16 port) : m_port(port) { vc::BusLink::instance().registerPage(this); }
    ~ChainPage() override { vc::BusLink::instance().unregisterPage(this); }
    int familyCode() const override { return 160; }
    int deviceBusAddress() const override { return 64; }
    bool befehlsfolge() const override { return m_sequence; }
    void setBefehlsfolge(bool on) override { m_sequence = on; }
    void Sendenausblenden() override {}
    // Each reply either ends the chain, by clearing the sequence flag that main waits on, or sends
    // the next request from inside the handler. At most one request is ever outstanding.
    void Datenempfang(const vc::Type_RXData &) override
    {
        if (++done >= target)
            m_sequence = false;
        else
            send();
    }
    // The counters and the flag are set before the first send, because the reply that follows
    // reads them.
    void run(int count)
    {
        done = 0;
        target = count;
        m_sequence = true;
        send();
    }
    // The link's shared state is rewritten before every request: address and port before
    // COMConnect, then the bus address, a 1000 timeout, the header bytes and 32 data bytes, all
    // before Senden.
    void send()
    {
        vc::BusLink &link = vc::BusLink::instance();
        vc::LinkState &s = link.state();
        // Only byte 1 (42) is non-zero; the rest of the payload is cleared.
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

} // namespace

int main(int argc, char **argv)
{
    const vc::bench::Options opt = vc::bench::parseOptions(argc, argv);
    QCoreApplication app(argc, argv);
    // --short keeps one repetition with small counts, so it checks the chain without timing it
    // seriously.
    const int exchanges = opt.shortRun ? 50 : kExchanges;
    const int codecCount = opt.shortRun ? 1000 : 200000;

    bool scanOk = true, ok = true;
    std::vector<double> build, scan1, scan3;
    // The codec figures are repeated reps times, and a scan failure in any repetition fails the
    // run.
    for (int rep = 0; rep < opt.reps; ++rep) {
        build.push_back(buildNs(codecCount));
        bool a = false, b = false;
        scan1.push_back(scanNs(codecCount, 1, &a));
        scan3.push_back(scanNs(codecCount, 3, &b));
        scanOk = scanOk && a && b;
    }

    vc::devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        std::printf("FAILED: cannot bind 127.0.0.2\n");
        return 1;
    }
    sim.addDevice(160, 64);
    vc::BusLink &link = vc::BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    // Created before the page, so the count covers every request of every chain.
    vc::bench::SentCounter sent;
    ChainPage page(sim.port());
    vc::Type_TXData tx = sampleRequest();
    // The raw datagram is a link frame of the same 32-byte request, so both sides carry equal
    // sizes.
    const QByteArray raw = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    QString failure;
    std::vector<double> linkUs, rawUs, ratios;
    // The first failed repetition ends the loop; its reason is kept in `failure`.
    for (int rep = 0; ok && rep < opt.reps; ++rep) {
        // Cleared per chain, so the device's request count belongs to this chain alone.
        sim.clearRequests();
        const int before = sent.requests;
        QElapsedTimer t;
        t.start();
        page.run(exchanges);
        if (!spinUntil([&] { return !page.befehlsfolge(); })) {
            failure = QStringLiteral("the chain did not complete");
            ok = false;
            break;
        }
        // Per exchange in microseconds: 1000 exchanges in 50 ms give 50 us.
        linkUs.push_back(double(t.nsecsElapsed()) / 1e3 / exchanges);
        // Resends are counted apart and not checked here. The device is given up to 5 s to log
        // every request.
        if (page.done != exchanges || sent.requests - before != exchanges
            || !spinUntil([&] { return sim.requests().size() >= exchanges; }, 5000)) {
            failure = QStringLiteral("%1 replies taken, %2 requests sent, %3 at the device for %4")
                          .arg(page.done).arg(sent.requests - before).arg(sim.requests().size()).arg(exchanges);
            ok = false;
            break;
        }
        // The raw run follows the chain within the same repetition, so each ratio compares
        // neighbouring runs.
        const double secs = vc::bench::rawUdpPingPong(raw, exchanges);
        if (secs < 0) {
            failure = QStringLiteral("the raw ping-pong over loopback failed");
            ok = false;
            break;
        }
        rawUs.push_back(secs * 1e6 / exchanges);
        ratios.push_back(linkUs.back() / rawUs.back());
    }
    link.resetForTests();

    std::printf("Bus link: frames built and scanned, %d request/reply exchanges per chain (%d resends)\n",
                exchanges, sent.resends);
    // A failed scan is reported even when every chain succeeded.
    if (!scanOk)
        failure = QStringLiteral("the scan did not find every frame");
    if (!failure.isEmpty()) {
        std::printf("  FAILED: %s\n", qPrintable(failure));
        return 1;
    }
    vc::bench::printStats("build a frame", vc::bench::stats(build), "ns", int(build.size()));
    vc::bench::printStats("scan, 1 frame per datagram", vc::bench::stats(scan1), "ns", int(scan1.size()));
    vc::bench::printStats("scan, 3 frames per datagram", vc::bench::stats(scan3), "ns", int(scan3.size()));
    const vc::bench::Stats l = vc::bench::stats(linkUs), r = vc::bench::stats(rawUs), q = vc::bench::stats(ratios);
    vc::bench::printStats("bus link + simulator, per exchange", l, "us", int(linkUs.size()));
    vc::bench::printStats("raw UDP ping-pong, per exchange", r, "us", int(rawUs.size()));
    // This is the ratio of the medians, not the median of the ratios. The 3x note appears only on
    // full runs and never changes the exit code.
    std::printf("  ratio of the medians %.2f (per repetition %.2f-%.2f)%s\n", l.median / r.median, q.min, q.max,
                opt.shortRun ? "" : l.median / r.median <= 3.0 ? "  within 3x" : "  ABOVE 3x");
    return 0;
}
