// One program home, one running program: the lock in the home's bin/ folder holds off a
// second program however long the first runs, is taken over from a program that died,
// and a refused start says so in the language of the home's settings file.
#include "shell/core/inifile.h"
#include "shell/core/programhome.h"
#include "shell/core/settings.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <atomic>
#include <iostream>
#include <thread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vc;

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process id of a process that has ended.
pid_t deadProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Claims the home on another thread, so that a claim that waits on the lock fails the test
// instead of holding it: the reader of a pipe is released by a writer opening and closing it.
ProgramHomeLock::Claim claimWithoutHanging(ProgramHomeLock &lock)
{
    std::atomic<bool> done{false};
    ProgramHomeLock::Claim claim = ProgramHomeLock::Claim::Unlockable;
    std::thread claimer([&] {
        claim = lock.claim();
        done = true;
    });
    const bool returned = test::waitUntil([&] { return done.load(); }, 10000);
    while (!done) {
        const int fd = ::open(QFile::encodeName(lock.lockFilePath()).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
        std::this_thread::yield();
    }
    claimer.join();
    EXPECT_TRUE(returned) << "the claim waited on what lies in the lock's place";
    return claim;
}

} // namespace

TEST(ProgramHome, WhatNoRunningProgramLeftInTheLocksPlaceIsTakenOverOrNamed)
{
    // EmptyKept: empty, in a bin/ folder nothing can be removed from.
    enum class Make { Empty, EmptyKept, Unreadable, Garbage, Folder, Pipe };
    struct Row {
        const char *name;
        Make make;
        bool old; // made ten minutes ago; else just now
        ProgramHomeLock::Found named; // Nothing: taken over without a word
    };
    using F = ProgramHomeLock::Found;
    const Row rows[] = {
        {"empty, left by a crashed start", Make::Empty, true, F::Nothing},
        {"empty, a start may be writing it", Make::Empty, false, F::FreshEmpty},
        {"unreadable, left by a crashed start", Make::Unreadable, true, F::Nothing},
        {"unreadable, made just now", Make::Unreadable, false, F::FreshUnreadable},
        {"empty, left by a crash, cannot be removed", Make::EmptyKept, true, F::Unremovable},
        {"garbage", Make::Garbage, true, F::Garbage},
        {"a folder", Make::Folder, true, F::Folder},
        {"a pipe", Make::Pipe, true, F::Special},
    };
    const QByteArray ownPid = QByteArray::number(qint64(::getpid()));
    for (const Row &r : rows) {
        if ((r.make == Make::Unreadable || r.make == Make::EmptyKept) && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] row \"" << r.name << "\": root reads and removes every file" << std::endl;
            continue;
        }
        for (bool german : {true, false}) {
            SCOPED_TRACE(std::string(r.name) + (german ? " (de)" : " (en)"));
            test::TestHome home;
            IniFile settings;
            settings.writeBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), german);
            ASSERT_TRUE(settings.save(settingsFilePath(home.path())));
            ProgramHomeLock lock(home.path());
            const QString path = lock.lockFilePath();
            const QByteArray native = QFile::encodeName(path);
            switch (r.make) {
            case Make::Empty:
            case Make::EmptyKept:
            case Make::Unreadable:
            case Make::Garbage: {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                if (r.make == Make::Garbage) {
                    f.write("\x01\xfe kein Programm\r\n");
                }
                if (r.make == Make::Unreadable) {
                    ASSERT_TRUE(f.setPermissions(QFileDevice::Permissions()));
                }
                break;
            }
            case Make::Folder:
                ASSERT_TRUE(QDir().mkpath(path));
                break;
            case Make::Pipe:
                ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
                break;
            }
            if (r.old) {
                const qint64 tenMinutesAgo = QDateTime::currentSecsSinceEpoch() - 600;
                const struct timespec times[2] = {{tenMinutesAgo, 0}, {tenMinutesAgo, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
            }
            const QByteArray bin = QFile::encodeName(home.path() + QStringLiteral("bin"));
            if (r.make == Make::EmptyKept) {
                ASSERT_EQ(::chmod(bin.constData(), 0555), 0);
            }

            const ProgramHomeLock::Claim claim = claimWithoutHanging(lock);
            if (r.named == F::Nothing) {
                EXPECT_EQ(claim, ProgramHomeLock::Claim::Held);
                EXPECT_TRUE(claimProgramHome(lock, home.path()));
                EXPECT_TRUE(home.dialogs.shown.isEmpty());
                EXPECT_TRUE(contentOf(path).startsWith(ownPid + '\n'));
                continue;
            }
            EXPECT_EQ(claim, ProgramHomeLock::Claim::Unknown);
            EXPECT_EQ(lock.found(), r.named);
            EXPECT_FALSE(claimProgramHome(lock, home.path()));
            const QString text = lockNotTellingText(home.path(), r.named, german);
            EXPECT_EQ(home.dialogs.texts(), QStringList{text});
            EXPECT_TRUE(text.startsWith(german ? QStringLiteral("Im Programmverzeichnis ")
                                               : QStringLiteral("In the program home ")))
                << text.toStdString();
            for (const QString &part : {path, QStringLiteral("--home")})
                EXPECT_TRUE(text.contains(part)) << part.toStdString();
            // What lies there is left as it was.
            const QFileInfo after(path);
            EXPECT_EQ(after.isDir(), r.make == Make::Folder);
            EXPECT_EQ(after.isFile(), r.make != Make::Folder && r.make != Make::Pipe);
            EXPECT_TRUE(after.exists());
            ::chmod(bin.constData(), 0755); // the home can be cleaned up
        }
    }
}

