// What the packet log costs: 100 000 frames logged in three modes (grids only, plain log,
// every option on: pane, grids and the rotating files), and a bus exchange over loopback
// UDP to the device simulator with and without the monitor watching. For each mode it
// prints the cost per frame on the link's path (inside the calls the link makes) and with
// the deferred work (view batches, file formatting and writes, which run in later turns of
// the same event loop), and the share logging adds to one exchange.
//
//   bench_packetlog [--short] [--reps N] [frames] [exchanges]

#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "shell/core/appstate.h"

#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace vc;

namespace {

enum class Mode { GridsOnly, LogPlain, AllOptions };

void setOptions(PacketMonitor &monitor, Mode mode)
{
    AppState &a = app();
    const QString home = a.Hauptpfad;
    resetApp();
    a.Hauptpfad = home;
    monitor.options() = MonitorOptions{};
    if (mode == Mode::GridsOnly)
        return;
    a.Log_aktiv = true;
    if (mode == Mode::LogPlain)
        return;
    a.Log_Fehler = false;
    a.Log_Address = a.Log_Daten = a.Log_CRC = a.Log_Eepradr = true;
    MonitorOptions &o = monitor.options();
    o.Log_Status = o.Log_Roh = o.Log_Paket = true;
    o.Log_Filtadr = true; // every frame passes: the filter names this PC's address
    o.Log_SAD = 254;
    o.Log_DAD = 254;
    o.Maxlog = 5000;
}

struct FrameCost {
    double onPathNs = 0; // inside the link's calls into the monitor
    double totalNs = 0;  // the whole run: calls, event-loop turns with the deferred work, last flush
};

// Logs `frames` frames as request/reply pairs the way a bus exchange delivers them: the
// request in one event-loop turn, the reply datagram and its frame in the next. Without
// `log` the same loop runs with the monitor idle: the clock reads, the time stamps and the
// event-loop turns themselves are not the log's cost. The view updates, the file batches
// and the final flush run inside the timed loop, so `totalNs` counts every deferred piece.
FrameCost logFrames(int frames, bool log, Mode mode)
{
    PacketMonitor monitor;
    setOptions(monitor, mode);
    SentFrame tx;
    tx.tx.DestAdd = 25;
    tx.sourceAddress = 254;
    ReceivedFrame rx;
    rx.rx.SourceAdd = 25;
    rx.rx.DestAdd = 254;
    rx.rx.ACKBits = 2;
    rx.mine = true;
    for (int k = 1; k <= 32; ++k) {
        tx.tx.Data[k] = quint8(k * 7);
        rx.rx.Data[k] = quint8(k * 11);
    }
    const QByteArray datagram(41, '\x55');

    QElapsedTimer timer;
    timer.start();
    qint64 onPath = 0;
    for (int i = 0; i < frames; i += 2) {
        tx.time = rx.time = QTime::currentTime();
        tx.tx.Data[32] = quint8(i);
        qint64 t0 = timer.nsecsElapsed();
        if (log)
            monitor.frameSent(tx);
        qint64 t1 = timer.nsecsElapsed();
        onPath += t1 - t0;
        QCoreApplication::processEvents();
        t0 = timer.nsecsElapsed();
        if (log) {
            monitor.datagramReceived(datagram);
            monitor.frameReceived(rx);
        }
        t1 = timer.nsecsElapsed();
        onPath += t1 - t0;
        QCoreApplication::processEvents();
    }
    monitor.flushNow();
    FrameCost cost;
    cost.totalNs = double(timer.nsecsElapsed());
    cost.onPathNs = double(onPath);
    return cost;
}

struct Exchange {
    double nsPerExchange = 0;
    int replies = 0;
};

// One request/reply at a time over loopback UDP, the way a page run goes.
Exchange exchanges(int count, PacketMonitor *monitor)
{
    struct Counter : LinkObserver {
        int replies = 0;
        void frameReceived(const ReceivedFrame &) override { ++replies; }
    } counter;
    BusLink &link = BusLink::instance();
    link.addObserver(&counter);
    if (monitor)
        monitor->attach();

    LinkState &s = link.state();
    s.TXData.DestAdd = 25;
    s.TXData.NumOfDataBytes = 32;
    s.TXData.Data = {};
    s.TXData.Data[1] = 63; // bus test: echoed by the device
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const int before = counter.replies;
        s.TXData.Data[3] = quint8(i);
        link.Senden();
        QElapsedTimer wait;
        wait.start();
        while (counter.replies == before && wait.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // The views' last batch is part of the monitor's cost: flushed inside the timing.
    if (monitor)
        monitor->flushNow();
    Exchange e;
    e.nsPerExchange = double(timer.nsecsElapsed()) / count;
    e.replies = counter.replies;
    if (monitor)
        monitor->detach();
    link.removeObserver(&counter);
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    const bench::Options opt = bench::parseOptions(argc, argv);
    QCoreApplication application(argc, argv);
    const int frames = argc > 1 ? std::max(2, atoi(argv[1])) : opt.shortRun ? 2000 : 100000;
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : opt.shortRun ? 100 : 5000;

    QTemporaryDir home;
    app().Hauptpfad = home.path() + QLatin1Char('/');
    QDir(home.path()).mkpath(QStringLiteral("Log"));

    QTextStream out(stdout);
    const std::pair<Mode, const char *> modes[] = {
        {Mode::GridsOnly, "log off (grids only)"},
        {Mode::LogPlain, "log on, no extra options"},
        {Mode::AllOptions, "log on, all options (addresses, data, CRC, EEPROM address, status, "
                           "address filter, raw data, packet length)"},
    };
    // Idle and logged runs take turns; each logged run is charged against the idle run of
    // its own repetition, so a busy moment of the machine hits both alike.
    if (!opt.shortRun)
        logFrames(frames / 10, true, Mode::AllOptions); // warm up
    std::vector<double> onPath[3], total[3];
    for (int rep = 0; rep < opt.reps; ++rep) {
        const FrameCost idle = logFrames(frames, false, Mode::AllOptions);
        for (int m = 0; m < 3; ++m) {
            const FrameCost c = logFrames(frames, true, modes[m].first);
            onPath[m].push_back(std::max(0.0, c.onPathNs - idle.onPathNs) / frames / 1000.0);
            total[m].push_back(std::max(0.0, c.totalNs - idle.totalNs) / frames / 1000.0);
        }
    }
    // The all-options log wrote its file.
    const QFileInfoList logs = QDir(home.path() + QStringLiteral("/Log")).entryInfoList(QDir::Files);
    qint64 logBytes = 0;
    for (const QFileInfo &f : logs)
        logBytes += f.size();

    devsim::DeviceSimulator sim;
    QString error;
    BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    if (!sim.start(QStringLiteral("127.0.0.2"), 0, &error)) {
        out << "FAILED: device simulator: " << error << "\n";
        return 1;
    }
    sim.addDevice(160, 25);
    LinkState &s = linkState();
    s.Sende_IP = s.IP_Address = QStringLiteral("127.0.0.2");
    s.Sende_Port = sim.port();
    s.HDB2 = 0x59;
    s.HDB2_RF = 0x58;
    s.HDB1 = 0x4A;

    // Bare and monitored runs take turns, so a busy moment of the machine hits both alike.
    PacketMonitor monitor;
    setOptions(monitor, Mode::AllOptions);
    if (!opt.shortRun) {
        exchanges(200, nullptr); // warm up
        exchanges(200, &monitor);
    }
    std::vector<double> bare, logged;
    bool everyReply = true;
    for (int i = 0; i < opt.reps; ++i) {
        const Exchange b = exchanges(count, nullptr);
        const Exchange l = exchanges(count, &monitor);
        bare.push_back(b.nsPerExchange / 1000.0);
        logged.push_back(l.nsPerExchange / 1000.0);
        everyReply = everyReply && b.replies == count && l.replies == count;
    }

    out << "Packet log, " << frames << " frames per run, " << opt.reps << " repetitions:\n";
    out.flush();
    if (!everyReply || logBytes == 0) {
        std::printf("  FAILED: %s\n", !everyReply ? "an exchange got no reply" : "the log wrote no file");
        return 1;
    }
    for (int m = 0; m < 3; ++m) {
        std::printf(" %s\n", modes[m].second);
        bench::printStats("on the link's path, per frame", bench::stats(onPath[m]), "us", opt.reps);
        bench::printStats("with the deferred work, per frame", bench::stats(total[m]), "us", opt.reps);
    }
    const bench::Stats all = bench::stats(total[2]);
    if (!opt.shortRun)
        std::printf("  all options with the deferred work: %s 1 us per frame\n", all.median < 1.0 ? "under" : "ABOVE");
    const bench::Stats b = bench::stats(bare), l = bench::stats(logged);
    std::printf(" loopback exchange (%d), every reply taken:\n", count);
    bench::printStats("without monitor", b, "us", opt.reps);
    bench::printStats("with monitor and log", l, "us", opt.reps);
    std::printf("  logging 2 frames with the deferred work = %.2f us = %.1f %% of a bare exchange\n",
                2 * all.median, 2 * all.median / b.median * 100.0);
    return 0;
}
