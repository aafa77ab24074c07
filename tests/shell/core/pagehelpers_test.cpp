// Shared page helpers: one table per helper with the edge cases.
#include "shell/core/appstate.h"
#include "shell/core/pagehelpers.h"

#include <gtest/gtest.h>

using namespace vc;

// GetSeriennummer joins year, month and the number low + high*256 as two, two and three digits.
// Any part out of range falls back: the year to 99, the month to 12, the number to 999. For
// example, 24, 3, 200, 1 gives 456 and so "2403456". Year 4 falls back while 5 passes, and 232 +
// 3*256 = 1000 is one past the limit.
TEST(PageHelpers, GetSeriennummer)
{
    struct Row { int year, month, low, high; const char *expected; };
    const Row rows[] = {
        {3, 0, 0, 0, "9912999"},     // every part falls back
        {24, 7, 42, 0, "2407042"},
        {24, 3, 200, 1, "2403456"},  // 1 * 256 + 200
        {5, 1, 1, 0, "0501001"},     // smallest valid parts
        {99, 12, 231, 3, "9912999"}, // 999 itself
        {100, 13, 232, 3, "9912999"},// 1000 is above 999
        {4, 6, 10, 0, "9906010"},
        {255, 255, 255, 255, "9912999"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(GetSeriennummer(r.year, r.month, r.low, r.high), QLatin1String(r.expected))
            << r.year << " " << r.month << " " << r.low << " " << r.high;
}

// GetHexstring always gives two upper-case digits. GetStringHex reads one digit in either case and
// returns 0 for a non-hex character, the same value as for '0'.
TEST(PageHelpers, HexDigits)
{
    EXPECT_EQ(GetHexstring(0x0A), QStringLiteral("0A"));
    EXPECT_EQ(GetHexstring(0xFF), QStringLiteral("FF"));
    EXPECT_EQ(GetHexstring(0), QStringLiteral("00"));
    struct Row { char c; int v; };
    const Row rows[] = {{'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15},
                        {'G', 0}, {'g', 0}, {' ', 0}, {'-', 0}};
    for (const Row &r : rows)
        EXPECT_EQ(GetStringHex(QLatin1Char(r.c)), r.v) << r.c;
}

// Each row starts from the bytes 9,9,9,9, so an untouched array shows up. IP_to_array returns the
// address rebuilt from numbers, with leading zeros and blanks dropped. It fills all four bytes,
// using 0 for an empty, non-numeric or missing part.
TEST(PageHelpers, IpToArray)
{
    struct Row { const char *text; const char *expected; IpArray bytes; };
    const Row rows[] = {
        {"192.168.000.7", "192.168.0.7", {192, 168, 0, 7}},
        {"10.0.0.1", "10.0.0.1", {10, 0, 0, 1}},
        {"192.168..1", "192.168.0.1", {192, 168, 0, 1}},   // empty part
        {"a.b.c.d", "0.0.0.0", {0, 0, 0, 0}},              // no numbers
        {"10", "10.0.0.0", {10, 0, 0, 0}},                 // missing parts
        {"1.2.3.4.5.6", "1.2.3.4", {1, 2, 3, 4}},          // parts after the fourth ignored
        {" 10 . 1 .2. 3 ", "10.1.2.3", {10, 1, 2, 3}},
        {"255.255.255.255", "255.255.255.255", {255, 255, 255, 255}},
        {"1.2.-1.4x", "1.2.0.0", {1, 2, 0, 0}},           // "-1" and "4x" are no numbers
    };
    for (const Row &r : rows) {
        IpArray b{9, 9, 9, 9};
        const auto res = IP_to_array(QLatin1String(r.text), &b);
        ASSERT_TRUE(res.has_value()) << r.text;
        EXPECT_EQ(*res, QLatin1String(r.expected)) << r.text;
        EXPECT_EQ(b, r.bytes) << r.text;
    }
    // A part above 255 is refused, never cut to its low byte (300 would be 44).
    for (const char *bad : {"10.0.0.300", "256.1.1.1", "1.2.3.99999999999"}) {
        IpArray b{9, 9, 9, 9};
        EXPECT_FALSE(IP_to_array(QLatin1String(bad), &b).has_value()) << bad;
        EXPECT_EQ(b, (IpArray{9, 9, 9, 9})) << bad;
    }
}

// Mac_to_array reads up to six dash-separated parts as two hex digits each. "1-2-3" shows a
// one-digit part taken as the high digit with 0 below, so "1" becomes 0x10.
TEST(PageHelpers, MacToArray)
{
    struct Row { const char *text; MacArray bytes; };
    const Row rows[] = {
        {"FF-FF-FF-FF-FF-FF", {255, 255, 255, 255, 255, 255}},
        {"00-1a-2B-3c-4D-5e", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
        {"1-2-3", {0x10, 0x20, 0x30, 0, 0, 0}},                 // a missing digit counts 0
        {"GG-0Z-12-34-56-78-9A", {0, 0, 0x12, 0x34, 0x56, 0x78}}, // bad digits 0, seventh part ignored
        {"", {0, 0, 0, 0, 0, 0}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Mac_to_array(QLatin1String(r.text)), r.bytes) << r.text;
}

// WT_to_String numbers the days 1 to 7 starting from Sunday, and returns its second argument for
// any other number. Sprache true picks the German abbreviation, false the English one.
TEST(PageHelpers, WeekdayText)
{
    struct Row { int day; const char *de; const char *en; };
    const Row rows[] = {{1, "So", "Su"}, {2, "Mo", "Mo"}, {3, "Di", "Tu"}, {4, "Mi", "We"},
                        {5, "Do", "Th"}, {6, "Fr", "Fr"}, {7, "Sa", "Sa"},
                        {0, "old", "old"}, {8, "old", "old"}, {-1, "old", "old"}};
    for (const Row &r : rows) {
        app().Sprache = true;
        EXPECT_EQ(WT_to_String(r.day, QStringLiteral("old")), QLatin1String(r.de)) << r.day;
        app().Sprache = false;
        EXPECT_EQ(WT_to_String(r.day, QStringLiteral("old")), QLatin1String(r.en)) << r.day;
    }
    // Sprache lives in the shared app state, so it is set back to true for the tests that run
    // afterwards.
    app().Sprache = true;
}

// MinToTime does not wrap at 24 hours: the hours keep growing, so 65535 minutes is 1092 hours and
// 15 minutes (1092*60 = 65520).
TEST(PageHelpers, MinToTime)
{
    struct Row { quint16 minutes; const char *text; };
    const Row rows[] = {{0, "00:00"}, {90, "01:30"}, {59, "00:59"}, {600, "10:00"},
                        {1439, "23:59"}, {6000, "100:00"}, {65535, "1092:15"}};
    for (const Row &r : rows)
        EXPECT_EQ(MinToTime(r.minutes), QLatin1String(r.text)) << r.minutes;
}

// Datumtest returns the trimmed text when its first six characters form a real "dd.mm.", and the
// fallback otherwise. A four-digit year after it decides 29.02.; otherwise the year argument
// decides, and with 0 the date 29.02. passes.
TEST(PageHelpers, Datumtest)
{
    struct Row { const char *text; int year; const char *expected; };
    const Row rows[] = {
        {"31.03.", 0, "31.03."},
        {" 01.01.2024 ", 0, "01.01.2024"},
        {"29.02.", 0, "29.02."},          // exists in a leap year
        {"29.02.", 2025, "old"},          // the row's year has no 29.02.
        {"29.02.2024", 0, "29.02.2024"},
        {"29.02.2023", 0, "old"},
        {"31.02.", 0, "old"},             // no such day
        {"31.04.2030", 0, "old"},
        {"32.01.", 0, "old"},
        {"00.01.", 0, "old"},
        {"01.13.", 0, "old"},
        {"1.5.2024", 0, "old"},           // day needs two digits
        {"01-05-", 0, "old"},
        {"01.05.24", 0, "01.05.24"},      // only "dd.mm." is checked
        {"31.04.24", 0, "old"},
        {"29.02.23", 2024, "29.02.23"},   // a two-digit year is not read: the row's year
        {"01.05.2024 x", 0, "01.05.2024 x"},
        {"31.04.2024 x", 0, "old"},
        {"01.05", 0, "old"},              // too short for "dd.mm."
        {"ab.cd.", 0, "old"},
        {"", 0, "old"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Datumtest(QLatin1String(r.text), QStringLiteral("old"), r.year), QLatin1String(r.expected))
            << r.text;
}

// Zeittest wants exactly "hh:mm" after trimming, with hours 00 to 23 and minutes 00 to 59. "7:30"
// and "12:345" fail on their length.
TEST(PageHelpers, Zeittest)
{
    struct Row { const char *text; const char *expected; };
    const Row rows[] = {
        {"00:00", "00:00"}, {"23:59", "23:59"}, {" 07:30 ", "07:30"},
        {"24:00", "old"}, {"7:30", "old"}, {"12:60", "old"}, {"12.30", "old"},
        {"12:345", "old"}, {"ab:cd", "old"}, {"", "old"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Zeittest(QLatin1String(r.text), QStringLiteral("old")), QLatin1String(r.expected))
            << r.text;
    // "no time" stays "no time": an empty cell whose previous text was empty.
    EXPECT_EQ(Zeittest(QString(), QString()), QString());
}

// Codetest accepts whole numbers 1 to 254 and Dauertest 1 to 59. Anything else returns the
// fallback, including signs, trailing letters and values such as 300.
TEST(PageHelpers, CodeAndDuration)
{
    struct Row { const char *text; const char *code; const char *duration; };
    const Row rows[] = {
        {" 17 ", "17", "17"},
        {"1", "1", "1"},
        {"0", "old", "old"},
        {"59", "59", "59"},
        {"60", "60", "old"},
        {"254", "254", "old"},
        {"255", "old", "old"},
        {"300", "old", "old"},     // never wraps to 44
        {"-5", "old", "old"},
        {"12a", "old", "old"},
        {"5x", "old", "old"},
        {"", "old", "old"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(Codetest(QLatin1String(r.text), QStringLiteral("old")), QLatin1String(r.code)) << r.text;
        EXPECT_EQ(Dauertest(QLatin1String(r.text), QStringLiteral("old")), QLatin1String(r.duration)) << r.text;
    }
}
