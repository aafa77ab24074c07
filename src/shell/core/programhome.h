#pragma once
// Where the program keeps Backup, Log, Export, bin and its settings: the executable's
// folder if writable, else the per-user data folder; --home DIR or VELMORACONFIG_HOME
// name another.

#include <QString>
#include <QStringList>

namespace vc {

// Returns the program home with a trailing '/', creating it if needed.
QString resolveProgramHome(const QStringList &arguments, const QString &executableDir);
// Creates Backup/, Log/, Export/ and bin/ under the home.
bool createProgramFolders(const QString &home);
// The defaults file shipped beside the executable.
QString defaultsFilePath(const QString &executableDir);

} // namespace vc
