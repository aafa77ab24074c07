#include "shell/core/accesscodes.h"

namespace vc {

namespace {
QByteArray readCode(const IniFile &settings, const IniFile &defaults, const QString &key, int size)
{
    auto parse = [size](const QString &text) -> QByteArray {
        const QByteArray b = QByteArray::fromHex(text.toLatin1());
        if (b.size() != size || text.size() != size * 2)
            return {};
        return b;
    };
    QByteArray b = parse(settings.readString(QStringLiteral("Codes"), key));
    if (b.isEmpty())
        b = parse(defaults.readString(QStringLiteral("Codes"), key));
    if (b.isEmpty())
        b = QByteArray(size, '\0');
    return b;
}
} // namespace

AccessCodes readAccessCodes(const IniFile &settings, const IniFile &defaults)
{
    AccessCodes c;
    c.writeCode = readCode(settings, defaults, QStringLiteral("Schreibcode"), 4);
    c.factoryCode = readCode(settings, defaults, QStringLiteral("Werkscode"), 6);
    c.serviceCode = readCode(settings, defaults, QStringLiteral("Servicezugang"), 7);
    c.dcfCode = readCode(settings, defaults, QStringLiteral("DCFCode"), 2);
    return c;
}

void writeAccessCodes(IniFile &settings, const AccessCodes &codes)
{
    const QString s = QStringLiteral("Codes");
    settings.writeString(s, QStringLiteral("Schreibcode"), QString::fromLatin1(codes.writeCode.toHex().toUpper()));
    settings.writeString(s, QStringLiteral("Werkscode"), QString::fromLatin1(codes.factoryCode.toHex().toUpper()));
    settings.writeString(s, QStringLiteral("Servicezugang"), QString::fromLatin1(codes.serviceCode.toHex().toUpper()));
    settings.writeString(s, QStringLiteral("DCFCode"), QString::fromLatin1(codes.dcfCode.toHex().toUpper()));
}

} // namespace vc
