/*
 * TestHome resets the global app state and points it at a temporary folder and the test defaults
 * file. It installs its ScriptedDialogs, and its destructor uninstalls them. The waits pump events
 * in 5 ms slices with a 1 ms sleep.
 */
#include "support/testsupport.h"

#include "shell/core/accesscodes.h"
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/programhome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>

namespace vc::test {

TestHome::TestHome()
{
    resetApp();
    app().Hauptpfad = path();
    app().defaultsFile = QStringLiteral(VC_TEST_DEFAULTS_FILE);
    // The access codes of the shipped defaults, as a fresh start would have them.
    IniFile defaults;
    defaults.load(app().defaultsFile);
    app().codes = readAccessCodes(IniFile(), defaults);
    app().InitialPasswort = defaults.readString(QStringLiteral("PW"), QStringLiteral("Initialpasswort"));
    createProgramFolders(path());
    setDialogService(&dialogs);
}

TestHome::~TestHome()
{
    setDialogService(nullptr);
}

QString TestHome::path() const
{
    // The trailing slash lets callers append file names directly.
    return m_dir.path() + QLatin1Char('/');
}

bool waitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        // pred is checked once more after the deadline, so a condition met during the last slice
        // still counts.
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool waitTimerTicks(int intervalMs, int ticks, int timeoutMs)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    int fired = 0;
    // The timer is local, so this connection ends before `fired` goes out of scope.
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(intervalMs);
    return waitUntil([&fired, ticks] { return fired >= ticks; }, timeoutMs);
}

void pumpFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
}

} // namespace vc::test
