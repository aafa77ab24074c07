/*
 * Parses project IP text into QHostAddress values and compares two addresses after folding them.
 * Four-part text without a colon is parsed octet by octet as decimal. Any other text goes to
 * QHostAddress and is then normalized.
 */
#include "link/core/linkaddress.h"

#include <QStringList>

namespace vc {

QHostAddress parseLinkAddress(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Dotted quads may carry leading zeros (fixed-width fields); read each octet as decimal
    // so "010" is ten, not eight.
    const QStringList parts = t.split(QLatin1Char('.'));
    // A colon marks IPv6 text, so it goes to QHostAddress even when it has three dots.
    if (parts.size() == 4 && !t.contains(QLatin1Char(':'))) {
        quint32 ip = 0;
        for (const QString &p : parts) {
            bool ok = false;
            // Each octet must be one to three digits. An empty field, as in "1..2.3", or a sign
            // rejects the whole text.
            if (p.isEmpty() || p.size() > 3)
                return {};
            for (QChar c : p) {
                if (!c.isDigit())
                    return {};
            }
            const uint v = p.toUInt(&ok, 10);
            if (!ok || v > 255)
                return {};
            ip = (ip << 8) | v;
        }
        return QHostAddress(ip);
    }
    QHostAddress a;
    if (!a.setAddress(t))
        return {};
    return normalizedAddress(a);
}

QHostAddress normalizedAddress(const QHostAddress &address)
{
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        bool ok = false;
        const quint32 v4 = address.toIPv4Address(&ok);
        if (ok)
            return QHostAddress(v4);
    }
    return address;
}

bool sameLinkAddress(const QHostAddress &a, const QHostAddress &b)
{
    // A null address equals nothing, not even another null one.
    if (a.isNull() || b.isNull())
        return false;
    const QHostAddress na = normalizedAddress(a);
    const QHostAddress nb = normalizedAddress(b);
    if (na.protocol() != nb.protocol())
        return false;
    if (na.protocol() == QAbstractSocket::IPv4Protocol)
        return na.toIPv4Address() == nb.toIPv4Address();
    return na.isEqual(nb, QHostAddress::StrictConversion);
}

} // namespace vc
