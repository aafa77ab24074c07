/*
 * Builds the default record of a newly added JG1 LAN adaptor. It resets to a value-initialised
 * TJG1, then sets the network addresses, time zone and identity from the shared defaults.
 */
#include "shell/core/jg1record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TJG1 &r)
{
    using namespace defaults;
    r = TJG1();
    r.Geraetename_JG1 = QStringLiteral("JG1 LAN Adaptor");
    r.Kennung_HW_JG1 = 255;
    r.Kennung_FW_JG1 = 96;
    r.Port_JG1 = kPort;
    r.IP_JG1 = lanIp();
    r.Geradr_JG1 = 31;
    r.Intervall_JG1 = 0;
    r.Protokoll_JG1 = kProtocol;
    r.IP_Gateway = gatewayIp();
    r.IP_NTP_JG1 = ntpServerIp();
    r.MAC_JG1 = deviceMac();
    r.MAC_Gateway = gatewayMac();
    r.Subnet_JG1 = subnetMask();
    r.Zeitzone_JG1 = kTimeZone;
    r.Option_JG1.fill(false);
    // The adaptor's counters are 16 bits wide, so the marker is cast to quint16. NTP_Error_JG1 is
    // 32 bits and keeps the full value.
    r.PowerOn_JG1 = r.BrownOut_JG1 = r.Watchdog_JG1 = quint16(kCounterNotFetched);
    r.NTP_Error_JG1 = kCounterNotFetched;
}

} // namespace vc
