/*
 * Extends the QVx simulation with the JG1's identity layout, a four-byte subnet mask reachable as
 * EEPROM address 10 through commands 101 and 110, a counter reset 99, and bus-test data spliced
 * into the 63/0 reply. Each 101, 110 and 99 frame is logged for tests to inspect.
 */
#include "jg1device.h"

namespace vc::devsim {

namespace {
const FamilyRegistrar<Jg1Device> jg1Registration;
constexpr int kSubnetAddress = 10;
} // namespace

Jg1Device::Jg1Device(int busAddress) : QvxDevice(kFamilyCode, busAddress)
{
    identity42.fill(0);
    const quint8 mac[6] = {0x00, 0x50, 0xC2, 0x11, 0x22, 0x33};
    for (int i = 0; i < 6; ++i)
        identity42[size_t(2 + i)] = mac[i];
    identity42[11] = 0;  // monitoring off
    identity42[12] = 96;
    const QByteArray firmware = "JG1-X32A4-1.04";
    for (int i = 0; i < 20; ++i)
        identity42[size_t(13 + i)] = i < firmware.size() ? quint8(firmware.at(i)) : quint8(' ');
    serviceIdentity.fill(0);
    serviceIdentity[10] = 1;
    serviceIdentity[11] = 96;
    serviceIdentity[12] = 24;
    serviceIdentity[13] = 5;
    serviceIdentity[14] = 0;
    serviceIdentity[15] = 7;
    serviceIdentity[20] = 12; // board version 1.2
}

// The QVx's stores, then the subnet mask in EEPROM.
void Jg1Device::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    QvxDevice::visitConfiguration(visit);
    visitStore(subnet, visit);
}

std::optional<Reply> Jg1Device::handle(const Request &request)
{
    const int c = request.command();
    const auto &d = request.data;
    // An access counts as a subnet access only when Data[2] is 4 and Data[3..4], read as a
    // big-endian address, equal 10, i.e. the bytes 0 and 10.
    const bool subnetAccess = d[2] == 4 && d[3] * 256 + d[4] == kSubnetAddress;
    if (c == 101 || c == 110) {
        (c == 101 ? eepromReads : subnetWrites).append(d);
        if (!subnetAccess)
            return std::nullopt;
        if (c == 110) {
            // The mask sits reversed at the frame's end: Data[32] holds the first octet and
            // Data[29] the fourth; the reply uses the same layout.
            for (int i = 0; i < 4; ++i)
                subnet[size_t(i)] = d[size_t(32 - i)];
        }
        Reply r;
        r.data[1] = quint8(c);
        r.data[2] = 4;
        r.data[3] = 0;
        r.data[4] = kSubnetAddress;
        for (int i = 0; i < 4; ++i)
            r.data[size_t(32 - i)] = subnet[size_t(i)];
        return r;
    }
    if (c == 99) {
        counterResets.append(d);
        Reply r;
        r.data[1] = 99;
        return r;
    }
    std::optional<Reply> r = QvxDevice::handle(request);
    // Only Data[6..22] of the QVx's 63/0 reply are replaced, and only when the QVx answered.
    if (r && c == 63 && d[2] == 0) {
        for (int i = 6; i <= 22; ++i)
            r->data[size_t(i)] = busTestData[size_t(i)];
    }
    return r;
}

} // namespace vc::devsim
