// Screenshots of the bus monitor's two pages in both languages, with a few frames in the
// grids, written only when VC_SCREENSHOT_DIR names a folder (scripts/screenshots.sh runs
// this under Xvfb).
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitorwindow.h"
#include "shell/core/appstate.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace vc {
namespace {

TEST(MonitorScreens, SaveBothPages)
{
    const QString dir = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    test::ensureGuiApp();
    test::TestHome home;
    BusLink::instance().resetForTests();
    for (bool german : {true, false}) {
        app().Sprache = german;
        app().Log_aktiv = true;
        PacketMonitor monitor;
        monitor.attach();
        TForm_Main window(monitor);
        window.resize(1000, 600);
        window.show();
        for (int i = 0; i < 6; ++i) {
            SentFrame sent;
            sent.tx.DestAdd = 64;
            sent.tx.Data[1] = quint8(180 + i);
            sent.tx.Data[2] = 17;
            sent.sourceAddress = 254;
            sent.time = QTime(9, 30, i, 125);
            monitor.frameSent(sent);
            ReceivedFrame got;
            got.rx.DestAdd = 254;
            got.rx.SourceAdd = 64;
            got.rx.ACKBits = i == 4 ? 4 : 2;
            got.rx.Data[1] = quint8(180 + i);
            for (int k = 17; k <= 32; ++k)
                got.rx.Data[k] = quint8(k * 7 + i);
            got.mine = true;
            got.time = QTime(9, 30, i, 140);
            monitor.frameReceived(got);
        }
        auto *tabs = window.findChild<QTabWidget *>();
        ASSERT_NE(tabs, nullptr);
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            monitor.flushNow();
            QCoreApplication::processEvents(); // layout of the page just shown
            const QString file = QStringLiteral("%1/monitor-%2-%3.png")
                                     .arg(dir).arg(t + 1)
                                     .arg(german ? QStringLiteral("de") : QStringLiteral("en"));
            EXPECT_TRUE(window.grab().save(file)) << qPrintable(file);
        }
        // The packet page once more in a taller window: the grids take the height it gains.
        tabs->setCurrentIndex(0);
        window.resize(1000, 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const QString tall = QStringLiteral("%1/monitor-1-%2-tall.png")
                                 .arg(dir, german ? QStringLiteral("de") : QStringLiteral("en"));
        EXPECT_TRUE(window.grab().save(tall)) << qPrintable(tall);
    }
    BusLink::instance().resetForTests();
}

} // namespace
} // namespace vc
