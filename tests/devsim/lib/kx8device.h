#pragma once
// Simulated KX8 output module: block 0 read with 180 (written with 100 only inside a
// write run), reset counters (63/1) and factory data (99, factory code, no reply); the
// rest as every device (run framing, bus test, identity, address change).

#include "simdevice.h"

#include <array>

namespace vc::devsim {

class KX8Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 165;

    explicit KX8Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;

    std::array<quint8, 33> block0{}; // Data[1..32] of the 180 reply
    int blockReads = 0;
    int statusRequests = 0; // 63/1 seen
    QList<std::array<quint8, 33>> factoryFrames; // accepted 99 frames
    int rejectedFactoryFrames = 0;

};

} // namespace vc::devsim
