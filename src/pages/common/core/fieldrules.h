#pragma once
// How a typed value becomes a record value: numbers with a range and the value taken
// when the text is no number or out of range (never wrapped into another valid value),
// texts trimmed and cut to their byte limit.

#include <QString>

#include <optional>

namespace vc {

struct NumberRule {
    int min = 0;
    int max = 255;
    int fallback = 0; // not a number or out of range
    int digits = 0;   // shown with at least this many digits (leading zeros)
    // A text that is no number gives this instead of the fallback (none: the fallback).
    std::optional<int> notANumber{};
};

// Common rules.
inline constexpr NumberRule kHourRule{0, 23, 0, 2};
inline constexpr NumberRule kMinuteRule{0, 59, 0, 2};
inline constexpr NumberRule kByteRule{0, 255, 0, 0};
inline constexpr NumberRule kPortRule{1, 65535, 2004, 0};
// A monitoring interval in minutes: 255 is off, anything typed amiss gives 240.
inline constexpr NumberRule kIntervalRule{1, 255, 240, 0};

// The interval a family keeps: 1..240 minutes and 255 (off) stand; 0 (never set) and
// 241..254 (no interval) become 240.
inline constexpr int keptMonitoringInterval(int interval)
{
    return interval == 0 || (interval > 240 && interval < 255) ? 240 : interval;
}

int parseNumber(const QString &text, const NumberRule &rule);
QString formatNumber(int value, const NumberRule &rule);

// The values a device may send for a field: min..max in steps of `step` from min. A value
// outside is reported (one line naming the field and the value) and not kept, so the
// record keeps what it had and a later Send never passes the value on.
struct DeviceRange {
    QString name; // the record field the report names ("Zeitzone_QVx")
    int min = 0;
    int max = 255;
    int step = 1;
    // A device value outside the range that stands for one inside it (-1: none), kept as
    // standsFor.
    int standIn = -1;
    int standsFor = 0;
    bool accepts(int v) const { return v == standIn || (v >= min && v <= max && (v - min) % step == 0); }
};

// The report line of a value refused (German or English).
QString refusedValueLine(const DeviceRange &range, int value, bool german);
// The report line of a device value the record keeps put right: the field, the value as
// sent and the value kept.
QString repairedValueLine(const QString &field, const QString &sent, const QString &kept, bool german);

// The report line of a value the device does not hold, for which the record keeps the
// field's stand-in.
QString unsetValueLine(const QString &field, const QString &kept, bool german);
// A device text as a report line shows it: each control character, which a message would
// not show, as its code in hex between angle brackets ("Kessel<01>"), and a text with
// blanks at its ends between quotes (" Rollo ").
QString shownDeviceText(const QString &text);

// Trimmed and cut so the Windows-1252 encoding has at most maxBytes bytes.
QString parseText(const QString &text, int maxBytes);

// "hh:mm" with 00:00..23:59; false for anything else.
bool parseTime(const QString &text, int *hours, int *minutes);
QString formatTime(int hours, int minutes);

} // namespace vc
