#include "shell/core/programhome.h"

#include "shell/core/dialogservice.h"
#include "shell/core/inifile.h"
#include "shell/core/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

namespace vc {

namespace {
constexpr char kLockFile[] = "bin/VelmoraConfig.lock";

// A start makes its lock and writes its owner into it at once: only a crash in between
// leaves it empty, and no start takes as long as this between the two.
constexpr qint64 kCrashLeftoverAgeMs = 5000;
// A program's lock holds a few short lines; a longer file is not one.
constexpr qint64 kLockMaxSize = 4096;

using Found = ProgramHomeLock::Found;

// The start of a file, read without waiting: a pipe put in the lock's place between the
// look at it and this read gives what it holds now, not what a writer may send later.
std::optional<QByteArray> readWithoutWaiting(const QString &path)
{
    QFile file;
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
#endif
    return file.read(kLockMaxSize + 1);
}

// A lock as QLockFile writes it: the owner's process id, its name, its computer.
bool isOwnerRecord(const QByteArray &content)
{
    if (content.size() > kLockMaxSize)
        return false;
    const QList<QByteArray> lines = content.split('\n');
    bool ok = false;
    const qint64 pid = lines.size() >= 3 ? lines.at(0).toLongLong(&ok) : 0;
    return ok && pid > 0;
}

// Looks at what lies in the lock's place; opens nothing that could wait.
Found whatLiesAt(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymbolicLink())
        return Found::Link;
    if (!info.exists())
        return Found::Nothing;
    if (info.isDir())
        return Found::Folder;
    if (!info.isFile())
        return Found::Special;
    // A clock set back makes the age negative; a lock from the future is no fresh one either.
    const bool old = qAbs(info.lastModified().msecsTo(QDateTime::currentDateTime())) > kCrashLeftoverAgeMs;
    const std::optional<QByteArray> content = readWithoutWaiting(path);
    if (!content)
        return old ? Found::CrashLeftover : Found::FreshUnreadable;
    if (content->isEmpty())
        return old ? Found::CrashLeftover : Found::FreshEmpty;
    return isOwnerRecord(*content) ? Found::OwnerRecord : Found::Garbage;
}

QString withSlash(QString p)
{
    p = QDir::cleanPath(QDir(p).absolutePath());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}
} // namespace

QString resolveProgramHome(const QStringList &arguments, const QString &executableDir)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--home") && i + 1 < arguments.size()) {
            QDir().mkpath(arguments.at(i + 1));
            return withSlash(arguments.at(i + 1));
        }
        if (a.startsWith(QLatin1String("--home="))) {
            const QString d = a.mid(7);
            QDir().mkpath(d);
            return withSlash(d);
        }
    }
    const QByteArray env = qgetenv("VELMORACONFIG_HOME");
    if (!env.isEmpty()) {
        const QString d = QString::fromLocal8Bit(env);
        QDir().mkpath(d);
        return withSlash(d);
    }
    const QFileInfo exe(executableDir);
    if (exe.isDir() && exe.isWritable())
        return withSlash(executableDir);
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::homePath() + QStringLiteral("/.local/share/VelmoraConfig");
    QDir().mkpath(data);
    return withSlash(data);
}

bool createProgramFolders(const QString &home)
{
    bool ok = true;
    for (const char *sub : {"Backup", "Log", "Export", "bin"})
        ok = QDir().mkpath(home + QLatin1String(sub)) && ok;
    return ok;
}

QString defaultsFilePath(const QString &executableDir)
{
    return withSlash(executableDir) + QStringLiteral("VelmoraConfig.defaults.ini");
}

ProgramHomeLock::ProgramHomeLock(const QString &home)
    : m_home(home)
    , m_lock(lockFilePath())
{
    // Only a dead holder makes a lock stale: a program may run for days.
    m_lock.setStaleLockTime(0);
}

ProgramHomeLock::Claim ProgramHomeLock::claim()
{
    if (m_lock.isLocked())
        return Claim::Held;
    m_found = whatLiesAt(lockFilePath());
    switch (m_found) {
    case Found::Nothing:
    case Found::OwnerRecord:
        break;
    case Found::CrashLeftover: {
        // QLockFile keeps a lock whose owner it cannot read; this one has none. Two starts
        // that both found it remove it one after the other, the second only while it is
        // still the crash's, never the lock the first one has made since.
        QLockFile removal(lockFilePath() + QStringLiteral(".rmlock"));
        if (!removal.tryLock(0) && removal.error() == QLockFile::LockFailedError)
            return Claim::InUse;
        if (whatLiesAt(lockFilePath()) == Found::CrashLeftover && !QFile::remove(lockFilePath())) {
            m_found = Found::Unremovable;
            return Claim::Unknown;
        }
        break;
    }
    case Found::Unremovable:
    case Found::FreshEmpty:
    case Found::FreshUnreadable:
    case Found::Garbage:
    case Found::Folder:
    case Found::Link:
    case Found::Special:
        return Claim::Unknown;
    }
    if (m_lock.tryLock(0))
        return Claim::Held;
    return m_lock.error() == QLockFile::LockFailedError ? Claim::InUse : Claim::Unlockable;
}

