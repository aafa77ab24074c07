// A save while a Receive is under way (Save itself, or the save question of New) writes
// the device's texts as the record will keep them: a relay name with a ';' goes to the
// file with ',' in its place, the next Open reads it whole and counts nothing, and the
// Receive still names the text in its report when it ends.
#include "adminlogin.h"
#include "devsim.h"
#include "kv16device.h"
#include "link/core/buslink.h"
#include "pages/common/devicepage.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"
#include "shell/core/projectfile.h"
#include "shell/ui/loginform.h"
#include "shell/ui/mainwindow.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vc;

namespace {

constexpr const char *kDeviceIp = "127.0.37.2";
constexpr const char *kLocalIp = "127.0.37.1";
constexpr int kKV16Group = 4; // group ID of the KV16 in the default project

const QString kPutRight = QStringLiteral("- Wert vom Gerät berichtigt: Relaisname-1 = Kessel;Nord, übernommen als Kessel,Nord");

struct Save {
    const char *how;
    // Saves the project during the run; false when the project was not saved.
    bool (*save)(TFmain1 &w, test::TestHome &home);
    bool runGoesOn; // the page stays, so its Receive ends and reports
};

const Save kSaves[] = {
    {"Save", [](TFmain1 &w, test::TestHome &) { return w.commands().SBSaveClick(); }, true},
    {"Yes to the save question of New",
     [](TFmain1 &w, test::TestHome &home) {
         w.Aenderung();
         home.dialogs.answers.push_back(mrYes);
         return w.commands().SBNeuClick();
     },
     false},
};

TEST(SaveDuringRun, DeviceTextsGoToTheFileAsTheRecordKeepsThem)
{
    test::ensureGuiApp();
    registerOutputPages();
    for (const Save &s : kSaves) {
        SCOPED_TRACE(s.how);
        test::TestHome home;
        app().Sprache = true;
        BusLink &link = BusLink::instance();
        link.resetForTests();
        link.setLocalAddressForTests(QString::fromLatin1(kLocalIp));
        replaceProject(std::make_unique<Project>());

        devsim::DeviceSimulator sim;
        QString error;
        ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), 0, &error)) << qPrintable(error);
        auto &device = static_cast<devsim::KV16Device &>(sim.addDevice(160, 64));
        device.setName(10, "Kessel;Nord"); // relay 1

        TFmain1 w;
        TFStart login(&w, nullptr);
        test::logInAsAdministrator(login);
        ASSERT_TRUE(w.isEnabled());
        ASSERT_TRUE(w.selectNode(kKV16Group));
        w.AddUnitClick();
        const int node = project().LastID;
        TKV16 &rec = project().pools.KV16.records[0];
        rec.IP_KV16 = QString::fromLatin1(kDeviceIp);
        rec.Port_KV16 = sim.port();
        const QString file = home.path() + QStringLiteral("anlage.vlp");
        home.dialogs.fileAnswers.push_back(file);
        ASSERT_TRUE(w.commands().Speichernunter1Click());

        // The device answers the opening, the identity and blocks 0 to 10 (relay 1's
        // name), then waits: the run is under way with the name in the record.
        sim.faults().silentAfterReplies = sim.replyCount() + 13;
        ASSERT_TRUE(w.selectNode(node));
        auto *page = qobject_cast<DevicePage *>(w.openPage());
        ASSERT_NE(page, nullptr);
        page->findChild<QPushButton *>(QStringLiteral("BReceive_KV16"))->click();
        ASSERT_TRUE(test::waitUntil([&] { return sim.replyCount() >= 13; }));
        ASSERT_TRUE(test::waitUntil([&] { return rec.Relaisname_KV16[1].startsWith(QStringLiteral("Kessel")); }));
        ASSERT_TRUE(page->runActive());

        home.dialogs.clear();
        ASSERT_TRUE(s.save(w, home));
        // Nothing was left for the writer to change, so it names nothing.
        for (const QString &text : home.dialogs.texts())
            EXPECT_FALSE(text.contains(QStringLiteral("gespeichert als"))) << text.toStdString();

        const LoadResult back = Lade_Projekt(file);
        ASSERT_EQ(back.status, LoadStatus::Loaded);
        EXPECT_EQ(back.skippedLines, 0);
        EXPECT_EQ(back.project->pools.KV16.records[0].Relaisname_KV16[1].toStdString(), "Kessel,Nord");

        if (s.runGoesOn) {
            // The device answers again: the Receive ends and names the text, once.
            EXPECT_EQ(rec.Relaisname_KV16[1].toStdString(), "Kessel,Nord");
            home.dialogs.clear();
            sim.faults().silentAfterReplies = -1;
            ASSERT_TRUE(test::waitUntil([&] { return !page->runActive(); }, 10000));
            const QString shown = home.dialogs.texts().join(QLatin1Char('\n'));
            EXPECT_EQ(shown.count(kPutRight), 1) << shown.toStdString();
        }
        app().Schnellschliessen = true;
        w.releasePage();
        link.resetForTests();
    }
}

} // namespace
