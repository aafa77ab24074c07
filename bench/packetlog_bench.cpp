// What the packet log costs: 100 000 frames logged with every option on (pane, grids and
// the rotating files), and a bus exchange over loopback UDP to the device simulator with
// and without the monitor watching. Prints frames per second, the cost per frame and the
// share logging adds to one exchange.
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

// Logs `frames` frames as request/reply pairs, one pair per event-loop turn as on the bus.
// Without `log` the same loop runs with the monitor idle: the time stamps the link takes
// and the event-loop turn itself are not the log's cost.
double logFrames(int frames, bool log, Mode mode)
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
    for (int i = 0; i < frames; i += 2) {
        tx.time = rx.time = QTime::currentTime();
        tx.tx.Data[32] = quint8(i);
        if (log) {
            monitor.frameSent(tx);
            monitor.datagramReceived(datagram);
            monitor.frameReceived(rx);
        }
        QCoreApplication::processEvents();
    }
    monitor.flushNow();
    return double(timer.nsecsElapsed());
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
    // Best of three runs each: the machine may be busy with other work.
    const auto best = [](auto &&run) {
        double b = run();
        for (int i = 0; i < 2; ++i)
            b = std::min(b, run());
        return b;
    };
    logFrames(frames / 10, true, Mode::AllOptions); // warm up
    const double idle = best([&] { return logFrames(frames, false, Mode::AllOptions); });
    double perFrame = 0;
    const std::pair<Mode, const char *> modes[] = {
        {Mode::GridsOnly, "log off (grids only)"},
        {Mode::LogPlain, "log on, no extra options"},
        {Mode::AllOptions, "log on, all options (addresses, data, CRC, EEPROM address, status, "
                           "address filter, raw data, packet length)"},
    };
    for (const auto &[mode, name] : modes) {
        const double ns = best([&] { return logFrames(frames, true, mode); }) - idle;
        perFrame = ns / frames;
        out << name << ": " << frames << " frames in " << ns / 1e6 << " ms\n"
            << "  " << qint64(1e9 / perFrame) << " frames/s, " << perFrame / 1000.0
            << " us per frame\n";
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

    exchanges(200, nullptr); // warm up
    Exchange bare = exchanges(count, nullptr);
    for (int i = 0; i < 2; ++i) {
        const Exchange e = exchanges(count, nullptr);
        if (e.nsPerExchange < bare.nsPerExchange)
            bare = e;
    }
    PacketMonitor monitor;
    setOptions(monitor, Mode::AllOptions);
    Exchange logged = exchanges(count, &monitor);
    for (int i = 0; i < 2; ++i) {
        const Exchange e = exchanges(count, &monitor);
        if (e.nsPerExchange < logged.nsPerExchange)
            logged = e;
    }

    // Each exchange logs two frames (request and reply); perFrame is the all-options cost.
    const double share = 2 * perFrame / bare.nsPerExchange * 100.0;
    out << "loopback exchange (" << count << "): " << bare.nsPerExchange / 1000.0
        << " us without monitor, " << logged.nsPerExchange / 1000.0 << " us with monitor and log\n"
        << "  logging 2 frames = " << 2 * perFrame / 1000.0 << " us = " << share
        << " % of a loopback exchange (measured difference "
        << (logged.nsPerExchange - bare.nsPerExchange) / bare.nsPerExchange * 100.0 << " %)\n"
        << "  replies: " << bare.replies << " / " << logged.replies << "\n";
    out.flush();
    return 0;
}
