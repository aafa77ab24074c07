#pragma once
// Reading and writing the program's own small files safely: a file is replaced as a
// whole (a new file beside it, then renamed over it), a symbolic link in its place is
// replaced and never followed, reads are bounded, and a failure says what failed (no
// permission, disk full, too large) instead of the system's bare text.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vc {

enum class FileFailure {
    None,
    NoPermission, // no write permission, read-only file system
    DiskFull,     // no space or quota left
    TooLarge,     // larger than the file may be
    Other,        // anything else; detail says what
};

struct FileOutcome {
    FileFailure failure = FileFailure::None;
    QString detail; // the system's text for Other, the size for TooLarge
    explicit operator bool() const { return failure == FileFailure::None; }
};

// The failure an errno value stands for.
FileFailure classifyErrno(int error);
FileOutcome outcomeOfErrno(int error);

// Replaces the file at path with bytes: all or nothing. A symbolic link at path is
// replaced by the file itself; its target is never written. Keeps the old file's
// permissions (new files: 0666 less the umask). Copies that interrupted writes of the
// same path left beside it are removed first.
FileOutcome writeFileAtomically(const QString &path, const QByteArray &bytes);

// Reads a regular file of at most maxBytes into out. A missing file gives an empty out
// and *exists = false; a larger file gives TooLarge and leaves out empty.
FileOutcome readBoundedFile(const QString &path, qint64 maxBytes, QByteArray &out,
                            bool *exists = nullptr);

// Opens path for writing or appending without following a symbolic link in its place
// (and creates it with 0666 less the umask); false when it cannot be opened, errno
// telling why (ELOOP for a link).
bool openNoFollow(QFile &file, const QString &path, QIODevice::OpenMode mode);

// The sentence that says why a write failed, in the language asked for: "Schreibrechte
// prüfen!" for no permission, "Datenträger voll!" for a full disk, and so on.
QString writeFailureText(const FileOutcome &outcome, bool german);

} // namespace vc
