#include "support/testsupport.h"

#include "shell/core/appstate.h"
#include "shell/core/programhome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace vc::test {

TestHome::TestHome()
{
    resetApp();
    app().Hauptpfad = path();
    createProgramFolders(path());
    setDialogService(&dialogs);
}

TestHome::~TestHome()
{
    setDialogService(nullptr);
}

QString TestHome::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

bool waitUntil(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!pred()) {
        if (deadline.hasExpired())
            return pred();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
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
