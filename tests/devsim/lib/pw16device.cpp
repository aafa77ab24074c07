/*
 * Simulates the PW16 on SimDevice's byte memory, with the constructor laying out a fresh card.
 * Command 10 is accepted only inside a write run, 42 uses the serial-first identity layout, and 99
 * feeds applyFactoryData. Sub-codes 0, 100, 1 and 7 of command 63 are answered here, and
 * everything else, including run framing, goes to SimDevice::handle.
 */
#include "pw16device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<PW16Device> pw16Registration;
} // namespace

PW16Device::PW16Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 12;
    identity.deviceId = 161;
    identity.firmware = "PW16-M168-1.02";
    // A fresh card: monitoring off, VELMORA, destination 96, every input a released
    // KTY thermometer with thresholds 0 / 4095, priority 255, no names.
    setMemory(0, QByteArray::fromHex("ffff02000000600000000000000000") + char(busAddress));
    // The 15 preset bytes and the bus address fill addresses 0..15, so the card continues at 16.
    setMemory(16, QByteArray(16, char(185)));
    setMemory(32, QByteArray(16, '\0'));
    for (int n = 1; n <= 16; ++n) {
        // Thresholds are big-endian words: input n's low one is at 48 + 2(n-1) and its high one at
        // 80 + 2(n-1), so input 16's high threshold ends at 111, just before 112.
        setWord(48 + 2 * (n - 1), 0);
        setWord(80 + 2 * (n - 1), 4095);
    }
    setMemory(112, QByteArray(16, char(128)));
    setMemory(128, QByteArray(16, '\0'));
    setMemory(144, QByteArray(16, char(255)));
}

void PW16Device::setWord(int address, quint16 value)
{
    // High byte first: 4095 is stored as 0x0F, 0xFF, which word() reads back as 15 * 256 + 255.
    setMemoryByte(address, quint8(value >> 8));
    setMemoryByte(address + 1, quint8(value & 0xFF));
}

quint16 PW16Device::word(int address) const
{
    return quint16(memoryAt(address) * 256 + memoryAt(address + 1));
}

std::optional<Reply> PW16Device::handle(const Request &request)
{
    switch (request.command()) {
    case 10:
        // The base memoryWrite stores a write outside a run and only counts it; here such a write
        // is dropped with no reply.
        if (!writeAccess) {
            ++rejectedWrites;
            return std::nullopt;
        }
        return SimDevice::handle(request);
    case 42:
        return serialFirstIdentityReply();
    case 99:
        factory(request);
        return std::nullopt;
    case 63:
        break;
    default:
        return SimDevice::handle(request);
    }
    switch (request.data[2]) {
    // The bus test 63/0 also gets the live-value layout, not the base echo with operating hours.
    case 0:
    case 100:
        return liveValues(request.data[2]);
    case 1:
        return countersReply();
    case 7:
        return serviceIdentityReply();
    default:
        break;
    }
    return SimDevice::handle(request);
}

Reply PW16Device::liveValues(int subCode) const
{
    Reply r;
    r.data[1] = 63;
    r.data[2] = quint8(subCode);
    for (int n = 1; n <= 16; ++n) {
        const int bit = (n - 1) % 8;
        // The low byte goes to Data[33 - n], so input 1 lands at 32 and input 16 at 17. Example:
        // measured[3] = 0x2A5 gives Data[30] = 0xA5.
        r.data[33 - n] = quint8(measured[n] & 0xFF);
        // The high nibble shares Data[17 - (n+1)/2] with the paired input, with odd inputs in the
        // low half. For input 3 that is 0x02 in Data[15]. Bits above the twelfth are dropped.
        const int high = (measured[n] >> 8) & 0x0F;
        r.data[17 - (n + 1) / 2] |= quint8(n % 2 == 1 ? high : high << 4);
        if (switched[n])
            r.data[n <= 8 ? 6 : 7] |= quint8(1 << bit);
        if (blocked[n])
            r.data[n <= 8 ? 4 : 5] |= quint8(1 << bit);
    }
    return r;
}

void PW16Device::factory(const Request &request)
{
    if (!applyFactoryData(request)) {
        ++rejectedFactoryFrames;
        return;
    }
    ++factoryWrites;
}

} // namespace vc::devsim
