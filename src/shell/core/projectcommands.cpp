/*
 * Runs New, Open, Save, Save As and the exit question for the current project, reporting through
 * dialogs and through a ProjectCommandsHost that refreshes window, tree, caption and save actions.
 * Unsaved state lives in project().savebit: Aenderung sets it and noaenderung clears it. loadbit
 * tells whether the project has a file of its own, which decides whether Save needs a dialog.
 * SBNeuClick leaves its verdict in app().schliessen, and with app().Endeflag set it only asks and
 * saves, which is how offerSaveOnExit reuses it. New and loaded projects are built apart and
 * swapped in with replaceProject only once complete, after the host has released its pages.
 */
#include "shell/core/projectcommands.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/project.h"
#include "shell/core/projectfile.h"
#include "shell/core/settings.h"

#include <QDir>
#include <QFileInfo>

namespace vc {

namespace {

// app().tr takes the German text first and the English one second.
QString openFilter()
{
    return app().tr(QStringLiteral("VelmoraConfig-Projekt (*.vlp)"),
                    QStringLiteral("VelmoraConfig Project (*.vlp)"));
}

QString shortName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Drops the last four characters, the extension: plant.vlp gives plant. A name shorter than
    // four characters gives an empty string.
    return name.chopped(std::min<qsizetype>(4, name.size()));
}

QString folderOf(const QString &path)
{
    // Absolute folder with a trailing slash, the form in which Lastpath and Lastsavepath are kept.
    return QFileInfo(path).absolutePath() + QLatin1Char('/');
}

// Returns the button pressed, as the mr value the callers compare against.
int askSave(int buttons)
{
    return dialogs().ask(DialogKind::Warning, QString(),
                         app().tr(QStringLiteral("Projekt wurde geändert. Speichern?"),
                                  QStringLiteral("Project changed. Save?")),
                         buttons);
}

// Says what failed: no permission (the described text), a full disk, or the system's reason.
void showWriteFailure(const FileOutcome &why)
{
    dialogs().message(app().tr(QStringLiteral("Projekt-Datei konnte nicht geschrieben werden! "),
                               QStringLiteral("Project file could not be written! "))
                      + writeFailureText(why, app().Sprache));
}

// Why a file was not opened, in the user's language. The described messages keep their
// German-only texts.
void showRefusal(const LoadResult &r, const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const QString error = QStringLiteral("Fehler");
    switch (r.status) {
    // This message is German only, whatever language is chosen.
    case LoadStatus::Missing:
        dialogs().ask(DialogKind::Warning, error,
                      QStringLiteral("Projektdatei ") + name
                          + QStringLiteral(" nicht vorhanden. Fehler!"),
                      btnOk);
        return;
    case LoadStatus::TooOld:
        dialogs().message(app().tr(QStringLiteral("Projektdatei zu alt, kann nicht geladen werden!"),
                                   QStringLiteral("Project file too old, loading canceled!")));
        return;
    case LoadStatus::Unreadable:
        dialogs().ask(DialogKind::Warning, error,
                      app().tr(QStringLiteral("Projektdatei %1 konnte nicht gelesen werden: %2"),
                               QStringLiteral("Project file %1 could not be read: %2"))
                          .arg(name, r.detail),
                      btnOk);
        return;
    case LoadStatus::NotAProject:
        dialogs().ask(DialogKind::Warning, error,
                      app().tr(QStringLiteral("%1 ist keine VelmoraConfig-Projektdatei und wurde nicht geladen."),
                               QStringLiteral("%1 is not a VelmoraConfig project file and was not loaded."))
                          .arg(name),
                      btnOk);
        return;
    case LoadStatus::Damaged:
        // A detail of size stands for an oversized file and is shown as a translated too large;
        // any other detail appears as given.
        dialogs().ask(DialogKind::Warning, error,
                      app().tr(QStringLiteral("Projektdatei %1 ist beschädigt (%2) und wurde nicht geladen."),
                               QStringLiteral("Project file %1 is damaged (%2) and was not loaded."))
                          .arg(name, r.detail == QLatin1String("size")
                                         ? app().tr(QStringLiteral("zu groß"), QStringLiteral("too large"))
                                         : r.detail),
                      btnOk);
        return;
    // No message is needed; openFile does not call this on success.
    case LoadStatus::Loaded:
        return;
    }
}

// The texts a save wrote other than they stand, one line each, so the technician knows
// what the file holds and a later Open brings back.
void showChangedTexts(const QList<projectfields::HeldText> &changed)
{
    // A save that kept every text as it stands shows nothing.
    if (changed.isEmpty())
        return;
    const bool german = app().Sprache;
    QString text = german ? QStringLiteral("Nicht jeder Text wurde gespeichert, wie er steht: die Projektdatei hält "
                                           "kein \";\", keinen Zeilenumbruch und nur Zeichen von Windows-1252.")
                          : QStringLiteral("Not every text was saved as it stands: the project file holds no \";\", "
                                           "no line break and only characters of Windows-1252.");
    text += QStringLiteral("\n");
    // One line per text: its key, what the record held, and what was written.
    for (const projectfields::HeldText &t : changed) {
        text += QLatin1Char('\n')
                + (german ? QStringLiteral("- %1 = %2, gespeichert als %3") : QStringLiteral("- %1 = %2, saved as %3"))
                      .arg(t.key, t.was, t.now);
    }
    dialogs().ask(DialogKind::Warning, QString(), text, btnOk);
}

} // namespace

