/*
 * Encodes the WE1 cable test's frames and evaluates its replies without widgets. A drive frame
 * sets one pin's mask bit in Data[7..13] and its number in Data[32]. The read-inputs frame reuses
 * that buffer with only the command and write code changed. evaluatePin decodes the reply's mask
 * into open and shorted pins for one driven output.
 */
#include "pages/outputs/we1cable.h"

namespace vc {

void setPinBit(FrameBytes &data, int pin)
{
    // Example: pin 10 gives index 7 + 9/8 = 8 and bit 9 % 8 = 1, so Data[8] |= 2. Pins outside
    // 1..50 are ignored.
    if (pin >= 1 && pin <= kWE1Pins)
        data[7 + (pin - 1) / 8] |= quint8(1 << ((pin - 1) % 8));
}

bool pinBitSet(const FrameBytes &data, int pin)
{
    return pin >= 1 && pin <= kWE1Pins && (data[7 + (pin - 1) / 8] & (1 << ((pin - 1) % 8))) != 0;
}

void buildDriveFrame(FrameBytes &data, const QByteArray &writeCode, int pin)
{
    data[1] = 64;
    putBytes(data, 2, writeCode, 4);
    data[6] = 64;
    // The mask bytes are cleared before the bit is set, so a pin driven by an earlier frame in the
    // same buffer does not stay set.
    fillData(data, 7, 13, 0);
    setPinBit(data, pin);
    data[14] = 64;
    fillData(data, 15, 31, 0);
    data[32] = quint8(pin);
}

void buildReadInputsFrame(FrameBytes &data, const QByteArray &writeCode)
{
    data[1] = 68;
    putBytes(data, 2, writeCode, 4);
}

bool carriesCodeEcho(const FrameBytes &reply, const QByteArray &writeCode)
{
    // A write code shorter than two bytes never matches, so the caller ignores every reply.
    return writeCode.size() >= 2 && reply[2] == quint8(writeCode.at(0)) && reply[3] == quint8(writeCode.at(1));
}

PinResult evaluatePin(const FrameBytes &reply, int maxPins, const std::array<quint8, 51> &wiring, bool german)
{
    PinResult result;
    maxPins = std::min(maxPins, kWE1Pins);
    const int n = reply[32];
    result.pin = n;
    if (n < 1 || n > maxPins) {
        // A pin the cable does not have: reported, never used as an index.
        result.log << (german ? QStringLiteral("Kanal %1: ungültige Pinnummer vom Gerät").arg(n)
                              : QStringLiteral("Channel %1: invalid pin number from device").arg(n));
        return result;
    }
    result.valid = true;
    // Example: wiring[3] = 7 expects input 7 for output 3. wiring[3] = 0 or 60 falls back to 3, as
    // on a straight-through cable.
    const int expected = wiring[size_t(n)] >= 1 && wiring[size_t(n)] <= kWE1Pins ? wiring[size_t(n)] : n;
    const auto answers = [&](int j) { return !pinBitSet(reply, j); };
    bool error = false;
    if (!answers(expected)) {
        error = true;
        result.colour = PinOpen;
        result.log << (german ? QStringLiteral("Kanal %1 : Unterbrechung ").arg(n)
                              : QStringLiteral("Chanel %1: no connection ").arg(n));
    }
    // An open and shorts can all be logged for one pin; the colour ends as PinShort whenever a
    // short is found, because it is assigned after the open check.
    for (int j = 1; j <= maxPins; ++j) {
        if (j == expected || !answers(j))
            continue;
        error = true;
        result.colour = PinShort;
        result.log << (german ? QStringLiteral("Kanal %1: Kurzuschluss zu Kanal %2").arg(n).arg(j)
                              : QStringLiteral("Chanel %1: Shortbreak to channel %2").arg(n).arg(j));
    }
    if (!error) {
        result.colour = PinOk;
        result.log << (german ? QStringLiteral("Kanal %1: o.k.").arg(n) : QStringLiteral("Channel %1: o.k.").arg(n));
    }
    return result;
}

} // namespace vc
