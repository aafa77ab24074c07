// Safe file handling: what a failed write is reported as, atomic replacement that never
// writes through a symbolic link, bounded reads, and log files opened without following
// a link.
#include "shell/core/safefile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

using namespace vc;

namespace {

// While armed, every save copy that is asked for a lock is locked first by "someone
// else" (a second open of the copy, so the lock really conflicts), as a share whose lock
// service hangs or another program would. A request that would wait for that lock is
// counted and refused instead of hanging the test.
std::atomic<bool> g_lockCopiesElsewhere{false};
std::atomic<int> g_waitingLockRequests{0};
std::atomic<int> g_copiesLockedElsewhere{0};
int g_elsewhereFd = -1;

using FlockFunction = int (*)(int, int);

FlockFunction systemFlock()
{
    static const auto f = reinterpret_cast<FlockFunction>(::dlsym(RTLD_NEXT, "flock"));
    return f;
}

QByteArray pathOfFd(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t n = ::readlink(link, target, sizeof target - 1);
    return n > 0 ? QByteArray(target, n) : QByteArray();
}

} // namespace

// Stands in for the system's flock in this test program; passes every call through
// unless armed.
extern "C" int flock(int fd, int operation) noexcept
{
    if (g_lockCopiesElsewhere && (operation & LOCK_EX)) {
        const QByteArray path = pathOfFd(fd);
        if (path.contains(".vcsave.") && g_elsewhereFd < 0) {
            g_elsewhereFd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            if (g_elsewhereFd >= 0 && systemFlock()(g_elsewhereFd, LOCK_EX | LOCK_NB) == 0)
                ++g_copiesLockedElsewhere;
        }
        if (path.contains(".vcsave.") && !(operation & LOCK_NB)) {
            ++g_waitingLockRequests; // would wait as long as the other holds it
            errno = EINTR;
            return -1;
        }
    }
    return systemFlock()(fd, operation);
}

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

// The save's copy is locked without waiting: a lock it cannot have (held elsewhere, or a
// lock service that does not answer) neither holds the save nor stops it.
TEST(SafeFile, ASaveNeverWaitsForTheLockOfItsCopy)
{
    test::TestHome home;
    const QString path = home.path() + QStringLiteral("Export/anlage.vlp");
    put(path, "alt");
    g_waitingLockRequests = 0;
    g_copiesLockedElsewhere = 0;
    g_lockCopiesElsewhere = true;
    const FileOutcome o = writeFileAtomically(path, "neu");
    g_lockCopiesElsewhere = false;
    if (g_elsewhereFd >= 0)
        ::close(g_elsewhereFd);
    g_elsewhereFd = -1;

    ASSERT_EQ(g_copiesLockedElsewhere, 1) << "the copy was never asked for its lock";
    EXPECT_EQ(g_waitingLockRequests, 0);
    EXPECT_TRUE(bool(o));
    EXPECT_EQ(contentOf(path), QByteArray("neu"));
    EXPECT_EQ(QDir(home.path() + QStringLiteral("Export")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("anlage.vlp")});
}
