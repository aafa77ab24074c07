#pragma once
// Simulated JG1 LAN adaptor: the QVx's frames (identity 42, service identity 63/7,
// network block 21 / 1, name block 25 / 5, daylight-saving rows, setup frame 56, factory
// writes 63/8), its identity laid out as the adaptor's, the subnet mask in EEPROM at 10
// (read 101, write 110), the counter reset 99 and the gateway data and counters in the
// bus-test echo.

#include "qvxdevice.h"

namespace vc::devsim {

class Jg1Device : public QvxDevice
{
public:
    static constexpr int kFamilyCode = 96;

    explicit Jg1Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;

    std::array<quint8, 4> subnet{255, 255, 255, 0}; // first octet first
    Bytes busTestData{};          // Data[6..22] of the bus-test echo
    QList<Bytes> subnetWrites;    // 110 frames received
    QList<Bytes> eepromReads;     // 101 frames received
};

} // namespace vc::devsim
