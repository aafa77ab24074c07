#include "shell/core/cp1252.h"

namespace vc {

namespace {
// 0x80..0x9F; 0 marks the five undefined positions, decoded as the C1 control of that value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// The byte a character encodes to; -1 for a character the code page lacks.
int cp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // An undefined position decodes to its C1 control; keep it round-trip.
    if (u < 0xA0)
        return kHigh[u - 0x80] == 0 ? u : -1;
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == u)
            return 0x80 + i;
    }
    return -1;
}
} // namespace

QString fromCp1252(const QByteArray &bytes)
{
    // One character per byte: written in place (project files decode every field this way).
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *d++ = QChar(b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const int byte = cp1252Byte(ch.unicode());
        out.append(byte >= 0 ? char(byte) : '?');
    }
    return out;
}

bool inCp1252(QChar ch)
{
    return cp1252Byte(ch.unicode()) >= 0;
}

QString cutCp1252(const QString &text, int maxBytes)
{
    if (maxBytes < 0)
        return QString();
    return text.left(maxBytes);
}

} // namespace vc
