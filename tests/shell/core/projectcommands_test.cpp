// New, Open, Save, Save as and the exit offer, driven through scripted dialogs.

#include "projectfixture.h"
#include "shell/core/appstate.h"
#include "shell/core/projectcommands.h"
#include "shell/core/projectfile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vc;

namespace {

// FakeHost records what ProjectCommands asks of the main window: the last caption, the states of
// the save buttons, and a count of each refresh. Tests check these instead of a real window.
class FakeHost : public ProjectCommandsHost
{
public:
    void setCaption(const QString &c) override { caption = c; }
    void refreshTree() override { ++trees; }
    void releasePages() override { ++releases; }
    // s is the state of Save and sa of Save as. Save stays off while the project has no file of
    // its own.
    void setSaveActions(bool s, bool sa) override
    {
        save = s;
        saveAs = sa;
    }
    void refreshMainWindow() override { ++refreshes; }
    void newProjectStarted() override { ++newProjects; }

    QString caption;
    int trees = 0, releases = 0, refreshes = 0, newProjects = 0;
    bool save = false, saveAs = false;
};

// Each test gets a temporary home with scripted dialogs and a host with commands bound to it. The
// constructor runs initialmain1, so the default project is in place before any check.
struct Fixture {
    test::TestHome home;
    FakeHost host;
    // cmd is built from host, and members are built in declaration order, so host must stay above
    // cmd.
    ProjectCommands cmd{host};

