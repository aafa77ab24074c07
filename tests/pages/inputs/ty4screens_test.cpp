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
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    // TW_HS is set before the page is rebuilt below, so the rebuilt page is made under it; the tab
    // list passed to saveTabScreens includes the factory tab.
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
    // The fixture's page is replaced so that it is built after the flag and the record values
    // above; afterOpen and then aktualisieren fill the widgets before the tabs are captured.
    page = std::make_unique<TFTY41>();
    page->afterOpen();
    page->aktualisieren();
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("ty4"),
                   {QStringLiteral("settings"), QStringLiteral("keys"), QStringLiteral("service"),
                    QStringLiteral("factory")});
}

} // namespace
