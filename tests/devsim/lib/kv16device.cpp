/*
 * Simulates the KV16 output module: its configuration is kBlocks block images read and written
 * through blockRequest, and handle adds factory data (99), counters, output status, service
 * switching and a restart under 63. Block 0 byte 17 and the bus address are kept in step both
 * ways. outputOn and remaining hold the state of outputs 1..16 that the status replies report.
 */
#include "kv16device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<KV16Device> kv16Registration;
} // namespace

KV16Device::KV16Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 12;
    identity.deviceId = 160;
    identity.firmware = "KV16-M168-1.05";
    for (int b = 0; b < kBlocks; ++b) {
        blocks[b].fill(0);
        // Byte 1 of each block is 180 plus its index, so block 3 carries 183.
        blocks[b][1] = quint8(180 + b);
    }
    // A fresh module: monitoring every 240 minutes, VELMORA, no bistable pairs, no names.
    blocks[0][31] = 240;
    blocks[0][30] = 2;
    blocks[0][27] = 0xFF;
    blocks[0][17] = quint8(busAddress);
    for (int b = 9; b <= 25; ++b)
        clearName(b);
}

void KV16Device::setName(int block, const QByteArray &name)
{
    blocks[block][32] = quint8(name.size());
    // The name runs backwards from byte 31 and never below byte 3, so at most 29 characters are
    // stored, while byte 32 still records the full length.
    for (int i = 1; i <= name.size() && 32 - i >= 3; ++i)
        blocks[block][32 - i] = quint8(name.at(i - 1));
}

void KV16Device::clearName(int block, quint8 lengthByte)
{
    blocks[block][32] = lengthByte;
}

// The 28 blocks as their read replies carry them.
void KV16Device::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    for (BlockImage &block : blocks)
        visitStore(block, visit);
}

std::optional<Reply> KV16Device::handle(const Request &request)
{
    const int command = request.command();
    // blockRequest answers the block read and write commands by filling reply; any other command
    // continues below.
    if (std::optional<Reply> reply; blockRequest(request, blocks.data(), kBlocks, &reply))
        return reply;
    if (command == 99) {
        factory(request);
        return std::nullopt;
    }
    if (command == 63) {
        switch (request.data[2]) {
        case 1: return counters(request);
        case 100:
        case 101: return status(request.data[2]);
        case 70: return service(request);
        default: break;
        }
        const int sub = request.data[2];
        std::optional<Reply> reply = SimDevice::handle(request);
        // With Data[3] = 1, only an address in 64..79 that differs from the current one is taken;
        // setting sourceAddress first keeps the old address on the acknowledgement.
        if (sub == 227 && request.data[3] == 1) {
            // The module restarts with the configuration written; the address byte of
            // block 0 is its bus address from then on (the acknowledgement still goes out
            // from the old one).
            const int next = blocks[0][17];
            if (reply && next >= 64 && next <= 79 && next != busAddress()) {
                reply->sourceAddress = busAddress();
                setBusAddress(next);
            }
        }
        return reply;
    }
    if (command == 17) {
        std::optional<Reply> reply = SimDevice::handle(request);
        // After command 17 the current address is copied into block 0, so a later block read shows
        // it.
        blocks[0][17] = quint8(busAddress());
        return reply;
    }
    return SimDevice::handle(request);
}

std::optional<Reply> KV16Device::counters(const Request &request) const
{
    Reply r = countersReply();
    // A zero in byte 3 of the counters reply is replaced by the request's Data[3].
    if (r.data[3] == 0)
        r.data[3] = request.data[3];
    return r;
}

Reply KV16Device::status(int subCode) const
{
    Reply r;
    r.data[1] = 63;
    r.data[2] = quint8(subCode);
    // A set bit means off.
    for (int n = 1; n <= 8; ++n) {
        // An output that is off sets bit n-1 of Data[3] for outputs 1..8 and of Data[4] for 9..16;
        // e.g. with only output 2 off, Data[3] is 0x02.
        if (!outputOn[n])
            r.data[3] |= quint8(1 << (n - 1));
        if (!outputOn[n + 8])
            r.data[4] |= quint8(1 << (n - 1));
    }
    // Sub-code 100 reports the remaining times of outputs 1..8, sub-code 101 those of 9..16, each
    // as a big-endian byte pair starting at Data[5].
    const int first = subCode == 100 ? 1 : 9;
    for (int j = 0; j < 8; ++j) {
        r.data[5 + 2 * j] = quint8(remaining[first + j] >> 8);
        r.data[6 + 2 * j] = quint8(remaining[first + j] & 0xFF);
    }
    return r;
}

std::optional<Reply> KV16Device::service(const Request &request)
{
    // A frame that fails the service-code check is counted and gets no reply.
    if (!codeMatches(request, 3, codes().serviceCode)) {
        ++rejectedServiceFrames;
        return std::nullopt;
    }
    const int output = request.data[10];
    // Data[11] equal to 10 switches on and any other value switches off; output 255 sets them all,
    // and an output outside 1..16 changes nothing but is still logged and echoed.
    const bool on = request.data[11] == 10;
    serviceSwitches.append({output, request.data[11]});
    if (output == 255) {
        outputOn.fill(on);
    } else if (output >= 1 && output <= 16) {
        outputOn[output] = on;
    }
    Reply r;
    r.data[1] = 63;
    r.data[2] = 70;
    r.data[10] = request.data[10];
    r.data[11] = request.data[11];
    return r;
}

void KV16Device::factory(const Request &request)
{
    // Rejected factory data is counted separately; neither case gets a reply.
    if (!applyFactoryData(request)) {
        ++rejectedFactoryFrames;
        return;
    }
    ++factoryWrites;
}

} // namespace vc::devsim
