// Selecting another device node as the main window does it when the page must be made
// anew: release and delete the open page, build the new one, show it and fill it from
// its record; for a KV16 and for a ZL4 with its 252-row event grid. Prints each median
// beside the raw UDP ping-pong of the same machine, so a busy machine shows in both.
#include "benchsupport.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "pages/common/pagehost.h"
#include "pages/clocks/zlxpage.h"
#include "pages/outputs/kv16page.h"
#include "shell/core/project.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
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

// The median milliseconds of `switches` node changes between two records of a pool.
template <typename Page, typename Pool>
double medianSwitch(Host &host, QWidget &area, Pool &pool, int switches)
{
    pool.records.resize(2);
    pool.count = 2;
    for (auto &r : pool.records)
        vc::initRecord(r);
    std::vector<double> ms;
    std::unique_ptr<Page> page;
    for (int i = 0; i < switches + 5; ++i) {
        QElapsedTimer t;
        t.start();
        if (page)
            page->release();
        page.reset();
        host.index = i % 2;
        pool.knoten = host.index;
        page = std::make_unique<Page>(&area);
        page->show();
        page->aktualisieren();
        page->afterOpen();
        QCoreApplication::processEvents(); // layout and the first paint
        if (i >= 5) // the first pages warm the caches
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    page.reset();
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vc::replaceProject(std::make_unique<vc::Project>());
    Host host;
    vc::setPageHost(&host);
    QWidget area;
    area.resize(900, 640);
    area.show();

    constexpr int kSwitches = 60;
    const double kv16 = medianSwitch<vc::TFKV161>(host, area, vc::project().pools.KV16, kSwitches);
    auto &zlx = vc::project().pools.ZLx;
    const double zl4 = medianSwitch<vc::TFZL41>(host, area, zlx, kSwitches);

    vc::Type_TXData tx;
    tx.Data[1] = 181;
    tx.DestAdd = 64;
    const QByteArray request = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    const double rawMicros = vc::bench::rawUdpPingPong(request, 2000) * 1e6 / 2000;
    for (const auto &[name, median] : {std::pair{"KV16", kv16}, std::pair{"ZL4", zl4}})
        std::printf("%s page switch: median %.1f ms over %d switches (%s 30 ms); raw UDP ping-pong %.1f us\n", name,
                    median, kSwitches, median < 30.0 ? "under" : "ABOVE", rawMicros);
    vc::setPageHost(nullptr);
    return 0;
}
