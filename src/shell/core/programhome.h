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
// not, however old it is.
class ProgramHomeLock
{
public:
    enum class Claim {
        Held,       // this program holds the home now
        InUse,      // another running program holds it
        Unlockable, // no lock file can be made there (nor any other file the program writes)
    };

    explicit ProgramHomeLock(const QString &home); // home with trailing '/'
    Claim claim();
    QString lockFilePath() const;

private:
    QString m_home;
    QLockFile m_lock;
};

// Claims the home for this program. When another running program holds it, says so in
// the language of the home's settings file and returns false: the program must not start.
bool claimProgramHome(ProgramHomeLock &lock, const QString &home);
// The message of a refused start: names the home and how to name another one.
QString homeInUseText(const QString &home, bool german);

} // namespace vc
