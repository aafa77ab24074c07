/*
 * Simulates the HT2 by seeding SimDevice memory with a fresh configuration and overriding handle
 * for its own commands, passing the rest to SimDevice::handle. The write commands 10 and 56 get no
 * reply unless writeAccess is set.
 */
#include "ht2device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<HT2Device> ht2Registration;
} // namespace

HT2Device::HT2Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 11;
    identity.deviceId = 121;
    identity.firmware = "HT2-M644-2.01";
    // A fresh control: supervision 240 min, VELMORA, beeper off, no module supervised,
    // every event inactive at 00:00, code 0, priority 255; name slots erased.
    setMemory(0, QByteArray::fromHex("00f00202000000000000000000000000"));
    // Byte 15 of the configuration carries the bus address, and the address change at command 17
    // keeps it in step.
    setMemoryByte(15, quint8(busAddress));
    setMemory(16, QByteArray(8, char(0xFF)));
    setMemoryName(32, "HT2 Master Control");
    for (int i = 1; i <= 16; ++i)
        setMemory(64 + 32 * (i - 1), QByteArray::fromHex("ff0000000000ff"));
}

std::optional<Reply> HT2Device::handle(const Request &request)
{
    switch (request.command()) {
    case 10:
        return writeAccess ? SimDevice::handle(request) : std::nullopt;
    case 56: {
        // Only sub-code 62 is a start frame: Data[3] and Data[4] go to EEPROM bytes 1 and 3, and
        // Data[20..26] are kept as the time.
        if (!writeAccess || request.data[2] != 62)
            return std::nullopt;
        ++startFrames;
        setMemoryByte(1, request.data[3]);
        setMemoryByte(3, request.data[4]);
        for (int k = 0; k < 7; ++k)
            startTime[size_t(k)] = request.data[20 + k];
        return echo(request);
    }
    case 17: {
        Reply r = echo(request);
        // The echo is built before setBusAddress so it still names the old address; process takes
        // reply.sourceAddress over the request's address.
        r.sourceAddress = busAddress(); // acknowledged from the old address
        // Only 62/0/16 changes the address; otherwise 17 is just echoed.
        if (request.data[2] == 62 && request.data[3] == 0 && request.data[4] == 16) {
            setBusAddress(request.data[5]);
            setMemoryByte(15, request.data[5]);
        }
        return r;
    }
    case 42:
        return serialFirstIdentityReply();
    case 99:
        if (applyFactoryData(request)) {
            ++factoryWrites;
            factoryFrames.append(request.data);
        }
        // Factory data never gets a reply, whether applyFactoryData accepted it or not.
        return std::nullopt;
    case 63:
        break;
    default:
        return SimDevice::handle(request);
    }
    // Only command 63 reaches here; sub-codes 1 and 7 get their own replies, and any other goes to
    // SimDevice.
    Reply r;
    r.data[1] = 63;
    r.data[2] = request.data[2];
    switch (request.data[2]) {
    case 1:
        return countersReply();
    case 7:
        return serviceIdentityReply();
    default:
        break;
    }
    return SimDevice::handle(request);
}

} // namespace vc::devsim
