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
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    page = std::make_unique<TFNTP1>();
    page->afterOpen();
    runToEnd(QStringLiteral("BReceive"));
    page->aktualisieren();
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("qvx"));
}

} // namespace
