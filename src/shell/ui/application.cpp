#include "shell/ui/application.h"

#include "link/core/buslink.h"
#include "link/ui/monitorwindow.h"
#include "link/ui/progresswindow.h"
#include "shell/core/appstate.h"
#include "shell/core/programhome.h"
#include "shell/ui/appicon.h"
#include "shell/ui/kalenderform.h"
#include "shell/ui/loginform.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/midiform.h"
#include "shell/ui/passwordform.h"
#include "shell/ui/qtdialogservice.h"
#include "shell/midi/midipreview.h"
#include "shell/midi/rtmidioutput.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <memory>

namespace vc {

namespace {

// --screenshot FILE: saves what the screen shows of the main window shortly after the
// start and ends the program (used to check the layout of the window on a headless X
// server). No other behaviour changes.
QString screenshotFile(const QStringList &arguments)
{
    const int i = arguments.indexOf(QStringLiteral("--screenshot"));
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

void scheduleScreenshot(TFmain1 *window, const QString &file)
{
    QTimer::singleShot(1500, window, [window, file] {
        QScreen *screen = window->screen();
        const QRect r = window->frameGeometry();
        QPixmap shot = screen ? screen->grabWindow(0, r.x(), r.y(), r.width(), r.height()) : QPixmap();
        if (shot.isNull())
            shot = window->grab();
        shot.save(file);
        app().Schnellschliessen = true;
        window->close();
    });
}

} // namespace

int runApplication(QApplication &a)
{
    a.setApplicationName(QStringLiteral("VelmoraConfig"));
    a.setApplicationDisplayName(QStringLiteral("VelmoraConfig"));
    a.setWindowIcon(appIcon());
    // Only the main window's close ends the program (the login form may be hidden).
    a.setQuitOnLastWindowClosed(false);
    static QtDialogService service;
    setDialogService(&service);
    return runProgram(a, a.arguments());
}

int runProgram(QApplication &a, const QStringList &arguments)
{
    const QString home = resolveProgramHome(arguments, QCoreApplication::applicationDirPath());
    // Held until the settings are written back, after every form is gone.
    ProgramHomeLock homeLock(home);
    if (!claimProgramHome(homeLock, home))
        return 1;
    app().Hauptpfad = home;
    app().defaultsFile = defaultsFilePath(QCoreApplication::applicationDirPath());

    // The forms in their order of creation. The login form has no parent: it stays
    // usable while the main window is disabled.
    auto mainWindow = std::make_unique<TFmain1>();
    auto login = std::make_unique<TFStart>(mainWindow.get());
    mainWindow->setLoginForm(login.get());
    auto password = std::make_unique<TFPasswort1>(mainWindow.get());
    mainWindow->setPasswordForm(password.get());
    auto progress = std::make_unique<TFTest1>(BusLink::instance().progress());
    auto monitor = std::make_unique<TForm_Main>();
    mainWindow->setMonitorWindow(monitor.get());
    // The MIDI output opens on the first note; without a port the preview is silent.
    auto midiOutput = std::make_unique<RtMidiOutput>();
    auto preview = std::make_unique<MidiPreview>(midiOutput.get());
    setMidiPreview(preview.get());
    auto midi = std::make_unique<TFMidi>(*preview, midiOutput.get());
    mainWindow->setMidiForm(midi.get());
    auto calendar = std::make_unique<TFKalender>();
    mainWindow->setCalendarForm(calendar.get());

    QObject::connect(mainWindow.get(), &TFmain1::closed, &a, &QCoreApplication::quit, Qt::QueuedConnection);

    mainWindow->show();
    mainWindow->setEnabled(false);
    login->show();
    login->raise();
    login->activateWindow();

    const QString shot = screenshotFile(arguments);
    if (!shot.isEmpty())
        scheduleScreenshot(mainWindow.get(), shot);

    const int rc = a.exec();

    // The monitor keeps its size in the program state before the main window writes the
    // settings file on its destruction.
    calendar.reset();
    midi.reset();
    setMidiPreview(nullptr);
    preview.reset(); // every note still sounding is switched off
    midiOutput.reset();
    monitor.reset();
    progress.reset();
    password.reset();
    login.reset();
    mainWindow.reset();
    return rc;
}

} // namespace vc
