#pragma once
// Simulated HT2 master control: its configuration EEPROM read with command 1 and
// written with command 10 (only inside a write run opened with the write code), the
// start frame '8' '>' (interval and option byte into the EEPROM, the PC time kept),
// identity (42, serial first), address change (17/62/0/16), reset counters (63/1),
// factory data (99, factory code, no reply) and the factory-data report (63/7).

#include "simdevice.h"

#include <array>

namespace vc::devsim {

class HT2Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 121;

    explicit HT2Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;

    // A length-prefixed name at address.

    // The time bytes of the last start frame (Data[20..26]).
    std::array<quint8, 7> startTime{};
    int startFrames = 0;
    int factoryWrites = 0;
    QList<std::array<quint8, 33>> factoryFrames;
    // Fault: every memory read reply names this address instead of the one asked (-1: off).

};

} // namespace vc::devsim
