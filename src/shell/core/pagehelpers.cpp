/*
 * Implements the shared page conversions and checks. The only outside state is app().Sprache,
 * which picks the weekday names. The cell checks rest on digitsValue, which takes ASCII digits
 * only, and inRange, which also refuses nullopt. So a sign, a blank inside the text, another
 * character or an empty string fails every range check.
 */
#include "shell/core/pagehelpers.h"

#include "shell/core/appstate.h"

#include <QDate>
#include <QStringList>

namespace vc {

namespace {

// Digits only (no sign, no blanks): the value, else nullopt. Long digit runs count as
// "too large" so a range check refuses them instead of overflowing.
std::optional<int> digitsValue(const QString &s)
{
    if (s.isEmpty())
        return std::nullopt;
    int v = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
        // With the clamp, the next step is at most 1000000 * 10 + 9, which still fits an int. For
        // "99999999", v reaches 9999999 after seven digits and is then held at 1000000.
        if (v > 1000000)
            v = 1000000;
    }
    return v;
}

bool inRange(const std::optional<int> &v, int lo, int hi)
{
    return v && *v >= lo && *v <= hi;
}

} // namespace

QString GetSeriennummer(int year, int month, int low, int high)
{
    if (year < 5 || year > 99)
        year = 99;
    if (month < 1 || month > 12)
        month = 12;
    // For example GetSeriennummer(24, 3, 7, 1) gives number 263 and the text "2403263".
    int number = high * 256 + low;
    if (number <= 0 || number > 999)
        number = 999;
    return QStringLiteral("%1%2%3")
        .arg(year, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(number, 3, 10, QLatin1Char('0'));
}

QString GetHexstring(quint8 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int GetStringHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return 0;
}

std::optional<QString> IP_to_array(const QString &text, IpArray *bytes)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    IpArray out{};
    for (int i = 0; i < 4; ++i) {
        if (i >= parts.size())
            break;
        const QString p = parts.at(i).trimmed();
        const auto v = digitsValue(p);
        if (!v)
            continue; // no number: 0
        // A clamped long run such as "99999" also lands here and is refused.
        if (*v > 255)
            return std::nullopt;
        out[i] = quint8(*v);
    }
    if (bytes)
        *bytes = out;
    return QStringLiteral("%1.%2.%3.%4").arg(out[0]).arg(out[1]).arg(out[2]).arg(out[3]);
}

MacArray Mac_to_array(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('-'));
    MacArray out{};
    for (int i = 0; i < 6 && i < parts.size(); ++i) {
        const QString &p = parts.at(i);
        // Only the first two characters of each part count: "ABC" gives 0xAB, and "A" gives 0xA0.
        const int hi = p.size() > 0 ? GetStringHex(p.at(0)) : 0;
        const int lo = p.size() > 1 ? GetStringHex(p.at(1)) : 0;
        out[i] = quint8(hi * 16 + lo);
    }
    return out;
}

QString WT_to_String(int weekday, const QString &previous)
{
    static const char *const german[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    static const char *const english[] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
    if (weekday < 1 || weekday > 7)
        return previous;
    // The arrays start at Sunday, so weekday 1 reads index 0.
    return QString::fromLatin1(app().Sprache ? german[weekday - 1] : english[weekday - 1]);
}

QString MinToTime(quint16 minutes)
{
    // Hours do not wrap at 24: 65535 gives "1092:15".
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString Datumtest(const QString &text, const QString &Datumalt, int year)
{
    const QString t = text.trimmed();
    // Only "dd.mm." at the start is checked; what follows (a year of two or four digits,
    // or nothing) is kept as typed.
    if (t.size() < 6 || t.at(2) != QLatin1Char('.') || t.at(5) != QLatin1Char('.'))
        return Datumalt;
    const auto day = digitsValue(t.mid(0, 2));
    const auto month = digitsValue(t.mid(3, 2));
    if (!inRange(day, 1, 31) || !inRange(month, 1, 12))
        return Datumalt;
    // A four-digit year right after the month decides whether the day exists.
    if (t.size() >= 10) {
        // A year is taken only when no fifth digit follows, so "01.02.20245" keeps the year
        // argument. "29.02.2023" takes 2023 and fails, while "29.02.24" leaves the two-digit year
        // unused.
        if (const auto y = digitsValue(t.mid(6, 4)); y && (t.size() == 10 || !t.at(10).isDigit()))
            year = *y;
    }
    if (year <= 0)
        year = 2000; // a leap year: 29.02. exists in some year
    if (!QDate::isValid(year, *month, *day))
        return Datumalt;
    return t;
}

QString Zeittest(const QString &text, const QString &Zeitalt)
{
    const QString t = text.trimmed();
    if (t.size() != 5 || t.at(2) != QLatin1Char(':'))
        return Zeitalt;
    if (!inRange(digitsValue(t.mid(0, 2)), 0, 23) || !inRange(digitsValue(t.mid(3, 2)), 0, 59))
        return Zeitalt;
    return t;
}

QString Codetest(const QString &text, const QString &Codealt)
{
    const QString t = text.trimmed();
    // "0" and "255" are refused, as is "+5".
    return inRange(digitsValue(t), 1, 254) ? t : Codealt;
}

QString Dauertest(const QString &text, const QString &Daueralt)
{
    const QString t = text.trimmed();
    // The length check comes first, so "059" is refused even though its value is 59, while "07"
    // passes.
    if (t.size() > 2)
        return Daueralt;
    return inRange(digitsValue(t), 1, 59) ? t : Daueralt;
}

} // namespace vc
