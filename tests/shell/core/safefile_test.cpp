// Safe file handling: what a failed write is reported as, atomic replacement that never
// writes through a symbolic link, bounded reads, and log files opened without following
// a link.
#include "shell/core/safefile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vc;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(SafeFile, FailuresAreNamedInBothLanguages)
{
    struct Row { int error; FileFailure failure; const char *de; const char *en; };
    const Row rows[] = {
        {EACCES, FileFailure::NoPermission, "Schreibrechte prüfen!", "Check write permissions!"},
        {EPERM, FileFailure::NoPermission, "Schreibrechte prüfen!", "Check write permissions!"},
        {EROFS, FileFailure::NoPermission, "Schreibrechte prüfen!", "Check write permissions!"},
        {ENOSPC, FileFailure::DiskFull, "Datenträger voll!", "Disk full!"},
        {EDQUOT, FileFailure::DiskFull, "Datenträger voll!", "Disk full!"},
        {EFBIG, FileFailure::TooLarge, "Datei zu groß!", "File too large!"},
        {EIO, FileFailure::Other, "Fehler: ", "Error: "},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.error);
        const FileOutcome o = outcomeOfErrno(r.error);
        EXPECT_EQ(o.failure, r.failure);
        EXPECT_FALSE(bool(o));
        EXPECT_TRUE(writeFailureText(o, true).startsWith(QString::fromUtf8(r.de)));
        EXPECT_TRUE(writeFailureText(o, false).startsWith(QString::fromUtf8(r.en)));
    }
    // "Other" carries the system's reason.
    EXPECT_EQ(writeFailureText(outcomeOfErrno(EIO), false),
              QStringLiteral("Error: ") + QString::fromLocal8Bit(std::strerror(EIO)));
    EXPECT_TRUE(bool(outcomeOfErrno(0)));
}

TEST(SafeFile, ReplacesALinkInsteadOfWritingThroughIt)
{
    test::TestHome home;
    const QString outside = home.path() + QStringLiteral("Export/fremd.txt");
    put(outside, "fremde Datei");
    const QString path = home.path() + QStringLiteral("bin/VelmoraConfig.ini");
    ASSERT_TRUE(QFile::link(outside, path));

    ASSERT_TRUE(bool(writeFileAtomically(path, "[Start]\r\n")));
    EXPECT_EQ(contentOf(outside), QByteArray("fremde Datei"));
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(contentOf(path), QByteArray("[Start]\r\n"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(home.path() + QStringLiteral("bin")).entryList(QDir::Files).size(), 1);

    // A directory in the way: reported, nothing written.
    const QString dir = home.path() + QStringLiteral("bin/ordner");
    ASSERT_TRUE(QDir().mkpath(dir));
    const FileOutcome o = writeFileAtomically(dir, "x");
    EXPECT_EQ(o.failure, FileFailure::Other);
    EXPECT_TRUE(QFileInfo(dir).isDir());
}

TEST(SafeFile, AWriteRemovesTheCopiesInterruptedWritesOfTheSameFileLeft)
{
    test::TestHome home;
    const QString dir = home.path() + QStringLiteral("Export/");
    put(dir + QStringLiteral("anlage.vlp"), "alt");
    const QStringList leftovers{QStringLiteral("anlage.vlp.vcsave.a1B2c3"), QStringLiteral("anlage.vlp.vcsave.ZZZZZZ")};
    // Another file's copy, and the user's own files that only look alike.
    QStringList staying{QStringLiteral("andere.vlp.vcsave.a1B2c3"), QStringLiteral("anlage.vlp.bak"),
                        QStringLiteral("anlage.vlp.vcsave.a1B2c"), QStringLiteral("anlage.vlp.vcsave.a1B2c3.txt"),
                        QStringLiteral("anlage.vlp.vcsave.a1-2c3"), QStringLiteral("xanlage.vlp.vcsave.a1B2c3")};
    for (const QString &name : leftovers + staying)
        put(dir + name, "halb");
    // The copy of a save still running, which holds its lock.
    const QString running = QStringLiteral("anlage.vlp.vcsave.Run123");
    put(dir + running, "halb");
    const int fd = ::open(QFile::encodeName(dir + running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);

    ASSERT_TRUE(bool(writeFileAtomically(dir + QStringLiteral("anlage.vlp"), "neu")));
    ::close(fd);
    staying << QStringLiteral("anlage.vlp") << running;
    staying.sort();
    QStringList found = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    EXPECT_EQ(found.join(QLatin1Char('|')).toStdString(), staying.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(contentOf(dir + QStringLiteral("anlage.vlp")), QByteArray("neu"));
}

TEST(SafeFile, ReadsAreBounded)
{
    test::TestHome home;
    const QString path = home.path() + QStringLiteral("bin/x.ini");
    QByteArray out;
    bool exists = true;
    EXPECT_TRUE(bool(readBoundedFile(path, 10, out, &exists)));
    EXPECT_FALSE(exists);
    put(path, "0123456789");
    EXPECT_TRUE(bool(readBoundedFile(path, 10, out, &exists)));
    EXPECT_EQ(out, QByteArray("0123456789"));
    put(path, "0123456789A");
    const FileOutcome o = readBoundedFile(path, 10, out);
    EXPECT_EQ(o.failure, FileFailure::TooLarge);
    EXPECT_TRUE(out.isEmpty());
}

TEST(SafeFile, LogFilesAreNotOpenedThroughALink)
{
    test::TestHome home;
    const QString outside = home.path() + QStringLiteral("Export/fremd.txt");
    put(outside, "fremd");
    const QString log = home.path() + QStringLiteral("Log/Log0.txt");
    ASSERT_TRUE(QFile::link(outside, log));
    QFile f;
    EXPECT_FALSE(openNoFollow(f, log, QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_EQ(contentOf(outside), QByteArray("fremd"));

    QFile::remove(log);
    ASSERT_TRUE(openNoFollow(f, log, QIODevice::WriteOnly | QIODevice::Append));
    f.write("eins\n");
    f.close();
    ASSERT_TRUE(openNoFollow(f, log, QIODevice::WriteOnly | QIODevice::Append));
    f.write("zwei\n");
    f.close();
    EXPECT_EQ(contentOf(log), QByteArray("eins\nzwei\n"));
}
