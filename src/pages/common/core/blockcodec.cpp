/*
 * Byte-level helpers over 1-based frame data: filling and copying spans, two-language message
 * lines, time words and length-prefixed names coded as CP1252.
 */
#include "pages/common/core/blockcodec.h"

#include "shell/core/cp1252.h"

namespace vc {

void fillData(FrameBytes &data, int from, int to, quint8 value)
{
    // Index 0 is never written and the loop stops at the array's end, so a span that reaches past
    // either end is clipped.
    for (int i = std::max(from, 1); i <= to && i < int(data.size()); ++i)
        data[i] = value;
}

void putBytes(FrameBytes &data, int first, const QByteArray &bytes, int length)
{
    for (int i = 0; i < length; ++i)
        data[first + i] = i < bytes.size() ? quint8(bytes.at(i)) : 0;
}

QString formatMessage(const MessageText &text, bool german, int n1, int n2)
{
    if (text.isEmpty())
        return QString();
    QString s = QString::fromUtf8(german ? text.german : text.english);
    s.replace(QStringLiteral("%1"), QString::number(n1));
    s.replace(QStringLiteral("%2"), QString::number(n2));
    return s;
}

int decodeTimeWord(quint8 high, quint8 low)
{
    const int v = high * 256 + low;
    // Anything above 1439 minutes reads as midnight; for example high 6, low 0 gives 1536, which
    // returns 0.
    return v > 23 * 60 + 59 ? 0 : v;
}

void encodeTimeWord(FrameBytes &data, int highPos, int hours, int minutes)
{
    const int v = hours * 60 + minutes;
    data[highPos] = quint8((v >> 8) & 0xFF);
    data[highPos - 1] = quint8(v & 0xFF);
}

bool decodeName(const FrameBytes &data, int lengthPos, int maxLength, int unsetLength,
                QString *name)
{
    const int length = data[lengthPos];
    // The second test keeps the characters inside the frame: with lengthPos 5, at most 4 bytes
    // (Data[4] down to Data[1]) are read.
    if (length >= unsetLength || length >= lengthPos)
        return false;
    QByteArray bytes;
    bytes.reserve(length);
    for (int i = 1; i <= length; ++i)
        bytes.append(char(data[lengthPos - i]));
    *name = fromCp1252(bytes).left(maxLength);
    return true;
}

int encodeName(FrameBytes &data, int lengthPos, const QString &name, int maxLength)
{
    // At most lengthPos - 3 bytes are kept, so the lowest character index stays at 3 or above;
    // with lengthPos 32 and maxLength 29, 29 bytes fill Data[31] down to Data[3].
    const QByteArray bytes = toCp1252(name).left(std::min(maxLength, lengthPos - 3));
    const int length = int(bytes.size());
    data[lengthPos] = quint8(length);
    for (int i = 1; i <= length; ++i)
        data[lengthPos - i] = quint8(bytes[i - 1]);
    return length;
}

QString withoutPadding(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
}

} // namespace vc