TEST(ProgramHome, ALockOfARunningProgramIsNeverTakenOver)
{
    struct Row {
        const char *deutsch; // [Start] Deutsch in the settings file; nullptr: no file
        bool german;
    };
    const Row rows[] = {{nullptr, true}, {"1", true}, {"0", false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.deutsch ? r.deutsch : "no settings file");
        test::TestHome home;
        if (r.deutsch) {
            IniFile settings;
            settings.writeString(QStringLiteral("Start"), QStringLiteral("Deutsch"), QLatin1String(r.deutsch));
            ASSERT_TRUE(settings.save(settingsFilePath(home.path())));
        }
        auto first = std::make_unique<ProgramHomeLock>(home.path());
        ASSERT_EQ(first->claim(), ProgramHomeLock::Claim::Held);
        // The first program has run for two days.
        {
            QFile lockFile(first->lockFilePath());
            ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
            ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-2),
                                             QFileDevice::FileModificationTime));
        }
        const QByteArray held = contentOf(first->lockFilePath());

        ProgramHomeLock second(home.path());
        EXPECT_EQ(second.claim(), ProgramHomeLock::Claim::InUse);
        EXPECT_FALSE(claimProgramHome(second, home.path()));
        const QString text = home.dialogs.texts().value(0);
        EXPECT_EQ(home.dialogs.texts(), QStringList{homeInUseText(home.path(), r.german)});
        EXPECT_TRUE(text.startsWith(r.german ? QStringLiteral("Das Programmverzeichnis ")
                                             : QStringLiteral("The program home ")))
            << text.toStdString();
        for (const QString &part : {home.path(), QStringLiteral("--home"), QStringLiteral("VELMORACONFIG_HOME")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        EXPECT_EQ(contentOf(first->lockFilePath()), held);

        // Once the first program has ended, the home is free.
        first.reset();
        home.dialogs.clear();
        EXPECT_TRUE(claimProgramHome(second, home.path()));
        EXPECT_TRUE(home.dialogs.shown.isEmpty());
    }
}

TEST(ProgramHome, TheLockOfAProgramThatDiedIsTakenOver)
{
    test::TestHome home;
    QByteArray left;
    QString path;
    {
        // A lock as a program writes it, then made the lock of a program that has ended.
        ProgramHomeLock running(home.path());
        ASSERT_EQ(running.claim(), ProgramHomeLock::Claim::Held);
        path = running.lockFilePath();
        left = contentOf(path);
    }
    const QByteArray ownPid = QByteArray::number(qint64(::getpid()));
    ASSERT_TRUE(left.startsWith(ownPid + '\n'));
    left.replace(0, ownPid.size(), QByteArray::number(qint64(deadProcess())));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(left);
    }

    ProgramHomeLock next(home.path());
    EXPECT_TRUE(claimProgramHome(next, home.path()));
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_TRUE(contentOf(path).startsWith(ownPid + '\n'));
}
