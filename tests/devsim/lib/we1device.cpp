/*
 * Registers the WE1 class for type code 171 and answers all its frames in one switch over the
 * command. Its settings and name live in the SimDevice memory image, so presets and fills change
 * them too. Commands 1 and 10 use their own layout rather than the shared memory helpers. Commands
 * 64 and 68 work the cable model and need the write code. A setup adopts memory byte 15 as the bus
 * address, and an address change writes the address back there.
 */
#include "we1device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<WE1Device> we1Registration;
} // namespace

WE1Device::WE1Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 12;
    identity.deviceId = 171;
    identity.firmware = "WE1-M168-1.05";
    // Settings at address 0 as Data[32] down: Data[30] the protocol, Data[17] the address.
    setMemoryByte(0, 3);
    setMemoryByte(1, 0);
    setMemoryByte(2, 2);
    setMemoryByte(15, quint8(busAddress));
    setName("WE1 Cable Checker");
    // Each pin starts wired to itself; cable[0] is never used.
    for (int k = 1; k <= kPins; ++k)
        cable[size_t(k)] = {k};
}

void WE1Device::setName(const QByteArray &name)
{
    setMemoryByte(kNameAddress, quint8(name.size()));
    setMemory(kNameAddress + 1, name);
}

QByteArray WE1Device::name() const
{
    // Reads as many bytes as the length byte says, so an erased length of 0xFF yields 255 bytes.
    return memoryRange(kNameAddress + 1, memoryAt(kNameAddress));
}

void WE1Device::crossPins(int a, int b)
{
    // Both sets are replaced outright, so any other pins a or b reached are dropped.
    cable[size_t(a)] = {b};
    cable[size_t(b)] = {a};
}

Reply WE1Device::inputs() const
{
    // Every input bit set (no answer) but those the driven pin reaches.
    Reply r;
    r.data[1] = 68;
    // Data[2..5] carry the first four bytes of the write code, padded with zeros when it is
    // shorter.
    for (int i = 0; i < 4; ++i)
        r.data[2 + i] = i < codes().writeCode.size() ? quint8(codes().writeCode.at(i)) : quint8(0);
    // Data[7..13] hold 56 bits for the 50 inputs, and a cleared bit is an answering input. Pin j
    // sits at byte 7 + (j-1)/8, bit (j-1)%8; for example, pin 10 is Data[8] bit 1.
    for (int pos = 7; pos <= 13; ++pos)
        r.data[pos] = 0xFF;
    // A driven pin outside 1..50, such as 0 before any drive frame, leaves every bit set.
    if (driven >= 1 && driven <= kPins) {
        for (int j : cable[size_t(driven)])
            r.data[7 + (j - 1) / 8] &= quint8(~(1 << ((j - 1) % 8)));
    }
    r.data[32] = quint8(reportedPin >= 0 ? reportedPin : driven);
    return r;
}

std::optional<Reply> WE1Device::handle(const Request &request)
{
    const int address = request.data[2] * 256 + request.data[3];
    switch (request.command()) {
    case 1: {
        Reply r;
        r.data[1] = 1;
        r.data[2] = request.data[2];
        r.data[3] = request.data[3];
        // Always 28 bytes, from the address into Data[32] down to Data[5], with the address echoed
        // in Data[2..3].
        for (int k = 0; k < 28; ++k)
            r.data[32 - k] = memoryAt(address + k);
        return r;
    }
    case 10:
        // A write outside a write run counts as refused and gets no reply. A write taken counts in
        // blockWrites, not memoryWrites.
        if (!writeAccess) {
            ++rejectedBlockWrites;
            return std::nullopt;
        }
        // Takes 29 bytes, Data[32] down to Data[4].
        for (int k = 0; k < 29; ++k)
            setMemoryByte(address + k, request.data[32 - k]);
        ++blockWrites;
        return echo(request);
    case 42: {
        // The WE1 sends the serial number first, then board version and device id.
        return serialFirstIdentityReply();
    }
    case 64:
        // A wrong write code leaves the frame silent and its counter unchanged.
        if (!codeMatches(request, 2, codes().writeCode))
            return std::nullopt;
        ++driveFrames;
        driven = request.data[32];
        return echo(request);
    case 68:
        if (!codeMatches(request, 2, codes().writeCode))
            return std::nullopt;
        ++readFrames;
        return inputs();
    case 99:
        // Recorded only with the factory code, and never answered.
        if (codeMatches(request, 2, codes().factoryCode))
            factoryFrames.append(request.data);
        return std::nullopt;
    case 63: {
        if (request.data[2] == 1)
            return countersReply();
        std::optional<Reply> reply = SimDevice::handle(request);
        if (request.data[2] == 227 && request.data[3] == 1) {
            // Restart with the settings written: their address byte is the bus address.
            const int next = memoryAt(15);
            // The same rule as the TY4 applies, here for addresses 148..151.
            if (reply && next >= 148 && next <= 151 && next != busAddress()) {
                reply->sourceAddress = busAddress();
                setBusAddress(next);
            }
        }
        return reply;
    }
    case 17: {
        std::optional<Reply> reply = SimDevice::handle(request);
        // Byte 15 follows the bus address after every change, so a later setup does not move the
        // device back.
        setMemoryByte(15, quint8(busAddress()));
        return reply;
    }
    default:
        return SimDevice::handle(request);
    }
}

} // namespace vc::devsim
