#include "shell/ui/application.h"

#include "shell/core/appstate.h"
#include "shell/core/programhome.h"
#include "shell/ui/qtdialogservice.h"

#include <QApplication>
#include <QMainWindow>

namespace vc {

int runApplication(QApplication &a)
{
    a.setApplicationName(QStringLiteral("VelmoraConfig"));
    static QtDialogService service;
    setDialogService(&service);
    app().Hauptpfad = resolveProgramHome(a.arguments(), QCoreApplication::applicationDirPath());
    createProgramFolders(app().Hauptpfad);
    // TODO: replaced by the main window of the shell.
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("VelmoraConfig"));
    w.resize(1012, 738);
    w.show();
    return a.exec();
}

} // namespace vc
