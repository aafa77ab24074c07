#include "pages/common/core/deviceservices.h"

namespace vc {

int typedNumber(const QString &text, int min, int max, int fallback)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

QVector<quint8> serialNumberBytes(const QString &typed)
{
    const QString sn = typed.trimmed();
    const int year = typedNumber(sn.mid(0, 2), 0, 99, 99);
    // Month 0 is no month: it falls back like a missing one.
    const int month = std::min(typedNumber(sn.mid(2, 2), 1, 99, 12), 12);
    const int number = typedNumber(sn.mid(4, 3), 0, 999, 999);
    return {quint8(year), quint8(month), quint8(number >> 8), quint8(number & 0xFF)};
}

bool firmwareTooOld(const QString &firmware)
{
    bool ok = false;
    const int v = firmware.mid(12, 2).toInt(&ok);
    return ok && v > 0 && v < 4;
}

QString boardVersionText(int id)
{
    if (id < 11)
        return QString();
    const QString digits = QString::number(id);
    return digits.left(1) + QLatin1Char('.') + digits.mid(1, 1);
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
