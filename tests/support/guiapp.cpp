/*
 * Holds the single QApplication that widget tests share, plus an optional screenshot dump of a
 * page's tabs. ensureGuiApp must run before any widget is made. saveTabScreens uses pumpFor to let
 * each tab paint before it is grabbed.
 */
#include "support/guiapp.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vc::test {

void ensureGuiApp()
{
    if (QCoreApplication::instance())
        return;
    // These are static because QApplication keeps references to argc and argv for its whole life,
    // and it is never deleted.
    static int argc = 1;
    static char name[] = "velmora-test";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void saveTabScreens(QWidget &page, const QString &tabsName, const QSize &size, const QString &prefix,
                    const QStringList &names)
{
    const QString dir = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    page.resize(size);
    page.show();
    auto *tabs = page.findChild<QTabWidget *>(tabsName);
    ASSERT_NE(tabs, nullptr) << qPrintable(tabsName);
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden tabs are skipped but keep their index, so `names` stays matched to tab positions.
        if (!tabs->isTabVisible(i))
            continue;
        tabs->setCurrentIndex(i);
        pumpFor(50);
        const QString name = i < names.size() ? names.at(i) : QString::number(i);
        const QString file = QStringLiteral("%1/%2-%3.png").arg(dir, prefix, name);
        EXPECT_TRUE(page.grab().save(file)) << qPrintable(file);
    }
}

} // namespace vc::test
