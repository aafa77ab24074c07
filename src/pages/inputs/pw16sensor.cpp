/*
 * Converts PW16 live values to text and typed thresholds back to raw values using four parallel
 * 41-point columns. Each curve pairs a source column with a target column. Its 41 factors are the
 * target/source ratios, rounded to 15 digits and stored as 80-bit values, with a few points
 * replaced afterwards; they are built on first use. convert() finds the segment of the source
 * column that holds a value and multiplies by that segment's single factor, with no interpolation.
 * The text functions and TextToMess are built on convert(); TextToMess parses the typed number
 * itself, so a locale cannot change how it is read.
 */
#include "pages/inputs/pw16sensor.h"

#include "shell/core/appstate.h"

#include <array>
#include <cmath>
#include <limits>

namespace vc::pw16 {

// The factors are 15-digit decimals held in long double, and scaled() depends on the 64-bit
// mantissa so it can round the product to double as a separate step; other targets fail to build
// here.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the sensor conversions need 80-bit long double (x86-64)");

namespace {

// Every column has kPoints entries and all are indexed alike, so point k of each column belongs to
// the same 5 °C step.
constexpr int kPoints = 41;
using Column = std::array<int, kPoints>;

// One point every 5 °C from -50 °C to +150 °C.
constexpr Column kY = [] {
    // Tenths of a degree plus 1500: k = 0 gives 1000 (-50 °C), k = 10 gives 1500 (0 °C), k = 40
    // gives 3000 (150 °C).
    Column c{};
    for (int k = 0; k < kPoints; ++k)
        c[size_t(k)] = 1000 + 50 * k;
    return c;
}();
// Raw value of a KTY82-110 input.
constexpr Column kKtyRaw = {556,  571,  586,  602,  619,  637,  654,  671,  689,  708,  727,
                            746,  766,  786,  807,  828,  850,  872,  893,  916,  938,  962,
                            984,  1008, 1031, 1056, 1081, 1104, 1129, 1154, 1179, 1205, 1231,
                            1256, 1282, 1306, 1330, 1357, 1375, 1393, 1413};
// Resistance of the KTY82-110 sensor in ohms.
constexpr Column kOhms = {515,  541,  567,  595,  624,  654,  684,  715,  747,  781,  815,
                          850,  886,  923,  961,  1000, 1040, 1081, 1122, 1165, 1209, 1254,
                          1299, 1345, 1392, 1441, 1490, 1540, 1591, 1643, 1696, 1750, 1805,
                          1860, 1915, 1970, 2023, 2085, 2124, 2167, 2211};
// Raw value of a PT1000 input.
constexpr Column kPtRaw = {721,  731,  742,  753,  764,  775,  786,  796,  807,  818,  828,
                           839,  849,  859,  870,  880,  890,  900,  910,  920,  930,  940,
                           950,  960,  970,  980,  990,  1000, 1010, 1019, 1029, 1038, 1048,
                           1057, 1067, 1076, 1085, 1094, 1103, 1112, 1122};

// A decimal with 15 significant digits: digits / 10^scale.
struct Decimal {
    long long digits;
    int scale;
};

// target / source rounded half up to 15 significant digits, in exact integer arithmetic.
Decimal roundedRatio(int target, int source)
{
    // Example: 1000 / 556 is about 1.8, so the loop stops at scale 14, the first scale where the
    // quotient reaches 10^14, and q has 15 digits. __int128 keeps target * 10^scale from
    // overflowing.
    int scale = 0;
    __int128 pow10 = 1;
    // Smallest scale with target * 10^scale / source >= 10^14.
    while (__int128(target) * pow10 / source < __int128(100000000000000LL)) {
        pow10 *= 10;
        ++scale;
    }
    const __int128 numerator = __int128(target) * pow10;
    __int128 q = numerator / source;
    // Half up: a remainder of at least half the divisor carries the last digit up by one.
    if (2 * (numerator % source) >= source)
        ++q;
    return {static_cast<long long>(q), scale};
}

// The decimal as the nearest 80-bit value: digits (< 10^15) and 10^scale (scale <= 15)
// are exact in long double, so one division rounds once, as a decimal constant does.
long double toExtended(Decimal d)
{
    long double p = 1.0L;
    for (int i = 0; i < d.scale; ++i)
        p *= 10.0L;
    return static_cast<long double>(d.digits) / p;
}

struct CurveDef {
    const Column *source;
    const Column *target;
};

CurveDef curveDef(Curve curve)
{
    switch (curve) {
    case Curve::KtyRawToY: return {&kKtyRaw, &kY};
    case Curve::KtyRawToOhms: return {&kKtyRaw, &kOhms};
    case Curve::YToKtyRaw: return {&kY, &kKtyRaw};
    case Curve::YToPt1000Raw: return {&kY, &kPtRaw};
    case Curve::OhmsToKtyRaw: return {&kOhms, &kKtyRaw};
    }
    // A value outside the five curves maps kY onto itself.
    return {&kY, &kY};
}

using Factors = std::array<long double, kPoints>;

// Every point starts as the rounded ratio of the table; the switch then puts fixed values over
// single points.
Factors buildFactors(Curve curve)
{
    const CurveDef def = curveDef(curve);
    Factors f{};
    for (int k = 0; k < kPoints; ++k)
        f[size_t(k)] = toExtended(roundedRatio((*def.target)[size_t(k)], (*def.source)[size_t(k)]));
    // Factors the devices were set up with that differ from the rounded ratio.
    switch (curve) {
    case Curve::KtyRawToY:
        // Points 18 and 26 receive the same value.
        f[18] = f[26] = toExtended({212765957446808LL, 14});
        break;
    case Curve::KtyRawToOhms:
        f[39] = toExtended({155563531945442LL, 14});
        break;
    case Curve::YToPt1000Raw:
        f[17] = toExtended({486486486486487LL, 15});
        break;
    case Curve::OhmsToKtyRaw:
        f[12] = toExtended({864559819413092LL, 15});
        f[14] = toExtended({839750260145681LL, 15});
        break;
    case Curve::YToKtyRaw:
        break;
    }
    return f;
}

const Factors &factors(Curve curve)
{
    // Built once, on the first call. The order of this array must match the order of Curve,
    // because the enum's value is used as the index.
    static const std::array<Factors, 5> all = {buildFactors(Curve::KtyRawToY), buildFactors(Curve::KtyRawToOhms),
                                               buildFactors(Curve::YToKtyRaw), buildFactors(Curve::YToPt1000Raw),
                                               buildFactors(Curve::OhmsToKtyRaw)};
    return all[size_t(curve)];
}

// The largest k with c_k <= s; the last point is a segment of its own. -1: none.
int segment(const Column &c, int s)
{
    // Outside the column there is no segment. For example, a raw value below 556 on the KTY column
    // gives -1, and convert() passes that on.
    if (s < c[0] || s > c[kPoints - 1])
        return -1;
    if (s == c[kPoints - 1])
        return kPoints - 1;
    int k = 0;
    // Linear scan that stops at 39 at most, so a value between c_39 and c_40 uses factor 39. On
    // kKtyRaw, 571 stops at k = 1 because c_2 = 586 is above it.
    while (k + 1 < kPoints - 1 && c[size_t(k + 1)] <= s)
        ++k;
    return k;
}

// The product in 80 bits, rounded to double, then truncated toward zero. Each step is
// kept apart so no compiler folds the rounding to double away.
int scaled(int s, long double factor)
{
    // volatile forces the 80-bit product to be stored, and then the double, as separate values.
    const volatile long double product = static_cast<long double>(s) * factor;
    const volatile double rounded = static_cast<double>(product);
    // Truncation, not rounding: a product just under a whole number drops to the number below.
    return static_cast<int>(std::trunc(rounded));
}

QString message(const char *german, const char *english)
{
    // A non-zero app().Sprache selects the German text.
    return QString::fromUtf8(app().Sprache ? german : english);
}

// A signed decimal with at most `decimals` digits after a comma or point, as an integer
// in units of 10^-decimals. Blanks around it are allowed, none inside.
std::optional<long long> parseDecimal(const QString &typed, int decimals)
{
    const QString t = typed.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) {
        negative = t.at(i) == QLatin1Char('-');
        ++i;
    }
    long long whole = 0;
    int wholeDigits = 0;
    // Only ASCII digits count. More than nine whole digits are refused, which keeps whole *
    // 10^decimals within long long.
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        if (++wholeDigits > 9)
            return std::nullopt; // far beyond every range
        whole = whole * 10 + (t.at(i).unicode() - '0');
    }
    long long fraction = 0;
    int fractionDigits = 0;
    if (i < t.size() && (t.at(i) == QLatin1Char(',') || t.at(i) == QLatin1Char('.'))) {
        ++i;
        for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
            if (++fractionDigits > decimals)
                return std::nullopt;
            fraction = fraction * 10 + (t.at(i).unicode() - '0');
        }
        // A bare comma or point, with or without a sign, is refused; "5," and ",5" are accepted.
        if (fractionDigits == 0 && wholeDigits == 0)
            return std::nullopt;
    } else if (wholeDigits == 0) {
        return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    // With decimals 1, "-12,5" gives -125, and "3" gives 30 once the missing decimal is padded.
    for (int d = fractionDigits; d < decimals; ++d)
        fraction *= 10;
    long long scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    const long long v = whole * scale + fraction;
    return negative ? -v : v;
}

} // namespace

