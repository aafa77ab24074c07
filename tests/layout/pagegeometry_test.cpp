// Every page of every family in the main window at its default size: each tab of each
// page, in both languages, in and out of service mode, at the platform's font and at
// 11 pt. Every visible control lies whole inside the area that shows it and no caption,
// column head or cell text is cut. With VC_SCREENSHOT_DIR set, every tab is also saved as
// a picture for a look by eye.
#include "layoutcheck.h"

#include "pages/clocks/clockpages.h"
#include "pages/common/devicepagebase.h"
#include "pages/inputs/inputpages.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/y16page.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// One device page as a technician meets it; prepare sets the record where one family's
// page shows different controls for different device types.
struct PageCase {
    const char *name;
    Family family;
    std::function<void(Project &)> prepare;
};

// What a clock shows after its status and identity were read: the longest texts its labels
// take (a DCF output switched off after a short circuit, a synchronisation still awaited).
template <typename R>
void readClock(R &r, QString R::*firmware, QString R::*serial, QString R::*mac, QString R::*weekday,
               QString R::*date, QString R::*time, quint8 R::*summer, quint8 R::*dcf, bool R::*overcurrent,
               bool R::*waiting)
{
    r.*firmware = QStringLiteral("QVx-X32A4-1.12");
    r.*serial = QStringLiteral("9912345");
    r.*mac = QStringLiteral("00-1A-2B-3C-4D-5E");
    r.*weekday = QStringLiteral("Mi");
    r.*date = QStringLiteral("31.12.2050");
    r.*time = QStringLiteral("23:59:58");
    r.Wochentag_NTP = QStringLiteral("Mi");
    r.Datum_NTP = QStringLiteral("30.12.2050");
    r.Zeit_NTP = QStringLiteral("23:59:59");
    r.*summer = 0;
    r.*dcf = 200;
    r.*overcurrent = true;
    r.*waiting = true;
}

const std::vector<PageCase> &pageCases()
{
    static const std::vector<PageCase> cases = {
        {"KV16", Family::KV16, {}},
        {"PW16", Family::PW16, {}},
        {"TY4", Family::TY4, {}},
        {"XU20", Family::XU20, {}},
        {"PK1", Family::PK1, {}},
        {"KX8", Family::KX8, {}},
        {"WE1", Family::WE1, {}},
        {"GK3V", Family::GK3V, {}},
        {"HT2", Family::HT2, {}},
        {"HT4", Family::HT4, {}},
        {"JG1", Family::JG1, {}},
        {"QV1", Family::QVx, [](Project &p) { p.pools.QVx.records[0].Kennung_FW_QVx = 150; }},
        {"QV3", Family::QVx, [](Project &p) { p.pools.QVx.records[0].Kennung_FW_QVx = 152; }},
        {"ZL4", Family::ZLx, [](Project &p) { p.pools.ZLx.records[0].Kennung_FW_ZLx = 153; }},
        {"ZL3", Family::ZLx, [](Project &p) { p.pools.ZLx.records[0].Kennung_FW_ZLx = 154; }},
        {"QV1 read", Family::QVx,
         [](Project &p) {
             TPQVx &r = p.pools.QVx.records[0];
             r.Kennung_FW_QVx = 150;
             readClock(r, &TPQVx::Firmware_QVx, &TPQVx::Seriennummer_QVx, &TPQVx::MAC_QVx, &TPQVx::Wochentag_QVx,
                       &TPQVx::Datum_QVx, &TPQVx::Zeit_QVx, &TPQVx::Sommerzeit_QVx, &TPQVx::DCFOut_QVx,
                       &TPQVx::Ueberstrom_QVx, &TPQVx::Syncstart_QVx);
         }},
        {"ZL4 read", Family::ZLx,
         [](Project &p) {
             TPZLx &r = p.pools.ZLx.records[0];
             r.Kennung_FW_ZLx = 153;
             readClock(r, &TPZLx::Firmware_ZLx, &TPZLx::Seriennummer_ZLx, &TPZLx::MAC_ZLx, &TPZLx::Wochentag_ZLx,
                       &TPZLx::Datum_ZLx, &TPZLx::Zeit_ZLx, &TPZLx::Sommerzeit_ZLx, &TPZLx::DCFOut_ZLx,
                       &TPZLx::Ueberstrom_ZLx, &TPZLx::Syncstart_ZLx);
             for (size_t e = 1; e < r.Ereignisname_ZLx.size(); ++e) {
                 r.Einschaltzeit_ZLx[e] = QStringLiteral("23:58");
                 r.Ausschaltzeit_ZLx[e] = QStringLiteral("23:59");
                 r.Ereignisname_ZLx[e] = QStringLiteral("Glocke Nordturm");
             }
         }},
        {"Y16", Family::Y16, {}},
    };
    return cases;
}

