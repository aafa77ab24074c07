// The clocks' time conversions and the test time stamp frame.
#include "pages/clocks/clocktime.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace vc;

namespace {

// Builds a UTC time from the test parsers and dereferences their results, so it takes only strings
// that parse.
QDateTime at(const char *date, const char *time)
{
    return QDateTime(*parseTestDate(QString::fromLatin1(date)), *parseTestTime(QString::fromLatin1(time)),
                     QTimeZone::utc());
}

TEST(ClockTime, ConversionTable)
{
    const struct {
        const char *date;
        const char *time;
        qint64 unix_;
        qint64 ntp;
    } cases[] = {
        {"01.01.2016", "00:00:00", 1451606400, 3660595200},
        {"29.02.2024", "12:30:15", 1709209815, 1709209815 + 2208988800},
        {"07.02.2036", "06:28:16", 2085978496, 4294967296}, // the SNTP field's era ends
        {"19.01.2038", "03:14:08", 2147483648, 2147483648 + 2208988800}, // past 32-bit Unix
        {"01.03.2100", "00:00:00", 4107542400, 4107542400 + 2208988800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        const QDateTime t = at(c.date, c.time);
        EXPECT_EQ(unixSeconds(t), c.unix_);
        // NTP seconds are Unix seconds plus 2208988800: 1451606400 gives 3660595200; the 2036 row
        // is 2^32, one past the largest 32-bit field value, and the 2038 row 2^31, one past signed
        // 32-bit Unix time, both exact in qint64.
        EXPECT_EQ(ntpSeconds(unixSeconds(t)), c.ntp);
        // fromUnixSeconds must show the same date and time again, so the conversion round-trips.
        EXPECT_EQ(fromUnixSeconds(c.unix_).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                  QString::fromLatin1(c.date) + QLatin1Char(' ') + QString::fromLatin1(c.time));
    }
}

TEST(ClockTime, DatesAndTimesMustExist)
{
    // Rejected: 31 April, 29 February of 2023, 30 February of 2024, a date without two-digit day
    // and month, and an empty string.
    for (const char *bad : {"31.04.2024", "29.02.2023", "30.02.2024", "1.1.2016", ""})
        EXPECT_FALSE(parseTestDate(QString::fromLatin1(bad))) << bad;
    // Hours stop at 23 and minutes at 59, and each part needs two digits.
    for (const char *bad : {"24:00:00", "12:60:00", "1:2:3", "x"})
        EXPECT_FALSE(parseTestTime(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(parseTestDate(QStringLiteral("29.02.2024")));
}

// A status reading is a time only when its day and time exist; a clock never set answers
// zeros.
TEST(ClockTime, StatusReadingMustExist)
{
    const struct {
        int day, month, year, h, m, s;
        bool exists;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, false},     {0, 3, 26, 12, 0, 0, false},   {1, 0, 26, 12, 0, 0, false},
        {31, 4, 26, 12, 0, 0, false},  {29, 2, 25, 12, 0, 0, false},  {1, 3, 26, 24, 0, 0, false},
        {1, 3, 26, 12, 60, 0, false},  {1, 3, 26, 12, 0, 60, false},  {29, 2, 24, 23, 59, 59, true},
        {1, 1, 0, 0, 0, 0, true},      {1, 3, 100, 12, 0, 5, true}, // the year byte 100 is 2100
    };
    for (const auto &c : cases) {
        // The trace shows the reading as clockStatusDate and clockStatusTime format it, so a
        // failing case names itself.
        SCOPED_TRACE((clockStatusDate(c.day, c.month, c.year) + QLatin1Char(' ') + clockStatusTime(c.h, c.m, c.s))
                         .toStdString());
        // Day or month 0 never exists; year byte 24 allows 29 February and 25 does not, as for
        // 2024 and 2025.
        EXPECT_EQ(clockStatusReadingExists(c.day, c.month, c.year, c.h, c.m, c.s), c.exists);
    }
}

TEST(ClockTime, ZoneTable)
{
    // 35 zones with index 13 at 00:00; the steps are uneven, index 9 being -03:30.
    EXPECT_EQ(timeZoneCaptions().size(), 35);
    EXPECT_EQ(timeZoneCaption(0), QStringLiteral("GMT -12:00"));
    EXPECT_EQ(timeZoneCaption(9), QStringLiteral("GMT -03:30"));
    EXPECT_EQ(timeZoneCaption(13), QStringLiteral("GMT  00:00"));
    EXPECT_EQ(timeZoneCaption(34), QStringLiteral("GMT +14:00"));
    // Index 14 is one hour, and indexes outside 0..34 also give 3600; index 29 gives 37800, 10.5
    // hours.
    EXPECT_EQ(timeZoneOffset(14), 3600);
    EXPECT_EQ(timeZoneOffset(35), 3600);
    EXPECT_EQ(timeZoneOffset(-1), 3600);
    EXPECT_EQ(timeZoneOffset(29), 37800);
}

// Data[3..6] read as one big-endian 32-bit count.
quint32 stampSeconds(const FrameBytes &d)
{
    return quint32(d[3]) << 24 | quint32(d[4]) << 16 | quint32(d[5]) << 8 | d[6];
}

TEST(ClockTime, TimeStampFrame)
{
    const struct {
        const char *date;
        const char *time;
        int zone;
        quint32 seconds;
        std::array<int, 7> calendar; // Data[7..13]: the year's last two digits
    } cases[] = {
        {"01.01.2016", "00:00:00", 14, 3660591600u, {16, 1, 1, 4, 0, 0, 0}}, // Friday is 4
        {"01.01.2016", "00:00:00", 13, 3660595200u, {16, 1, 1, 4, 0, 0, 0}},
        {"01.01.2016", "00:00:00", 0, 3660595200u + 43200, {16, 1, 1, 4, 0, 0, 0}},
        {"01.01.1970", "00:00:00", 34, 2208988800u - 50400, {70, 1, 1, 3, 0, 0, 0}},
        {"07.02.2036", "06:28:16", 13, 0u, {36, 2, 7, 3, 6, 28, 16}},          // wraps
        {"19.01.2038", "03:14:08", 13, quint32(2147483648LL + 2208988800LL - 4294967296LL), {38, 1, 19, 1, 3, 14, 8}},
        {"05.03.2100", "23:59:59", 13, quint32(4107974399LL + 2208988800LL - 4294967296LL), {0, 3, 5, 4, 23, 59, 59}},
    };
    // The time is taken as local in the given zone and the zone's offset subtracted: zone 14, +1h,
    // gives 3660595200 - 3600, zone 0, -12h, adds 43200, and zone 34 takes 50400 off 1970's
    // 2208988800.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        FrameBytes d;
        d.fill(0xEE);
        buildTimeStamp(d, at(c.date, c.time), c.zone);
        EXPECT_EQ(d[1], 63);
        EXPECT_EQ(d[2], 6);
        // From 2036 the seconds wrap modulo 2^32: 07.02.2036 06:28:16 gives 0, and 2038 and 2100
        // keep only their low 32 bits.
        EXPECT_EQ(stampSeconds(d), c.seconds);
        // The weekday byte counts Monday as 0: Friday is 4, Thursday 3, Tuesday 1.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(d[7 + i], c.calendar[size_t(i)]) << "Data[" << 7 + i << "]";
        // Data[14..32] are cleared over the 0xEE fill.
        for (int i = 14; i <= 32; ++i)
            EXPECT_EQ(d[i], 0);
    }
}

TEST(ClockTime, SetupFrameCountsSundayZero)
{
    FrameBytes d{};
    // Unlike the time stamp frame, the setup frame counts Sunday as 0; from the given position 20
    // come year, month, day, weekday, hour, minute and second.
    putPcTime(d, 20, at("03.03.2024", "23:59:58")); // a Sunday
    EXPECT_EQ((std::array<int, 7>{d[20], d[21], d[22], d[23], d[24], d[25], d[26]}),
              (std::array<int, 7>{24, 3, 3, 0, 23, 59, 58}));
}

} // namespace
