#pragma once
// Program start: installs the dialog service, claims the program home, creates the
// main window and the other forms in their order and runs the event loop.

#include <QStringList>

class QApplication;

namespace vc {
// Installs the program's dialog service and runs runProgram with the command line.
int runApplication(QApplication &app);
// Takes the program home the arguments (or VELMORACONFIG_HOME) name, creates the forms
// and runs the event loop, on the dialog service installed. A home another running
// program holds is refused with a message before anything is read or written: returns 1.
int runProgram(QApplication &app, const QStringList &arguments);
} // namespace vc
