// Screenshots of the QVx page's tabs for a look by eye (VC_SCREENSHOT_DIR).
#include "qvxfixture.h"

#include <QDir>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

class QvxScreens : public QvxFixture
{
};

TEST_F(QvxScreens, SaveTabs)
{
    const QString dir = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    app().TW_HS = true;
    page = std::make_unique<TFNTP1>();
    page->afterOpen();
    runToEnd(QStringLiteral("BReceive"));
    page->resize(host.pageAreaSize());
    page->show();
    page->aktualisieren();
    auto *pc = page->findChild<QTabWidget *>(QStringLiteral("PC1"));
    for (int i = 0; i < pc->count(); ++i) {
        pc->setCurrentIndex(i);
        pumpFor(50);
        const QString file = QStringLiteral("%1/qvx-%2.png").arg(dir).arg(i);
        EXPECT_TRUE(page->grab().save(file)) << qPrintable(file);
    }
}

} // namespace
