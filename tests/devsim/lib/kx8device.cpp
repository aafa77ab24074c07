/*
 * Answers the KX8's single configuration block from block0: it counts reads, accepts writes only
 * while the run's write access is open, and records accepted factory frames. The 63/1 counters are
 * answered here, and every other command goes to SimDevice::handle.
 */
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
    // Data[1] stays 180 because writes copy only Data[3..32], so every read reply names its own
    // command.
    block0[1] = 180;
    // The image carries the bus address in Data[17]. A later block write changes this byte but not
    // the address the device answers at.
    block0[17] = quint8(busAddress);
}

void KX8Device::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    visitStore(block0, visit);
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
        // Outside a write run, the write gets no reply and is not counted.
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
        // Accepted and rejected factory frames both go unanswered; only the counters tell them
        // apart.
        return std::nullopt;
    }
    case 63:
        if (request.data[2] == 1) {
            ++statusRequests;
            return countersReply();
        }
        break;
    default:
        break;
    }
    return SimDevice::handle(request);
}

} // namespace vc::devsim