ProjectCommands::ProjectCommands(ProjectCommandsHost &host) : m_host(host) {}

void ProjectCommands::initialmain1()
{
    // The old pages are released before the project is swapped, and the tree is refreshed only
    // after the swap.
    showCaption(Caption::New);
    m_host.refreshMainWindow();
    m_host.releasePages();

    auto p = std::make_unique<Project>();
    p->openname = QStringLiteral("default.vlp");
    // The short name follows, so a later Save cannot write the new project over the
    // file of the previous one.
    p->opennamekurz = QStringLiteral("default");
    // The new project keeps the previous one's save folder, so Save As opens where the last save
    // went. Import and export start in the program folder.
    p->Lastsavepath = project().Lastsavepath;
    p->savebit = false;
    p->loadbit = false;
    p->Importpfad = app().Hauptpfad;
    p->Exportpfad = app().Hauptpfad;
    // initialDefault runs before the swap, so project() never hands out a half-built project.
    p->initialDefault();
    replaceProject(std::move(p));
    app().schliessen = true;

    m_host.newProjectStarted();
    m_host.refreshTree();
    m_host.setSaveActions(false, true);
    m_host.refreshMainWindow();

    // Every call, including a New from the user, then opens the autoload project when
    // Profiloption[1] is set. m_autoload makes SBOeffnenClick skip its question and its dialog.
    if (app().Profiloption[1]) {
        m_autoload = true;
        SBOeffnenClick();
    }
}

bool ProjectCommands::SBNeuClick()
{
    // Without unsaved changes nothing is asked, and the answer counts as No.
    int antwort = mrNo;
    if (project().savebit)
        antwort = askSave(btnYes | btnNo | btnCancel);
    // A failed or cancelled save turns Yes into Cancel, so the unsaved changes stay in memory.
    if (antwort == mrYes && !saveBeforeLeaving())
        antwort = mrCancel; // the changes are not on disk: keep the project
    // Cancel, or any answer other than Yes or No, keeps the project and sets schliessen false, the
    // value offerSaveOnExit returns.
    if (antwort != mrYes && antwort != mrNo) {
        app().schliessen = false;
        return false;
    }
    // On exit Endeflag is set, so the question and the save still happen but no new project is
    // built.
    if (!app().Endeflag) {
        initialmain1();
        noaenderung();
    }
    app().schliessen = true;
    return true;
}

bool ProjectCommands::SBOeffnenClick()
{
    // Autoload opens app().Projektdatei directly, with no save question and no dialog, and the
    // flag is consumed at once.
    if (m_autoload) {
        m_autoload = false;
        const QString path = app().Projektdatei;
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            dialogs().message(app().tr(QStringLiteral("Projektdatei für Autoload nicht gefunden!"),
                                       QStringLiteral("Project file for autoload not found!")));
            return false;
        }
        return openFile(path);
    }

    QString folder;
    QString fileName;
    if (project().savebit) {
        const int antwort = askSave(btnYes | btnNo);
        // Yes saves first, and a failed save cancels the Open.
        if (antwort == mrYes) {
            if (!saveBeforeLeaving())
                return false;
        } else if (antwort != mrNo) {
            return false;
        }
        // After a save the dialog starts in the program folder with no file name; otherwise it
        // starts at the last opened file.
        if (antwort == mrNo) {
            folder = app().Lastpath;
            fileName = app().Lastfilename;
        }
    } else {
        folder = app().Lastpath;
        fileName = app().Lastfilename;
    }
    if (folder.isEmpty())
        folder = app().Hauptpfad;
    const QString path = dialogs().openFileName(app().tr(QStringLiteral("Öffnen"),
                                                         QStringLiteral("Open")),
                                                folder, fileName, openFilter());
    // An empty path ends the Open and keeps the current project.
    if (path.isEmpty())
        return false;
    return openFile(path);
}

