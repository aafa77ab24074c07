// Screenshots of the WE1, KX8 and PK1 pages' tabs for a look by eye (VC_SCREENSHOT_DIR).
#include "../common/pagefixture.h"
#include "kx8device.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/pk1page.h"
#include "pages/outputs/we1cable.h"
#include "pages/outputs/we1page.h"
#include "we1device.h"


using namespace vc;
using namespace vc::test;

namespace {

// Fixture pairing the WE1 page and record with the simulated WE1 device, on its own pair of
// loopback addresses.
class WE1Screens : public PageFixture<TFWE11, TWE1, devsim::WE1Device>
{
protected:
    WE1Screens() : PageFixture("127.0.14.2", "127.0.14.1") {}
};

TEST_F(WE1Screens, SaveTabs)
{
    // The test runs only when a screenshot directory is named; without one it is skipped rather
    // than failed, so ordinary test runs pass without it.
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    // Set before the page is rebuilt below, so the new page is constructed with TW_HS already on.
    app().TW_HS = true;
    // A 37-pin cable with one crossed pair and one open pin gives the captured tabs o.k., short
    // and open results to show, and a short test time keeps the run brief.
    rec().Maxpins_WE1 = 37;
    device->crossPins(20, 21);
    device->openPin(12);
    rec().Testzeit_WE1 = 10;
    // The fixture's page is replaced so that the settings above take effect in a fresh page.
    page = std::make_unique<TFWE11>();
    page->BStart_WE1Click();
    // The cable test runs asynchronously; tabs captured before it ends would show pins still
    // untested.
    ASSERT_TRUE(waitUntil([this] { return !page->runActive(); }));
    page->aktualisieren();
    // PC1 is the page's tab widget; its tabs are saved at the size of the host's page area, named
    // after the given prefix.
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("we1"));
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
    // No run is needed here: the refresh fills the fields from the record before the tabs are
    // captured.
    page->aktualisieren();
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("kx8"));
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
    page->aktualisieren();
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("pk1"));
}

} // namespace
