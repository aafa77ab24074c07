/*
 * Gives a new PK1 device its default record, built on a cleared record plus the shared port,
 * address and protocol defaults.
 */
#include "shell/core/pk1record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TPK1 &r)
{
    using namespace defaults;
    // Clearing first leaves every field not set below at zero or empty.
    r = TPK1();
    r.Geraetename_PK1 = QStringLiteral("PK1 DALI Light Control");
    r.Kennung_HW_PK1 = 255;
    r.Kennung_FW_PK1 = 255;
    r.Port_PK1 = kPortPK1;
    r.IP_PK1 = lanIp();
    r.Geradr_PK1 = 1;
    r.Intervall_PK1 = 255;
    r.Protokoll_PK1 = kProtocol;
    r.PowerOn_PK1 = r.BrownOut_PK1 = r.Watchdog_PK1 = kCounterNotFetched;
}

} // namespace vc
