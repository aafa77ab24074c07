// Every window that remembers its place (main window, bus monitor, event calendar) opens
// whole inside the free area of the screen, whatever place the settings file kept: a
// place on a monitor that is gone, one reaching past the screen's edge.
#include "link/core/buslink.h"
#include "link/ui/monitorwindow.h"
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"
#include "shell/core/windowplacement.h"
#include "shell/ui/kalenderform.h"
#include "shell/ui/mainwindow.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vc;

namespace {

struct Window {
    const char *name;
    const char *keys[4]; // left, top, width, height in [View]
    // Makes the window from the settings file in the program home.
    std::function<std::unique_ptr<QWidget>()> make;
};

std::unique_ptr<QWidget> fromSettings(const std::function<std::unique_ptr<QWidget>()> &make)
{
    AppState &a = app();
    loadSettings(settingsFilePath(a.Hauptpfad), a.defaultsFile, a);
    return make();
}

const Window kWindows[] = {
    {"main window", {"M0L", "M0T", "M0W", "M0H"}, [] { return std::unique_ptr<QWidget>(new TFmain1); }},
    {"bus monitor", {"M1L", "M1T", "M1W", "M1H"},
     [] { return fromSettings([] { return std::unique_ptr<QWidget>(new TForm_Main); }); }},
    {"event calendar", {"KAL", "KAT", "KAW", "KAH"},
     [] { return fromSettings([] { return std::unique_ptr<QWidget>(new TFKalender); }); }},
};

struct Place {
    const char *what;
    int left, top, width, height;
};

// Places the settings file can hold (left up to 5000, top up to 1000) that the offscreen
// screen (800 x 600) does not show whole.
const Place kPlaces[] = {
    {"a second monitor unplugged, far right", 4000, 900, 729, 585},
    {"to the right of the screen", 3000, 111, 816, 558},
    {"reaching past the bottom right corner", 500, 400, 600, 400},
    {"larger than the screen", -4, -4, 2000, 1500},
};

TEST(WindowPlaces, EveryRememberingWindowOpensInsideTheScreen)
{
    test::ensureGuiApp();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Window &w : kWindows) {
        for (const Place &p : kPlaces) {
            SCOPED_TRACE(std::string(w.name) + ": " + p.what);
            test::TestHome home;
            replaceProject(std::make_unique<Project>());
            BusLink::instance().resetForTests();
            IniFile ini;
            const int values[] = {p.left, p.top, p.width, p.height};
            for (int k = 0; k < 4; ++k)
                ini.writeInteger(QStringLiteral("View"), QLatin1String(w.keys[k]), values[k]);
            ASSERT_TRUE(ini.save(settingsFilePath(home.path())));

            std::unique_ptr<QWidget> window = w.make();
            const QRect frame = QRect(window->pos(), window->size()).marginsAdded(
                QMargins(0, 0, kAssumedWindowFrame.left() + kAssumedWindowFrame.right(),
                         kAssumedWindowFrame.top() + kAssumedWindowFrame.bottom()));
            EXPECT_TRUE(free.contains(frame)) << "frame at " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
            EXPECT_GE(window->width(), window->minimumSizeHint().width());

            app().Schnellschliessen = true;
            window.reset();
            BusLink::instance().resetForTests();
        }
    }
}

} // namespace
