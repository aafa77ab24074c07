#pragma once
// The clocks' time tools without widgets: the 35 time zones, calendar time to Unix and
// SNTP seconds and back (64-bit; only the SNTP field of a frame wraps, in 2036), the test
// time stamp frame and the PC time of the setup frame.
//
// Weekday numbering differs per frame and is kept apart here: the test time stamp counts
// Monday 0 .. Sunday 6, the setup frame and the status reply Sunday 0 .. Saturday 6.

#include "pages/common/core/blockcodec.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace vc {

constexpr int kTimeZones = 35;
constexpr int kDefaultTimeZone = 14;        // "GMT +01:00"
constexpr qint64 kNtpEpochOffset = 2208988800; // seconds from 1900-01-01 to 1970-01-01

// Caption of zone i ("GMT +01:00"), and its offset east of UTC in seconds. An index
// outside 0..34 counts as the default zone.
QString timeZoneCaption(int index);
int timeZoneOffset(int index);
QStringList timeZoneCaptions();

// Seconds since 1970-01-01 00:00 of a calendar time taken as UTC (64-bit: 2038 is fine).
qint64 unixSeconds(const QDateTime &t);
QDateTime fromUnixSeconds(qint64 seconds);
// The SNTP seconds of a Unix time (64-bit, not wrapped).
inline qint64 ntpSeconds(qint64 unixTime) { return unixTime + kNtpEpochOffset; }

// "dd.mm.yyyy" and "hh:mm:ss" as typed in the test fields; nullopt when no such day or
// time exists (31.04., 24:00:00).
std::optional<QDate> parseTestDate(const QString &text);
std::optional<QTime> parseTestTime(const QString &text);

// Monday 0 .. Sunday 6 (the test time stamp); Sunday 0 .. Saturday 6 (setup frame).
inline int weekdayFromMonday(const QDate &d) { return d.dayOfWeek() - 1; }
inline int weekdayFromSunday(const QDate &d) { return d.dayOfWeek() % 7; }

// The test time stamp 63/6 for one instant: Data[3..6] the SNTP seconds minus the zone's
// offset (the 32-bit SNTP field, wrapping after 2036), Data[7..13] the year's last two
// digits, month, day, weekday (Monday 0), hour, minute, second of the same instant;
// Data[14..32] 0.
void buildTimeStamp(FrameBytes &d, const QDateTime &instant, int zone);

// The PC time of the setup frame: Data[first] year - 2000, then month, day, weekday
// (Sunday 0), hour, minute, second.
void putPcTime(FrameBytes &d, int first, const QDateTime &now);

// A status reply's date "dd.mm.yyyy" (year byte year - 2000: 100 is 2100) and time
// "hh:mm:ss".
QString clockStatusDate(int day, int month, int year);
// Whether a status reply's reading names a day and a time that exist. A clock that was
// never set answers day 0, month 0: no date, and so no time either.
bool clockStatusReadingExists(int day, int month, int year, int h, int m, int s);
QString clockStatusTime(int h, int m, int s);

} // namespace vc
