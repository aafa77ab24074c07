#include "shell/core/safefile.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vc {

namespace {

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// write() until everything is out, restarting after a signal.
bool writeAll(int fd, const char *data, qint64 size, int &error)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A save writes its new content beside the file as "<name>.vcsave.XXXXXX" (six random
// letters or digits) and renames it over the file; a save killed before the rename
// leaves that copy behind.
constexpr char kTempMarker[] = ".vcsave.";
constexpr qsizetype kTempRandom = 6;

bool isTempCopyOf(const QString &entry, const QString &fileName)
{
    const QString prefix = fileName + QLatin1String(kTempMarker);
    if (entry.size() != prefix.size() + kTempRandom || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

// Removes the copies that interrupted saves of this file left. A running save holds a
// lock on its copy (the kernel drops it when that save's process dies), so a copy in use
// stays, and so does anything that is no regular file.
void removeLeftoverCopies(const QString &path)
{
    const QFileInfo info(path);
    const QDir dir = info.absoluteDir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!isTempCopyOf(entry, info.fileName()))
            continue;
        const QByteArray copy = QFile::encodeName(dir.filePath(entry));
        const int fd = ::open(copy.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
            && ::lstat(copy.constData(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(copy.constData());
        ::close(fd);
    }
}

} // namespace

FileFailure classifyErrno(int error)
{
    switch (error) {
    case 0:
        return FileFailure::None;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileFailure::NoPermission;
    case ENOSPC:
    case EDQUOT:
        return FileFailure::DiskFull;
    case EFBIG:
        return FileFailure::TooLarge;
    default:
        return FileFailure::Other;
    }
}

FileOutcome outcomeOfErrno(int error)
{
    return FileOutcome{classifyErrno(error), error ? systemText(error) : QString()};
}

FileOutcome writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    // Keep the permissions of the file being replaced; a link or anything else gets the
    // defaults of a new file.
    mode_t mode = 0666;
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return outcomeOfErrno(EISDIR);
        if (S_ISREG(st.st_mode))
            mode = st.st_mode & 07777;
    }
    removeLeftoverCopies(path);
    QByteArray temp = target + kTempMarker + QByteArray(kTempRandom, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return outcomeOfErrno(errno);
    // The copy is marked as in use until it is renamed or removed (see
    // removeLeftoverCopies): the lock lives as long as a second handle on it, which stays
    // open past the close that reports the write's last errors. The lock is asked for
    // without waiting: a copy this new and randomly named has nobody to wait for, and a
    // share whose lock service does not answer must not hold the save. Without the lock
    // the save goes on; only a clean-up running at that very moment could take the
    // copy, and then the rename fails and the save says so.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock >= 0)
        (void)::flock(lock, LOCK_EX | LOCK_NB);
    int error = 0;
    bool ok = writeAll(fd, bytes.constData(), bytes.size(), error);
    if (!S_ISREG(st.st_mode)) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (ok)
        (void)::fchmod(fd, mode); // the content is what matters; a failure here is no loss
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    // rename() replaces a symbolic link at target, never its target.
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(temp.constData());
    if (lock >= 0)
        ::close(lock);
    if (!ok)
        return outcomeOfErrno(error);
    return {};
}

FileOutcome readBoundedFile(const QString &path, qint64 maxBytes, QByteArray &out, bool *exists)
{
    out.clear();
    if (exists)
        *exists = true;
    const QFileInfo info(path);
    if (!info.exists()) {
        if (exists)
            *exists = false;
        return {};
    }
    if (info.isDir())
        return outcomeOfErrno(EISDIR);
    if (!info.isFile())
        return outcomeOfErrno(EINVAL); // a device or pipe: nothing to read as a file
    if (info.size() > maxBytes)
        return FileOutcome{FileFailure::TooLarge, QString::number(info.size())};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileOutcome{FileFailure::Other, f.errorString()};
    // Never more than the bound, even if the file grew since it was measured.
    out = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        out.clear();
        return FileOutcome{FileFailure::Other, f.errorString()};
    }
    if (out.size() > maxBytes) {
        out.clear();
        return FileOutcome{FileFailure::TooLarge, QString::number(maxBytes + 1)};
    }
    return {};
}

bool openNoFollow(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (mode & QIODevice::Truncate)
        flags |= O_TRUNC;
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        file.setFileName(path);
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString writeFailureText(const FileOutcome &o, bool german)
{
    switch (o.failure) {
    case FileFailure::None:
        return QString();
    case FileFailure::NoPermission:
        return german ? QStringLiteral("Schreibrechte prüfen!") : QStringLiteral("Check write permissions!");
    case FileFailure::DiskFull:
        return german ? QStringLiteral("Datenträger voll!") : QStringLiteral("Disk full!");
    case FileFailure::TooLarge:
        return german ? QStringLiteral("Datei zu groß!") : QStringLiteral("File too large!");
    case FileFailure::Other:
        break;
    }
    return german ? QStringLiteral("Fehler: %1").arg(o.detail) : QStringLiteral("Error: %1").arg(o.detail);
}

} // namespace vc
