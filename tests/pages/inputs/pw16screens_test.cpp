// Screenshots of the five PW16 tabs in both languages, written only when
// VC_SCREENSHOT_DIR names a folder.
#include "pw16fixture.h"

#include <QDir>
#include <QPixmap>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

using PW16Screens = PW16Fixture;

TEST_F(PW16Screens, SaveTabs)
{
    // Without the folder the test is skipped, so normal runs write no files.
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    // Each language pass resets the record and builds a new page, so captions and values are drawn
    // fresh.
    for (bool german : {true, false}) {
        app().Sprache = german;
        // TW_HS is service mode, which the factory tab needs to be visible.
        app().TW_HS = true;
        TPW16 &r = rec();
        initRecord(r);
        r.IP_PW16 = QStringLiteral("192.168.10.41");
        r.Geraetename_PW16 = QStringLiteral("Heizung Keller");
        r.Firmware_PW16 = QStringLiteral("PW16-M168-1.02");
        r.Seriennummer_PW16 = QStringLiteral("2407042");
        r.Kennung_HW_PW16 = 23;
        r.Kennung_FW_PW16 = 161;
        r.Intervall_PW16 = 60;
        // Element 0 is unused; inputs 1 to 8 take modes 0 to 7 with one raw value each, so every
        // unit and the switch and blocking lamps appear on the tabs.
        r.Betriebsart_PW16 = {0, 0, 1, 2, 3, 4, 5, 6, 7};
        r.Messwert_PW16 = {0, 828, 1750, 1000, 893, 880, 1413, 12, 1};
        r.Schalt_PW16[5] = r.Sperre_PW16[6] = true;
        r.Pegel_Ein_PW16[5] = 827;
        r.PowerOn_PW16 = 12;
        r.Proz_ID_PW16 = QStringLiteral("1E950F");
        // The page is rebuilt after the language is set, and afterOpen runs before aktualisieren
        // fills the values.
        page = std::make_unique<TFPW161>();
        page->afterOpen();
        page->aktualisieren();
        const QString language = german ? QStringLiteral("de") : QStringLiteral("en");
        QStringList names;
        // The five names follow the tab order of PC1 and end in de or en.
        for (const char *tab : {"settings", "option1", "option2", "service", "factory"})
            names << QString::fromLatin1(tab) + QLatin1Char('-') + language;
        saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("pw16"), names);
    }
}

} // namespace
