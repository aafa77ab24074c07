#pragma once
// The PW16's sensor conversions: a live raw value (0..4095) as a temperature, resistance
// or plain number, and a typed threshold back to the raw value the card compares with.
// The card's firmware and the installed thresholds rely on this exact arithmetic: one
// ratio per 5 °C segment of a 41-point table (no interpolation), held as a 15-digit
// decimal in 80-bit precision, the product rounded to double and then truncated. The
// curve therefore saw-tooths near segment ends, and PT1000 live values are shown as
// raw - 1500 tenths while typed PT1000 temperatures go through the curve.

#include <QString>

#include <optional>

namespace vc::pw16 {

// Operating modes of an input (Betriebsart_PW16).
enum Mode : int {
    ThermometerKty = 0,
    ThermometerPt1000 = 1,
    Ohmmeter = 2,
    ThermoSwitchKty = 3,
    ThermoSwitchPt1000 = 4,
    LevelSwitch = 5,
    Switch = 6,
    Button = 7,
};

enum class Unit { Celsius, Ohm, Raw };
// What a mode shows and takes; a mode above 7 (only from a project file) is a raw value.
Unit unitOf(int mode);
bool isPt1000(int mode);

constexpr int kRawMax = 4095;           // 12-bit measurement
constexpr int kTenthsMin = -500;        // -50,0 °C
constexpr int kTenthsMax = 1500;        // 150,0 °C
constexpr int kOhmsMin = 515;
constexpr int kOhmsMax = 2211;

// v tenths as "d,d" with a comma and exactly one decimal ("-0,5", "150,0").
QString temperatureText(int tenths);

// Live value to text, without unit ("<" / ">" outside the KTY table).
QString MessToKTY(int raw);
QString MessToPT1000(int raw);
QString MessToWid(int raw);
// The live value as the page shows it in the mode, with its unit (" °C", " R").
QString liveText(int mode, int raw);

// The arithmetic of a typed threshold: tenths (clamped to -500..1500) through the
// KTY or PT1000 curve; ohms (515..2211, else 0) through the KTY resistance curve.
int temperatureToRaw(int mode, int tenths);
int ohmsToRaw(int ohms);

// A typed threshold. The text is a number in the mode's unit: a temperature in °C with
// at most one decimal (comma or point, optional sign), whole ohms, or a whole raw
// value. Anything else, or a value the card cannot hold, is refused: nullopt with the
// reason in *refusal.
std::optional<int> TextToMess(const QString &text, int mode, QString *refusal = nullptr);

// ---- test access to the table ----
// Trunc(s * factor_k) of one factor set on its source column, the segment looked up
// from s; -1 when s has no segment.
enum class Curve { KtyRawToY, KtyRawToOhms, YToKtyRaw, YToPt1000Raw, OhmsToKtyRaw };
int convert(Curve curve, int s);
long double factor(Curve curve, int k);

} // namespace vc::pw16
