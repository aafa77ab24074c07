// The whole program in-process, offscreen: log in with the initial password, add a KV16
// to the default project, open its page, point it at a simulated module over real UDP,
// receive the module's configuration, save the project and open it again. And a second
// program started on a home in use: refused before it reads or writes anything.
#include "adminlogin.h"
#include "devsim.h"
#include "kv16device.h"
#include "link/core/buslink.h"
#include "pages/common/devicepage.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/programhome.h"
#include "shell/core/settings.h"
#include "shell/ui/application.h"
#include "shell/core/project.h"
#include "shell/ui/loginform.h"
#include "shell/ui/mainwindow.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDirIterator>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace vc;

namespace {

constexpr const char *kDeviceIp = "127.0.33.2";
constexpr const char *kLocalIp = "127.0.33.1";

TEST(Program, LoginAddReceiveSaveAndReopen)
{
    vc::test::ensureGuiApp();
    test::TestHome home;
    app().Sprache = true;
    registerOutputPages();
    BusLink::instance().resetForTests();
    BusLink::instance().setLocalAddressForTests(QString::fromLatin1(kLocalIp));
    replaceProject(std::make_unique<Project>());

    devsim::DeviceSimulator sim;
    QString error;
    ASSERT_TRUE(sim.start(QString::fromLatin1(kDeviceIp), 0, &error)) << qPrintable(error);
    const quint16 port = sim.port(); // picked free by the system: parallel runs never meet
    auto &device = static_cast<devsim::KV16Device &>(sim.addDevice(160, 64));
    device.setName(9, "Heizung Nord");
    device.setName(10, "Pumpe");

    TFmain1 w;
    TFStart login(&w, nullptr);
    test::logInAsAdministrator(login);
    ASSERT_TRUE(w.isEnabled());
    EXPECT_EQ(app().Rechte, 100);

    // The default project has the KV16 group (ID 4); add one device under it.
    ASSERT_TRUE(w.selectNode(4));
    w.AddUnitClick();
    const int deviceId = project().LastID;
    ASSERT_EQ(project().count(Family::KV16), 1);
    ASSERT_TRUE(w.selectNode(deviceId));
    auto *page = qobject_cast<DevicePage *>(w.openPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->typeCode(), 160);

    auto type = [page](const char *name, const QString &text) {
        auto *e = page->findChild<QLineEdit *>(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        emit e->editingFinished();
    };
    type("E_IP_KV16", QString::fromLatin1(kDeviceIp));
    type("E_Port_KV16", QString::number(port));
    EXPECT_TRUE(w.windowTitle().contains(QStringLiteral("nicht gespeichert")));

    page->findChild<QPushButton *>(QStringLiteral("BReceive_KV16"))->click();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(test::waitUntil([page] { return !page->runActive(); }, 10000));
    const TKV16 &rec = project().pools.KV16.records[0];
    EXPECT_EQ(rec.Geraetename_KV16, QStringLiteral("Heizung Nord"));
    EXPECT_EQ(rec.Relaisname_KV16[1], QStringLiteral("Pumpe"));

    // Save as, then open the file again: the device and its received data come back.
    const QString file = home.path() + QStringLiteral("anlage.vlp");
    home.dialogs.fileAnswers.push_back(file);
    w.Speichernunter1Click();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(project().savebit);

    w.SBNeuClick();
    EXPECT_EQ(project().count(Family::KV16), 0);
    home.dialogs.fileAnswers.push_back(file);
    w.SBOeffnenClick();
    ASSERT_EQ(project().count(Family::KV16), 1);
    EXPECT_EQ(project().pools.KV16.records[0].Geraetename_KV16, QStringLiteral("Heizung Nord"));
    EXPECT_EQ(project().pools.KV16.records[0].Port_KV16, port);

    w.releasePage();
    BusLink::instance().resetForTests();
    app().Schnellschliessen = true;
}

// Every file under the home with its content.
QMap<QString, QByteArray> filesUnder(const QString &home)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The first program's settings (a user it added, its language) and its network listing
// stay as they are: the second program neither writes the settings back nor deletes the
// listing, and says why it does not start, in the language of the settings file.
TEST(Program, ASecondStartOnAHomeInUseIsRefusedAndWritesNothing)
{
    vc::test::ensureGuiApp();
    for (bool german : {true, false}) {
        SCOPED_TRACE(german ? "de" : "en");
        test::TestHome home;
        IniFile settings;
        settings.writeBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), german);
        settings.writeInteger(QStringLiteral("PW"), QStringLiteral("User"), 2);
        settings.writeString(QStringLiteral("PW"), QStringLiteral("FRSC-13"), QStringLiteral("Neu"));
        ASSERT_TRUE(settings.save(settingsFilePath(home.path())));
        {
            QFile listing(home.path() + QStringLiteral("bin/conf.bin"));
            ASSERT_TRUE(listing.open(QIODevice::WriteOnly));
            listing.write("Liste des ersten Programms\r\n");
        }
        ProgramHomeLock first(home.path());
        ASSERT_EQ(first.claim(), ProgramHomeLock::Claim::Held);
        const QMap<QString, QByteArray> before = filesUnder(home.path());

        // Should the start go ahead after all, its window is closed at once instead of
        // the test waiting in the event loop.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (TFmain1 *w = TFmain1::instance()) {
                app().Schnellschliessen = true;
                w->close();
            }
        });
        guard.start(0);
        const int rc = runProgram(*qApp, {QStringLiteral("velmoraconfig"), QStringLiteral("--home"), home.path()});

        EXPECT_EQ(rc, 1);
        EXPECT_EQ(home.dialogs.texts(), QStringList{homeInUseText(home.path(), german)});
        EXPECT_EQ(TFmain1::instance(), nullptr);
        EXPECT_EQ(filesUnder(home.path()), before);
    }
}

} // namespace
