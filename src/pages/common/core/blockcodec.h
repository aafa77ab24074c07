#pragma once
// Byte-level codecs shared by the memory-block tables: time words, length-prefixed
// names and the two-language compare lines. Frame data is 1-based (Data[1..32]).

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

namespace vc {

using FrameBytes = std::array<quint8, 513>;

// A compare line in both languages; "%1" and "%2" stand for the numbers of the field
// (output number, code number). Texts are UTF-8.
struct MessageText {
    const char *german = nullptr;
    const char *english = nullptr;
    bool isEmpty() const { return german == nullptr; }
};

// Data[from..to] := value.
void fillData(FrameBytes &data, int from, int to, quint8 value);
// An access code (or any byte string) into Data[first..first + length - 1], zero-padded.
void putBytes(FrameBytes &data, int first, const QByteArray &bytes, int length);

QString formatMessage(const MessageText &text, bool german, int n1 = 0, int n2 = 0);

// A time word (hours * 60 + minutes, big-endian). A device value above 23:59 is no
// valid time and reads as 00:00.
int decodeTimeWord(quint8 high, quint8 low);
void encodeTimeWord(FrameBytes &data, int highPos, int hours, int minutes);

// A name: its byte length at lengthPos, character i at lengthPos - i. A length of
// unsetLength or more means the device holds no name (returns false). The result is cut
// to maxLength characters, its blanks kept.
bool decodeName(const FrameBytes &data, int lengthPos, int maxLength, int unsetLength,
                QString *name);
// Writes the name (cut to maxLength bytes, not trimmed) and returns its length L;
// the lowest index used is lengthPos - L.
int encodeName(FrameBytes &data, int lengthPos, const QString &name, int maxLength);

// A text of a fixed-width field without the blanks after it that pad it to its width; a
// blank before it is kept, so the run's end puts it right and names it.
QString withoutPadding(QString text);

} // namespace vc
