/*
 * Fills a TXU20 record with the defaults of a new LCD module: name, identifiers 255, bus address
 * 132, target address 96, network defaults, monitoring off and counters marked not fetched.
 */
#include "shell/core/xu20record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TXU20 &r)
{
    using namespace defaults;
    r = TXU20();
    r.Geraetename_XU20 = QStringLiteral("XU20 LCD Module");
    r.Kennung_HW_XU20 = 255;
    r.Kennung_FW_XU20 = 255;
    r.Geradr_XU20 = 132;
    r.IP_XU20 = lanIp();
    r.Port_XU20 = kPort;
    r.Intervall_XU20 = 255;
    r.Zieladr_XU20 = 96;
    r.Beeper_XU20 = false;
    r.Protokoll_XU20 = kProtocol;
    r.PowerOn_XU20 = r.BrownOut_XU20 = r.Watchdog_XU20 = kCounterNotFetched;
}

} // namespace vc
