#pragma once
// The WE1 cable test without widgets: the pin mask of the drive and read frames, and the
// evaluation of one driven pin against the inputs that answered and the expected wiring.

#include "pages/common/core/blockcodec.h"

#include <QStringList>
#include <array>

namespace vc {

constexpr int kWE1Pins = 50;

// Test result of a pin (Farbe_WE1).
enum We1PinColour : quint8 { PinUntested = 0, PinOk = 1, PinOpen = 2, PinShort = 3 };

// Pin k (1..50) is bit (k-1) mod 8 of Data[7 + (k-1) div 8]; other pins have no bit.
void setPinBit(FrameBytes &data, int pin);
bool pinBitSet(const FrameBytes &data, int pin);

// The drive frame for a pin: 64, write code, 64, the pin's mask bit, 64, the pin number.
void buildDriveFrame(FrameBytes &data, const QByteArray &writeCode, int pin);
// The read-inputs frame: 68 and the write code; the rest stays as the drive frame left it.
void buildReadInputsFrame(FrameBytes &data, const QByteArray &writeCode);
// Does a reply 68 carry the echo of the write code's first two bytes?
bool carriesCodeEcho(const FrameBytes &reply, const QByteArray &writeCode);

struct PinResult {
    bool valid = false; // the pin named lies in 1..maxPins
    int pin = 0;
    quint8 colour = PinUntested;
    QStringList log;
};

// Evaluates the reply 68 for the pin it names (Data[32]). Input j answers when its bit
// is clear. The expected input of output n is wiring[n] (1..50, else n itself); every
// other answering input among 1..maxPins is a short.
PinResult evaluatePin(const FrameBytes &reply, int maxPins, const std::array<quint8, 51> &wiring, bool german);

} // namespace vc
