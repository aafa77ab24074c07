#pragma once
// Simulated XU20 LCD module: it answers the framing of a run (63/245, 63/244, 63/227),
// the bus-test echo (63/0) and the address change (17/62/0/15), and nothing else.

#include "simdevice.h"

namespace vc::devsim {

class XU20Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 163;

    explicit XU20Device(int busAddress) : SimDevice(kFamilyCode, busAddress) {}

    std::optional<Reply> handle(const Request &request) override;

    int unanswered = 0; // requests it had no answer for
};

} // namespace vc::devsim
