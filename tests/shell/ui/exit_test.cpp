// Leaving the program: "Beenden" saves a changed project into its own file (Save as only
// for a project never saved), and an open user editor finishes its editing before the
// settings file is written.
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

// The changed project is offered for its own file by the close query; the Save as
// preset with "default.vlp" would have put the work elsewhere and left the file old.
TEST_F(ExitTest, ExitSavesAProjectIntoItsOwnFile)
{
    struct Row {
        const char *what;
        bool opened; // opened from a file, else never saved
        std::deque<int> answers;
        QStringList asked;
        const char *savedTo;
    };
    const QString reallyExit = QStringLiteral("Möchten Sie VelmoraConfig wirklich beenden?");
    const QString saveQuestion = QStringLiteral("Projekt wurde geändert. Speichern?");
    const Row rows[] = {
        {"opened, Yes to saving", true, {mrYes, mrYes}, {reallyExit, saveQuestion}, "anlage.vlp"},
        {"opened, No to saving", true, {mrYes, mrNo}, {reallyExit, saveQuestion}, nullptr},
        {"never saved", false, {mrYes}, {reallyExit}, "anderswo.vlp"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        QFile::remove(file("anlage.vlp"));
        QFile::remove(file("anderswo.vlp"));
        auto w = makeWindow();
        if (r.opened) {
            home.dialogs.fileAnswers.push_back(file("anlage.vlp"));
            ASSERT_TRUE(w->commands().Speichernunter1Click());
            ASSERT_TRUE(w->commands().openFile(file("anlage.vlp")));
        }
        ASSERT_TRUE(w->selectNode(kKV16Group));
        w->AddUnitClick();
        ASSERT_TRUE(project().savebit);
        app().Schnellschliessen = false;
        w->show();
        home.dialogs.clear();
        home.dialogs.answers = r.answers;
        // Enter in a Save as dialog would take this file.
        home.dialogs.fileAnswers.push_back(file("anderswo.vlp"));

        w->findChild<QAction *>(QStringLiteral("Beenden1"))->trigger();

        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(home.dialogs.texts(), r.asked);
        EXPECT_EQ(home.dialogs.fileAnswers.empty(), !r.opened) << "Save as shown";
        if (r.opened) {
            EXPECT_EQ(devicesIn(file("anlage.vlp")), r.savedTo ? 1 : 0);
        }
        if (r.savedTo) {
            EXPECT_EQ(devicesIn(file(r.savedTo)), 1);
        }
        EXPECT_EQ(QFile::exists(file("anderswo.vlp")), !r.opened);
        app().Schnellschliessen = true;
    }
}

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
