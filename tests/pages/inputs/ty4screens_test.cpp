// Screenshots of the four TY4 tabs, written only when VC_SCREENSHOT_DIR names a folder.
#include "ty4fixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

using TY4Screens = TY4Fixture;

TEST_F(TY4Screens, SaveTabs)
{
    const QString dir = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    static const char *const tabs[] = {"settings", "keys", "service", "factory"};
    app().TW_HS = true;
    TTY4 &r = rec();
    r.Geraetename_TY4 = QStringLiteral("Taster Flur");
    r.Firmware_TY4 = QStringLiteral("TY4-M168-1.05");
    r.Seriennummer_TY4 = QStringLiteral("2407042");
    r.Kennung_HW_TY4 = 23;
    r.Kennung_FW_TY4 = 162;
    r.Thermo_TY4 = QStringLiteral("21,5°C");
    r.Intervall_TY4 = 60;
    r.Schaltzustand_TY4[2] = true;
    page = std::make_unique<TFTY41>();
    page->afterOpen();
    page->resize(host.pageAreaSize());
    page->show();
    page->aktualisieren();
    auto *pc = w<QTabWidget>(QStringLiteral("PC1"));
    for (int i = 0; i < 4; ++i) {
        pc->setCurrentIndex(i);
        pumpFor(50);
        const QString file = QStringLiteral("%1/ty4-%2.png").arg(dir, QString::fromLatin1(tabs[i]));
        EXPECT_TRUE(page->grab().save(file)) << qPrintable(file);
    }
}

} // namespace
