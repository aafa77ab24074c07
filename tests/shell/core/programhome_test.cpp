// One program home, one running program: the lock in the home's bin/ folder holds off a
// second program however long the first runs, is taken over from a program that died,
// and a refused start says so in the language of the home's settings file.
#include "shell/core/inifile.h"
#include "shell/core/programhome.h"
#include "shell/core/settings.h"
#include "support/testsupport.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>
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

} // namespace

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
