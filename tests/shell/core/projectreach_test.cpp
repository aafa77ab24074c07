// The devices of a project reached at one LAN access, counted and moved together, over
// every family's pool; records beyond a pool's count and other addresses stay as they are.

#include "shell/core/project.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(ProjectReach, MovesEveryFamilysRecordsAtTheOldAccessOnly)
{
    Project p;
    auto setUp = [](auto &pool, int used, int total) {
        pool.records.resize(size_t(total));
        pool.count = used;
    };
    setUp(p.pools.JG1, 1, 1);
    setUp(p.pools.KV16, 2, 3);
    setUp(p.pools.HT2, 1, 1);
    setUp(p.pools.ZLx, 1, 1);
    const QString oldIp = QStringLiteral("192.168.0.240");
    p.pools.JG1.records[0].IP_JG1 = oldIp;
    p.pools.JG1.records[0].Port_JG1 = 2004;
    p.pools.KV16.records[0].IP_KV16 = oldIp + QLatin1Char(' '); // compared trimmed
    p.pools.KV16.records[0].Port_KV16 = 2004;
    p.pools.KV16.records[1].IP_KV16 = oldIp;
    p.pools.KV16.records[1].Port_KV16 = 2005;                   // another port
    p.pools.KV16.records[2].IP_KV16 = oldIp;                    // beyond the count
    p.pools.KV16.records[2].Port_KV16 = 2004;
    p.pools.HT2.records[0].IP_HT2 = oldIp;
    p.pools.HT2.records[0].Port_HT2 = 2004;
    p.pools.ZLx.records[0].IP_ZLx = QStringLiteral("192.168.0.241");
    p.pools.ZLx.records[0].Port_ZLx = 2004;

    EXPECT_EQ(p.countReachedAt(oldIp, 2004), 3);
    EXPECT_EQ(p.moveReachedAt(oldIp, 2004, QStringLiteral("10.0.0.7"), 2010), 3);
    EXPECT_EQ(p.pools.JG1.records[0].IP_JG1, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(p.pools.JG1.records[0].Port_JG1, 2010);
    EXPECT_EQ(p.pools.KV16.records[0].IP_KV16, QStringLiteral("10.0.0.7"));
    EXPECT_EQ(p.pools.HT2.records[0].Port_HT2, 2010);
    EXPECT_EQ(p.pools.KV16.records[1].Port_KV16, 2005);
    EXPECT_EQ(p.pools.KV16.records[2].Port_KV16, 2004);
    EXPECT_EQ(p.pools.ZLx.records[0].IP_ZLx, QStringLiteral("192.168.0.241"));
    EXPECT_EQ(p.countReachedAt(oldIp, 2004), 0);
}

} // namespace
