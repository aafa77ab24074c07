// The WE1 cable test's pin mask and the evaluation of one driven pin.
#include "pages/outputs/we1cable.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace vc;

namespace {

// A fixed four-byte code; the drive frame copies it to Data[2..5], and the echo check passes with
// only Data[2..3] matching, since readReply leaves Data[4..5] zero.
const QByteArray kCode("\x11\x22\x33\x44", 4);

// The reply 68 for a driven pin with these inputs answering (their bits clear).
FrameBytes readReply(int pin, std::initializer_list<int> answering)
{
    // All inputs start high in Data[7..13]; each answering pin j clears bit (j-1)%8 of
    // Data[7+(j-1)/8], so pin 12 clears bit 3 of Data[8].
    FrameBytes d{};
    d[1] = 68;
    for (int pos = 7; pos <= 13; ++pos)
        d[pos] = 0xFF;
    for (int j : answering)
        d[7 + (j - 1) / 8] &= quint8(~(1 << ((j - 1) % 8)));
    // Data[32] carries the driven pin number as the reply reports it back.
    d[32] = quint8(pin);
    return d;
}

std::array<quint8, 51> straight()
{
    // Index 0 is unused and each pin k maps to itself, which is the 1:1 wiring.
    std::array<quint8, 51> w{};
    for (int k = 1; k <= 50; ++k)
        w[size_t(k)] = quint8(k);
    return w;
}

// One evaluation: the driven pin, the inputs that answer, an optional other wiring for that pin,
// and the validity, colour and log lines expected.
struct EvalCase {
    const char *what;
    int pin;
    std::initializer_list<int> answering;
    int wiredTo; // wiring of the pin (0: 1:1)
    bool valid;
    quint8 colour;
    QStringList log;
};

TEST(WE1Cable, EvaluationOfOnePin)
{
    // Every case is evaluated against a 10-pin cable, so pin 11 and input 12 lie outside it: the
    // input is ignored, the driven pin is invalid.
    const EvalCase cases[] = {
        {"o.k.", 3, {3}, 0, true, PinOk, {"Kanal 3: o.k."}},
        {"open", 3, {}, 0, true, PinOpen, {"Kanal 3 : Unterbrechung "}},
        {"short", 3, {3, 7}, 0, true, PinShort, {"Kanal 3: Kurzuschluss zu Kanal 7"}},
        {"wrong input only", 3, {7}, 0, true, PinShort, {"Kanal 3 : Unterbrechung ", "Kanal 3: Kurzuschluss zu Kanal 7"}},
        {"crossed, wired so", 3, {7}, 7, true, PinOk, {"Kanal 3: o.k."}},
        {"straight, wired crossed", 3, {3}, 7, true, PinShort,
         {"Kanal 3 : Unterbrechung ", "Kanal 3: Kurzuschluss zu Kanal 3"}},
        {"input beyond the cable", 3, {3, 12}, 0, true, PinOk, {"Kanal 3: o.k."}},
        {"pin 10 of 10", 10, {10}, 0, true, PinOk, {"Kanal 10: o.k."}},
        {"pin beyond the cable", 11, {11}, 0, false, PinUntested, {"Kanal 11: ungültige Pinnummer vom Gerät"}},
        {"pin 0", 0, {}, 0, false, PinUntested, {"Kanal 0: ungültige Pinnummer vom Gerät"}},
        {"pin 255", 255, {}, 0, false, PinUntested, {"Kanal 255: ungültige Pinnummer vom Gerät"}},
    };
    for (const EvalCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::array<quint8, 51> wiring = straight();
        // Only the driven pin's entry changes, so the crossed wiring here is one-way.
        if (c.wiredTo)
            wiring[size_t(c.pin)] = quint8(c.wiredTo);
        // The last argument picks the German log lines; the English ones are checked in the next
        // test.
        const PinResult r = evaluatePin(readReply(c.pin, c.answering), 10, wiring, true);
        EXPECT_EQ(r.valid, c.valid);
        EXPECT_EQ(r.colour, c.colour);
        EXPECT_EQ(r.log, c.log);
    }
}

TEST(WE1Cable, EnglishLines)
{
    const auto w = straight();
    EXPECT_EQ(evaluatePin(readReply(5, {5}), 50, w, false).log, QStringList{"Channel 5: o.k."});
    EXPECT_EQ(evaluatePin(readReply(5, {6}), 50, w, false).log,
              (QStringList{"Chanel 5: no connection ", "Chanel 5: Shortbreak to channel 6"}));
}

TEST(WE1Cable, PinMaskBits)
{
    const struct {
        int pin;
        int pos; // 0: no bit
        int bit;
    } cases[] = {{1, 7, 0}, {8, 7, 7}, {9, 8, 0}, {17, 9, 0}, {48, 12, 7}, {49, 13, 0}, {50, 13, 1},
                 {0, 0, 0}, {51, 0, 0}, {255, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pin);
        FrameBytes d{};
        // Filling with 0xAA first shows that every checked byte is written by the builder rather
        // than left over.
        d.fill(0xAA);
        buildDriveFrame(d, kCode, c.pin);
        EXPECT_EQ(d[1], 64);
        EXPECT_EQ(d[2], 0x11);
        EXPECT_EQ(d[5], 0x44);
        EXPECT_EQ(d[6], 64);
        EXPECT_EQ(d[14], 64);
        EXPECT_EQ(d[31], 0);
        EXPECT_EQ(d[32], quint8(c.pin));
        for (int pos = 7; pos <= 13; ++pos)
            EXPECT_EQ(d[pos], pos == c.pos ? quint8(1 << c.bit) : 0) << pos;
        for (int k = 1; k <= 50; ++k)
            EXPECT_EQ(pinBitSet(d, k), k == c.pin) << k;
    }
    // Bits 2..7 of Data[13] belong to no pin.
    FrameBytes d{};
    d[13] = 0xFC;
    for (int k = 1; k <= 50; ++k)
        EXPECT_FALSE(pinBitSet(d, k)) << k;
}

TEST(WE1Cable, ReadFrameKeepsTheDriveFrame)
{
    FrameBytes d{};
    buildDriveFrame(d, kCode, 12);
    const FrameBytes drive = d;
    // Turning a drive frame into a read changes only the command byte; Data[2..32] keep the code,
    // the mask and the pin.
    buildReadInputsFrame(d, kCode);
    EXPECT_EQ(d[1], 68);
    for (int i = 2; i <= 32; ++i)
        EXPECT_EQ(d[i], drive[i]) << i;
    FrameBytes reply = readReply(12, {12});
    reply[2] = 0x11;
    reply[3] = 0x22;
    EXPECT_TRUE(carriesCodeEcho(reply, kCode));
    // A different second code byte breaks the echo.
    reply[3] = 0x23;
    EXPECT_FALSE(carriesCodeEcho(reply, kCode));
}

} // namespace
