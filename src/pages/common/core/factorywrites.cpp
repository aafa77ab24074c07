// Factory writes: typed texts checked by the family's rule, and their frames.
#include "pages/common/core/factorywrites.h"

#include <optional>

namespace vc {

// The head stays the default 99 and the 6-byte factory code fills Data[2..7], so `first` and
// `last` land at Data[8..9] and the values follow from Data[10].
FactoryFrame FactoryFrame::memory(int first, int last)
{
    FactoryFrame f;
    f.before = {quint8(first), quint8(last)};
    return f;
}

FactoryFrame FactoryFrame::service(QVector<quint8> before, QVector<quint8> after, int valueBytes)
{
    FactoryFrame f;
    // The head fills Data[1..2] and the 7-byte service code fills Data[3..9], so `before` starts
    // at Data[10].
    f.head = {63, 8};
    f.code = &AccessCodes::serviceCode;
    f.codeLength = 7;
    f.before = std::move(before);
    f.after = std::move(after);
    f.valueBytes = valueBytes;
    return f;
}

FactoryFrame FactoryFrame::serviceByte(int address)
{
    // The typed value goes between the address and the closing 62.
    return service({51, 1, quint8(address)}, {62});
}

FactoryFrame FactoryFrame::serviceCounter(int address)
{
    // The cleared 0 and the closing 62 already sit in `before`, and valueBytes is 0, so no typed
    // value is needed.
    return service({52, 1, quint8(address), 0, 62}, {}, 0);
}

FactoryFrame FactoryFrame::plain(QVector<quint8> head)
{
    FactoryFrame f;
    f.head = std::move(head);
    // With codeLength 0 the position does not advance after the head.
    f.codeLength = 0;
    return f;
}

FactoryNumber boardVersionRange(int min, int max)
{
    return {min, max, {}, {"Die Board-Version muss im Bereich %1 bis %2 liegen!", "The board version must be from %1 to %2!"}};
}

FactoryNumber deviceIdRange(int min, int max)
{
    return {min, max, {}, {"Die Gerätekennung muss im Bereich %1 bis %2 liegen!", "The device id must be from %1 to %2!"}};
}

FactoryNumber deviceIdEither(int first, int second)
{
    // The two models also serve as min and max, which fill %1 and %2 of the message; `only` then
    // narrows the range to those two values.
    return {first, second, {first, second}, {"Die Gerätekennung muss %1 oder %2 sein!", "The device id must be %1 or %2!"}};
}

FactorySerialRule FactorySerialRule::checked()
{
    FactorySerialRule r;
    r.year.min = 1;
    r.number.min = 1;
    return r;
}

void FactoryWrites::askOverwrite()
{
    confirm = {"Möchten Sie die Werksdaten des Gerätes überschreiben?",
               "Do you wanna overwrite the factory data of the device?"};
}

namespace {
FactoryInput refusal(const MessageText &message, int min = 0, int max = 0)
{
    FactoryInput in;
    in.refused = message;
    in.min = min;
    in.max = max;
    return in;
}

// The value of a text made of digits only (a sign, a blank or nothing is no number).
std::optional<int> digitsValue(QStringView text)
{
    // At most 9 digits are allowed, so the largest value, 999999999, still fits in an int.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int v = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

std::optional<int> serialPart(QStringView digits, const SerialPart &rule)
{
    const std::optional<int> v = digitsValue(digits);
    if (v && *v >= rule.min && *v <= rule.max)
        return v;
    return std::nullopt;
}
} // namespace

FactoryInput factoryNumberInput(const QString &typed, const FactoryNumber &rule, int valueBytes)
{
    // Blanks around the text are trimmed, so " 12 " gives 12, while "+12" and "1 2" are refused.
    const std::optional<int> v = digitsValue(QStringView(typed).trimmed());
    if (!v || *v < rule.min || *v > rule.max || (!rule.only.isEmpty() && !rule.only.contains(*v)))
        return refusal(rule.refused, rule.min, rule.max);
    FactoryInput in;
    in.accepted = true;
    in.number = *v;
    // A word goes out big-endian: 300 gives {1, 44}. Otherwise only the low byte is sent.
    if (valueBytes == 2)
        in.bytes = {quint8(*v >> 8), quint8(*v & 0xFF)};
    else
        in.bytes = {quint8(*v)};
    return in;
}

FactoryInput factorySerialInput(const QString &typed, const FactorySerialRule &rule)
{
    const QString text = typed.trimmed();
    // Length is checked before the parts. For example, "2405012" gives year 24, month 5 and number
    // 12, which are sent as {24, 5, 0, 12}.
    if (text.size() < kSerialLength)
        return refusal(rule.tooShort);
    if (text.size() > kSerialLength)
        return refusal(rule.tooLong);
    const QStringView view(text);
    const std::optional<int> year = serialPart(view.mid(0, 2), rule.year);
    if (!year)
        return refusal(rule.year.refused);
    const std::optional<int> month = serialPart(view.mid(2, 2), rule.month);
    if (!month)
        return refusal(rule.month.refused);
    const std::optional<int> number = serialPart(view.mid(4, 3), rule.number);
    if (!number)
        return refusal(rule.number.refused);
    FactoryInput in;
    in.accepted = true;
    in.bytes = {quint8(*year), quint8(*month), quint8(*number >> 8), quint8(*number & 0xFF)};
    return in;
}

void buildFactoryWrite(FrameBytes &d, const AccessCodes &codes, const FactoryFrame &frame,
                       const QVector<quint8> &values)
{
    // Data[1..32] is zeroed first, so no byte of an earlier request survives past the new content.
    fillData(d, 1, 32, 0);
    int pos = 1;
    // Bytes past Data[32] are dropped, but pos still counts them.
    auto put = [&](const QVector<quint8> &bytes) {
        for (quint8 b : bytes) {
            if (pos <= 32)
                d[size_t(pos)] = b;
            ++pos;
        }
    };
    put(frame.head);
    // The member pointer picks the factory or the service code from `codes`, and only codeLength
    // bytes of it are copied.
    putBytes(d, pos, codes.*frame.code, frame.codeLength);
    pos += frame.codeLength;
    put(frame.before);
    put(values);
    put(frame.after);
}

} // namespace vc
