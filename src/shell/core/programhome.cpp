#include "shell/core/programhome.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vc {

namespace {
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

} // namespace vc
