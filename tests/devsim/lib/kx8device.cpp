#include "kx8device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<KX8Device> kx8Registration;
} // namespace

KX8Device::KX8Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 12;
    identity.deviceId = 165;
    identity.firmware = "KX8-M168-1.05";
    block0.fill(0);
    block0[1] = 180;
    block0[17] = quint8(busAddress);
}

std::optional<Reply> KX8Device::handle(const Request &request)
{
    switch (request.command()) {
    case 180: {
        ++blockReads;
        Reply r;
        r.data = block0;
        r.data[2] = request.data[2];
        return r;
    }
    case 100:
        if (!writeAccess)
            return std::nullopt;
        ++blockWrites;
        for (int pos = 3; pos <= 32; ++pos)
            block0[pos] = request.data[pos];
        return echo(request);
    case 99: {
        if (!codeMatches(request, 2, codes().factoryCode)) {
            ++rejectedFactoryFrames;
            return std::nullopt;
        }
        factoryFrames.append(request.data);
        return std::nullopt;
    }
    case 63:
        if (request.data[2] == 1) {
            ++statusRequests;
            Reply r;
            r.data[1] = 63;
            r.data[2] = 1;
            const quint16 words[] = {powerOn, brownOut, watchdog};
            for (int i = 0; i < 3; ++i) {
                r.data[8 + 2 * i] = quint8(words[i] >> 8);
                r.data[9 + 2 * i] = quint8(words[i] & 0xFF);
            }
            for (int i = 0; i < 3; ++i)
                r.data[14 + i] = processorId[size_t(i)];
            return r;
        }
        break;
    default:
        break;
    }
    return SimDevice::handle(request);
}

} // namespace vc::devsim
