// The standalone simulator as a newcomer starts it: what --help says, a family it cannot
// simulate refused with a reason, devices shown by their family's name, the default set
// with one device of every family it simulates, each where the program finds it by its
// defaults, the shipped access codes, and the memory states it can start its devices with.
#include "simcatalog.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vc::devsim;

namespace {

// exitCode stays -1, with out and err empty, when the program has not finished within the wait.
struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the simulator to its end (for options that end it).
Finished runToEnd(const QStringList &arguments)
{
    // VC_DEVSIM_PROGRAM is the program's path, supplied as a macro; both outputs are read only
    // after it has exited.
    QProcess p;
    p.start(QStringLiteral(VC_DEVSIM_PROGRAM), arguments);
    Finished r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Starts the simulator, waits until it says where it answers, and stops it.
QString startupText(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(VC_DEVSIM_PROGRAM), arguments);
    QString out;
    // Reads until the line starting "access codes from" has appeared, the program has ended, or 60
    // s pass without output; one more read catches what arrived with the last signal.
    while (!out.contains(QStringLiteral("access codes from")) && p.state() != QProcess::NotRunning
           && p.waitForReadyRead(60000))
        out += QString::fromUtf8(p.readAllStandardOutput());
    out += QString::fromUtf8(p.readAllStandardOutput());
    // The program does not end by itself once it is answering, so it is killed.
    p.kill();
    p.waitForFinished(60000);
    return out;
}

TEST(SimulatorProgram, HelpListsTheFamiliesAndHowToChooseDevices)
{
    const Finished r = runToEnd({QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const SimulatedFamily &f : simulatedFamilies()) {
        // A help row is a new line, two spaces, the caption, then the type code and the default
        // address, each after at least one space.
        const QRegularExpression row(QStringLiteral("\\n  %1 +%2 +%3")
                                         .arg(QRegularExpression::escape(f.caption))
                                         .arg(f.typeCode)
                                         .arg(f.address));
        EXPECT_TRUE(row.match(r.out).hasMatch()) << f.model.toStdString();
    }
    EXPECT_TRUE(r.out.contains(QStringLiteral("--device CODE:ADDRESS")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("shipped defaults")));
}

TEST(SimulatorProgram, RefusesWhatItCannotSimulate)
{
    const struct {
        const char *device;
        const char *says;
    } cases[] = {
        {"154:27", "cannot simulate type code 154"},
        {"164:1", "cannot simulate the PK1"},
        {"160:0", "address 1..252"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.device);
        const Finished r = runToEnd({QStringLiteral("--address"), QStringLiteral("127.0.45.2"), QStringLiteral("--port"),
                                QStringLiteral("0"), QStringLiteral("--device"), QString::fromLatin1(c.device)});
        // Each refusal ends with exit code 2, gives its reason on stderr and prints nothing on
        // stdout.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(SimulatorProgram, MemoryStateIsOneItKnows)
{
    for (const char *state : {"erased", "zero", "random:7"}) {
        SCOPED_TRACE(state);
        const QString out = startupText({QStringLiteral("--address"), QStringLiteral("127.0.45.2"), QStringLiteral("--port"),
                                         QStringLiteral("0"), QStringLiteral("--device"), QStringLiteral("160:64"),
                                         QStringLiteral("--memory"), QString::fromLatin1(state)});
        // An accepted memory state leaves startup unchanged: the chosen device is listed as
        // KV16@64.
        EXPECT_TRUE(out.contains(QStringLiteral(" with KV16@64\n"))) << out.toStdString();
    }
    for (const char *state : {"cleared", "random:x", "random:1:2"}) {
        SCOPED_TRACE(state);
        const Finished r = runToEnd({QStringLiteral("--address"), QStringLiteral("127.0.45.2"), QStringLiteral("--port"),
                                     QStringLiteral("0"), QStringLiteral("--memory"), QString::fromLatin1(state)});
        EXPECT_EQ(r.exitCode, 2);
        // Unknown states and malformed random forms are refused with exit code 2 before anything
        // is printed.
        EXPECT_TRUE(r.err.contains(QStringLiteral("bad --memory"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST(SimulatorProgram, ChosenDeviceIsShownByItsFamilysName)
{
    const QString out = startupText({QStringLiteral("--address"), QStringLiteral("127.0.45.2"), QStringLiteral("--port"),
                                     QStringLiteral("0"), QStringLiteral("--device"), QStringLiteral("96:31")});
    // Type code 96 is shown by its family's model name, here JG1 at address 31.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^velmora-devsim on 127\\.0\\.45\\.2:\\d+ with JG1@31\\n"))
                    .match(out)
                    .hasMatch())
        << out.toStdString();
}

TEST(SimulatorProgram, DefaultSetHasEveryFamilyAtItsDefaultBusAddress)
{
    const QString out = startupText({QStringLiteral("--address"), QStringLiteral("127.0.45.2"), QStringLiteral("--port"),
                                     QStringLiteral("0")});
    // One line per loopback address, then where the access codes come from.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("velmora-devsim on 127.0.45.2:")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("velmora-devsim on 127.0.45.3:")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("access codes from ")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("VelmoraConfig.defaults.ini")));
    for (const SimulatedFamily &f : simulatedFamilies()) {
        const QString label = QStringLiteral(" %1@%2").arg(f.model).arg(f.address);
        EXPECT_TRUE((lines[f.host] + QLatin1Char(' ')).contains(label + QLatin1Char(' ')))
            << f.model.toStdString() << " on line " << f.host;
    }
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" with JG1@31")));
}

} // namespace
