/*
 * Registers the ZLx class for type code 153 and keeps each store as a 33-byte array copied to or
 * from a fixed Data range. handle() presets the reply's Data[1] to the request code and records
 * many frames for tests to inspect. The event table (43/53), run framing and anything unmatched go
 * to SimDevice. The clock supplies the status times and synchronises on 63/227.
 */
#include "zlxdevice.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<ZlxDevice> zlxRegistration;
} // namespace

ZlxDevice::ZlxDevice(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    const quint8 mac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x6F};
    for (int i = 0; i < 6; ++i)
        identity42[size_t(2 + i)] = mac[i];
    identity42[8] = 12;  // board version
    identity42[9] = 153; // ZL4
    const QByteArray firmware = "ZL4-DA128-1.05";
    // The firmware fills Data[13..32], padded with spaces to 20 characters.
    for (int i = 0; i < 20; ++i)
        identity42[size_t(13 + i)] = i < firmware.size() ? quint8(firmware.at(i)) : quint8(' ');
    // Protected memory: counters 3, 2, 1; board version 12; type 153; serial 24/03/005,
    // the number's high byte first.
    protectedMemory[11] = 3;
    protectedMemory[13] = 2;
    protectedMemory[15] = 1;
    protectedMemory[16] = 12;
    protectedMemory[17] = 153;
    protectedMemory[18] = 24;
    protectedMemory[19] = 3;
    protectedMemory[20] = 0;
    protectedMemory[21] = 5;
    settings[32] = 255;
    settings[17] = 36; // events in use
    settings[14] = 0xFF; // every option off
    settings[12] = 0xFF; // no KV16 served
    settings[11] = 0xFF;
    name.fill(0xFF); // erased name memory until written
}

void ZlxDevice::setDstRows(const std::array<std::array<quint8, 22>, 5> &start,
                           const std::array<std::array<quint8, 22>, 5> &end)
{
    // Rows 1..4 come from start and rows 5..8 from end, both from index 1. The order is reversed:
    // source y 1 lands in Data[32] and y 21 in Data[12].
    for (int row = 1; row <= 8; ++row) {
        for (int y = 1; y <= 21; ++y)
            dst[size_t(row)][size_t(33 - y)] = row <= 4 ? start[size_t(row)][size_t(y)] : end[size_t(row - 4)][size_t(y)];
    }
}

// The settings, network and name blocks, the daylight-saving rows 1..8 and the memory
// image of the event table. The identity and the protected memory are the device's own.
void ZlxDevice::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    visitStore(settings, visit);
    visitStore(network, visit);
    visitStore(name, visit);
    // Row 0 is skipped and the event memory comes last; status is not visited either.
    for (size_t row = 1; row < dst.size(); ++row)
        visitStore(dst[row], visit);
    SimDevice::visitConfiguration(visit);
}

std::optional<Reply> ZlxDevice::handle(const Request &request)
{
    Reply r;
    const int c = request.command();
    r.data[1] = quint8(c);
    switch (c) {
    case 42: copyRange(r.data, identity42, 2, 32); return r;
    case 98:
        // Recorded even with a wrong code. All six bytes in Data[2..7] must equal the factory
        // code, or there is no reply.
        protectedReads.append(request.data);
        if (QByteArray(reinterpret_cast<const char *>(&request.data[2]), 6) != codes().factoryCode)
            return std::nullopt;
        copyRange(r.data, protectedMemory, 10, 21);
        return r;
    case 99:
        // Recorded and answered by echoing Data[8..32] without checking any code; nothing stored
        // changes.
        factoryWrites.append(request.data);
        copyRange(r.data, request.data, 8, 32);
        return r;
    case 180: copyRange(r.data, settings, 5, 32); return r;
    case 100:
        settingsWrites.append(request.data);
        // Still recorded, and acknowledged without storing.
        if (dropSettingsWrites)
            return r;
        // The LCD view and the language are taken, not reported back.
        copyRange(settings, request.data, 5, 32);
        settings[28] = 0;
        settings[24] = 0;
        return r;
    case 181: copyRange(r.data, network, 12, 32); return r;
    case 101:
        networkWriteFrames.append(request.data);
        // Counted by the list size. With 2, frames one and two stay silent and unstored, and the
        // third is stored.
        if (networkWriteFrames.size() <= ignoreNetworkWrites)
            return std::nullopt;
        copyRange(network, request.data, 12, 32);
        return r;
    case 185: copyRange(r.data, name, 3, 32); return r;
    // The name block is read and written with no write run or code check.
    case 105: copyRange(name, request.data, 3, 32); return r;
    case 56: setupFrames.append(request.data); return r;
    case 43: return memoryRead(request);
    case 53:
        eventWrites.append(request.data);
        // The address is Data[3] high and Data[4] low; a matching write is echoed but leaves
        // memory unchanged.
        if (request.data[3] * 256 + request.data[4] == dropEventWriteAt)
            return echo(request);
        return memoryWrite(request);
    default: break;
    }
    if (c >= 186 && c <= 193) {
        // Read codes map to rows as 186 to row 1 up to 193 to row 8; writes 106..113 map the same
        // way below.
        copyRange(r.data, dst[size_t(c - 185)], 12, 32);
        return r;
    }
    if (c >= 106 && c <= 113) {
        copyRange(dst[size_t(c - 105)], request.data, 12, 32);
        return r;
    }
    if (c == 63 && request.data[2] == 20) {
        serviceFrames.append(request.data);
        r.data[2] = 20;
        r.data[3] = request.data[3];
        return r;
    }
    if (c == 63 && request.data[2] == 1) {
        ++statusRequests;
        r.data[2] = 1;
        copyRange(r.data, status, 3, 32);
        // The status bytes go first, then the clock's times are put over them.
        clock.fillStatus(r.data);
        return r;
    }
    if (c == 63 && request.data[2] == 6) {
        stampFrames.append(request.data);
        r.data[2] = 6;
        return r;
    }
    if (c == 63 && request.data[2] == 9) {
        ++dcfActivations;
        r.data[2] = 9;
        return r;
    }
    // This case does not return its own reply: it falls through so the base answers the setup.
    if (c == 63 && request.data[2] == 227) {
        restarted = true;
        clock.synchronise();
    }
    return SimDevice::handle(request);
}

} // namespace vc::devsim
