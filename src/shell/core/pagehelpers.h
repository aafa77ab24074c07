#pragma once
// Small conversions and checks the device pages share: serial number text, hex digits,
// IPv4 and MAC address texts, weekday names, minutes as hh:mm and the checks of typed
// dates, times, codes and durations. Plain functions without state; the "previous
// text" a check falls back to is passed in by the page that keeps it.

#include <QString>
#include <array>
#include <optional>

namespace vc {

using IpArray = std::array<quint8, 4>;
using MacArray = std::array<quint8, 6>;

// YYMMNNN from the identity bytes of a device: a year below 5 or above 99 gives 99,
// a month outside 1..12 gives 12, a number (high * 256 + low) of 0 or above 999 gives
// 999. The all-fallback text "9912999" is shown as empty by the pages.
QString GetSeriennummer(int year, int month, int low, int high);

// Two upper-case hexadecimal digits ("0A", "FF").
QString GetHexstring(quint8 value);

// One hexadecimal digit to 0..15; anything else gives 0.
int GetStringHex(QChar c);

// Normalises a typed IPv4 address: split at '.', each part a decimal number (a part that
// is no number, or is missing, counts as 0; parts after the fourth are ignored). Returns
// the four bytes joined by '.' ("192.168.000.7" gives "192.168.0.7"), and the bytes in
// *bytes. A part above 255 is refused (no result, *bytes untouched) instead of being cut
// to its low 8 bits, so a typing error never becomes another valid address.
std::optional<QString> IP_to_array(const QString &text, IpArray *bytes = nullptr);

// Six bytes from a MAC text "AA-BB-CC-DD-EE-FF": per part first digit * 16 + second
// digit through GetStringHex (a missing digit counts 0); parts after the sixth ignored.
MacArray Mac_to_array(const QString &text);

// Weekday text, 1 = Sunday .. 7 = Saturday, two letters in the current language
// ("So".."Sa" / "Su".."Sa"); any other number returns previous unchanged.
QString WT_to_String(int weekday, const QString &previous = QString());

// Minutes as hh:mm with at least two digits each (90 gives "01:30").
QString MinToTime(quint16 minutes);

// Checks of a typed grid cell. Each returns the trimmed text when it is valid, else the
// previous text of the cell.
// Date: characters 1-6 are "dd.mm."; the rest of the text is kept as typed. The day must
// exist in that month (no 31.04.): in the four-digit year that follows the month when
// there is one, else in year (when > 0), else in a leap year so 29.02. passes.
QString Datumtest(const QString &text, const QString &Datumalt, int year = 0);
// Time "hh:mm", 00:00 .. 23:59.
QString Zeittest(const QString &text, const QString &Zeitalt);
// Code: a whole number 1..254.
QString Codetest(const QString &text, const QString &Codealt);
// Duration: a whole number 1..59 of at most two digits.
QString Dauertest(const QString &text, const QString &Daueralt);

} // namespace vc
