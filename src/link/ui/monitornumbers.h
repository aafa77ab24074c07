#pragma once
// How the monitor window reads a number typed into one of its fields.

#include <QString>

#include <optional>

namespace vc {

// The field's text as a number; nullopt for an empty or non-numeric text.
inline std::optional<int> typedNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A number in lo..hi, else def (out of range is not wrapped into the range).
inline int typedNumberIn(const QString &text, int lo, int hi, int def)
{
    const std::optional<int> v = typedNumber(text);
    return v && *v >= lo && *v <= hi ? *v : def;
}

} // namespace vc