// Tabs whose content may be larger than a laptop's page area at 11 pt (they fit at the
// platform's font): they scroll there, and their controls must still show whole inside the
// scrolled content. None does today; a tab listed here that fits is reported.
// Every other tab is checked at 11 pt as at the platform's font.
const QStringList &scrollingAt11pt()
{
    static const QStringList tabs = {
    };
    return tabs;
}

struct Setting {
    bool german;
    bool service;
    int pointSize; // 0: the platform's font
};

std::string settingName(const testing::TestParamInfo<Setting> &info)
{
    const Setting &s = info.param;
    return std::string(s.german ? "German" : "English") + (s.service ? "Service" : "User")
        + (s.pointSize ? std::to_string(s.pointSize) + "pt" : std::string("PlatformFont"));
}

class PageGeometry : public testing::TestWithParam<Setting>
{
protected:
    static void SetUpTestSuite()
    {
        test::ensureGuiApp();
        registerOutputPages();
        registerInputPages();
        registerClockPages();
        registerY16Page();
    }

    void SetUp() override
    {
        m_font = QApplication::font();
        if (GetParam().pointSize > 0) {
            QFont f = m_font;
            f.setPointSize(GetParam().pointSize);
            QApplication::setFont(f);
        }
        // A fresh start: no stored window size, the language and service mode of the case.
        const QString serviceFile = home.path() + QStringLiteral("service.ini");
        IniFile service;
        service.writeString(QStringLiteral("PW"), QStringLiteral("Passwort"), QStringLiteral("layout"));
        ASSERT_TRUE(service.save(serviceFile));
        IniFile settings;
        settings.writeBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), GetParam().german);
        settings.writeString(QStringLiteral("Start"), QStringLiteral("Servicecode"),
                             GetParam().service ? QStringLiteral("layout") : QStringLiteral("other"));
        settings.writeString(QStringLiteral("Start"), QStringLiteral("Servicedatei"), serviceFile);
        ASSERT_TRUE(settings.save(settingsFilePath(home.path())));
    }

    void TearDown() override { QApplication::setFont(m_font); }

    // A project with one device of every family that has a page, each under its group.
    static std::unique_ptr<Project> everyFamily()
    {
        auto p = std::make_unique<Project>();
        p->initialDefault();
        for (const FamilyInfo &info : families()) {
            if (!info.hasPage || p->groupIndexOfCode(info.groupCode) >= 0)
                continue;
            TreeGroup g;
            g.node.id = ++p->LastID;
            g.node.code = info.groupCode;
            g.node.text = QString::fromLatin1(info.caption);
            p->groups.append(g);
            p->Kennung.append(info.groupCode);
        }
        for (int g = 0; g < p->groups.size(); ++g)
            EXPECT_GE(p->addDevice(g), 0) << qPrintable(p->groups[g].node.text);
        return p;
    }

    static int deviceNode(const Project &p, Family f)
    {
        const int g = p.groupIndexOfCode(familyInfo(f).groupCode);
        return g >= 0 && !p.groups[g].devices.isEmpty() ? p.groups[g].devices.first().id : -1;
    }

    test::TestHome home;
    QFont m_font;
};

