#include "shell/core/gk3vrecord.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TGK3V &r)
{
    using namespace defaults;
    r = TGK3V(); // register names empty, every sound byte 0
    // The record says "Sample", the tree node "Sampler": both are what the devices show.
    r.Geraetename_GK3V = QStringLiteral("GK3V Sample Module");
    r.Firmware_GK3V = QStringLiteral("11");
    r.Seriennummer_GK3V = serialMissing();
    r.Kennung_HW_GK3V = 11;
    r.Kennung_FW_GK3V = 172;
    r.Port_GK3V = kPort;
    r.IP_GK3V = lanIp();
    r.Geradr_GK3V = 152;
    r.Protokoll_GK3V = kProtocol;
    r.PowerOn_GK3V = r.BrownOut_GK3V = r.Watchdog_GK3V = kCounterNotFetched;
}

} // namespace vc
