// Selecting a node of another family while a KV16 run is under way releases the page at
// any step of Receive, Compare and Send, with and without a reply delay: the program
// lives, the run ends, and the reply still in flight reaches nothing.
#include "adminlogin.h"
#include "devsim.h"
#include "kv16device.h"
#include "link/core/buslink.h"
#include "link/core/linkobserver.h"
#include "pages/common/devicepage.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"
#include "shell/ui/loginform.h"
#include "shell/ui/mainwindow.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace vc;

namespace {

constexpr const char *kDeviceIp = "127.0.34.2";
constexpr const char *kLocalIp = "127.0.34.1";

class FrameCounter : public LinkObserver
{
public:
    void frameSent(const SentFrame &) override { ++sent; }
    void frameReceived(const ReceivedFrame &) override { ++received; }
    int sent = 0;
    int received = 0;
};

TEST(PageRelease, AnotherFamilysNodeAtEveryStepOfEveryRun)
{
    test::ensureGuiApp();
    test::TestHome home;
    app().Sprache = true;
    registerOutputPages();
    BusLink &link = BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QString::fromLatin1(kLocalIp));
    replaceProject(std::make_unique<Project>());
    FrameCounter frames;
    link.addObserver(&frames);

    devsim::DeviceSimulator sim;
    QString error;
    ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), 0, &error)) << qPrintable(error);
    const quint16 port = sim.port(); // picked free by the system: parallel runs never meet
    sim.addDevice(160, 64);

    TFmain1 w;
    TFStart login(&w, nullptr);
    test::logInAsAdministrator(login);
    ASSERT_TRUE(w.isEnabled());

    // A KV16 (group ID 4) and a TY4 (group ID 0) in the default project.
    ASSERT_TRUE(w.selectNode(4));
    w.AddUnitClick();
    const int kv16 = project().LastID;
    ASSERT_TRUE(w.selectNode(0));
    w.AddUnitClick();
    const int other = project().LastID;
    TKV16 &rec = project().pools.KV16.records[0];
    rec.IP_KV16 = QString::fromLatin1(kDeviceIp);
    rec.Port_KV16 = port;

    struct Run {
        const char *button;
        int requests; // requests of the whole run
    };
    // Send: opening, 28 blocks, setup, then the setup wait and the compare (the same
    // steps as Compare; its first and a middle step are enough here).
    for (const Run &run : {Run{"BReceive_KV16", 31}, Run{"BCompare_KV16", 31}, Run{"BSend_KV16", 32}}) {
        for (const int delayMs : {0, 3}) {
            for (int step = 1; step <= run.requests + (run.requests == 32 ? 14 : 0); step += step > 31 ? 13 : 1) {
                SCOPED_TRACE(QStringLiteral("%1 step %2 delay %3").arg(run.button).arg(step).arg(delayMs).toStdString());
                sim.faults().replyDelayMs = delayMs;
                sim.clearRequests();
                frames.sent = frames.received = 0;
                ASSERT_TRUE(w.selectNode(kv16));
                auto *page = qobject_cast<DevicePage *>(w.openPage());
                ASSERT_NE(page, nullptr);
                page->setTimeScaleForTests(0.05);
                page->findChild<QPushButton *>(QString::fromLatin1(run.button))->click();
                ASSERT_TRUE(page->runActive());
                ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() >= step; }));
                ASSERT_TRUE(w.selectNode(other)); // the KV16 page goes here
                const int sentAtRelease = frames.sent;
                EXPECT_EQ(link.openPage(160), nullptr);
                EXPECT_FALSE(link.repeatTimerActive());
                EXPECT_FALSE(link.progress().isVisible());
                // Every request sent gets its reply, the late ones too; they reach no
                // page, and nothing is sent after the release.
                ASSERT_TRUE(test::waitUntil([&] { return frames.received == frames.sent; }));
                EXPECT_EQ(frames.sent, sentAtRelease);
                EXPECT_FALSE(link.repeatTimerActive());
            }
        }
    }
    link.removeObserver(&frames);
    link.resetForTests();
}

} // namespace