    Fixture() { cmd.initialmain1(); }
    QString file(const char *name) const { return home.path() + QLatin1String(name); }
    // A changed project: one KV16 device added after the last save or load.
    void change()
    {
        // Aenderung is called after the edit, so that savebit and the caption reflect the change.
        project().addDevice(project().groupIndexOfCode(1010));
        cmd.Aenderung();
    }
    // Saves the project under name through Save as and marks it changed again.
    void savedAndChanged(const char *name)
    {
        // The answer is queued before the call, because Save as takes its file name from
        // fileAnswers.
        home.dialogs.fileAnswers.push_back(file(name));
        ASSERT_TRUE(cmd.Speichernunter1Click());
        change();
    }
    void writeFile(const char *name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The number of KV16 devices is how most tests tell a saved, a changed and a new project
    // apart.
    int kv16() const { return project().count(Family::KV16); }
};

} // namespace

// initialmain1 builds the default project with six groups in this Kennung order and Importpfad set
// to the home. Save stays off because default.vlp has no file, while Save as is on.
TEST(ProjectCommands, LoginStartsTheDefaultProject)
{
    Fixture f;
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt default.vlp");
    EXPECT_EQ(project().groups.size(), 6);
    EXPECT_EQ(project().Kennung, QVector<int>({1012, 1013, 1009, 1003, 1010, 1020}));
    EXPECT_EQ(project().Importpfad, f.home.path());
    EXPECT_FALSE(project().loadbit);
    EXPECT_FALSE(project().savebit);
    EXPECT_FALSE(f.host.save);
    EXPECT_TRUE(f.host.saveAs);
    EXPECT_EQ(f.host.newProjects, 1);

    // Rerunning initialmain1 with Sprache false changes the caption word "Projekt" to "Project".
    app().Sprache = false;
    f.cmd.initialmain1();
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Project default.vlp");
}

// Aenderung appends the unsaved mark to the caption and sets savebit. The last check shows a mixed
// caption under Sprache false: "Projekt" stays German while "not saved!" turns English.
TEST(ProjectCommands, ChangedMarkInTheCaption)
{
    Fixture f;
    f.cmd.Aenderung();
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt default.vlp nicht gespeichert! *");
    EXPECT_TRUE(project().savebit);
    EXPECT_FALSE(f.host.save); // a project without a file saves through Save as
    f.savedAndChanged("anlage.vlp");
    EXPECT_TRUE(f.host.save);
    app().Sprache = false;
    f.cmd.Aenderung();
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt anlage.vlp not saved! *");
}

// One row per path through New: whether the project was changed, whether it has its own file, the
// answer to the save question, and what must follow.
struct NewRow {
    const char *name;
    bool changed;
    bool saved;        // the project has a file of its own
    int answer;        // to "Project changed. Save?"
    bool saveAsCancelled;
    bool newProject;   // a new default project follows
    bool schliessen;
    bool written;      // the changes reached the file
};

class ProjectCommandsNew : public testing::TestWithParam<NewRow> {};

// SBNeuClick returns schliessen, which is true when the old project may go. On Cancel, or on a
// cancelled Save as, the project keeps its KV16 and its savebit.
TEST_P(ProjectCommandsNew, OffersToSaveAChangedProject)
{
    const NewRow &row = GetParam();
    Fixture f;
    if (row.saved)
        f.savedAndChanged("anlage.vlp");
    else if (row.changed)
        f.change();
    f.home.dialogs.clear();
    f.home.dialogs.answers.push_back(row.answer);
    // Only a project without a file that gets a Yes reaches the Save as dialog, so only then is a
    // file answer queued. An empty answer stands for a cancelled dialog.
    if (!row.saved && row.answer == mrYes)
        f.home.dialogs.fileAnswers.push_back(row.saveAsCancelled ? QString() : f.file("neu.vlp"));
    const int before = f.kv16();

    EXPECT_EQ(f.cmd.SBNeuClick(), row.schliessen);
    EXPECT_EQ(app().schliessen, row.schliessen);
    // The save question appears only for a changed project, and it offers Yes, No and Cancel.
    ASSERT_EQ(f.home.dialogs.shown.size(), row.changed ? 1 : 0);
    if (row.changed) {
        EXPECT_EQ(f.home.dialogs.shown[0].text, "Projekt wurde geändert. Speichern?");
        EXPECT_EQ(f.home.dialogs.shown[0].buttons, btnYes | btnNo | btnCancel);
    }
    EXPECT_EQ(f.kv16(), row.newProject ? 0 : before);
    if (!row.newProject) {
        EXPECT_TRUE(project().savebit);
    }
    // Rows that write load the file back, to show that the KV16 count from before New reached the
    // disk.
    if (row.written) {
        const LoadResult r = Lade_Projekt(f.file(row.saved ? "anlage.vlp" : "neu.vlp"));
        ASSERT_EQ(r.status, LoadStatus::Loaded);
        EXPECT_EQ(r.project->count(Family::KV16), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectCommandsNew,
    testing::Values(
        NewRow{"Unchanged", false, false, mrYes, false, true, true, false},
        NewRow{"ChangedNo", true, false, mrNo, false, true, true, false},
        NewRow{"ChangedCancel", true, false, mrCancel, false, false, false, false},
        NewRow{"ChangedYesSavedBefore", true, true, mrYes, false, true, true, true},
        NewRow{"ChangedYesNewProjectSaveAs", true, false, mrYes, false, true, true, true},
        NewRow{"ChangedYesSaveAsCancelled", true, false, mrYes, true, false, false, false}),
    [](const testing::TestParamInfo<NewRow> &info) { return std::string(info.param.name); });

// offerSaveOnExit on Cancel returns false and leaves Endeflag false. On No it returns true but
// keeps the project, unlike New, which replaces it.
TEST(ProjectCommands, ExitOffersSavingAndKeepsTheProject)
{
    Fixture f;
    f.change();
    f.home.dialogs.answers.push_back(mrCancel);
    EXPECT_FALSE(f.cmd.offerSaveOnExit());
    EXPECT_FALSE(app().Endeflag);
    EXPECT_EQ(f.kv16(), 1);

    f.home.dialogs.answers.push_back(mrNo);
    EXPECT_TRUE(f.cmd.offerSaveOnExit());
    EXPECT_EQ(f.kv16(), 1); // closing starts no new project

    // After the exit path New starts new projects again.
    f.home.dialogs.answers.push_back(mrNo);
    EXPECT_TRUE(f.cmd.SBNeuClick());
    EXPECT_EQ(f.kv16(), 0);
}

// Opening a clean file sets the caption to "geladen", sets loadbit, clears savebit and releases
// the pages once. Lastfilename and Lastpath receive the file name and its folder, and no dialog is
// shown.
TEST(ProjectCommands, OpenReplacesTheProjectAndSaysLoaded)
{
    Fixture f;
    QString error;
    ASSERT_TRUE(saveProjectFile(*test::projectAwayFromDefaults(), f.file("anlage.vlp"), &error));
    f.home.dialogs.fileAnswers.push_back(f.file("anlage.vlp"));
    const int releases = f.host.releases;
    ASSERT_TRUE(f.cmd.SBOeffnenClick());
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt anlage.vlp geladen");
    EXPECT_TRUE(project().loadbit);
    EXPECT_FALSE(project().savebit);
    EXPECT_EQ(project().count(Family::ZLx), 2);
    EXPECT_EQ(project().pools.KV16.records[0].Geraetename_KV16, "Relais Keller");
    EXPECT_EQ(f.host.releases, releases + 1);
    EXPECT_EQ(app().Lastfilename, "anlage.vlp");
    EXPECT_EQ(app().Lastpath, f.home.path());
    EXPECT_TRUE(f.home.dialogs.shown.isEmpty());
}

// A program folder whose path holds a ';' or a letter outside Windows-1252 goes into every
// new project's Importpfad and Exportpfad: the first save writes them as the file can hold
// them and names both, in the technician's language; the project keeps what was written,
// so later saves say nothing (nothing lets the technician change those paths), and the
// Open that follows takes every line as written.
TEST(ProjectCommands, APathWithASemicolonIsSavedHoldableAndNamed)
{
    struct Row {
        const char *folder; // UTF-8
        const char *held;
    };
    // The ';' ends a value in the project file and becomes ','. 'Ł' lies outside Windows-1252 and
    // becomes '?'.
    const Row rows[] = {{"Anlage;2", "Anlage,2"}, {"Łukasz", "?ukasz"}};
    for (const Row &r : rows) {
        for (bool german : {true, false}) {
            SCOPED_TRACE(std::string(r.folder) + (german ? " (de)" : " (en)"));
            Fixture f;
            app().Sprache = german;
            const QString folder = f.home.path() + QString::fromUtf8(r.folder) + QLatin1Char('/');
            ASSERT_TRUE(QDir().mkpath(folder));
            app().Hauptpfad = folder;
            // initialmain1 is rerun after Hauptpfad changes, so the new default project takes that
            // folder as its Importpfad and Exportpfad.
            f.cmd.initialmain1();
            ASSERT_EQ(project().Importpfad, folder);
            f.home.dialogs.clear();
            f.home.dialogs.fileAnswers.push_back(f.file("anlage.vlp"));
            ASSERT_TRUE(f.cmd.Speichernunter1Click());
            const QString held = f.home.path() + QLatin1String(r.held) + QLatin1Char('/');
            // Each renamed path is reported in one line of this form after the heading and a blank
            // line, Importpfad before Exportpfad.
            const QString line = german ? QStringLiteral("- %1 = %2, gespeichert als %3")
                                        : QStringLiteral("- %1 = %2, saved as %3");
            ASSERT_EQ(f.home.dialogs.texts().size(), 1);
            const QString told = f.home.dialogs.texts().first();
            EXPECT_TRUE(told.startsWith(german ? QStringLiteral("Nicht jeder Text wurde gespeichert, wie er steht")
                                               : QStringLiteral("Not every text was saved as it stands")))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(QStringLiteral("\n\n") + line.arg(QStringLiteral("Importpfad"), folder, held)
                                      + QLatin1Char('\n') + line.arg(QStringLiteral("Exportpfad"), folder, held)))
                << told.toStdString();
            // The project now holds the written form, which is why the following saves find
            // nothing to report.
            EXPECT_EQ(project().Importpfad, held);
            EXPECT_EQ(project().Exportpfad, held);

            // Said once: the next saves, of this project changed or not, have nothing to say.
            for (int save = 0; save < 2; ++save) {
                f.change();
                f.home.dialogs.clear();
                ASSERT_TRUE(f.cmd.SBSaveClick());
                EXPECT_TRUE(f.home.dialogs.shown.isEmpty()) << f.home.dialogs.texts().join(QLatin1Char('\n')).toStdString();
            }

            f.home.dialogs.clear();
            // openFile opens without the file dialog. An empty dialog list shows that every line
            // was taken as written.
            ASSERT_TRUE(f.cmd.openFile(f.file("anlage.vlp")));
            EXPECT_TRUE(f.home.dialogs.shown.isEmpty()) << f.home.dialogs.texts().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(project().Importpfad, held);
            EXPECT_EQ(project().Exportpfad, held);
        }
    }
}

// The last project goes to the settings file for the next Open; a path the file cannot hold
// is not remembered, and the technician is told (the project itself opens).
TEST(ProjectCommands, OpenWarnsWhenTheSettingsFileCannotRememberThePath)
{
    struct Row {
        const char *folder;
        const char *de; // nullptr: remembered without a word
        const char *en;
    };
    // Every letter of "Köln" can be held by the settings file. In "łódź" the letters ł and ź
    // cannot, so only those two are named, while ó passes.
    const Row rows[] = {
        {"Köln", nullptr, nullptr},
        {"łódź", "Der Pfad %1 kann nicht in der VelmoraConfig.ini gespeichert werden (Zeichen ł ź) und würde beim "
                 "nächsten Programmstart nicht gefunden!",
         "The path %1 cannot be stored in VelmoraConfig.ini (characters ł ź) and would not be found at the next "
         "start!"},
    };
    for (bool german : {true, false}) {
        for (const Row &r : rows) {
            SCOPED_TRACE(r.folder);
            Fixture f;
            app().Sprache = german;
            const QString folder = f.home.path() + QString::fromUtf8(r.folder) + QLatin1Char('/');
            ASSERT_TRUE(QDir().mkpath(folder));
            QString error;
            ASSERT_TRUE(saveProjectFile(*test::projectAwayFromDefaults(), folder + QStringLiteral("anlage.vlp"), &error));
            // Lastpath and Lastfilename are set first, so a refused path can be seen leaving them
            // as they were.
            app().Lastpath = f.home.path();
            app().Lastfilename = QStringLiteral("vorher.vlp");
            f.home.dialogs.fileAnswers.push_back(folder + QStringLiteral("anlage.vlp"));
            ASSERT_TRUE(f.cmd.SBOeffnenClick());
            EXPECT_EQ(project().count(Family::ZLx), 2);
            if (!r.de) {
                EXPECT_TRUE(f.home.dialogs.shown.isEmpty());
                EXPECT_EQ(app().Lastpath, folder);
                continue;
            }
            EXPECT_EQ(f.home.dialogs.texts(),
                      QStringList{QString::fromUtf8(german ? r.de : r.en).arg(folder + QStringLiteral("anlage.vlp"))});
            EXPECT_EQ(app().Lastpath, f.home.path());
            EXPECT_EQ(app().Lastfilename, QStringLiteral("vorher.vlp"));
        }
    }
    // Sprache is shared state and goes back to German for the tests that follow.
    app().Sprache = true;
}

// The file claims a newer software version and has lines the reader cannot take as written. One
// KV16 still loads. The count of faulty lines is reported first, then the version warning.
TEST(ProjectCommands, OpenTellsAboutSkippedLinesAndOtherVersions)
{
    Fixture f;
    f.writeFile("alt.vlp", "0;Global;0;Softwareversion;2.0.0.00\r\n3;Global;0;LastID;1\r\n"
                           "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n6;160;0;Adresse_KV16;viel\r\n"
                           "7;E2;9;160;x\r\n");
    f.home.dialogs.fileAnswers.push_back(f.file("alt.vlp"));
    ASSERT_TRUE(f.cmd.SBOeffnenClick());
    EXPECT_EQ(f.kv16(), 1);
    EXPECT_EQ(f.home.dialogs.texts(),
              QStringList({"2 Zeilen der Projektdatei waren fehlerhaft und wurden übersprungen "
                           "oder nicht wie geschrieben übernommen.",
                           "Geladenes Projekt zu neu für die aktuelle Software-Version!"}));
}

// A file that Open must refuse, and the start of the message that refusal shows.
struct RefusedRow {
    const char *name;
    const char *file;
    QByteArray bytes;   // empty with file "ordner.vlp": a folder
    const char *message;
};

class ProjectCommandsRefused : public testing::TestWithParam<RefusedRow> {};

// A refused Open leaves everything as it was: the same Project object, its file name and flags,
// its KV16 count, the caption and the pages. The first dialog is the save question, answered No,
// and the second is the refusal.
TEST_P(ProjectCommandsRefused, LeaveTheOpenProjectUntouched)
{
    const RefusedRow &row = GetParam();
    Fixture f;
    f.savedAndChanged("anlage.vlp");
    // "fehlt.vlp" is left uncreated and "ordner.vlp" is made a folder. Every other row writes its
    // bytes.
    if (QByteArray(row.file) == "ordner.vlp")
        QDir(f.home.path()).mkdir(row.file);
    else if (QByteArray(row.file) != "fehlt.vlp")
        f.writeFile(row.file, row.bytes);
    const Project *before = &project();
    const QString caption = f.host.caption;
    const int releases = f.host.releases;
    f.home.dialogs.clear();
    f.home.dialogs.answers.push_back(mrNo); // do not save the changes first
    f.home.dialogs.fileAnswers.push_back(f.file(row.file));

    EXPECT_FALSE(f.cmd.SBOeffnenClick());
    EXPECT_EQ(&project(), before);
    EXPECT_EQ(project().openname, f.file("anlage.vlp"));
    EXPECT_TRUE(project().savebit);
    EXPECT_TRUE(project().loadbit);
    EXPECT_EQ(f.kv16(), 1);
    EXPECT_EQ(f.host.caption, caption);
    EXPECT_EQ(f.host.releases, releases);
    ASSERT_EQ(f.home.dialogs.shown.size(), 2);
    EXPECT_TRUE(f.home.dialogs.shown[1].text.startsWith(QString::fromUtf8(row.message)))
        << f.home.dialogs.shown[1].text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectCommandsRefused,
    testing::Values(
        RefusedRow{"Missing", "fehlt.vlp", {}, "Projektdatei fehlt.vlp nicht vorhanden. Fehler!"},
        RefusedRow{"Folder", "ordner.vlp", {}, "Projektdatei ordner.vlp konnte nicht gelesen werden"},
        RefusedRow{"TooOld", "alt.vlp", "0;Global;0;Softwareversion;1.0.1.77\r\n",
                   "Projektdatei zu alt, kann nicht geladen werden!"},
        RefusedRow{"Garbage", "bild.vlp", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11),
                   "bild.vlp ist keine VelmoraConfig-Projektdatei"},
        RefusedRow{"HugeLastID", "gross.vlp",
                   "0;Global;0;Softwareversion;1.0.5.07\r\n3;Global;0;LastID;2147483647\r\n",
                   "Projektdatei gross.vlp ist beschädigt (LastID)"}),
    [](const testing::TestParamInfo<RefusedRow> &info) { return std::string(info.param.name); });

// On Yes the changed project is written before the open dialog appears, even if that dialog is
// then cancelled. This question offers only Yes and No, unlike the one for New.
TEST(ProjectCommands, OpenOfAChangedProjectSavesFirstOnYes)
{
    Fixture f;
    f.savedAndChanged("anlage.vlp");
    f.home.dialogs.clear();
    f.home.dialogs.answers.push_back(mrYes);
    f.home.dialogs.fileAnswers.push_back(QString()); // then the open dialog is cancelled
    EXPECT_FALSE(f.cmd.SBOeffnenClick());
    EXPECT_EQ(f.home.dialogs.shown[0].buttons, btnYes | btnNo);
    // Reading the file from disk shows that the KV16 added after the first save was written.
    EXPECT_EQ(Lade_Projekt(f.file("anlage.vlp")).project->count(Family::KV16), 1);
    EXPECT_FALSE(project().savebit);
}

// Save on a project without a file goes through Save as, and the typed name "halle" gets ".vlp"
// added. The second Save writes the same file without a dialog, which the empty fileAnswers
// confirms.
TEST(ProjectCommands, SaveAsThenSaveWriteTheSameFile)
{
    Fixture f;
    f.change();
    f.home.dialogs.fileAnswers.push_back(f.file("halle"));
    ASSERT_TRUE(f.cmd.SBSaveClick()); // no file yet: Save as
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt halle.vlp gespeichert!");
    EXPECT_EQ(project().openname, f.file("halle.vlp"));
    EXPECT_TRUE(project().loadbit);
    EXPECT_FALSE(project().savebit);

    f.change();
    ASSERT_TRUE(f.cmd.SBSaveClick());
    EXPECT_EQ(Lade_Projekt(f.file("halle.vlp")).project->count(Family::KV16), 2);
    EXPECT_TRUE(f.home.dialogs.fileAnswers.empty());
}

// The check for an existing file runs after ".vlp" is added, so "anlage" finds anlage.vlp. No
// keeps the file at one KV16 and the project unsaved. loadbit stays false because this new project
// was never loaded or saved.
TEST(ProjectCommands, SaveAsWithoutExtensionAsksBeforeReplacingAProject)
{
    Fixture f;
    f.change();
    f.savedAndChanged("anlage.vlp"); // one KV16 on disk, two in memory
    f.cmd.initialmain1();
    f.change();
    f.change(); // a new project with two KV16
    f.home.dialogs.clear();

    // The name typed without ".vlp" names an existing project: No keeps it.
    f.home.dialogs.fileAnswers.push_back(f.file("anlage"));
    f.home.dialogs.answers.push_back(mrNo);
    EXPECT_FALSE(f.cmd.Speichernunter1Click());
    EXPECT_EQ(f.home.dialogs.texts(),
              QStringList({"Die Datei anlage.vlp ist bereits vorhanden. Ersetzen?"}));
    EXPECT_EQ(Lade_Projekt(f.file("anlage.vlp")).project->count(Family::KV16), 1);
    EXPECT_TRUE(project().savebit);
    EXPECT_FALSE(project().loadbit);

    // Yes replaces it.
    f.home.dialogs.fileAnswers.push_back(f.file("anlage"));
    f.home.dialogs.answers.push_back(mrYes);
    EXPECT_TRUE(f.cmd.Speichernunter1Click());
    EXPECT_EQ(Lade_Projekt(f.file("anlage.vlp")).project->count(Family::KV16), 2);
    EXPECT_EQ(project().openname, f.file("anlage.vlp"));

    // A new name needs no question.
    f.home.dialogs.clear();
    f.home.dialogs.fileAnswers.push_back(f.file("halle"));
    EXPECT_TRUE(f.cmd.Speichernunter1Click());
    EXPECT_TRUE(f.home.dialogs.texts().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(f.file("halle.vlp")));
}

TEST(ProjectCommands, FailedSaveKeepsTheProjectUnsaved)
{
    Fixture f;
    // The file is saved once, then its folder is removed, so the next Save fails and shows the
    // system's error text.
    ASSERT_TRUE(QDir(f.home.path()).mkdir("weg"));
    f.home.dialogs.fileAnswers.push_back(f.file("weg/anlage.vlp"));
    ASSERT_TRUE(f.cmd.Speichernunter1Click());
    ASSERT_TRUE(QDir(f.file("weg")).removeRecursively());
    f.change();
    const QString caption = f.host.caption;
    f.home.dialogs.clear();

    EXPECT_FALSE(f.cmd.SBSaveClick());
    // The folder is gone: neither permissions nor space, so the system's reason is shown.
    ASSERT_EQ(f.home.dialogs.texts().size(), 1);
    EXPECT_TRUE(f.home.dialogs.texts()[0].startsWith(
        QStringLiteral("Projekt-Datei konnte nicht geschrieben werden! Fehler: ")))
        << f.home.dialogs.texts()[0].toStdString();
    EXPECT_TRUE(project().savebit);
    EXPECT_EQ(f.host.caption, caption);

    // Save as to a place that cannot be written keeps the old file name too.
    f.home.dialogs.fileAnswers.push_back(f.file("nirgends/x.vlp"));
    EXPECT_FALSE(f.cmd.Speichernunter1Click());
    // After the failed Save as, openname still points at the old path.
    EXPECT_EQ(project().openname, f.file("weg/anlage.vlp"));
}

// With Profiloption[1] set, initialmain1 loads Projektdatei instead of the default project; the
// loaded one has 20 groups. A missing file falls back to the six-group default with one message.
TEST(ProjectCommands, AutoloadOpensTheProfileProject)
{
    Fixture f;
    QString error;
    ASSERT_TRUE(saveProjectFile(*test::projectWithDevices(1), f.file("profil.vlp"), &error));
    app().Profiloption[1] = true;
    app().Projektdatei = f.file("profil.vlp");
    f.home.dialogs.clear();
    f.cmd.initialmain1();
    EXPECT_EQ(project().groups.size(), 20);
    EXPECT_EQ(f.host.caption, "VelmoraConfig 1.0.5.07 - Projekt profil.vlp geladen");
    EXPECT_TRUE(f.home.dialogs.shown.isEmpty());

    app().Projektdatei = f.file("fehlt.vlp");
    f.cmd.initialmain1();
    EXPECT_EQ(project().groups.size(), 6);
    EXPECT_EQ(f.home.dialogs.texts(), QStringList({"Projektdatei für Autoload nicht gefunden!"}));

    // The next Open shows the dialog again.
    app().Profiloption[1] = false;
    // With autoload off, Open shows the file dialog again. The queued empty answer is used up,
    // which the empty fileAnswers confirms.
    f.home.dialogs.fileAnswers.push_back(QString());
    EXPECT_FALSE(f.cmd.SBOeffnenClick());
    EXPECT_TRUE(f.home.dialogs.fileAnswers.empty());
}
