/*
 * Simulates the QVx clock on its own byte stores instead of SimDevice's memory. Each read command
 * copies a store into the reply, each write command copies request bytes into it, and frames with
 * no store behind them are only recorded. Sub-codes 1, 6, 7, 8 and 9 of command 63 are answered
 * here. Sub-code 227 marks the clock synchronised and then, like every other unhandled frame, goes
 * to SimDevice::handle for run framing. Command 17 is recorded as a counter reset, so the base
 * address change never runs.
 */
#include "qvxdevice.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<QvxDevice> qvxRegistration;
} // namespace

QvxDevice::QvxDevice(int familyCode, int busAddress) : SimDevice(familyCode, busAddress)
{
    const quint8 mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    // The MAC address occupies Data[2..7] of the identity reply.
    for (int i = 0; i < 6; ++i)
        identity42[size_t(2 + i)] = mac[i];
    identity42[8] = 30;  // blocking time
    identity42[10] = 10; // summer time
    identity42[11] = 0;  // interval
    identity42[12] = 150;
    const QByteArray firmware = "QVx-X32A4-1.12";
    // The firmware fills Data[13..32], padded with blanks.
    for (int i = 0; i < 20; ++i)
        identity42[size_t(13 + i)] = i < firmware.size() ? quint8(firmware.at(i)) : quint8(' ');
    serviceIdentity[10] = 1;
    serviceIdentity[11] = 150;
    serviceIdentity[12] = 24;
    serviceIdentity[13] = 3;
    serviceIdentity[14] = 0;
    serviceIdentity[15] = 5;
    serviceIdentity[21] = 215;
    name.fill(0xFF); // erased name memory until written
}

void QvxDevice::setDstRows(const std::array<std::array<quint8, 22>, 5> &start,
                           const std::array<std::array<quint8, 22>, 5> &end)
{
    // Rows 1..4 come from start[1..4] and rows 5..8 from end[1..4]. Column y of each table is
    // stored at Data[33 - y], so column 1 lands at 32 and column 21 at 12.
    for (int row = 1; row <= 8; ++row) {
        for (int y = 1; y <= 21; ++y)
            dst[size_t(row)][size_t(33 - y)] = row <= 4 ? start[size_t(row)][size_t(y)] : end[size_t(row - 4)][size_t(y)];
    }
}

// The settings the identity reply carries (blocking time, summer time, interval: Data[8..11];
// the MAC address, type id and firmware are the device's own), the network block, the name
// block and the daylight-saving rows 1..8.
void QvxDevice::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    visitStore(identity42, visit, 8, 11);
    visitStore(network, visit);
    visitStore(name, visit);
    // Index 0 of dst is unused, so rows start at 1.
    for (size_t row = 1; row < dst.size(); ++row)
        visitStore(dst[row], visit);
}

std::optional<Reply> QvxDevice::handle(const Request &request)
{
    Reply r;
    const int c = request.command();
    // Every reply names its command in Data[1]; outside the copied range it stays zero.
    r.data[1] = quint8(c);
    if (c == 42) {
        copyRange(r.data, identity42, 2, 32);
        return r;
    }
    if (c == 21) {
        copyRange(r.data, network, 12, 32);
        return r;
    }
    if (c == 1) {
        ++networkWrites;
        // With ignoreNetworkWrites = 2, the first two writes get no reply and leave network
        // unchanged, and the third is stored and acknowledged. The counter keeps growing, so every
        // later write is accepted.
        if (networkWrites <= ignoreNetworkWrites)
            return std::nullopt;
        copyRange(network, request.data, 12, 32);
        return r;
    }
    if (c == 25) {
        copyRange(r.data, name, 3, 32);
        return r;
    }
    if (c == 5) {
        copyRange(name, request.data, 3, 32);
        return r;
    }
    if (c >= 26 && c <= 33) {
        // Reads 26..33 map to rows 1..8 through c - 25; writes 6..13 map the same way through c -
        // 5.
        copyRange(r.data, dst[size_t(c - 25)], 12, 32);
        return r;
    }
    if (c >= 6 && c <= 13) {
        dstWrites.append(request.data);
        copyRange(dst[size_t(c - 5)], request.data, 12, 32);
        return r;
    }
    if (c == 17) {
        counterResets.append(request.data);
        return r;
    }
    if (c == 56) {
        setupFrames.append(request.data);
        // The setup keeps the blocking time and the monitoring interval; the identity
        // reply reports them.
        identity42[8] = request.data[9];
        identity42[11] = request.data[11];
        return r;
    }
    if (c == 63) {
        r.data[2] = request.data[2];
        switch (request.data[2]) {
        case 1:
            copyRange(r.data, status, 3, 32);
            // While the clock runs, it overwrites the time bytes of the preset status.
            clock.fillStatus(r.data);
            return r;
        case 6: stampFrames.append(request.data); return r;
        case 7: copyRange(r.data, serviceIdentity, 3, 32); return r;
        case 8:
            factoryFrames.append(request.data);
            // Data[10..14] of the factory frame are echoed back.
            copyRange(r.data, request.data, 10, 14);
            return r;
        case 9: return r;
        // Breaks instead of returning, so SimDevice::handle still acknowledges the setup and
        // closes write access.
        case 227: clock.synchronise(); break;
        default: break;
        }
    }
    return SimDevice::handle(request);
}

} // namespace vc::devsim
