/*
 * Converts between calendar time, Unix and SNTP seconds and the zone table, and packs or formats
 * the time bytes of clock frames. Zone lookups replace a bad index with the default before reading
 * the offset table. buildTimeStamp chains unixSeconds, ntpSeconds and timeZoneOffset. The status
 * helpers read reply years as offsets from 2000, both to format them and to check that a reading
 * names a real moment.
 */
#include "pages/clocks/clocktime.h"

#include "pages/common/core/blockcodec.h"

#include <QTimeZone>

namespace vc {

namespace {
// Offsets in minutes east of UTC, by zone index.
constexpr int kZoneMinutes[kTimeZones] = {
    -720, -660, -600, -540, -480, -420, -360, -300, -240, -210, -180, -120, -60, 0,
    60,   120,  180,  210,  240,  270,  300,  330,  360,  390,  420,  480,  540, 570,
    600,  630,  660,  690,  720,  780,  840};
} // namespace

int timeZoneOffset(int index)
{
    if (index < 0 || index >= kTimeZones)
        index = kDefaultTimeZone;
    // The table holds minutes and the result is seconds: the default index 14 gives 60 * 60 =
    // 3600.
    return kZoneMinutes[index] * 60;
}

QString timeZoneCaption(int index)
{
    if (index < 0 || index >= kTimeZones)
        index = kDefaultTimeZone;
    const int minutes = kZoneMinutes[index];
    if (minutes == 0)
        return QStringLiteral("GMT  00:00");
    // Sign and magnitude are split so both fields print as positive two-digit numbers: -210 gives
    // a = 210 and "GMT -03:30".
    const int a = std::abs(minutes);
    return QStringLiteral("GMT %1%2:%3")
        .arg(minutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(a / 60, 2, 10, QLatin1Char('0'))
        .arg(a % 60, 2, 10, QLatin1Char('0'));
}

QStringList timeZoneCaptions()
{
    QStringList list;
    for (int i = 0; i < kTimeZones; ++i)
        list << timeZoneCaption(i);
    return list;
}

qint64 unixSeconds(const QDateTime &t)
{
    // Rebuilds the same date and time as UTC instead of converting, so the wall-clock fields count
    // as UTC whatever zone the input carries.
    const QDateTime utc(t.date(), t.time(), QTimeZone::utc());
    return utc.toSecsSinceEpoch();
}

QDateTime fromUnixSeconds(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
}

std::optional<QDate> parseTestDate(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

std::optional<QTime> parseTestTime(const QString &text)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm:ss"));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

void buildTimeStamp(FrameBytes &d, const QDateTime &instant, int zone)
{
    // Subtracts the offset in 64 bits, then keeps only the low 32 bits; with zone 14 the SNTP
    // seconds drop by 3600, and bytes 3..6 carry the result most significant byte first.
    const quint32 s = quint32(quint64(ntpSeconds(unixSeconds(instant)) - timeZoneOffset(zone)) & 0xFFFFFFFFu);
    d[1] = 63;
    d[2] = 6;
    d[3] = quint8(s >> 24);
    d[4] = quint8(s >> 16);
    d[5] = quint8(s >> 8);
    d[6] = quint8(s);
    const QDate date = instant.date();
    const QTime time = instant.time();
    d[7] = quint8(date.year() % 100);
    d[8] = quint8(date.month());
    d[9] = quint8(date.day());
    d[10] = quint8(weekdayFromMonday(date));
    d[11] = quint8(time.hour());
    d[12] = quint8(time.minute());
    d[13] = quint8(time.second());
    fillData(d, 14, 32, 0);
}

void putPcTime(FrameBytes &d, int first, const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // The mask keeps the byte in 0..255: 2024 gives 24.
    d[first] = quint8((date.year() - 2000) & 0xFF);
    d[first + 1] = quint8(date.month());
    d[first + 2] = quint8(date.day());
    d[first + 3] = quint8(weekdayFromSunday(date));
    d[first + 4] = quint8(time.hour());
    d[first + 5] = quint8(time.minute());
    d[first + 6] = quint8(time.second());
}

namespace {
QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}
} // namespace

QString clockStatusDate(int day, int month, int year)
{
    return twoDigits(day) + QLatin1Char('.') + twoDigits(month) + QLatin1Char('.') + QString::number(2000 + year);
}

bool clockStatusReadingExists(int day, int month, int year, int h, int m, int s)
{
    // A clock that was never set answers day 0, and QDate rejects it, so the time is not checked
    // on its own.
    return QDate(2000 + year, month, day).isValid() && QTime(h, m, s).isValid();
}

QString clockStatusTime(int h, int m, int s)
{
    return twoDigits(h) + QLatin1Char(':') + twoDigits(m) + QLatin1Char(':') + twoDigits(s);
}

} // namespace vc