TEST_P(PageGeometry, EveryTabOfEveryPageShowsItsControlsWhole)
{
    const Setting s = GetParam();
    const QString shots = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    QStringList findings;
    for (const PageCase &c : pageCases()) {
        replaceProject(everyFamily());
        if (c.prepare)
            c.prepare(project());
        TFmain1 w;
        ASSERT_EQ(app().Sprache, s.german);
        ASSERT_EQ(app().TW_HS, s.service);
        w.TV1_aktualisieren();
        // The offscreen screen is smaller than a site laptop's: the window takes the
        // default size it would open with there.
        w.resize(QSize(kDefaultMainWidth, kDefaultMainHeight));
        w.show();
        test::settleLayouts();
        const QString where = QStringLiteral("%1").arg(QString::fromLatin1(c.name));
        if (w.size() != QSize(kDefaultMainWidth, kDefaultMainHeight)) {
            findings << QStringLiteral("%1: the window grew to %2x%3").arg(where).arg(w.width()).arg(w.height());
        }

        auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("TV1"));
        ASSERT_NE(tree, nullptr);
        tree->expandAll();
        test::settleLayouts();
        if (tree->header()->sectionSize(0) > tree->viewport()->width())
            findings << QStringLiteral("TV1: the names need %1 px, the tree shows %2")
                            .arg(tree->header()->sectionSize(0)).arg(tree->viewport()->width());

        // The tree's column: the tree and, in service mode, the node's IDs under it.
        for (const QString &f : test::checkControls(tree->parentWidget(), tree->parentWidget()->rect()))
            findings << QStringLiteral("tree column: ") + f;
        EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("PIDs"))->isVisible(), s.service);

        const int node = deviceNode(project(), c.family);
        ASSERT_GE(node, 0) << c.name;
        ASSERT_TRUE(w.selectNode(node)) << c.name;
        DevicePageBase *page = w.openPage();
        ASSERT_NE(page, nullptr) << c.name;
        test::settleLayouts();
        auto *area = w.findChild<QWidget *>(QStringLiteral("Panel1"));
        ASSERT_NE(area, nullptr);
        for (const QString &f : test::checkControls(area, area->rect()))
            findings << where + QStringLiteral(": ") + f;

        const QList<QTabWidget *> all = page->findChildren<QTabWidget *>();
        for (QTabWidget *tabs : all) {
            if (tabs->parentWidget() && tabs->parentWidget()->parentWidget()
                && qobject_cast<QTabWidget *>(tabs->parentWidget()->parentWidget()))
                continue; // nested: visited with its outer tab
            QWidget *up = tabs->parentWidget();
            bool nested = false;
            for (; up && up != page; up = up->parentWidget())
                nested = nested || qobject_cast<QTabWidget *>(up);
            if (nested)
                continue;
            test::forEachTab(tabs, [&](const QString &path, QWidget *tab) {
                const bool scrolls = s.pointSize == 11
                    && scrollingAt11pt().contains(QStringLiteral("%1/%2").arg(where, tab->objectName()));
                const QStringList inView = test::checkTab(tab);
                if (!scrolls) {
                    for (const QString &f : inView)
                        findings << where + path + QStringLiteral(": ") + f;
                } else if (inView.isEmpty()) {
                    findings << where + path + QStringLiteral(": fits now, take it off the list of scrolling tabs");
                } else {
                    for (const QString &f : test::checkScrolledContent(tab))
                        findings << where + path + QStringLiteral(": ") + f;
                }
                if (!shots.isEmpty()) {
                    QDir().mkpath(shots);
                    QString name = QStringLiteral("%1-%2%3%4%5")
                                       .arg(QString::fromLatin1(c.name), s.german ? QStringLiteral("de") : QStringLiteral("en"),
                                            s.service ? QStringLiteral("-service") : QString(),
                                            s.pointSize ? QStringLiteral("-%1pt").arg(s.pointSize) : QString(), path);
                    name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('_'));
                    w.grab().save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
                }
            });
        }
        app().Schnellschliessen = true;
        w.releasePage();
    }
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n"
                                    << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AtDefaultSize, PageGeometry,
                         testing::Values(Setting{true, false, 0}, Setting{true, true, 0}, Setting{false, false, 0},
                                         Setting{false, true, 0}, Setting{true, false, 11}, Setting{true, true, 11},
                                         Setting{false, false, 11}, Setting{false, true, 11}),
                         settingName);

} // namespace
