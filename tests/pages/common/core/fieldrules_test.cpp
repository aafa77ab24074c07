// Typed values and the byte codecs shared by every page's tables.
#include "pages/common/core/blockcodec.h"
#include "pages/common/core/fieldrules.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(FieldRules, NumbersNeverWrapIntoAnotherValue)
{
    struct Row {
        NumberRule rule;
        const char *typed;
        int stored;
    };
    // Each out-of-range, malformed or empty entry stores the rule's fallback, never a clipped or
    // wrapped number: "300" as a byte gives 0, not 300 mod 256 = 44, and "65536" as a port gives
    // 2004, not 0. Going by these rows, a braced rule reads as minimum, maximum and fallback.
    const Row rows[] = {
        {kHourRule, "23", 23},   {kHourRule, "24", 0},     {kHourRule, "7:30", 0},
        {kMinuteRule, "59", 59}, {kMinuteRule, "60", 0},   {kByteRule, "300", 0},
        {kByteRule, "-1", 0},    {kByteRule, " 17 ", 17},  {kPortRule, "65535", 65535},
        {kPortRule, "65536", 2004}, {kPortRule, "0", 2004}, {kPortRule, "", 2004},
        {{1, 255, 240}, "", 240}, {{1, 255, 240}, "0", 240}, {{64, 79, 64}, "4294967360", 64},
    };
    for (const Row &r : rows)
        EXPECT_EQ(parseNumber(QString::fromLatin1(r.typed), r.rule), r.stored) << r.typed;
    // Hours are padded to two digits; bytes are not.
    EXPECT_EQ(formatNumber(5, kHourRule), QStringLiteral("05"));
    EXPECT_EQ(formatNumber(5, kByteRule), QStringLiteral("5"));
}

TEST(FieldRules, TextsAreTrimmedAndCutByBytes)
{
    EXPECT_EQ(parseText(QStringLiteral("  Flur  "), 29), QStringLiteral("Flur"));
    EXPECT_EQ(parseText(QString(40, QLatin1Char('a')), 29).size(), 29);
}

TEST(FieldRules, TimesFromMidnightTo2359)
{
    struct Row {
        const char *typed;
        bool ok;
        int h, m;
    };
    // Hours need two digits, so "7:30" is refused, while blanks around the time are trimmed.
    const Row rows[] = {{"00:00", true, 0, 0}, {"23:59", true, 23, 59}, {"24:00", false, 0, 0},
                        {"7:30", false, 0, 0}, {"12:75", false, 0, 0},  {" 08:15 ", true, 8, 15}};
    for (const Row &r : rows) {
        // Starting at -1 means a parse that reports success without writing the hour and minute
        // fails the checks below.
        int h = -1, m = -1;
        EXPECT_EQ(parseTime(QString::fromLatin1(r.typed), &h, &m), r.ok) << r.typed;
        if (r.ok) {
            EXPECT_EQ(h, r.h);
            EXPECT_EQ(m, r.m);
        }
    }
}

TEST(BlockCodec, TimeWordsUpTo2359)
{
    struct Row {
        int word;
        int minutes;
    };
    // A word is minutes since midnight, high byte first; 1440 and above decode as 0.
    for (Row r : {Row{0, 0}, Row{1438, 1438}, Row{1439, 1439}, Row{1440, 0}, Row{65535, 0}})
        EXPECT_EQ(decodeTimeWord(quint8(r.word >> 8), quint8(r.word & 0xFF)), r.minutes) << r.word;
    FrameBytes d{};
    // The high byte goes at the given index and the low byte one below: 23:59 is 1439, so d[32] is
    // 5 and d[31] is 159.
    encodeTimeWord(d, 32, 23, 59);
    EXPECT_EQ(d[32], 1439 >> 8);
    EXPECT_EQ(d[31], 1439 & 0xFF);
}

TEST(BlockCodec, NamesStayInsideTheFrame)
{
    FrameBytes d{};
    // The length goes in Data[32] and the characters run downward, so 29 characters end at
    // Data[3].
    EXPECT_EQ(encodeName(d, 32, QString(29, QLatin1Char('n')), 29), 29);
    EXPECT_EQ(d[3], 'n');
    EXPECT_EQ(encodeName(d, 32, QString(40, QLatin1Char('n')), 40), 29); // never below Data[3]
    EXPECT_EQ(encodeName(d, 32, QString(), 29), 0);
    EXPECT_EQ(d[32], 0);

    QString name;
    // A length byte above 29 fails the decode.
    for (int length : {30, 31, 255}) {
        d[32] = quint8(length);
        EXPECT_FALSE(decodeName(d, 32, 29, 30, &name)) << length;
    }
    // The blanks are the device's: the Receive names them when it puts the text right.
    encodeName(d, 32, QStringLiteral(" Flur "), 29);
    ASSERT_TRUE(decodeName(d, 32, 29, 30, &name));
    EXPECT_EQ(name, QStringLiteral(" Flur "));
    // With the flag false the second, English text is chosen, and %1 and %2 take 12 and 3 in that
    // order.
    EXPECT_EQ(formatMessage({"- Schaltcode-%2 von Relais-%1 unterschiedlich!", "- Switch code %2 of relay %1 different!"},
                            false, 12, 3),
              QStringLiteral("- Switch code 3 of relay 12 different!"));
}

} // namespace
