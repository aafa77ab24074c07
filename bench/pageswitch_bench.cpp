// Selecting another KV16 node as the main window does it when the page must be made
// anew: release and delete the open page, build the new one, show it and fill it from
// its record. Prints the median beside the raw UDP ping-pong of the same machine, so a
// busy machine shows in both figures.
#include "benchsupport.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "pages/common/pagehost.h"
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
    QString selectedNodeText() const override { return QStringLiteral("KV16 %1").arg(index); }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override {}
    void setStatusText(int, const QString &) override {}
    int index = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vc::replaceProject(std::make_unique<vc::Project>());
    auto &pool = vc::project().pools.KV16;
    pool.records.resize(2);
    pool.count = 2;
    for (vc::TKV16 &r : pool.records)
        vc::initRecord(r);
    Host host;
    vc::setPageHost(&host);
    QWidget area;
    area.resize(900, 640);
    area.show();

    constexpr int kSwitches = 60;
    std::vector<double> ms;
    std::unique_ptr<vc::TFKV161> page;
    for (int i = 0; i < kSwitches + 5; ++i) {
        QElapsedTimer t;
        t.start();
        if (page)
            page->release();
        page.reset();
        host.index = i % 2;
        page = std::make_unique<vc::TFKV161>(&area);
        page->show();
        page->aktualisieren();
        page->afterOpen();
        QCoreApplication::processEvents(); // layout and the first paint
        if (i >= 5) // the first pages warm the caches
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    page.reset();
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];

    vc::Type_TXData tx;
    tx.Data[1] = 181;
    tx.DestAdd = 64;
    const QByteArray request = vc::buildFrame(tx, vc::FrameHeader{}, false).datagram;
    const double rawMicros = vc::bench::rawUdpPingPong(request, 2000) * 1e6 / 2000;
    std::printf("KV16 page switch: median %.1f ms, max %.1f ms over %d switches (%s 30 ms); "
                "raw UDP ping-pong %.1f us\n",
                median, ms.back(), kSwitches, median < 30.0 ? "under" : "ABOVE", rawMicros);
    vc::setPageHost(nullptr);
    return 0;
}
