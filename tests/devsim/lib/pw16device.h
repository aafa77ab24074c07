#pragma once
// Simulated PW16 input card: its configuration EEPROM read with command 1 and written
// with command 10 (only inside a write run opened with the write code), identity (42,
// serial first), live values (63/100 and the bus-test echo 63/0), reset counters (63/1),
// factory data (99, factory code, no reply) and the factory-data report (63/7).

#include "simdevice.h"

#include <array>

namespace vc::devsim {

class PW16Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 161;

    explicit PW16Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;

    // A name span: length byte, then the characters.
    void setWord(int address, quint16 value);
    quint16 word(int address) const;

    // Live state: raw values 0..4095, switch and blocking states per input.
    std::array<quint16, 17> measured{};
    std::array<bool, 17> switched{};
    std::array<bool, 17> blocked{};
    // Counters (63/1) and processor id.
    int factoryWrites = 0;
    int rejectedFactoryFrames = 0;
    int rejectedWrites = 0; // command 10 outside a write run
    // Fault: every memory read reply names this address instead of the one asked (-1: off).

private:
    Reply liveValues(int subCode) const;
    void factory(const Request &request);

};

} // namespace vc::devsim
