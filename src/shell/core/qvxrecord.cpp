/*
 * Fills a QVx record with the values of a new converter: a full reset, fixed identity texts, the
 * shared network block from recorddefaults.h, then status values marked unread.
 */
#include "shell/core/qvxrecord.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TPQVx &r)
{
    using namespace defaults;
    r = TPQVx(); // date and time texts empty
    r.Geraetename_QVx = QStringLiteral("QVx NTP to DCF Converter");
    r.Firmware_QVx = QStringLiteral("QVx-X32A4-xx");
    r.Seriennummer_QVx = serialMissing();
    r.Kennung_HW_QVx = 99;
    r.Kennung_FW_QVx = 150;
    r.Port_QVx = kPort;
    r.IP_QVx = QStringLiteral("192.168.0.254");
    r.Geradr_QVx = 31;
    r.Intervall_QVx = 0;
    r.Protokoll_QVx = kProtocol;
    r.IP_Gateway = gatewayIp();
    r.IP_NTP = ntpServerIp();
    r.MAC_QVx = deviceMac();
    r.MAC_Gateway = gatewayMac();
    r.Subnet_QVx = subnetMask();
    r.Zeitzone_QVx = kTimeZone;
    r.Option_QVx[1] = false;
    r.Option_QVx[2] = false;
    // Only option 3 starts set, so the DCF output is not inverted while automatic and all-year
    // summer time stay off.
    r.Option_QVx[3] = true;
    r.Sperrzeit_QVx = 0;
    r.Sommerzeit_QVx = r.Sommerzeit_alt_QVx = r.DCFOut_QVx = 255; // not yet read
    r.Syncstart_QVx = false;
    r.PowerOn_QVx = r.BrownOut_QVx = r.Watchdog_QVx = r.NTP_Error_QVx = kCounterNotFetched;
}

} // namespace vc
