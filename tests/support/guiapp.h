#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

namespace vc::test {
// Creates the QApplication of a widget test on first use. It is never destroyed:
// tearing a QApplication down in static destruction crashes in QtGui.
void ensureGuiApp();

// Screenshots for a look by eye: shows `page` at `size` and saves every visible tab of its
// tab widget `tabsName` as <VC_SCREENSHOT_DIR>/<prefix>-<name>.png, the name taken from
// `names` or else the tab's index. Nothing is written without VC_SCREENSHOT_DIR.
void saveTabScreens(QWidget &page, const QString &tabsName, const QSize &size, const QString &prefix,
                    const QStringList &names = {});
} // namespace vc::test
