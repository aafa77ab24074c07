#pragma once
// The first ZLx record as Save writes it and Open reads it back, through the field lines
// of the project file.

#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QStringList>

namespace vc::test {

inline TPZLx throughTheProjectFile(const Pools &pools)
{
    QStringList lines;
    projectfields::writeFieldLines(pools, lines);
    Pools back;
    back.ZLx.records.resize(1);
    back.ZLx.count = 1;
    initRecord(back.ZLx.records[0]);
    for (const QString &line : std::as_const(lines)) {
        const QStringList parts = line.split(QLatin1Char(';'));
        if (parts.size() >= 5 && parts.at(1) == QStringLiteral("153") && parts.at(2) == QStringLiteral("0"))
            projectfields::readFieldLine(Family::ZLx, back, 0, parts.at(3), parts.mid(4).join(QLatin1Char(';')));
    }
    return back.ZLx.records[0];
}

} // namespace vc::test
