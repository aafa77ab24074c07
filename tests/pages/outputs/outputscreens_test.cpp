// Screenshots of the WE1, KX8 and PK1 pages' tabs for a look by eye (VC_SCREENSHOT_DIR).
#include "../common/pagefixture.h"
#include "kx8device.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/pk1page.h"
#include "pages/outputs/we1cable.h"
#include "pages/outputs/we1page.h"
#include "we1device.h"

#include <QDir>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

template <typename Page>
void saveTabs(Page &page, const QSize &size, const QString &prefix)
{
    const QString dir = qEnvironmentVariable("VC_SCREENSHOT_DIR");
    QDir().mkpath(dir);
    page.resize(size);
    page.show();
    page.aktualisieren();
    auto *pc = page.template findChild<QTabWidget *>(QStringLiteral("PC1"));
    for (int i = 0; i < pc->count(); ++i) {
        if (!pc->isTabVisible(i))
            continue;
        pc->setCurrentIndex(i);
        pumpFor(50);
        const QString file = QStringLiteral("%1/%2-%3.png").arg(dir, prefix).arg(i);
        EXPECT_TRUE(page.grab().save(file)) << qPrintable(file);
    }
}

class WE1Screens : public PageFixture<TFWE11, TWE1, devsim::WE1Device>
{
protected:
    WE1Screens() : PageFixture("127.0.14.2", "127.0.14.1") {}
};

TEST_F(WE1Screens, SaveTabs)
{
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    rec().Maxpins_WE1 = 37;
    device->crossPins(20, 21);
    device->openPin(12);
    rec().Testzeit_WE1 = 10;
    page = std::make_unique<TFWE11>();
    page->BStart_WE1Click();
    ASSERT_TRUE(waitUntil([this] { return !page->runActive(); }));
    saveTabs(*page, host.pageAreaSize(), QStringLiteral("we1"));
}

class KX8Screens : public PageFixture<TFKX81, TKX8, devsim::KX8Device>
{
protected:
    KX8Screens() : PageFixture("127.0.18.2", "127.0.18.1") {}
};

TEST_F(KX8Screens, SaveTabs)
{
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    page = std::make_unique<TFKX81>();
    saveTabs(*page, host.pageAreaSize(), QStringLiteral("kx8"));
}

class PK1Screens : public PageFixture<TFPK11, TPK1, devsim::SimDevice>
{
protected:
    PK1Screens() : PageFixture("127.0.17.2", "127.0.17.1") {}
};

TEST_F(PK1Screens, SaveTabs)
{
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    page = std::make_unique<TFPK11>();
    saveTabs(*page, host.pageAreaSize(), QStringLiteral("pk1"));
}

} // namespace
