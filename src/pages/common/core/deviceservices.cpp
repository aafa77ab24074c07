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
    const int month = typedNumber(sn.mid(2, 2), 1, 12, 12);
    const int number = typedNumber(sn.mid(4, 3), 0, 999, 999);
    return {quint8(year), quint8(month), quint8(number >> 8), quint8(number & 0xFF)};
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

std::optional<QVector<quint8>> checkedSerialNumberBytes(const QString &typed)
{
    const QString sn = typed.trimmed();
    if (sn.size() != 7)
        return std::nullopt;
    for (const QChar c : sn) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int month = sn.mid(2, 2).toInt();
    if (month < 1 || month > 12)
        return std::nullopt;
    const int number = sn.mid(4, 3).toInt();
    return QVector<quint8>{quint8(sn.left(2).toInt()), quint8(month), quint8(number >> 8), quint8(number & 0xFF)};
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
