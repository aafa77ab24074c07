// The PW16 sensor conversions, value by value: the worked values the installed cards
// were set up with, the ends of every range and one step beyond, and the typed texts.

#include "pages/inputs/pw16sensor.h"
#include "shell/core/appstate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vc::pw16 {
namespace {

struct LiveRow {
    int mode;
    int raw;
    const char *text; // without unit
};

class PW16Live : public ::testing::TestWithParam<LiveRow> {};

TEST_P(PW16Live, RawToText)
{
    const LiveRow &row = GetParam();
    const QString text = unitOf(row.mode) == Unit::Ohm      ? MessToWid(row.raw)
                         : isPt1000(row.mode)               ? MessToPT1000(row.raw)
                         : unitOf(row.mode) == Unit::Celsius ? MessToKTY(row.raw)
                                                             : QString::number(row.raw);
    EXPECT_EQ(text, QString::fromUtf8(row.text)) << "mode " << row.mode << " raw " << row.raw;
}

INSTANTIATE_TEST_SUITE_P(
    Values, PW16Live,
    ::testing::Values(
        // KTY: the table's ends, one beyond, and the segment steps.
        LiveRow{0, 556, "-50,0"}, LiveRow{0, 570, "-47,5"}, LiveRow{0, 571, "-45,0"}, LiveRow{0, 619, "-30,1"},
        LiveRow{0, 727, "0,0"}, LiveRow{0, 728, "0,2"}, LiveRow{0, 828, "25,0"}, LiveRow{0, 1000, "63,4"},
        LiveRow{0, 1413, "150,0"}, LiveRow{0, 555, "<"}, LiveRow{0, 1414, ">"}, LiveRow{3, 0, "<"},
        LiveRow{3, 65535, ">"}, LiveRow{0, 1412, "149,0"},
        // Lower points that come out one tenth low (the factors are rounded decimals).
        LiveRow{0, 671, "-15,1"}, LiveRow{0, 766, "9,9"}, LiveRow{0, 786, "14,9"}, LiveRow{0, 872, "34,9"},
        LiveRow{0, 893, "39,9"}, LiveRow{0, 962, "54,9"}, LiveRow{0, 984, "59,9"}, LiveRow{0, 1081, "79,9"},
        LiveRow{0, 1179, "99,9"}, LiveRow{0, 1282, "119,9"}, LiveRow{0, 1306, "124,9"},
        // Resistance.
        LiveRow{2, 556, "514"}, LiveRow{2, 557, "515"}, LiveRow{2, 1000, "1320"}, LiveRow{2, 1413, "2211"},
        LiveRow{5, 555, "<"}, LiveRow{5, 1414, ">"}, LiveRow{5, 0, "<"}, LiveRow{5, 65535, ">"},
        // The devices' own factor at k = 39 (the rounded ratio would give 2166).
        LiveRow{2, 1393, "2167"},
        // PT1000 shows raw - 1500 tenths, no curve.
        LiveRow{1, 1750, "25,0"}, LiveRow{1, 1500, "0,0"}, LiveRow{1, 1495, "-0,5"}, LiveRow{1, 1000, "-50,0"},
        LiveRow{4, 880, "-62,0"}, LiveRow{4, 0, "-150,0"}, LiveRow{4, 4095, "259,5"},
        LiveRow{4, 65535, "6403,5"},
        // Switch and button: the raw number.
        LiveRow{6, 0, "0"}, LiveRow{7, 4095, "4095"}));

TEST(PW16Sensor, TemperatureTextHasOneDecimalAndACommaInEveryBand)
{
    const std::pair<int, const char *> rows[] = {{0, "0,0"},     {5, "0,5"},     {25, "2,5"},
                                                 {250, "25,0"},  {1500, "150,0"}, {-5, "-0,5"},
                                                 {-45, "-4,5"},  {-500, "-50,0"}, {-1500, "-150,0"}};
    for (const auto &[tenths, text] : rows)
        EXPECT_EQ(temperatureText(tenths), QString::fromLatin1(text)) << tenths;
}

TEST(PW16Sensor, LiveTextCarriesTheUnitOfTheMode)
{
    EXPECT_EQ(liveText(0, 828), QStringLiteral("25,0 °C"));
    EXPECT_EQ(liveText(4, 1750), QStringLiteral("25,0 °C"));
    EXPECT_EQ(liveText(5, 1000), QStringLiteral("1320 R"));
    EXPECT_EQ(liveText(7, 12), QStringLiteral("12"));
    EXPECT_EQ(liveText(9, 12), QStringLiteral("12")); // a mode byte from a damaged file
}

struct ToRawRow {
    int mode;
    int value; // tenths in the temperature modes, ohms in the resistance modes
    int raw;
};

class PW16ToRaw : public ::testing::TestWithParam<ToRawRow> {};

TEST_P(PW16ToRaw, ValueToRaw)
{
    const ToRawRow &row = GetParam();
    const int raw = unitOf(row.mode) == Unit::Ohm ? ohmsToRaw(row.value) : temperatureToRaw(row.mode, row.value);
    EXPECT_EQ(raw, row.raw) << "mode " << row.mode << " value " << row.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, PW16ToRaw,
    ::testing::Values(
        // KTY: clamped to -50,0..150,0 °C.
        ToRawRow{0, -600, 556}, ToRawRow{0, -500, 556}, ToRawRow{0, 0, 727}, ToRawRow{0, 250, 827},
        ToRawRow{0, 1500, 1413}, ToRawRow{0, 1600, 1413}, ToRawRow{0, 25, 739}, ToRawRow{3, -501, 556},
        // Just inside the top: the last segment's ratio overshoots the table's end.
        ToRawRow{3, 1499, 1416},
        // PT1000 through its curve (k = 17 is one of the devices' own factors).
        ToRawRow{1, -500, 721}, ToRawRow{1, 0, 828}, ToRawRow{1, 250, 880}, ToRawRow{1, 1500, 1122},
        ToRawRow{4, 350, 900}, ToRawRow{4, 1501, 1122},
        // Resistance: 0 outside the table.
        ToRawRow{2, 514, 0}, ToRawRow{2, 515, 556}, ToRawRow{2, 654, 637}, ToRawRow{2, 1000, 828},
        ToRawRow{2, 2211, 1413}, ToRawRow{2, 2212, 0}, ToRawRow{5, 0, 0}, ToRawRow{5, 65535, 0}));

TEST(PW16Sensor, ProductIsRoundedToDoubleBeforeItIsTruncated)
{
    // 654 ohms: the 80-bit product lies just below 637 and rounds up to 637 in double.
    const long double f = factor(Curve::OhmsToKtyRaw, 5);
    const long double product = 654.0L * f;
    EXPECT_LT(product, 637.0L);
    EXPECT_EQ(int(std::trunc(product)), 636);                 // truncated directly: wrong
    EXPECT_EQ(int(std::trunc(654.0 * 0.974006116207951)), 636); // double alone: wrong
    EXPECT_EQ(convert(Curve::OhmsToKtyRaw, 654), 637);
}

TEST(PW16Sensor, FactorsAreFifteenDigitDecimalsWithTheDevicesExceptions)
{
    struct Row {
        Curve curve;
        int k;
        long double value;
    };
    const Row rows[] = {
        {Curve::KtyRawToY, 0, 1.79856115107914L},   {Curve::YToKtyRaw, 0, 0.556L},
        {Curve::KtyRawToY, 18, 2.12765957446808L},  {Curve::KtyRawToY, 26, 2.12765957446808L},
        {Curve::KtyRawToY, 17, 2.12155963302752L},  {Curve::KtyRawToOhms, 39, 1.55563531945442L},
        {Curve::KtyRawToOhms, 38, 1.54472727272727L}, {Curve::YToPt1000Raw, 17, 0.486486486486487L},
        {Curve::YToPt1000Raw, 16, 0.494444444444444L}, {Curve::OhmsToKtyRaw, 12, 0.864559819413092L},
        {Curve::OhmsToKtyRaw, 14, 0.839750260145681L}, {Curve::OhmsToKtyRaw, 5, 0.974006116207951L},
        {Curve::KtyRawToY, 40, 2.12314225053079L},
    };
    for (const Row &row : rows)
        EXPECT_EQ(factor(row.curve, row.k), row.value) << int(row.curve) << " k " << row.k;
}

TEST(PW16Sensor, SegmentLookupUsesTheLowerPointsRatioAndTheLastPointAlone)
{
    EXPECT_EQ(convert(Curve::KtyRawToY, 555), -1);
    EXPECT_EQ(convert(Curve::KtyRawToY, 1414), -1);
    EXPECT_EQ(convert(Curve::YToKtyRaw, 2999), 1416); // k = 39
    EXPECT_EQ(convert(Curve::YToKtyRaw, 3000), 1413); // k = 40
    EXPECT_EQ(convert(Curve::YToKtyRaw, 1049), 583);  // k = 0: 1049 * 0.556
}

struct TextRow {
    int mode;
    const char *text;
    int raw; // -1: refused
};

class PW16Typed : public ::testing::TestWithParam<TextRow> {};

TEST_P(PW16Typed, TextToMess)
{
    const TextRow &row = GetParam();
    QString why;
    const std::optional<int> raw = TextToMess(QString::fromUtf8(row.text), row.mode, &why);
    if (row.raw < 0) {
        EXPECT_FALSE(raw.has_value()) << row.text << " gave " << raw.value_or(-1);
        EXPECT_FALSE(why.isEmpty());
    } else {
        ASSERT_TRUE(raw.has_value()) << row.text << ": " << why.toStdString();
        EXPECT_EQ(*raw, row.raw) << "mode " << row.mode << " text " << row.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PW16Typed,
    ::testing::Values(
        // Temperatures in °C, one decimal at most, comma or point, signs, blanks around.
        TextRow{0, "-50,0", 556}, TextRow{0, "0,0", 727}, TextRow{0, "25,0", 827}, TextRow{0, "150,0", 1413},
        TextRow{0, "25.0", 827}, TextRow{0, "25", 827}, TextRow{0, "2,5", 739}, TextRow{0, " +2,5 ", 739},
        TextRow{3, "-0,5", 729}, TextRow{3, "100", 1179}, TextRow{3, "-5,5", 711}, TextRow{0, ",5", 729},
        TextRow{0, "-60,0", -1}, TextRow{0, "160,0", -1}, TextRow{0, "150,1", -1}, TextRow{0, "-50,1", -1},
        TextRow{0, "1000", -1}, TextRow{0, "-999,9", -1}, TextRow{0, "25,55", -1}, TextRow{0, "2 5", -1},
        TextRow{0, "", -1}, TextRow{0, "-", -1}, TextRow{0, "abc", -1}, TextRow{0, "25,0°", -1},
        TextRow{0, "99999999999999999999", -1},
        TextRow{1, "-50,0", 721}, TextRow{1, "0,0", 828}, TextRow{4, "25,0", 880}, TextRow{1, "150,0", 1122},
        // Whole ohms inside the table.
        TextRow{2, "515", 556}, TextRow{2, "654", 637}, TextRow{2, "1000", 828}, TextRow{5, "2211", 1413},
        TextRow{2, "514", -1}, TextRow{2, "2212", -1}, TextRow{2, "1000,5", -1}, TextRow{5, "x", -1},
        // Raw values the card can hold.
        TextRow{6, "0", 0}, TextRow{6, "4095", 4095}, TextRow{7, " 12 ", 12}, TextRow{6, "4096", -1},
        TextRow{6, "6000", -1}, TextRow{6, "-5", -1}, TextRow{6, "abc", -1}, TextRow{9, "100", 100}));

TEST(PW16Sensor, RefusalSpeaksTheLanguage)
{
    QString why;
    app().Sprache = true;
    TextToMess(QStringLiteral("x"), 0, &why);
    EXPECT_TRUE(why.contains(QStringLiteral("Temperatur"))) << why.toStdString();
    app().Sprache = false;
    TextToMess(QStringLiteral("x"), 2, &why);
    EXPECT_TRUE(why.contains(QStringLiteral("resistance"))) << why.toStdString();
    app().Sprache = true;
}

TEST(PW16Sensor, RawToTextAndBackNeedNotMeet)
{
    // Both directions truncate: 25,0 °C typed is 827, which shows as 24,2 °C.
    EXPECT_EQ(MessToKTY(*TextToMess(QStringLiteral("25,0"), 0)), QStringLiteral("24,2"));
    // The top of the range typed lands beyond the live table.
    EXPECT_EQ(MessToKTY(*TextToMess(QStringLiteral("149,9"), 0)), QStringLiteral(">"));
}

} // namespace
} // namespace vc::pw16
