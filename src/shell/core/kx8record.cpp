/*
 * Builds the default record of a newly added KX8 output module. It resets to a value-initialised
 * TKX8, then sets the identity, network and protocol fields, with monitoring left off.
 */
#include "shell/core/kx8record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TKX8 &r)
{
    using namespace defaults;
    r = TKX8();
    r.Geraetename_KX8 = QStringLiteral("KX8 Output Module");
    r.Firmware_KX8 = QStringLiteral("11");
    r.Seriennummer_KX8 = serialMissing();
    r.Kennung_HW_KX8 = 0;
    r.Kennung_FW_KX8 = 0;
    r.Port_KX8 = kPort;
    r.IP_KX8 = lanIp();
    r.Geradr_KX8 = 176;
    r.Intervall_KX8 = 255;
    r.Protokoll_KX8 = kProtocol;
    // The counters start as kCounterNotFetched, so they can be told apart from values the module
    // has reported.
    r.PowerOn_KX8 = r.BrownOut_KX8 = r.Watchdog_KX8 = kCounterNotFetched;
}

} // namespace vc
