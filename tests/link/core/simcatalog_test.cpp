// The standalone simulator's catalogue: one device of every family it simulates, each at
// its own bus address; requests for a family it cannot simulate refused with a reason;
// devices shown by their family's name.
#include "devsim.h"
#include "simcatalog.h"

#include "shell/core/families.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace vc;
using namespace vc::devsim;

namespace {

TEST(SimCatalog, DefaultSetHasEveryFamilyOnItsOwnAddress)
{
    const QList<SimulatedFamily> all = simulatedFamilies();
    QSet<QPair<int, int>> places; // loopback address, bus address
    QStringList models;
    for (const SimulatedFamily &f : all) {
        EXPECT_TRUE(hasFamily(f.typeCode)) << f.model.toStdString();
        EXPECT_FALSE(places.contains({f.host, f.address})) << f.model.toStdString() << " shares " << f.address;
        places.insert({f.host, f.address});
        models << f.model;
        // Every device answers at its family's default bus address, so a new record of the
        // program reaches it as it is.
        EXPECT_EQ(f.address, familyInfo(*familyByTypeCode(f.typeCode)).defaultAddress) << f.model.toStdString();
    }
    for (const char *model : {"QVx", "JG1", "KV16", "PW16", "TY4", "HT2", "XU20", "WE1", "KX8", "ZLx"})
        EXPECT_TRUE(models.contains(QLatin1String(model))) << model;
    // Every family the simulator has a class for is in the set.
    for (const FamilyInfo &f : families()) {
        if (hasFamily(f.typeCode))
            EXPECT_TRUE(models.contains(QLatin1String(f.model))) << f.model;
    }
    // The first family at an address keeps the simulator's own loopback address; the one
    // after it that answers at the same bus address moves to the next loopback address.
    const auto find = [&all](const char *model) {
        for (const SimulatedFamily &f : all) {
            if (f.model == QLatin1String(model))
                return f;
        }
        return SimulatedFamily{};
    };
    EXPECT_EQ(find("QVx").address, 31);
    EXPECT_EQ(find("QVx").host, 0);
    EXPECT_EQ(find("JG1").address, 31);
    EXPECT_EQ(find("JG1").host, 1);
    EXPECT_EQ(find("KV16").address, 64);
    EXPECT_EQ(find("KV16").host, 0);
}

TEST(SimCatalog, DeviceRequests)
{
    struct Case {
        const char *text;
        bool accepted;
        const char *errorPart;
    } const cases[] = {
        {"160:64", true, ""},           {"96:31", true, ""},
        {"154:27", false, "cannot simulate type code 154"},
        {"164:1", false, "cannot simulate the PK1"},
        {"160:0", false, "address 1..252"}, {"160:253", false, "address 1..252"},
        {"160", false, "CODE:ADDRESS"}, {"x:1", false, "CODE:ADDRESS"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        const std::optional<DeviceRequest> r = parseDeviceRequest(QString::fromLatin1(c.text), &error);
        EXPECT_EQ(r.has_value(), c.accepted);
        if (!c.accepted)
            EXPECT_TRUE(error.contains(QLatin1String(c.errorPart))) << error.toStdString();
    }
}

TEST(SimCatalog, DevicesAreShownByTheirFamilysName)
{
    DeviceSimulator sim;
    EXPECT_EQ(deviceLabel(sim.addDevice(96, 31)), QStringLiteral("JG1@31"));
    EXPECT_EQ(deviceLabel(sim.addDevice(150, 30)), QStringLiteral("QVx@30"));
    EXPECT_EQ(deviceLabel(sim.addDevice(160, 64)), QStringLiteral("KV16@64"));
}

} // namespace
