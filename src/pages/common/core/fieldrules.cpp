/*
 * Turns typed text into record values and back, and words the report lines for device values. A
 * number is parsed against a NumberRule, which gives its range and the value taken when the text
 * is no number or out of range. A time must be exactly "hh:mm", and a text is trimmed and cut to a
 * Windows-1252 byte limit. The report lines, in German or English, name a value refused, put right
 * or not set, and shownDeviceText makes control characters and blanks at the ends visible in them.
 */
#include "pages/common/core/fieldrules.h"

#include "shell/core/cp1252.h"

namespace vc {

int parseNumber(const QString &text, const NumberRule &rule)
{
    bool ok = false;
    // Overflow of qlonglong also clears ok, so a huge digit string counts as no number; with
    // kIntervalRule, "abc" gives 240.
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return rule.notANumber.value_or(rule.fallback);
    // The range is checked on the 64-bit value before narrowing, so "4294967297" is not wrapped
    // into range; with kByteRule, " 300 " gives the fallback 0.
    if (v < rule.min || v > rule.max)
        return rule.fallback;
    return int(v);
}

QString formatNumber(int value, const NumberRule &rule)
{
    if (rule.digits <= 1)
        return QString::number(value);
    // The width pads with leading zeros: 7 with kHourRule's 2 digits gives "07".
    return QStringLiteral("%1").arg(value, rule.digits, 10, QLatin1Char('0'));
}

QString refusedValueLine(const DeviceRange &range, int value, bool german)
{
    return (german ? QStringLiteral("- Wert vom Gerät außerhalb des Bereichs, nicht übernommen: %1 = %2")
                   : QStringLiteral("- Value from the device out of range, not taken: %1 = %2"))
        .arg(range.name)
        .arg(value);
}

QString repairedValueLine(const QString &field, const QString &sent, const QString &kept, bool german)
{
    return (german ? QStringLiteral("- Wert vom Gerät berichtigt: %1 = %2, übernommen als %3")
                   : QStringLiteral("- Value from the device put right: %1 = %2, taken as %3"))
        .arg(field, sent, kept);
}

QString unsetValueLine(const QString &field, const QString &kept, bool german)
{
    return (german ? QStringLiteral("- Wert vom Gerät berichtigt: %1 nicht vergeben, übernommen als %2")
                   : QStringLiteral("- Value from the device put right: %1 not set, taken as %2"))
        .arg(field, kept);
}

QString shownDeviceText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        // A control character shows as its code in two upper-case hex digits: U+001B gives "<1B>".
        if (c.category() == QChar::Other_Control)
            out += QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    // Quotes are added only when a blank sits at either end, so " Rollo " can be told from
    // "Rollo".
    if (!out.isEmpty() && (out.front() == QLatin1Char(' ') || out.back() == QLatin1Char(' ')))
        return QLatin1Char('"') + out + QLatin1Char('"');
    return out;
}

QString parseText(const QString &text, int maxBytes)
{
    return cutCp1252(text.trimmed(), maxBytes);
}

bool parseTime(const QString &text, int *hours, int *minutes)
{
    const QString t = text.trimmed();
    // Only five characters with ':' third pass, so "7:05" and "07:5" are refused rather than read.
    if (t.size() != 5 || t.at(2) != QLatin1Char(':'))
        return false;
    bool okH = false, okM = false;
    const int h = t.left(2).toInt(&okH);
    const int m = t.mid(3, 2).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return false;
    *hours = h;
    *minutes = m;
    return true;
}

QString formatTime(int hours, int minutes)
{
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

} // namespace vc
