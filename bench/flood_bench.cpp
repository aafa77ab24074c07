// A KV16 Receive through the page while a thread floods the program's port with 64 KiB
// datagrams packed with valid frames (1,597 each) from the device's own address, at 10k/s
// and 50k/s, with the monitor, its packet log and raw-data lines on. Beside the same
// Receive without a flood it prints, per case: the Receive's time, whether the record came
// out right, the event loop's lateness (p99 and worst, from a 10 ms timer), the growth of
// the resident memory, and what the link dropped. Targets: within 2 s, p99 under 100 ms,
// growth under 100 MB. --short: two Receives without a flood and two in a 10k/s flood,
// checked for the record, never for the times.
//
//   bench_flood [--short]
#include "benchsupport.h"
#include "devsim.h"
#include "kv16device.h"
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "pages/outputs/kv16page.h"
#include "shell/core/appstate.h"
#include "shell/core/programhome.h"
#include "shell/core/project.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

int receivesPerCase = 10;
int floodAfterMs = 1000; // the loop is watched this long after the last Receive
const QByteArray kName = "Flutprobe";

// Keeps the link's overload lines of the text pane (what was dropped, once a second).
class OverloadLines : public vc::LinkObserver
{
public:
    OverloadLines() { vc::BusLink::instance().addObserver(this); }
    ~OverloadLines() override { vc::BusLink::instance().removeObserver(this); }
    void memoLine(const QString &line) override
    {
        if (line.startsWith(QStringLiteral("Empfang")))
            lines << line;
    }
    QStringList lines;
};

vc::TKV16 &record()
{
    return vc::project().pools.KV16.records[0];
}

qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

struct Figures {
    double worstReceiveMs = 0;
    bool recordRight = true;
    bool completed = true;
    qint64 p99LateMs = 0, worstLateMs = 0;
    double growthMiB = 0;
    double floodRate = 0;
    qint64 droppedDatagrams = 0, droppedFrames = 0;
    QString lastReport; // the pane's last overload line
};

