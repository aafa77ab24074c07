#pragma once
// Simulated QVx network clock: identity 42, service identity 63/7, network block 21 / 1,
// name block 25 / 5, daylight-saving rows 26..33 / 6..13, setup frame 56, status 63/1,
// test time stamp 63/6 and DCF activation 63/9. It can ignore the first network-block
// writes, as a device does while it restarts its network after the setup frame. Its clock
// runs, and synchronises again on the setup 63/227.

#include "simclock.h"
#include "simdevice.h"

#include <array>

namespace vc::devsim {

class QvxDevice : public SimDevice
{
public:
    static constexpr int kFamilyCode = 150;
    using Bytes = std::array<quint8, 33>;

    explicit QvxDevice(int busAddress) : QvxDevice(kFamilyCode, busAddress) {}
    // A family that speaks the QVx's frames under its own type code (the JG1).
    QvxDevice(int familyCode, int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;

    // Fills the daylight-saving rows from a table laid out like the settings' one.
    void setDstRows(const std::array<std::array<quint8, 22>, 5> &start,
                    const std::array<std::array<quint8, 22>, 5> &end);

    Bytes identity42{};           // Data[2..32] of reply 42
    Bytes serviceIdentity{};      // Data[3..32] of reply 63/7
    Bytes network{};              // Data[12..32] of the network block
    Bytes name{};                 // Data[3..32] of the name block
    std::array<Bytes, 9> dst{};   // rows 1..8, Data[12..32]
    Bytes status{};               // Data[3..32] of reply 63/1
    SimClock clock;               // the status's times, over those bytes while running
    int ignoreNetworkWrites = 0;  // network writes to drop before the first acknowledged
    int networkWrites = 0;        // network writes received (dropped ones included)
    QList<Bytes> setupFrames;     // 56 frames received
    QList<Bytes> stampFrames;     // 63/6 frames received
    QList<Bytes> dstWrites;       // 6..13 frames received
    QList<Bytes> factoryFrames;   // 63/8 frames received (echoed)
    QList<Bytes> counterResets;   // 17 frames received

protected:
    // A clock takes the datagrams itself: it holds the address it answers at.
    void keepReachable() override { putOwnAddress(network, answeredAddress(), answeredPort()); }
};

} // namespace vc::devsim
