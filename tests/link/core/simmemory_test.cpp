// The simulator's memory presets, on every family it simulates: filling and listing visit
// the same configuration bytes in the same order, a seeded image is the same for the same
// seed, a cleared device keeps its factory identity, and a device that takes the datagrams
// itself keeps the address it is reached at.
#include "devsim.h"
#include "qvxdevice.h"
#include "zlxdevice.h"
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

// A network clock or the LAN adaptor answers where it is reached only because its network
// block holds that address: it holds the simulator's address and port, in a simulator
// started before or after it was added, whatever a preset fills its memory with.
TEST(SimMemoryPresets, ADeviceReachedAtItsOwnAddressKeepsItThroughEveryPreset)
{
    devsim::DeviceSimulator sim;
    auto *before = dynamic_cast<devsim::QvxDevice *>(&sim.addDevice(devsim::QvxDevice::kFamilyCode, 31));
    ASSERT_NE(before, nullptr);
    QString error;
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.47.2"), 0, &error)) << error.toStdString();
    auto *after = dynamic_cast<devsim::ZlxDevice *>(&sim.addDevice(devsim::ZlxDevice::kFamilyCode, 27));
    ASSERT_NE(after, nullptr);
    const quint16 port = sim.port();
    const auto heldAddress = [](const std::array<quint8, 33> &network) {
        return QStringLiteral("%1.%2.%3.%4:%5")
            .arg(network[32]).arg(network[31]).arg(network[30]).arg(network[29])
            .arg(network[28] * 256 + network[27]);
    };
    const QString expected = QStringLiteral("127.0.47.2:%1").arg(port);
    for (const char *preset : {"none", "erased", "zero", "random"}) {
        SCOPED_TRACE(preset);
        for (SimDevice *d : {static_cast<SimDevice *>(before), static_cast<SimDevice *>(after)}) {
            if (QByteArray(preset) == "erased")
                d->eraseMemory();
            else if (QByteArray(preset) == "zero")
                d->zeroMemory();
            else if (QByteArray(preset) == "random")
                d->randomMemory(5);
        }
        EXPECT_EQ(heldAddress(before->network), expected);
        EXPECT_EQ(heldAddress(after->network), expected);
    }
}

} // namespace
} // namespace vc
