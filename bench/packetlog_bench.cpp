// What the packet log costs: 100 000 frames logged in three modes (grids only, plain log,
// every option on: pane, grids and the rotating files), and a bus exchange over loopback
// UDP to the device simulator with and without the monitor watching. For each mode it
// prints the cost per frame on the link's path (inside the calls the link makes) and with
// the deferred work (view batches, file formatting and writes, which run in later turns of
// the same event loop), and the share logging adds to one exchange.
//
//   packetlog_bench [frames] [exchanges]

#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "shell/core/appstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <utility>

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
        while (counter.replies == before && wait.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    Exchange e;
    e.nsPerExchange = double(timer.nsecsElapsed()) / count;
    e.replies = counter.replies;
    if (monitor) {
        monitor->flushNow();
        monitor->detach();
    }
    link.removeObserver(&counter);
    return e;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int frames = argc > 1 ? std::max(2, atoi(argv[1])) : 100000;
    const int count = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;

    QTemporaryDir home;
    app().Hauptpfad = home.path() + QLatin1Char('/');
    QDir(home.path()).mkpath(QStringLiteral("Log"));

    QTextStream out(stdout);
    // Best of five runs each: the machine may be busy with other work.
    const auto bestCost = [](auto &&run) {
        FrameCost b = run();
        for (int i = 0; i < 4; ++i) {
            const FrameCost c = run();
            b.onPathNs = std::min(b.onPathNs, c.onPathNs);
            b.totalNs = std::min(b.totalNs, c.totalNs);
        }
        return b;
    };
    logFrames(frames / 10, true, Mode::AllOptions); // warm up
    const FrameCost idle = bestCost([&] { return logFrames(frames, false, Mode::AllOptions); });
    FrameCost perFrame;
    const std::pair<Mode, const char *> modes[] = {
        {Mode::GridsOnly, "log off (grids only)"},
        {Mode::LogPlain, "log on, no extra options"},
        {Mode::AllOptions, "log on, all options (addresses, data, CRC, EEPROM address, status, "
                           "address filter, raw data, packet length)"},
    };
    for (const auto &[mode, name] : modes) {
        const FrameCost c = bestCost([&] { return logFrames(frames, true, mode); });
        perFrame.onPathNs = std::max(0.0, c.onPathNs - idle.onPathNs) / frames;
        perFrame.totalNs = std::max(0.0, c.totalNs - idle.totalNs) / frames;
        out << name << ": " << frames << " frames\n"
            << "  on the link's path " << perFrame.onPathNs / 1000.0 << " us per frame, with the "
            << "deferred work (views, file) " << perFrame.totalNs / 1000.0 << " us per frame = "
            << qint64(1e9 / std::max(1.0, perFrame.totalNs)) << " frames/s\n";
    }

    devsim::DeviceSimulator sim;
    QString error;
    const quint16 port = 23119;
    BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    if (!sim.start(QStringLiteral("127.0.0.2"), port, &error)) {
        out << "device simulator: " << error << "\n";
        return 1;
    }
    sim.addDevice(160, 25);
    LinkState &s = linkState();
    s.Sende_IP = s.IP_Address = QStringLiteral("127.0.0.2");
    s.Sende_Port = port;
    s.HDB2 = 0x59;
    s.HDB2_RF = 0x58;
    s.HDB1 = 0x4A;

    // Bare and monitored runs take turns, so a busy moment of the machine hits both alike.
    PacketMonitor monitor;
    setOptions(monitor, Mode::AllOptions);
    exchanges(200, nullptr); // warm up
    exchanges(200, &monitor);
    Exchange bare, logged;
    bare.nsPerExchange = logged.nsPerExchange = 1e18;
    for (int i = 0; i < 5; ++i) {
        const Exchange b = exchanges(count, nullptr);
        const Exchange l = exchanges(count, &monitor);
        if (b.nsPerExchange < bare.nsPerExchange)
            bare = b;
        if (l.nsPerExchange < logged.nsPerExchange)
            logged = l;
    }

    // Each exchange logs two frames (request and reply); perFrame is the all-options cost.
    const auto share = [&](double ns) { return 2 * ns / bare.nsPerExchange * 100.0; };
    out << "loopback exchange (" << count << "): " << bare.nsPerExchange / 1000.0
        << " us without monitor, " << logged.nsPerExchange / 1000.0 << " us with monitor and log\n"
        << "  logging 2 frames on the link's path = " << 2 * perFrame.onPathNs / 1000.0 << " us = "
        << share(perFrame.onPathNs) << " % of a loopback exchange\n"
        << "  logging 2 frames with the deferred work = " << 2 * perFrame.totalNs / 1000.0
        << " us = " << share(perFrame.totalNs) << " %\n"
        << "  measured difference of the exchanges "
        << (logged.nsPerExchange - bare.nsPerExchange) / bare.nsPerExchange * 100.0 << " %\n"
        << "  replies: " << bare.replies << " / " << logged.replies << "\n";
    out.flush();
    return 0;
}