Unit unitOf(int mode)
{
    // Switch, Button and any other value, whether negative or above 7, fall to Raw.
    switch (mode) {
    case ThermometerKty:
    case ThermometerPt1000:
    case ThermoSwitchKty:
    case ThermoSwitchPt1000:
        return Unit::Celsius;
    case Ohmmeter:
    case LevelSwitch:
        return Unit::Ohm;
    default:
        return Unit::Raw;
    }
}

bool isPt1000(int mode)
{
    return mode == ThermometerPt1000 || mode == ThermoSwitchPt1000;
}

long double factor(Curve curve, int k)
{
    // An index outside 0..40 gives 0.
    return k >= 0 && k < kPoints ? factors(curve)[size_t(k)] : 0.0L;
}

int convert(Curve curve, int s)
{
    // The segment is looked up on the curve's source column and its factor applied. A value off
    // the column gives -1 without multiplying.
    const int k = segment(*curveDef(curve).source, s);
    return k < 0 ? -1 : scaled(s, factors(curve)[size_t(k)]);
}

QString temperatureText(int tenths)
{
    // The sign is taken apart first, so -5 tenths becomes "-0,5" and not "0,-5".
    const int a = std::abs(tenths);
    return (tenths < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 10) + QLatin1Char(',')
           + QString::number(a % 10);
}

