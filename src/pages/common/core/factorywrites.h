#pragma once
// Factory writes (board version, device id, serial number, counter resets, factory
// reset): one way from a typed text to a frame, with each family's frame layout, ranges,
// confirmation text and record rule as data.

#include "pages/common/core/blockcodec.h"
#include "shell/core/appstate.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace vc {

// How a factory value goes out: the frame's first bytes from Data[1], the access code
// right after them, the bytes before the value, the value (one byte, or a big-endian
// word), the bytes after it; every later byte is 0, so nothing of an earlier request
// reaches device memory.
struct FactoryFrame {
    QVector<quint8> head{99};
    QByteArray AccessCodes::*code = &AccessCodes::factoryCode;
    int codeLength = 6;
    QVector<quint8> before;
    int valueBytes = 1;
    QVector<quint8> after;

    // Command 99 with the factory code and the memory range Data[8..9]; values from Data[10].
    static FactoryFrame memory(int first, int last);
    // The service command 63/8 with the service code; the device command from Data[10].
    static FactoryFrame service(QVector<quint8> before, QVector<quint8> after = {}, int valueBytes = 1);
    // A byte of the device's factory memory over the service command (51, 1, address, value, 62).
    static FactoryFrame serviceByte(int address);
    // A counter word of the device's factory memory cleared over the service command.
    static FactoryFrame serviceCounter(int address);
    // A frame that is its head alone, without an access code.
    static FactoryFrame plain(QVector<quint8> head);
};

// What a typed board version or device id may be: a number in min..max (and among
// `only` where it names values). Anything else, a text that is no number included, is
// refused with `refused` (%1 and %2 stand for min and max) and nothing is sent: a
// factory value is written as typed or not at all.
struct FactoryNumber {
    int min = 0;
    int max = 255;
    QVector<int> only;
    MessageText refused;
};

// A board version or a device id in min..max, refused with a message naming the range.
FactoryNumber boardVersionRange(int min, int max);
FactoryNumber deviceIdRange(int min, int max);
// A device id that is one of the family's two models, refused with a message naming both.
FactoryNumber deviceIdEither(int first, int second);

// One part of a typed serial number YYMMNNN: its digits, a number in min..max, or the
// serial number is refused with `refused`.
struct SerialPart {
    int min = 0;
    int max = 99;
    MessageText refused;
};

// A typed serial number: exactly seven characters, year, month and number each digits in
// their range; the first failing check refuses it with its message (an eighth character
// is never cut off silently).
constexpr int kSerialLength = 7; // YYMMNNN
struct FactorySerialRule {
    MessageText tooShort{"Seriennummer zu kurz!", "Serial number too short!"};
    MessageText tooLong{"Seriennummer zu lang!", "Serial number too long!"};
    SerialPart year{0, 99, {"Falsches Jahr!", "Wrong year!"}};
    SerialPart month{1, 12, {"Falscher Monat!", "Wrong month!"}};
    SerialPart number{0, 999, {"Falsche Gerätenummer!", "Wrong device number!"}};

    // The clocks' rule: year and number from 1.
    static FactorySerialRule checked();
};

struct FactoryItemRule {
    FactoryFrame frame;
    FactoryNumber number;
};

struct FactoryWrites {
    // Asked before every factory write.
    MessageText confirm{"Möchten Sie die Werksdaten des Gerätes ändern?",
                        "Do you wanna change the factory data of the device?"};
    // The record takes the board version, device id and serial number it sent (families
    // that keep them when the device acknowledges do that in their reply handler).
    bool recordFollows = false;
    FactoryItemRule board{FactoryFrame::memory(6, 6), boardVersionRange(0, 255)};
    FactoryItemRule deviceId{FactoryFrame::memory(7, 7), deviceIdRange(0, 255)};
    FactoryFrame serialFrame = FactoryFrame::memory(8, 11);
    FactorySerialRule serial;
    // The factory reset to the default network address (empty head: the family has none).
    FactoryFrame reset{{}, &AccessCodes::serviceCode, 7, {}, 0, {}};

    // The clocks' question.
    void askOverwrite();
};

// A typed value as it is sent, or the message that refuses it.
struct FactoryInput {
    bool accepted = false;
    QVector<quint8> bytes; // number: its value bytes; serial number: year, month, number high, low
    int number = 0;        // the number typed (board version, device id)
    MessageText refused;
    int min = 0;           // the range the refusal names
    int max = 0;

    QString refusal(bool german) const { return formatMessage(refused, german, min, max); }
};

FactoryInput factoryNumberInput(const QString &typed, const FactoryNumber &rule, int valueBytes);
FactoryInput factorySerialInput(const QString &typed, const FactorySerialRule &rule);

// Fills the request: head, code, bytes before, values, bytes after, zeros to Data[32].
void buildFactoryWrite(FrameBytes &d, const AccessCodes &codes, const FactoryFrame &frame,
                       const QVector<quint8> &values);

} // namespace vc
