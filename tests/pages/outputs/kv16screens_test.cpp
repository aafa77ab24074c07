// Screenshots of the five KV16 tabs in both languages, written only when
// VC_SCREENSHOT_DIR names a folder (scripts/screenshots_kv16.sh runs this under Xvfb).
#include "kv16fixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

using KV16Screens = KV16Fixture;

TEST_F(KV16Screens, SaveTabs)
{
    // Without the variable the test is skipped and writes no files.
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    // One pass per language, with the record filled anew each time so both shots show the same
    // data.
    for (bool german : {true, false}) {
        app().Sprache = german;
        app().TW_HS = true;
        TKV16 &r = rec();
        initRecord(r);
        r.IP_KV16 = QStringLiteral("192.168.10.40");
        r.Geraetename_KV16 = QStringLiteral("Verteiler Halle Nord");
        r.Firmware_KV16 = QStringLiteral("KV16-M168-1.05");
        r.Seriennummer_KV16 = QStringLiteral("2407042");
        r.Kennung_HW_KV16 = 23;
        r.Kennung_FW_KV16 = 160;
        r.Intervall_KV16 = 60;
        r.Bistabil_KV16[2] = true;
        r.Schalt_KV16[1] = r.Schalt_KV16[5] = true;
        r.Restzeit_KV16[1] = 95;
        r.EndStunde_KV16[1] = 2;
        r.EndMinute_KV16[1] = 30;
        r.Code_KV16[1][1] = 17;
        r.Start_KV16[3] = 10;
        r.PowerOn_KV16 = 12;
        r.BrownOut_KV16 = 0;
        r.Watchdog_KV16 = 22000;
        r.Proz_ID_KV16 = QStringLiteral("1E950F");
        // The page is rebuilt after the record is filled, then opened and refreshed, so its
        // widgets show these values.
        page = std::make_unique<TFKV161>();
        page->afterOpen();
        page->aktualisieren();
        const QString language = german ? QStringLiteral("de") : QStringLiteral("en");
        QStringList names;
        // One name per tab, in the order of the tabs, each with its language suffix, for example
        // "settings-de".
        for (const char *tab : {"settings", "outputs", "codes", "service", "factory"})
            names << QString::fromLatin1(tab) + QLatin1Char('-') + language;
        saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("kv16"), names);
    }
}

} // namespace
