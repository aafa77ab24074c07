#pragma once

namespace vc::test {
// Creates the QApplication of a widget test on first use. It is never destroyed:
// tearing a QApplication down in static destruction crashes in QtGui.
void ensureGuiApp();
} // namespace vc::test
