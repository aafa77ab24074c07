// Leaving the program: an open user editor finishes its editing before the settings file
// is written.
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/usereditor.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QAction>
#include <QFile>

#include <gtest/gtest.h>

using namespace vc;

namespace {

constexpr int kKV16Group = 4; // group ID in the default project

class ExitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vc::test::ensureGuiApp();
        app().Sprache = true;
        replaceProject(std::make_unique<Project>());
    }

    // A window after login: a new default project.
    std::unique_ptr<TFmain1> makeWindow()
    {
        auto w = std::make_unique<TFmain1>();
        w->SBNeuClick();
        home.dialogs.clear();
        return w;
    }

    QString file(const char *name) const { return home.path() + QLatin1String(name); }

    static int devicesIn(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        return int(f.readAll().count(";E2;"));
    }

    test::TestHome home;
};

} // namespace

// A user added in the open editor and never named is not written as a nameless user when
// the program ends.
TEST_F(ExitTest, OpenUserEditorDropsItsNamelessUserBeforeTheSettingsAreWritten)
{
    {
        auto w = makeWindow();
        app().Rechte = 100;
        w->aktualisieren();
        w->findChild<QAction *>(QStringLiteral("MBenutzer1"))->trigger();
        auto *editor = w->findChild<TFBenutzer1 *>();
        ASSERT_NE(editor, nullptr);
        home.dialogs.passwordAnswers = {{true, QStringLiteral("geheim1"), QStringLiteral("geheim1")}};
        editor->BplusClick();
        ASSERT_EQ(app().Benutzerzahl, 2);
        app().Schnellschliessen = true;
        home.dialogs.clear();
    }
    EXPECT_EQ(home.dialogs.texts(),
              QStringList{QStringLiteral("Ein Benutzer braucht einen Namen! Ohne Namen nicht angelegt: Nr. 2.")});
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath(home.path())));
    EXPECT_EQ(ini.readInteger(QStringLiteral("PW"), QStringLiteral("User"), 0), 1);
    EXPECT_FALSE(ini.contains(QStringLiteral("PW"), QStringLiteral("FRSC-13")));
}
