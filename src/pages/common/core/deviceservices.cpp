/*
 * Parses typed numbers and firmware texts; a failed parse gives the fallback, nullopt or false.
 */
#include "pages/common/core/deviceservices.h"

namespace vc {

int typedNumber(const QString &text, int min, int max, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

bool firmwareTooOld(const QString &firmware)
{
    bool ok = false;
    const int v = firmware.mid(12, 2).toInt(&ok);
    return ok && v > 0 && v < 4;
}

std::optional<int> checkedNumber(const QString &text, int min, int max)
{
    bool ok = false;
    // Parsed as 64-bit, so a value beyond int's range fails the range check instead of wrapping.
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return int(v);
}

} // namespace vc
