#pragma once
// Simulated WE1 cable checker: memory read (1) and written (10, only inside a write run)
// by EEPROM address in Data[2..3], payload from Data[32] down; the cable under test as a
// model of which inputs answer when an output pin is driven (64 drives, 68 reads the
// inputs; both carry the write code); reset counters (63/1) and factory data (99). After
// a setup it takes the bus address stored in its settings when that is a WE1 address.

#include "simdevice.h"

#include <QSet>
#include <array>

namespace vc::devsim {

class WE1Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 171;
    static constexpr int kPins = 50;
    static constexpr int kNameAddress = 160;

    explicit WE1Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;

    // The device name at address 160: length byte, then the characters.
    void setName(const QByteArray &name);
    void setNameLength(quint8 length) { setMemoryByte(kNameAddress, length); }
    QByteArray name() const;

    // The cable: for output pin k the inputs that answer while it is driven (1:1 at start).
    std::array<QSet<int>, kPins + 1> cable;
    void crossPins(int a, int b);
    void openPin(int k) { cable[size_t(k)].clear(); }
    int driven = 0;          // pin of the last drive frame
    int reportedPin = -1;    // pin named in the read reply; -1: the pin driven
    int driveFrames = 0;
    int readFrames = 0;

    QList<std::array<quint8, 33>> factoryFrames;

private:
    Reply inputs() const;

};

} // namespace vc::devsim
