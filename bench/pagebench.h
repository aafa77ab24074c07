#pragma once
// The body of a page benchmark: one family page's full transfer run, through the page, its
// run engine and the real link, against the simulated device on loopback, beside a raw
// UDP ping-pong of a datagram of the same size in the same event loop. Page runs and raw
// runs take turns, so a busy moment of the machine hits both alike; it prints the median
// and spread of each and the ratio of the medians (the page should stay within 2x).
//
// Every run is checked: it ends without a message, the page sent exactly the requests the
// run consists of (the link's resends apart), the device got them, and the record comes
// out as the device holds it. A wrong run makes the benchmark fail, a slow one never.

#include "benchsupport.h"
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/programhome.h"
#include "shell/core/project.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace vc::bench {

template <typename Page>
struct PageBench {
    const char *title;      // "KV16 Receive"
    int typeCode;           // of the simulated device
    int busAddress;
    int runsPerRep;         // page runs timed together in one repetition
    int exchangesPerRun;    // requests one run sends, checked on every run
    Type_TXData rawRequest; // the datagram of the raw ping-pong
    // Fills the project (one record reaching the simulator at 127.0.0.2:port) and the device.
    std::function<void(quint16 port, devsim::SimDevice &device)> prepare;
    // Before each run: spoils what the run must bring back from the device.
    std::function<void()> spoil;
    // After each run: empty when the record came out right, else what is wrong.
    std::function<QString()> check;
    std::function<void(Page &)> start;
};

template <typename Page>
int runPageBench(int argc, char **argv, const PageBench<Page> &b)
{
    const Options opt = parseOptions(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    vc::app().Hauptpfad = home.path() + QLatin1Char('/');
    createProgramFolders(vc::app().Hauptpfad);
    ScriptedDialogs dialogs;
    setDialogService(&dialogs);

    devsim::DeviceSimulator sim;
    if (!sim.start(QStringLiteral("127.0.0.2"), 0)) {
        std::fprintf(stderr, "%s: cannot bind 127.0.0.2\n", b.title);
        return 1;
    }
    devsim::SimDevice &device = sim.addDevice(b.typeCode, b.busAddress);
    BusLink &link = BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    replaceProject(std::make_unique<Project>());
    b.prepare(sim.port(), device);
    SentCounter sent;
    auto page = std::make_unique<Page>();

    QString failure;
    // One run, checked; false (with failure set) when it went wrong.
    const auto run = [&]() {
        b.spoil();
        const int before = sent.requests;
        const qsizetype got = sim.requests().size();
        const int resends = sent.resends;
        dialogs.clear();
        b.start(*page);
        if (!page->runActive() || !spinUntil([&] { return !page->runActive(); })) {
            failure = QStringLiteral("the run did not complete");
            return false;
        }
        if (!dialogs.shown.isEmpty()) {
            failure = QStringLiteral("the run ended with a message: ")
                      + dialogs.texts().join(QLatin1Char('|')).left(300);
            return false;
        }
        const int requests = sent.requests - before;
        if (requests != b.exchangesPerRun) {
            failure = QStringLiteral("%1 requests, expected %2").arg(requests).arg(b.exchangesPerRun);
            return false;
        }
        // Every request reached the device; a resend may add one more each.
        const bool allArrived = spinUntil([&] { return sim.requests().size() - got >= requests; }, 5000);
        const qsizetype arrived = sim.requests().size() - got;
        if (!allArrived || arrived > requests + (sent.resends - resends)) {
            failure = QStringLiteral("the device got %1 requests for %2 sent").arg(arrived).arg(requests);
            return false;
        }
        failure = b.check();
        return failure.isEmpty();
    };

    Type_TXData tx = b.rawRequest;
    const QByteArray rawDatagram = buildFrame(tx, FrameHeader{}, false).datagram;
    const int runsPerRep = opt.shortRun ? 1 : b.runsPerRep;
    const int exchangesPerRep = runsPerRep * b.exchangesPerRun;
    bool ok = run(); // warms the caches; its result is checked like every other
    std::vector<double> pageUs, rawUs, ratios;
    for (int rep = 0; ok && rep < opt.reps; ++rep) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; ok && i < runsPerRep; ++i)
            ok = run();
        if (!ok)
            break;
        pageUs.push_back(double(t.nsecsElapsed()) / 1e3 / exchangesPerRep);
        sim.clearRequests(); // keeps the request log from growing across repetitions
        const double raw = rawUdpPingPong(rawDatagram, exchangesPerRep);
        if (raw < 0) {
            failure = QStringLiteral("the raw ping-pong over loopback failed");
            ok = false;
            break;
        }
        rawUs.push_back(raw * 1e6 / exchangesPerRep);
        ratios.push_back(pageUs.back() / rawUs.back());
    }
    page.reset();
    link.resetForTests();
    setDialogService(nullptr);

    std::printf("%s: %d exchanges per run, %d runs per repetition, %d repetitions (page and raw "
                "taking turns), %d resends\n",
                b.title, b.exchangesPerRun, runsPerRep, int(pageUs.size()), sent.resends);
    if (!ok) {
        std::printf("  FAILED: %s\n", qPrintable(failure));
        return 1;
    }
    const Stats p = stats(pageUs), r = stats(rawUs), q = stats(ratios);
    printStats("page, per exchange", p, "us", int(pageUs.size()));
    printStats("raw UDP ping-pong, per exchange", r, "us", int(rawUs.size()));
    const double ratio = p.median / r.median;
    std::printf("  ratio of the medians %.2f (per repetition %.2f-%.2f)%s\n", ratio, q.min, q.max,
                opt.shortRun ? "" : ratio <= 2.0 ? "  within 2x" : "  ABOVE 2x");
    return 0;
}

} // namespace vc::bench
