// The network listing: default gateways from the routing table, and a listing the
// login's gateway reader understands.
#include "shell/core/confbin.h"
#include "shell/core/users.h"
#include "support/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vc;

namespace {
const char *kHeader =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
}

// Each row feeds a whole routing table, header included, to defaultGateways. A gateway is read as
// little-endian hex, so 0100A8C0 gives the bytes C0 A8 00 01, which is 192.168.0.1. Only a zero
// destination with flags 0003 counts; flags 0002 or 0001 alone give nothing. In the result the
// lowest metric comes first (eth0 at 100 before wlan0 at 600), and the gateway that eth0 and eth1
// share appears once.
TEST(ConfBin, DefaultGatewaysFromRouteTable)
{
    struct Row { const char *name; QByteArray table; QStringList expected; };
    const QByteArray h(kHeader);
    const Row rows[] = {
        {"one default route",
         h + "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
             "eth0\t0000A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n",
         {QStringLiteral("192.168.0.1")}},
        {"lowest metric first, duplicates once",
         h + "wlan0\t00000000\tFE01A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
             "eth0\t00000000\t0100000A\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
             "eth1\t00000000\t0100000A\t0003\t0\t0\t200\t00000000\t0\t0\t0\n",
         {QStringLiteral("10.0.0.1"), QStringLiteral("192.168.1.254")}},
        {"route down or without gateway flag",
         h + "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n"
             "eth0\t00000000\t0100A8C0\t0001\t0\t0\t100\t00000000\t0\t0\t0\n",
         {}},
        {"no default route", h + "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", {}},
        {"garbage", "no table here\n\x01\x02 zz\n", {}},
        {"empty", QByteArray(), {}},
    };
    // The row name goes into the failure message, so a failing case can be told apart within this
    // single test.
    for (const Row &r : rows)
        EXPECT_EQ(defaultGateways(r.table), r.expected) << r.name;
}

// Round trip: each gateway list is written with confBinListing and read back through the login's
// readDefaultGateway, which must give the first gateway of the list.
TEST(ConfBin, ListingIsReadByTheLogin)
{
    test::TestHome home;
    const QString path = confBinPath(home.path());
    const QStringList cases[] = {
        {QStringLiteral("192.168.0.1")},
        {QStringLiteral("10.0.0.1"), QStringLiteral("172.16.255.254")},
        {QStringLiteral("255.255.255.255")},
    };
    for (const QStringList &gws : cases) {
        QFile f(path);
        // Truncate matters because the same file is rewritten on each pass. Without it, the end of
        // a longer earlier listing would trail the new one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(confBinListing(QStringLiteral("werkstatt-pc"), gws));
        f.close();
        // The value is seeded with a sentinel, so the test can see whether readDefaultGateway
        // wrote it or left it alone.
        QString gateway = QStringLiteral("unchanged");
        ASSERT_TRUE(readDefaultGateway(path, gateway));
        EXPECT_EQ(gateway, gws.first());
    }
    // Without a gateway the login keeps its value.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(confBinListing(QStringLiteral("pc"), {}));
    f.close();
    QString gateway = QStringLiteral("unchanged");
    ASSERT_TRUE(readDefaultGateway(path, gateway));
    EXPECT_EQ(gateway, QStringLiteral("unchanged"));
}

// writeConfBin reads the routing table from a file path, so a one-line table is written into the
// temporary home first. Its gateway 0101A8C0 reads as 192.168.1.1.
TEST(ConfBin, WriteAndDelete)
{
    test::TestHome home;
    const QString route = home.path() + QStringLiteral("route");
    QFile r(route);
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(QByteArray(kHeader) + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
    r.close();
    const QString path = confBinPath(home.path());
    ASSERT_TRUE(writeConfBin(path, route));
    QString gateway;
    ASSERT_TRUE(readDefaultGateway(path, gateway));
    EXPECT_EQ(gateway, QStringLiteral("192.168.1.1"));
    const QByteArray content = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // The written listing must use CR LF line ends.
    EXPECT_TRUE(content.contains("\r\n"));

    // A missing routing table still gives a listing (without gateway).
    ASSERT_TRUE(writeConfBin(path, home.path() + QStringLiteral("no-such-file")));
    EXPECT_TRUE(QFile::exists(path));
    deleteConfBin(path);
    EXPECT_FALSE(QFile::exists(path));
    // A second delete finds no file and must not abort the test.
    deleteConfBin(path); // deleting twice is fine

    // An unwritable place reports failure.
    EXPECT_FALSE(writeConfBin(home.path() + QStringLiteral("missing-dir/conf.bin"), route));
}
