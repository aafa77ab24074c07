/*
 * Fills a TPY16 record with the defaults of a new switch control: name, the serialMissing text as
 * serial, identifiers 255, bus address 49, target address 75, interval 0 and network defaults.
 */
#include "shell/core/records.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TPY16 &r)
{
    using namespace defaults;
    r = TPY16();
    r.Geraetename_Y16 = QStringLiteral("Y16 Switch Control");
    r.Seriennummer_Y16 = serialMissing();
    r.Kennung_HW_Y16 = 255;
    r.Kennung_FW_Y16 = 255;
    r.Port_Y16 = kPort;
    r.IP_Y16 = lanIp();
    r.Geradr_Y16 = 49;
    r.Intervall_Y16 = 0;
    r.Protokoll_Y16 = kProtocol;
    r.Zieladr_Y16 = 75;
    r.PowerOn_Y16 = r.BrownOut_Y16 = r.Watchdog_Y16 = kCounterNotFetched;
}

} // namespace vc
