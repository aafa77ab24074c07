// Factory writes: typed texts checked by the family's rule, and their frames.
#include "pages/common/core/factorywrites.h"

#include "shell/core/recorddefaults.h"

#include <algorithm>
#include <optional>

namespace vc {

FactoryFrame FactoryFrame::memory(int first, int last)
{
    FactoryFrame f;
    f.before = {quint8(first), quint8(last)};
    return f;
}

FactoryFrame FactoryFrame::service(QVector<quint8> before, QVector<quint8> after, int valueBytes)
{
    FactoryFrame f;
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
    return service({51, 1, quint8(address)}, {62});
}

FactoryFrame FactoryFrame::serviceCounter(int address)
{
    return service({52, 1, quint8(address), 0, 62}, {}, 0);
}

FactorySerialRule FactorySerialRule::checked()
{
    FactorySerialRule r;
    r.tooShort = {"Seriennummer zu kurz!", "Seriennummer zu kurz!"};
    r.year = {1, 99, 0, {"Falsches Jahr!", "Falsches Jahr!"}};
    r.month = {1, 12, 0, {"Falscher Monat!", "Falscher Monat!"}};
    r.number = {1, 999, 0, {"Falsche Gerätenummer!", "Falsche Gerätenummer!"}};
    return r;
}

FactorySerialRule FactorySerialRule::asTyped()
{
    FactorySerialRule r;
    r.digitsOnly = true;
    return r;
}

void FactoryWrites::askOverwrite()
{
    confirm = {"Möchten Sie die Werksdaten des Gerätes überschreiben?",
               "Do you wanna overwrite the factory data of the device?"};
}

namespace {
FactoryInput refusal(const MessageText &message)
{
    FactoryInput in;
    in.refused = message;
    return in;
}

// A part's value, or nullopt when the rule refuses it.
std::optional<int> serialPart(const QString &digits, const SerialPart &rule)
{
    bool ok = false;
    int v = digits.toInt(&ok);
    if (!ok || digits.isEmpty())
        v = rule.ifNoNumber;
    if (v >= rule.min && v <= rule.max)
        return v;
    if (!rule.refused.isEmpty())
        return std::nullopt;
    return rule.ifNoNumber;
}
} // namespace

FactoryInput factoryNumberInput(const QString &typed, const FactoryNumber &rule, int valueBytes)
{
    bool ok = false;
    const qlonglong typedValue = typed.trimmed().toLongLong(&ok);
    qlonglong v = typedValue;
    if (!ok) {
        v = rule.ifNoNumber;
    } else if (v < rule.min || v > rule.max || (!rule.only.isEmpty() && !rule.only.contains(int(v)))) {
        v = rule.ifOutside;
    }
    if (v < 0)
        return refusal(rule.refused);
    FactoryInput in;
    in.accepted = true;
    in.number = int(v);
    if (valueBytes == 2)
        in.bytes = {quint8(v >> 8), quint8(v & 0xFF)};
    else
        in.bytes = {quint8(v)};
    return in;
}

FactoryInput factorySerialInput(const QString &typed, const FactorySerialRule &rule)
{
    QString text = typed.trimmed();
    if (rule.digitsOnly) {
        const bool digits = !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        text = digits ? text.left(7) : defaults::serialMissing();
    }
    if (text.size() < 7 && !rule.tooShort.isEmpty())
        return refusal(rule.tooShort);
    const std::optional<int> year = serialPart(text.mid(0, 2), rule.year);
    if (!year)
        return refusal(rule.year.refused);
    const std::optional<int> month = serialPart(text.mid(2, 2), rule.month);
    if (!month)
        return refusal(rule.month.refused);
    const std::optional<int> number = serialPart(text.mid(4, 3), rule.number);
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
    fillData(d, 1, 32, 0);
    int pos = 1;
    auto put = [&](const QVector<quint8> &bytes) {
        for (quint8 b : bytes) {
            if (pos <= 32)
                d[size_t(pos)] = b;
            ++pos;
        }
    };
    put(frame.head);
    putBytes(d, pos, codes.*frame.code, frame.codeLength);
    pos += frame.codeLength;
    put(frame.before);
    put(values);
    put(frame.after);
}

} // namespace vc
