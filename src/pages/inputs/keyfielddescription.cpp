#include "pages/inputs/keyfielddescription.h"

namespace vc {

PageServices keyFieldServices(PageServices s)
{
    const QString &suffix = s.suffix;
    // The described names of these pages that do not follow the family pattern.
    s.names.useModuleNames(suffix);
    s.names.busTestEverySecond = QStringLiteral("CBBustest");
    s.names.useNormMonitoringNames(suffix);
    s.names.useUnsuffixedCounters();
    s.addressChange = true;
    s.address.useRangeFromTo();
    s.busTest = true;
    s.factory = true;
    s.serviceFactory = true;
    s.boardFallback = 11;
    s.factoryKeepsValues = true;
    s.monitoring = true;
    return s;
}

QString keyFieldBoardVersionText(int id)
{
    const QString digits = QString::number(id);
    if (digits.size() < 2 || digits.size() > 3)
        return QString();
    return digits.left(digits.size() - 1) + QLatin1Char('.') + digits.right(1);
}

} // namespace vc
