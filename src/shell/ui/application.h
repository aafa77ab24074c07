#pragma once
// Program start: resolves the program home, installs the dialog service, creates the
// main window and the other forms in their order and runs the event loop.

class QApplication;

namespace vc {
int runApplication(QApplication &app);
} // namespace vc