QString MessToKTY(int raw)
{
    // Raw values outside 556..1413 are shown as "<" or ">". Inside that range, the curve gives
    // tenths plus 1500, so raw 556 lands near -50,0.
    if (raw < kKtyRaw.front())
        return QStringLiteral("<");
    if (raw > kKtyRaw.back())
        return QStringLiteral(">");
    return temperatureText(convert(Curve::KtyRawToY, raw) - 1500);
}

QString MessToPT1000(int raw)
{
    // No curve here: PT1000 raw is read directly as tenths plus 1500, so raw 1750 shows as 25,0.
    return temperatureText(raw - 1500);
}

QString MessToWid(int raw)
{
    if (raw < kKtyRaw.front())
        return QStringLiteral("<");
    if (raw > kKtyRaw.back())
        return QStringLiteral(">");
    return QString::number(convert(Curve::KtyRawToOhms, raw));
}

QString liveText(int mode, int raw)
{
    switch (mode) {
    case ThermometerKty:
    case ThermoSwitchKty:
        return MessToKTY(raw) + QStringLiteral(" °C");
    case ThermometerPt1000:
    case ThermoSwitchPt1000:
        return MessToPT1000(raw) + QStringLiteral(" °C");
    case Ohmmeter:
    case LevelSwitch:
        return MessToWid(raw) + QStringLiteral(" R");
    default:
        return QString::number(raw);
    }
}

int temperatureToRaw(int mode, int tenths)
{
    // Clamping keeps y within 1000..3000, which is exactly the kY column, so convert() finds a
    // segment for every input. For example, 0 tenths becomes y = 1500, which is point 10.
    const int y = std::clamp(tenths, kTenthsMin, kTenthsMax) + 1500;
    return convert(isPt1000(mode) ? Curve::YToPt1000Raw : Curve::YToKtyRaw, y);
}

int ohmsToRaw(int ohms)
{
    // Outside the range this gives 0 rather than the -1 of convert().
    if (ohms < kOhmsMin || ohms > kOhmsMax)
        return 0;
    return convert(Curve::OhmsToKtyRaw, ohms);
}

std::optional<int> TextToMess(const QString &text, int mode, QString *refusal)
{
    auto refuse = [refusal](const QString &why) -> std::optional<int> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // The unit decides how many decimals are allowed: one for °C, none for ohms and raw. So "12,5"
    // is refused as ohms, while "12," is read as 12.
    switch (unitOf(mode)) {
    case Unit::Celsius: {
        const std::optional<long long> v = parseDecimal(text, 1);
        if (!v || *v < kTenthsMin || *v > kTenthsMax)
            return refuse(message("Bitte eine Temperatur von -50,0 bis 150,0 °C eingeben!",
                                  "Please enter a temperature from -50,0 to 150,0 °C!"));
        return temperatureToRaw(mode, int(*v));
    }
    case Unit::Ohm: {
        const std::optional<long long> v = parseDecimal(text, 0);
        if (!v || *v < kOhmsMin || *v > kOhmsMax)
            return refuse(message("Bitte einen Widerstand von 515 bis 2211 Ohm eingeben!",
                                  "Please enter a resistance from 515 to 2211 ohms!"));
        return ohmsToRaw(int(*v));
    }
    case Unit::Raw:
        break;
    }
    // Unit::Raw leaves the switch and ends here, as does any mode that is neither °C nor ohms.
    const std::optional<long long> v = parseDecimal(text, 0);
    if (!v || *v < 0 || *v > kRawMax)
        return refuse(message("Bitte eine ganze Zahl von 0 bis 4095 eingeben!",
                              "Please enter a whole number from 0 to 4095!"));
    return int(*v);
}

} // namespace vc::pw16
