/*
 * Builds the simulator's default device set from the program's family list and the device
 * registry. It also turns --device text into a registered type code and address, and labels a
 * device by model and bus address.
 */
#include "simcatalog.h"

#include "simdevice.h"

#include "shell/core/families.h"

#include <QSet>
#include <QStringList>

namespace vc::devsim {

QList<SimulatedFamily> simulatedFamilies()
{
    QList<SimulatedFamily> out;
    QSet<QPair<int, int>> taken; // host, bus address
    for (const FamilyInfo &f : families()) {
        // Families without a registered device class, or without a default bus address, are left
        // out.
        if (!hasFamily(f.typeCode) || f.defaultAddress < 1)
            continue;
        SimulatedFamily s;
        s.model = QString::fromLatin1(f.model);
        s.caption = QString::fromLatin1(f.caption);
        s.typeCode = f.typeCode;
        s.address = f.defaultAddress;
        // Each host and address pair is used once: the first family at an address takes host 0,
        // the next at the same address host 1, and a third host 2.
        while (taken.contains({s.host, s.address}))
            ++s.host;
        taken.insert({s.host, s.address});
        out.append(s);
    }
    return out;
}

std::optional<DeviceRequest> parseDeviceRequest(const QString &text, QString *error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    bool okCode = false, okAddress = false;
    const int code = parts.value(0).toInt(&okCode);
    const int address = parts.value(1).toInt(&okAddress);
    // Rejects anything but exactly two integer fields, and addresses outside 1..252, such as
    // "161", "161:5:1" or "161:0". The caller must pass a non-null error, since it is written
    // without a check.
    if (parts.size() != 2 || !okCode || !okAddress || address < 1 || address > 252) {
        *error = QStringLiteral("bad --device %1 (want CODE:ADDRESS, address 1..252)").arg(text);
        return std::nullopt;
    }
    if (!hasFamily(code)) {
        QStringList known;
        for (const SimulatedFamily &f : simulatedFamilies())
            known << QStringLiteral("%1 (%2)").arg(f.typeCode).arg(f.model);
        // When the program knows the type code but no device class is registered for it, the
        // message names the family's model.
        const std::optional<Family> family = familyByTypeCode(code);
        const QString what = family ? QStringLiteral("the %1 (type code %2)").arg(QLatin1String(familyInfo(*family).model)).arg(code)
                                    : QStringLiteral("type code %1").arg(code);
        *error = QStringLiteral("cannot simulate %1; it simulates %2").arg(what, known.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    return DeviceRequest{code, address};
}

QString deviceLabel(const SimDevice &device)
{
    const std::optional<Family> family = familyByTypeCode(device.familyCode());
    const QString name = family ? QString::fromLatin1(familyInfo(*family).model) : QString::number(device.familyCode());
    return name + QLatin1Char('@') + QString::number(device.busAddress());
}

} // namespace vc::devsim
