#pragma once
// Where the program keeps Backup, Log, Export, bin and its settings: the executable's
// folder if writable, else the per-user data folder; --home DIR or VELMORACONFIG_HOME
// name another.

#include <QLockFile>
#include <QString>
#include <QStringList>

namespace vc {

// Returns the program home with a trailing '/', creating it if needed.
QString resolveProgramHome(const QStringList &arguments, const QString &executableDir);
// Creates Backup/, Log/, Export/ and bin/ under the home.
bool createProgramFolders(const QString &home);
// The defaults file shipped beside the executable.
QString defaultsFilePath(const QString &executableDir);

// One program home serves one running program: the program that closes last would
// otherwise write back every setting it read at its start over what the other one
// changed. The claim is a lock file in the home's bin/ folder, held for the lock's life.
// A lock left by a program that died is taken over; the lock of a running program is
// not, however old it is. What lies in the lock's place is looked at without ever
// waiting on it (a pipe there would hold the start forever).
class ProgramHomeLock
{
public:
    enum class Claim {
        Held,       // this program holds the home now
        InUse,      // another running program holds it
        Unknown,    // something that tells nothing about a program lies in the lock's place
        Unlockable, // no lock file can be made there (nor any other file the program writes)
    };
    // What lay in the lock's place when the home was last claimed.
    enum class Found {
        Nothing,
        OwnerRecord,     // a program's lock: its process id, name and computer
        CrashLeftover,   // empty or unreadable and older than a start takes: a crashed start's
        Unremovable,     // such a leftover that cannot be removed (something still holds it)
        FreshEmpty,      // empty, made a moment ago: maybe by a program starting right now
        FreshUnreadable, // cannot be read, made a moment ago
        Garbage,         // a file whose content is no program's lock
        Folder,
        Link,
        Special,         // a pipe, device or socket
    };

    explicit ProgramHomeLock(const QString &home); // home with trailing '/'
    Claim claim();
    Found found() const { return m_found; }
    QString lockFilePath() const;

private:
    QString m_home;
    QLockFile m_lock;
    Found m_found = Found::Nothing;
};

// Claims the home for this program. When another running program holds it, or what lies
// in the lock's place cannot tell, says so in the language of the home's settings file
// and returns false: the program must not start.
bool claimProgramHome(ProgramHomeLock &lock, const QString &home);
// The message of a refused start: names the home and how to name another one.
QString homeInUseText(const QString &home, bool german);
// The message of a start refused because of what lies in the lock's place (found is
// neither Nothing, OwnerRecord nor CrashLeftover): says what it is, not that a program runs.
QString lockNotTellingText(const QString &home, ProgramHomeLock::Found found, bool german);

} // namespace vc
