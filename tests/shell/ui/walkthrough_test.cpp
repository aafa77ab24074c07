// The README's walk-through without devices, step by step in-process: the simulator with
// the shipped access codes only, log in with the initial password, add a KV16 under its
// group, point it at the simulator, Receive, change the name, Send (confirmed), Compare.
#include "adminlogin.h"
#include "devsim.h"
#include "link/core/buslink.h"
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

using namespace vc;

namespace {

TEST(Walkthrough, ReceiveChangeSendCompareAgainstTheSimulator)
{
    test::ensureGuiApp();
    test::TestHome home;
    app().Sprache = true;
    registerOutputPages();
    BusLink::instance().resetForTests();
    BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.35.1"));
    replaceProject(std::make_unique<Project>());

    // The standalone simulator's codes: the shipped defaults file, nothing else.
    devsim::DeviceSimulator sim;
    ASSERT_TRUE(sim.loadSettings(QString(), app().defaultsFile));
    QString error;
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.35.2"), 0, &error)) << qPrintable(error);
    sim.addDevice(160, 64);

    TFmain1 w;
    TFStart login(&w, nullptr);
    test::logInAsAdministrator(login);
    ASSERT_TRUE(w.isEnabled());

    ASSERT_TRUE(w.selectNode(4)); // the group "KV16 Relay Driver"
    w.AddUnitClick();
    ASSERT_TRUE(w.selectNode(project().LastID));
    auto *page = qobject_cast<DevicePage *>(w.openPage());
    ASSERT_NE(page, nullptr);
    auto type = [page](const char *name, const QString &text) {
        auto *e = page->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        e->setModified(true);
        emit e->editingFinished();
    };
    type("E_IP_KV16", QStringLiteral("127.0.35.2"));
    type("E_Port_KV16", QString::number(sim.port())); // 2004 outside the test
    auto run = [&](const char *button) {
        home.dialogs.clear();
        home.dialogs.answers = {mrYes};
        page->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        ASSERT_TRUE(page->runActive()) << button;
        ASSERT_TRUE(test::waitUntil([page] { return !page->runActive(); }, 30000)) << button;
    };

    // The fresh module holds no output names: the Receive names the defaults it keeps, and
    // a Compare right after finds the module as kept.
    run("BReceive_KV16");
    ASSERT_EQ(home.dialogs.texts().size(), 1) << home.dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(home.dialogs.texts().first().contains(
        QStringLiteral("Relaisname-16 nicht vergeben, übernommen als \"Relay  16\"")));
    run("BCompare_KV16");
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")})
        << home.dialogs.texts().join(QLatin1Char('|')).toStdString();
    type("EName_KV16", QStringLiteral("Werkstatt"));
    run("BSend_KV16");
    ASSERT_FALSE(home.dialogs.texts().isEmpty());
    EXPECT_EQ(home.dialogs.texts().last(), QStringLiteral("Projektdaten und Gerätdaten identisch."))
        << home.dialogs.texts().join('|').toStdString();
    run("BCompare_KV16");
    EXPECT_EQ(home.dialogs.texts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")})
        << home.dialogs.texts().join(QLatin1Char('|')).toStdString();

    w.releasePage();
    BusLink::instance().resetForTests();
    app().Schnellschliessen = true;
}

} // namespace
