// Selecting another device node as the main window does it when the page must be made
// anew: release and delete the open page, build the new one, show it and fill it from
// its record. For the largest page of each kind: a KV16, a ZL4 with its 252-row event
// grid, a QVx with its daylight-saving grid and an HT2 with its event grid. The kinds take
// turns, so a busy moment of the machine hits all alike; prints each median and spread
// beside the raw UDP ping-pong of the same machine. Every switch is checked: the new page
// shows the record of the node selected.
//
//   bench_pageswitch [--short] [--reps N]
#include "benchsupport.h"
#include "link/core/framecodec.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/clocks/zlxpage.h"
#include "pages/common/pagehost.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kv16page.h"
#include "shell/core/project.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

class Host : public vc::PageHost
{
public:
    QString selectedNodeText() const override { return QStringLiteral("Node %1").arg(index); }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override {}
    void setStatusText(int, const QString &) override {}
    int index = 0;
};

// One kind of page: how to fill its two records, and one timed switch between them.
struct Kind {
    const char *name;
    std::function<void()> prepare;
    // Releases the open page and opens the page of record `index`; false when the new page
    // does not show that record. Returns the milliseconds taken through *ms.
    std::function<bool(int index, double *ms)> switchTo;
    std::function<void()> close;
    std::vector<double> ms;
};

template <typename Page, typename R>
Kind kind(const char *name, Host &host, QWidget &area, std::function<void(R &)> setUp = {})
{
    using Traits = vc::RecordTraits<R>;
    auto page = std::make_shared<std::unique_ptr<Page>>();
    Kind k;
    k.name = name;
    k.prepare = [setUp] {
        auto &pool = Traits::pool();
        pool.records.resize(2);
        pool.count = 2;
        for (int i = 0; i < 2; ++i) {
            R &r = pool.records[size_t(i)];
            vc::initRecord(r);
            r.*Traits::name = QStringLiteral("Knoten %1").arg(i);
            if (setUp)
                setUp(r);
        }
    };
    k.switchTo = [page, &host, &area](int index, double *ms) {
        QElapsedTimer t;
        t.start();
        if (*page)
            (*page)->release();
        page->reset();
        host.index = index;
        Traits::pool().knoten = index;
        *page = std::make_unique<Page>(&area);
        (*page)->show();
        (*page)->aktualisieren();
        (*page)->afterOpen();
        QCoreApplication::processEvents(); // layout and the first paint
        *ms = double(t.nsecsElapsed()) / 1e6;
        const auto *edit = (*page)->template findChild<QLineEdit *>(QStringLiteral("EName_") + QLatin1String(Traits::suffix));
        return edit && edit->text() == QStringLiteral("Knoten %1").arg(index);
    };
    k.close = [page] {
        if (*page)
            (*page)->release();
        page->reset();
    };
    return k;
}

} // namespace

int main(int argc, char **argv)
{
    const vc::bench::Options opt = vc::bench::parseOptions(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vc::replaceProject(std::make_unique<vc::Project>());
    Host host;
    vc::setPageHost(&host);
    QWidget area;
    area.resize(900, 640);
    area.show();

    std::vector<Kind> kinds;
    kinds.push_back(kind<vc::TFKV161, vc::TKV16>("KV16", host, area));
    kinds.push_back(kind<vc::TFZL41, vc::TPZLx>("ZL4, 252 events", host, area, [](vc::TPZLx &r) {
        r.Kennung_FW_ZLx = 153;
        r.Events_ZLx = vc::kZLxEvents;
    }));
    kinds.push_back(kind<vc::TFNTP1, vc::TPQVx>("QVx, daylight-saving grid", host, area,
                                              [](vc::TPQVx &r) { r.Kennung_FW_QVx = 152; }));
    kinds.push_back(kind<vc::TFHT21, vc::THT2>("HT2, event grid", host, area));
    for (Kind &k : kinds)
        k.prepare();

    // Each round: every kind once, first opened on one node (not timed), then switched to
    // the other. The first round warms the caches.
    const int rounds = opt.shortRun ? 1 : 5 * opt.reps;
    bool ok = true;
    const char *wrong = nullptr;
    for (int round = 0; ok && round <= rounds; ++round) {
        for (Kind &k : kinds) {
            double ms = 0;
            ok = k.switchTo(round % 2, &ms) && k.switchTo(1 - round % 2, &ms);
            k.close();
            if (!ok) {
                wrong = k.name;
                break;
            }
            if (round > 0)
                k.ms.push_back(ms);
        }
    }
    vc::setPageHost(nullptr);
    std::printf("Page switch, %d switches of each kind, the kinds taking turns:\n", rounds);
    if (!ok) {
        std::printf("  FAILED: the %s page does not show the node selected\n", wrong);
        return 1;
    }
    vc::Type_TXData tx;
    tx.Data[1] = 181;
    tx.DestAdd = 64;
    const QByteArray request = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    const int pings = opt.shortRun ? 20 : 2000;
    const double raw = vc::bench::rawUdpPingPong(request, pings);
    if (raw < 0) {
        std::printf("  FAILED: the raw ping-pong over loopback failed\n");
        return 1;
    }
    for (const Kind &k : kinds) {
        const vc::bench::Stats s = vc::bench::stats(k.ms);
        vc::bench::printStats(k.name, s, "ms", int(k.ms.size()));
        if (!opt.shortRun)
            std::printf("  %-34s %s 30 ms\n", "", s.median < 30.0 ? "under" : "ABOVE");
    }
    std::printf("  raw UDP ping-pong on the same machine: %.1f us per exchange\n", raw * 1e6 / pings);
    return 0;
}
