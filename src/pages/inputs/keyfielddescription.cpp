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
    s.names.dropOperatingHours(); // the echo carries none
    s.type = DeviceTypeData::germanOnly();
    s.addressChange = true;
    s.address.useRangeFromTo();
    s.busTest = true;
    s.identityDisplay.board = BoardVersionRule::pointBeforeLastStoring11();
    s.serviceFactory = true;
    s.factoryIdentity = IdentityLayout::factoryReport();
    // Factory data over the service command; the record takes what is sent.
    FactoryWrites &f = s.factoryWrites;
    f.recordFollows = true;
    f.serialFrame = FactoryFrame::service({2});
    s.monitoring = true;
    return s;
}

} // namespace vc