bool ProjectCommands::openFile(const QString &path)
{
    m_host.setBusy(true);
    // Lade_Projekt builds a separate project, and the current one stays untouched until the load
    // has succeeded.
    LoadResult r = Lade_Projekt(path);
    m_host.setBusy(false);
    if (r.status != LoadStatus::Loaded) {
        // On failure the current project and the remembered path stay as they were.
        showRefusal(r, path);
        return false;
    }

    // The loaded project inherits the previous save folder and starts marked as loaded and
    // unchanged.
    m_host.releasePages();
    r.project->Lastsavepath = project().Lastsavepath;
    r.project->loadbit = true;
    r.project->savebit = false;
    replaceProject(std::move(r.project));
    // The settings file keeps the last project for the next Open; a path it cannot hold
    // is not remembered (the one before stays), and the technician is told.
    if (IniFile::holdsUnchanged(path)) {
        app().Lastpath = folderOf(path);
        app().Lastfilename = QFileInfo(path).fileName();
    } else {
        dialogs().message(pathNotRememberedText(app().Sprache, path));
    }
    m_host.refreshTree();

    // Warnings come after the tree refresh, so the loaded project is already visible while they
    // are shown.
    if (r.skippedLines > 0) {
        dialogs().ask(DialogKind::Warning, QStringLiteral("Fehler"),
                      app().tr(QStringLiteral("%1 Zeilen der Projektdatei waren fehlerhaft und wurden "
                                              "übersprungen oder nicht wie geschrieben übernommen."),
                               QStringLiteral("%1 lines of the project file were faulty and were "
                                              "skipped or not taken as written."))
                          .arg(r.skippedLines),
                      btnOk);
    }
    // The version notes follow the skipped-line warning, and both can appear for one file.
    if (r.versionNote == VersionNote::TooOld) {
        dialogs().ask(DialogKind::Warning, QStringLiteral("Fehler"),
                      QStringLiteral("Geladenes Projekt zu alt für die aktuelle Software-Version!"),
                      btnOk);
    } else if (r.versionNote == VersionNote::TooNew) {
        dialogs().ask(DialogKind::Warning, QStringLiteral("Fehler"),
                      QStringLiteral("Geladenes Projekt zu neu für die aktuelle Software-Version!"),
                      btnOk);
    }
    m_host.refreshMainWindow();

    showCaption(Caption::Loaded);
    noaenderung();
    m_host.setSaveActions(false, true);
    return true;
}

bool ProjectCommands::SBSaveClick()
{
    if (!project().loadbit)
        return Speichernunter1Click(); // a new project has no file of its own yet
    // A loaded project is written back to its own file without a dialog.
    return saveTo(project().openname);
}

bool ProjectCommands::Speichernunter1Click()
{
    // The dialog starts in the last save folder, else in the folder of the open file, else in the
    // program folder.
    QString folder = project().Lastsavepath;
    if (folder.isEmpty())
        folder = project().loadbit ? folderOf(project().openname) : app().Hauptpfad;
    QString path = dialogs().saveFileName(app().tr(QStringLiteral("Speichern unter"),
                                                   QStringLiteral("Save as")),
                                          folder, QStringLiteral("default.vlp"),
                                          QStringLiteral("VelmoraConfig-Projekt (*.vlp)"));
    if (path.isEmpty())
        return false;
    // The suffix check ignores case: plant.VLP is kept as written, and plant becomes plant.vlp.
    if (!path.endsWith(QLatin1String(".vlp"), Qt::CaseInsensitive)) {
        path += QLatin1String(".vlp");
        // The dialog asked about the name as typed; the file written is another one, and
        // an existing project under that name must not be replaced without asking.
        if (QFileInfo::exists(path)
            && dialogs().ask(DialogKind::Question,
                             app().tr(QStringLiteral("Speichern unter"), QStringLiteral("Save as")),
                             app().tr(QStringLiteral("Die Datei %1 ist bereits vorhanden. Ersetzen?"),
                                      QStringLiteral("The file %1 already exists. Replace it?"))
                                 .arg(QFileInfo(path).fileName()),
                             btnYes | btnNo)
                   != mrYes)
            return false;
    }
    return saveTo(path);
}

