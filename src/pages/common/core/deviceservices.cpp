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
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok || v < min || v > max)
        return std::nullopt;
    return int(v);
}

QString boardVersionText(int id)
{
    if (id < 11)
        return QString();
    const QString digits = QString::number(id);
    return digits.left(1) + QLatin1Char('.') + digits.mid(1, 1);
}

QString boardVersionPointText(int id)
{
    const QString digits = QString::number(id);
    if (id < 0 || id >= 255 || digits.size() < 2)
        return QString();
    return digits.left(digits.size() - 1) + QLatin1Char('.') + digits.right(1);
}

QString counterText(qint32 value)
{
    return value == 22000 ? QString() : QString::number(value);
}

QString serialText(const QString &serial)
{
    return serial == QLatin1String("9912999") ? QString() : serial;
}

} // namespace vc
