/*
 * Reads the four fixed access codes from the [Codes] section as hexadecimal text, trying the
 * settings file first and the defaults file second, and writes them back as uppercase hex.
 * readAccessCodes lists every key that neither file held in valid form in AccessCodes::missing,
 * and writeAccessCodes checks that list, so those keys are left out when writing.
 */
#include "shell/core/accesscodes.h"

namespace vc {

namespace {
QByteArray readCode(const IniFile &settings, const IniFile &defaults, const QString &key, int size,
                    QStringList &missing)
{
    auto parse = [size](const QString &text) -> QByteArray {
        const QByteArray b = QByteArray::fromHex(text.toLatin1());
        // fromHex skips characters that are not hex digits, so the byte count alone is not enough.
        // For the 4-byte code, "0A0B0C0D" passes, but "0A0B0C0DZ" decodes to 4 bytes and still
        // fails on its 9 characters.
        if (b.size() != size || text.size() != size * 2)
            return {};
        return b;
    };
    QByteArray b = parse(settings.readString(QStringLiteral("Codes"), key));
    if (b.isEmpty())
        b = parse(defaults.readString(QStringLiteral("Codes"), key));
    if (b.isEmpty()) {
        missing << key;
        // The code keeps its expected size even when it is missing.
        b = QByteArray(size, '\0');
    }
    return b;
}
} // namespace

AccessCodes readAccessCodes(const IniFile &settings, const IniFile &defaults)
{
    AccessCodes c;
    c.writeCode = readCode(settings, defaults, QStringLiteral("Schreibcode"), 4, c.missing);
    c.factoryCode = readCode(settings, defaults, QStringLiteral("Werkscode"), 6, c.missing);
    c.serviceCode = readCode(settings, defaults, QStringLiteral("Servicezugang"), 7, c.missing);
    c.dcfCode = readCode(settings, defaults, QStringLiteral("DCFCode"), 2, c.missing);
    return c;
}

void writeAccessCodes(IniFile &settings, const AccessCodes &codes)
{
    const QString s = QStringLiteral("Codes");
    const auto put = [&](const char *key, const QByteArray &code) {
        const QString k = QLatin1String(key);
        if (!codes.missing.contains(k))
            settings.writeString(s, k, QString::fromLatin1(code.toHex().toUpper()));
    };
    put("Schreibcode", codes.writeCode);
    put("Werkscode", codes.factoryCode);
    put("Servicezugang", codes.serviceCode);
    put("DCFCode", codes.dcfCode);
}

} // namespace vc
