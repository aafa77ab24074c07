// The simulator's memory presets, on every family it simulates: filling and listing visit
// the same configuration bytes in the same order, a seeded image is the same for the same
// seed, and a cleared device keeps its factory identity.
#include "devsim.h"
#include "simcatalog.h"

#include <gtest/gtest.h>

namespace vc {
namespace {

using devsim::SimDevice;

// The identity reply's bytes the factory sets (ids, serial number or MAC address, type
// id, firmware); Data[8..11] may carry settings.
QByteArray factoryIdentity(SimDevice &device)
{
    devsim::Request q;
    q.data[1] = 42;
    const std::optional<devsim::Reply> reply = device.handle(q);
    QByteArray out;
    if (!reply)
        return out;
    for (int i = 2; i <= 32; ++i) {
        if (i < 8 || i > 11)
            out.append(char(reply->data[size_t(i)]));
    }
    return out;
}

TEST(SimMemoryPresets, EveryFamilyFillsAndListsTheSameBytesAndKeepsItsIdentity)
{
    const QList<devsim::SimulatedFamily> families = devsim::simulatedFamilies();
    ASSERT_FALSE(families.isEmpty());
    for (const devsim::SimulatedFamily &f : families) {
        SCOPED_TRACE(f.model.toStdString());
        std::unique_ptr<SimDevice> device = devsim::createDevice(f.typeCode, f.address);
        const QByteArray identity = factoryIdentity(*device);

        int counter = 0;
        device->fillMemory([&counter] { return quint8(counter++ * 7 + 3); });
        const QByteArray image = device->memoryImage();
        ASSERT_EQ(image.size(), counter);
        ASSERT_GT(counter, 0);
        for (int i = 0; i < counter; ++i)
            ASSERT_EQ(quint8(image[i]), quint8(i * 7 + 3)) << "byte " << i;

        device->eraseMemory();
        EXPECT_EQ(device->memoryImage(), QByteArray(counter, char(0xFF)));
        EXPECT_EQ(factoryIdentity(*device), identity);
        device->zeroMemory();
        EXPECT_EQ(device->memoryImage(), QByteArray(counter, '\0'));
        EXPECT_EQ(factoryIdentity(*device), identity);

        device->randomMemory(11);
        const QByteArray first = device->memoryImage();
        EXPECT_EQ(factoryIdentity(*device), identity);
        device->randomMemory(23);
        EXPECT_NE(device->memoryImage(), first);
        device->randomMemory(11);
        EXPECT_EQ(device->memoryImage(), first);
    }
}

} // namespace
} // namespace vc