QString ProgramHomeLock::lockFilePath() const
{
    return m_home + QLatin1String(kLockFile);
}

bool claimProgramHome(ProgramHomeLock &lock, const QString &home)
{
    createProgramFolders(home);
    // A home where not even the lock file can be made takes no settings or listing from
    // this program either: it starts, and its writes fail with their own messages.
    const ProgramHomeLock::Claim claim = lock.claim();
    if (claim == ProgramHomeLock::Claim::Held || claim == ProgramHomeLock::Claim::Unlockable)
        return true;
    // The language the technician chose, though this program reads nothing else.
    IniFile settings;
    settings.loadFile(settingsFilePath(home));
    const bool german = settings.readBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), true);
    const QString text = claim == ProgramHomeLock::Claim::InUse ? homeInUseText(home, german)
                                                                : lockNotTellingText(home, lock.found(), german);
    dialogs().ask(DialogKind::Error, QStringLiteral("VelmoraConfig"), text, btnOk);
    return false;
}

QString homeInUseText(const QString &home, bool german)
{
    const QString shown = QDir::toNativeSeparators(home);
    const QString lockFile = QDir::toNativeSeparators(home + QLatin1String(kLockFile));
    return german ? QStringLiteral("Das Programmverzeichnis %1 wird bereits von einem anderen laufenden "
                                   "VelmoraConfig benutzt. VelmoraConfig wird nicht gestartet, damit dessen "
                                   "Einstellungen nicht überschrieben werden. Ein anderes Programmverzeichnis "
                                   "wählen Sie mit --home VERZEICHNIS oder VELMORACONFIG_HOME. Läuft dort kein "
                                   "VelmoraConfig mehr (etwa nach einem Absturz auf einem anderen Rechner), "
                                   "löschen Sie die Datei %2.")
                        .arg(shown, lockFile)
                  : QStringLiteral("The program home %1 is already in use by another running VelmoraConfig. "
                                   "VelmoraConfig does not start, so that its settings are not overwritten. "
                                   "--home DIR or VELMORACONFIG_HOME names another program home. If no "
                                   "VelmoraConfig runs there any more (after a crash on another computer, for "
                                   "instance), delete the file %2.")
                        .arg(shown, lockFile);
}

QString lockNotTellingText(const QString &home, ProgramHomeLock::Found found, bool german)
{
    const QString shown = QDir::toNativeSeparators(home);
    const QString lockFile = QDir::toNativeSeparators(home + QLatin1String(kLockFile));
    QString what;
    switch (found) {
    case Found::FreshEmpty:
        what = german ? QStringLiteral("eine leere Datei, eben erst angelegt (vielleicht startet dort gerade "
                                       "ein anderes VelmoraConfig)")
                      : QStringLiteral("an empty file, made a moment ago (another VelmoraConfig may be starting "
                                       "there right now)");
        break;
    case Found::FreshUnreadable:
        what = german ? QStringLiteral("eine Datei, die nicht gelesen werden kann, eben erst angelegt")
                      : QStringLiteral("a file that cannot be read, made a moment ago");
        break;
    case Found::Unremovable:
        what = german ? QStringLiteral("eine alte Datei ohne Angaben eines Programms, die sich nicht entfernen lässt")
                      : QStringLiteral("an old file naming no program, which cannot be removed");
        break;
    case Found::Garbage:
        what = german ? QStringLiteral("eine Datei, deren Inhalt keine Sperre eines Programms ist")
                      : QStringLiteral("a file whose content is no program's lock");
        break;
    case Found::Folder:
        what = german ? QStringLiteral("ein Verzeichnis") : QStringLiteral("a folder");
        break;
    case Found::Link:
        what = german ? QStringLiteral("eine Verknüpfung") : QStringLiteral("a link");
        break;
    case Found::Special:
        what = german ? QStringLiteral("eine Pipe, ein Gerät oder ein Socket") : QStringLiteral("a pipe, device or socket");
        break;
    case Found::Nothing:
    case Found::OwnerRecord:
    case Found::CrashLeftover:
        break;
    }
    return german ? QStringLiteral("Im Programmverzeichnis %1 ist an Stelle der Sperrdatei %2 %3. Daran "
                                   "erkennt VelmoraConfig nicht, ob ein anderes VelmoraConfig dieses "
                                   "Programmverzeichnis benutzt, und wird nicht gestartet, damit keine "
                                   "Einstellungen überschrieben werden. Läuft dort kein VelmoraConfig, entfernen "
                                   "Sie %2. Ein anderes Programmverzeichnis wählen Sie mit --home VERZEICHNIS "
                                   "oder VELMORACONFIG_HOME.")
                        .arg(shown, lockFile, what)
                  : QStringLiteral("In the program home %1, in the place of the lock file %2 is %3. From it "
                                   "VelmoraConfig cannot tell whether another VelmoraConfig uses this program "
                                   "home, and does not start, so that no settings are overwritten. If no "
                                   "VelmoraConfig runs there, remove %2. --home DIR or VELMORACONFIG_HOME names "
                                   "another program home.")
                        .arg(shown, lockFile, what);
}

} // namespace vc