bool ProjectCommands::saveTo(const QString &path)
{
    // A running transfer's texts are made holdable first, as its end would make them, so
    // the file gets what the record will keep.
    m_host.beforeSave();
    Project &p = project();
    m_host.setBusy(true);
    FileOutcome why;
    QList<projectfields::HeldText> changed;
    // changed collects the texts the file holds in another form, and why receives the failure
    // reason.
    const bool ok = saveProjectFile(p, path, nullptr, &why, &changed);
    m_host.setBusy(false);
    if (!ok) {
        // A failed save leaves savebit and the file names unchanged, so the project still counts
        // as unsaved.
        showWriteFailure(why);
        return false;
    }
    takeWrittenPaths(p, changed);
    // Takes the first six characters of the program version and pads them with spaces to 31.
    p.Versionsnummer = QString::fromLatin1(kProgramVersion).left(6).leftJustified(31);
    // From here on, Save writes to this absolute path and the caption shows its short name.
    p.openname = QFileInfo(path).absoluteFilePath();
    p.opennamekurz = shortName(path);
    p.Lastsavepath = folderOf(path);
    p.loadbit = true;
    showCaption(Caption::Saved);
    noaenderung();
    m_host.setSaveActions(false, true);
    m_host.refreshMainWindow();
    // The changed-text note comes last, after caption and window already show the saved state.
    showChangedTexts(changed);
    return true;
}

bool ProjectCommands::saveBeforeLeaving()
{
    // A project without a file of its own goes through the Save As dialog, and cancelling that
    // dialog counts as a failed save.
    return SBSaveClick();
}

bool ProjectCommands::offerSaveOnExit()
{
    // Endeflag makes SBNeuClick ask and save only. schliessen then says whether the program may
    // close: false after Cancel or a failed save.
    app().Endeflag = true;
    SBNeuClick();
    app().Endeflag = false;
    return app().schliessen;
}

void ProjectCommands::Aenderung()
{
    Project &p = project();
    showCaption(Caption::Changed);
    p.savebit = true;
    // Here the first flag follows loadbit, where noaenderung always passes false.
    m_host.setSaveActions(p.loadbit, true);
}

void ProjectCommands::showCaption(Caption caption)
{
    // Kept so retranslateCaption can rebuild the same caption.
    m_caption = caption;
    // The short name is read at this call, so a later rename shows only after the next call.
    const QString name = project().opennamekurz;
    switch (caption) {
    case Caption::Program:
        m_host.setCaption(Kopfzeile());
        break;
    case Caption::New:
        // A new project's caption names default.vlp itself rather than opennamekurz.
        m_host.setCaption(Kopfzeile() + QStringLiteral(" - ")
                          + app().tr(QStringLiteral("Projekt"), QStringLiteral("Project"))
                          + QStringLiteral(" default.vlp"));
        break;
    case Caption::Loaded:
        // The Loaded and Saved captions are German in either language.
        m_host.setCaption(Kopfzeile() + QStringLiteral(" - Projekt ") + name + QStringLiteral(".vlp geladen"));
        break;
    case Caption::Saved:
        m_host.setCaption(Kopfzeile() + QStringLiteral(" - Projekt ") + name + QStringLiteral(".vlp gespeichert!"));
        break;
    case Caption::Changed:
        m_host.setCaption(Kopfzeile() + QStringLiteral(" - Projekt ") + name
                          + app().tr(QStringLiteral(".vlp nicht gespeichert! *"),
                                     QStringLiteral(".vlp not saved! *")));
        break;
    }
}

void ProjectCommands::retranslateCaption()
{
    // Rebuilds the last caption kind in the current language and with the current short name.
    showCaption(m_caption);
}

void ProjectCommands::noaenderung()
{
    // Clears the unsaved mark. Unlike Aenderung, the first flag passed here is always false.
    project().savebit = false;
    m_host.setSaveActions(false, true);
}

} // namespace vc
