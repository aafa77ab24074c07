/*
 * Builds the default record of a newly added HT4 master control. It resets to a value-initialised
 * THT4, then sets the identity, network and protocol fields from the shared defaults, so every
 * field not set here stays zero or empty.
 */
#include "shell/core/ht4record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(THT4 &r)
{
    using namespace defaults;
    r = THT4(); // no lamp address in use
    r.Geraetename_HT4 = QStringLiteral("HT4 Master Control");
    r.Seriennummer_HT4 = serialMissing();
    r.Kennung_HW_HT4 = 255;
    r.Kennung_FW_HT4 = 255;
    r.Port_HT4 = kPort;
    r.IP_HT4 = lanIp();
    r.Geradr_HT4 = 241;
    r.Intervall_HT4 = 0;
    r.Protokoll_HT4 = kProtocol;
    // The three counters start as kCounterNotFetched rather than zero, so a new record is told
    // apart from one that has read real counts.
    r.PowerOn_HT4 = r.BrownOut_HT4 = r.Watchdog_HT4 = kCounterNotFetched;
}

} // namespace vc