Figures runCase(vc::TFKV161 &page, vc::devsim::DeviceSimulator &sim, int floodPerSecond)
{
    Figures fig;
    OverloadLines overload;
    auto *button = page.findChild<QPushButton *>(QStringLiteral("BReceive_KV16"));
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("EName_KV16"));
    if (!button || !name) {
        fig.completed = false;
        return fig;
    }
    vc::BusLink &link = vc::BusLink::instance();
    const qint64 droppedBefore = link.droppedDatagrams();
    const qint64 framesBefore = link.droppedFrames();

    // Lateness and memory, sampled by a 10 ms timer in the same event loop.
    std::vector<qint64> late;
    const qint64 baseline = residentKiB();
    qint64 peak = baseline;
    QElapsedTimer clock;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        late.push_back(std::max<qint64>(0, clock.restart() - 10));
        peak = std::max(peak, residentKiB());
    });

    clock.start();
    probe.start(10);
    const auto pump = [](int ms) {
        QDeadlineTimer until(ms);
        while (!until.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    std::unique_ptr<vc::devsim::Flooder> flood;
    QElapsedTimer floodTime;
    if (floodPerSecond > 0) {
        vc::devsim::FloodPlan plan;
        plan.toPort = sim.port();
        plan.perSecond = floodPerSecond;
        plan.maxDatagrams = floodPerSecond * 30;
        plan.maxMs = 30000;
        flood = std::make_unique<vc::devsim::Flooder>(plan);
        if (!flood->start()) {
            fig.completed = false;
            return fig;
        }
        floodTime.start();
        pump(300); // the flood builds up before the Receive starts
    }

    for (int i = 0; i < receivesPerCase && fig.completed; ++i) {
        // The user renames the device first, so only the Receive can bring the name back.
        name->setText(QStringLiteral("x"));
        name->setModified(true);
        emit name->editingFinished();
        if (record().Geraetename_KV16 != QStringLiteral("x")) {
            fig.completed = false;
            break;
        }
        QElapsedTimer t;
        t.start();
        page.receive();
        // The run is over when its button is usable again.
        QDeadlineTimer deadline(30000);
        QCoreApplication::processEvents();
        while (!button->isEnabled() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        fig.completed = button->isEnabled();
        fig.worstReceiveMs = std::max(fig.worstReceiveMs, t.nsecsElapsed() / 1e6);
        fig.recordRight = fig.recordRight && name->text() == QString::fromLatin1(kName)
                          && record().Geraetename_KV16 == QString::fromLatin1(kName);
    }
    pump(floodAfterMs);
    probe.stop();
    if (flood) {
        fig.floodRate = flood->sent() / (floodTime.nsecsElapsed() / 1e9);
        flood->stop();
    }
    std::sort(late.begin(), late.end());
    if (!late.empty()) {
        fig.p99LateMs = late[std::min(late.size() - 1, late.size() * 99 / 100)];
        fig.worstLateMs = late.back();
    }
    fig.growthMiB = (peak - baseline) / 1024.0;
    fig.droppedDatagrams = link.droppedDatagrams() - droppedBefore;
    fig.droppedFrames = link.droppedFrames() - framesBefore;
    if (!overload.lines.isEmpty())
        fig.lastReport = overload.lines.last();
    return fig;
}

void print(const char *label, const Figures &f, bool shortRun)
{
    const bool ok = f.completed && f.recordRight && f.worstReceiveMs <= 2000 && f.p99LateMs < 100
        && f.growthMiB < 100;
    std::printf("%-14s receive %8.1f ms  record %-5s  lateness p99 %4lld ms, worst %4lld ms  "
                "memory +%6.1f MiB  flood %7.0f/s  dropped %lld datagrams, %lld frames  %s\n",
                label, f.worstReceiveMs, f.completed && f.recordRight ? "right" : "WRONG",
                static_cast<long long>(f.p99LateMs), static_cast<long long>(f.worstLateMs),
                f.growthMiB, f.floodRate, static_cast<long long>(f.droppedDatagrams),
                static_cast<long long>(f.droppedFrames), shortRun ? "" : ok ? "ok" : "ABOVE TARGET");
    if (!f.lastReport.isEmpty())
        std::printf("               pane: %s\n", qPrintable(f.lastReport));
}

} // namespace

int main(int argc, char **argv)
{
    const vc::bench::Options opt = vc::bench::parseOptions(argc, argv);
    if (opt.shortRun) {
        receivesPerCase = 2;
        floodAfterMs = 100;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    vc::app().Hauptpfad = home.path() + QLatin1Char('/');
    vc::createProgramFolders(vc::app().Hauptpfad);

    vc::devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        std::fprintf(stderr, "cannot bind 127.0.0.2\n");
        return 1;
    }
    auto &device = static_cast<vc::devsim::KV16Device &>(sim.addDevice(160, 64));
    device.setName(9, kName);

    vc::BusLink &link = vc::BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    // The monitor with its packet log and raw-data lines on.
    vc::PacketMonitor &monitor = vc::PacketMonitor::instance();
    vc::app().Log_aktiv = true;
    vc::app().Log_Daten = true;
    monitor.options().Log_Roh = true;

    vc::replaceProject(std::make_unique<vc::Project>());
    auto &pool = vc::project().pools.KV16;
    pool.records.resize(1);
    pool.count = 1;
    pool.knoten = 0;
    vc::initRecord(pool.records[0]);
    pool.records[0].IP_KV16 = QStringLiteral("127.0.0.2");
    pool.records[0].Port_KV16 = sim.port();
    vc::TFKV161 page;

    const Figures quiet = runCase(page, sim, 0);
    const Figures f10k = runCase(page, sim, 10000);
    const Figures f50k = opt.shortRun ? Figures{} : runCase(page, sim, 50000);
    std::printf("KV16 Receive (worst of %d each), monitor, log and raw data on:\n", receivesPerCase);
    print("no flood", quiet, opt.shortRun);
    print("flood 10k/s", f10k, opt.shortRun);
    if (!opt.shortRun)
        print("flood 50k/s", f50k, false);
    monitor.flushNow();
    link.resetForTests();
    const auto right = [](const Figures &f) { return f.completed && f.recordRight; };
    return right(quiet) && right(f10k) && right(f50k) ? 0 : 1;
}
