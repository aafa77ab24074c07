#pragma once
// The project file (*.vlp): Windows-1252 text, one entry per line, CR LF line ends,
// each line "<n>;<section>;<index>;<key>;<value>". Four header lines, one line per tree
// node, then the field lines of fourteen families (projectkeys.h).
//
// Reading builds a new Project and never touches the open one; the caller swaps it in
// only when the result says Loaded. It reads the file three times from the start, one
// line at a time (header, tree, field lines), so memory does not grow with the file and
// time grows linearly with it.

#include "shell/core/project.h"
#include "shell/core/projectfields.h"
#include "shell/core/safefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace vc {

// Written into every file as its software version.
inline constexpr char kProgramVersion[] = "1.0.5.07";
// The program title of the caption ("VelmoraConfig 1.0.5.07").
QString Kopfzeile();

// Schreibe_Projekt: every line of the file in order, each starting with its number. A
// text the file cannot hold as it stands is written as projectfields::fileText makes it,
// and named in *changed (header key, "E2 <node id>" or "<model> <record>, <key>").
QStringList Schreibe_Projekt(const Project &project,
                             QList<projectfields::HeldText> *changed = nullptr);
// After a save: the project's paths that the file could not hold as they stood (they come
// from the program folder, and nothing lets the technician change them) become what the
// file holds, so that they are named once, by the save that put them right.
void takeWrittenPaths(Project &project, const QList<projectfields::HeldText> &changed);
// The file's bytes: the lines in Windows-1252, each ended by CR LF.
QByteArray projectFileBytes(const Project &project,
                            QList<projectfields::HeldText> *changed = nullptr);
// Writes the file atomically (all or nothing; a symbolic link at path is replaced, not
// followed). On failure returns false, the system's reason in *error and what failed in
// *outcome. The texts written other than they stand are named in *changed.
bool saveProjectFile(const Project &project, const QString &path, QString *error = nullptr,
                     FileOutcome *outcome = nullptr,
                     QList<projectfields::HeldText> *changed = nullptr);

enum class LoadStatus {
    Loaded,
    Missing,     // no such file
    Unreadable,  // exists but cannot be read (detail: the system's reason)
    NotAProject, // no software version line: not a project file
    TooOld,      // refused: a format before 1.0.1.78
    Damaged,     // refused: LastID missing its bounds or the file far too large
};

// Whether the loaded project's major/minor version differs from the program's.
enum class VersionNote { None, TooOld, TooNew };

struct LoadResult {
    LoadStatus status = LoadStatus::NotAProject;
    std::unique_ptr<Project> project; // set when Loaded
    int skippedLines = 0;             // faulty lines skipped or not taken as written
    VersionNote versionNote = VersionNote::None;
    QString detail;                   // Unreadable: the system's reason; Damaged: what
};

// Lade_Projekt: reads the file at path into a new Project (openname and opennamekurz
// set from path). Files above 64 MiB are refused as Damaged ("size").
LoadResult Lade_Projekt(const QString &path);
// The same from the file's bytes.
LoadResult parseProjectFile(const QByteArray &bytes);

// Version rules of the "Softwareversion" line: a "1" as fifth character and a number
// below 78 in characters 7 to 9 is an old format that cannot be read; otherwise the
// first and third characters are compared with the program's ("10").
bool isRefusedVersion(const QString &version);
VersionNote versionNoteOf(const QString &version);

// Upper bound of LastID in a file; a project never comes near it.
inline constexpr int kMaxLastID = 1000000;

} // namespace vc
