#include "shell/core/programhome.h"

#include "shell/core/dialogservice.h"
#include "shell/core/inifile.h"
#include "shell/core/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vc {

namespace {
constexpr char kLockFile[] = "bin/VelmoraConfig.lock";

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
    if (m_lock.isLocked() || m_lock.tryLock(0))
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
    if (lock.claim() != ProgramHomeLock::Claim::InUse)
        return true;
    // The language the technician chose, though this program reads nothing else.
    IniFile settings;
    settings.loadFile(settingsFilePath(home));
    const bool german = settings.readBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), true);
    dialogs().ask(DialogKind::Error, QStringLiteral("VelmoraConfig"), homeInUseText(home, german), btnOk);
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

} // namespace vc
