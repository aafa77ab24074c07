/*
 * Fills a ZLx record with the values a newly added clock starts with. Network, protocol and
 * time-zone values come from the shared defaults, and every event gets the same date range. The
 * record starts as a ZL3, so zlxHasEvents is false until a read or the technician brings the ZL4
 * id.
 */
#include "shell/core/zlxrecord.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TPZLx &r)
{
    using namespace defaults;
    // Assigning a value-constructed record first clears every array and flag not set below, and
    // puts refusedTypeId back to -1.
    r = TPZLx(); // date and time texts empty
    r.Geraetename_ZLx = QStringLiteral("ZLx NTP/DCF Master Clock");
    r.Firmware_ZLx = QStringLiteral("ZLx-X32A4-xx");
    r.Seriennummer_ZLx = serialMissing();
    r.Kennung_HW_ZLx = 99;
    r.Kennung_FW_ZLx = kZlxTypeZL3;
    r.Port_ZLx = kPort;
    r.IP_ZLx = QStringLiteral("192.168.0.244");
    r.Geradr_ZLx = 27;
    r.Intervall_ZLx = 0;
    r.Protokoll_ZLx = kProtocol;
    r.IP_Gateway = gatewayIp();
    r.IP_NTP = ntpServerIp();
    r.MAC_ZLx = deviceMac();
    r.MAC_Gateway = gatewayMac();
    r.Subnet_ZLx = subnetMask();
    r.Zeitzone_ZLx = kTimeZone;
    r.Option_ZLx.fill(false);
    r.Option_ZLx[6] = true; // switching-clock function
    r.KV16_ZLx.fill(false);
    r.Sperrzeit_ZLx = 0;
    r.Funktion_in1_ZLx = 0;
    r.Funktion_in2_ZLx = 0;
    // 36 is the smallest of the allowed counts 36, 72, ..., 252.
    r.Events_ZLx = 36;
    r.Zeitkorrektur_ZLx = 24;
    const QString start = QStringLiteral("01.01.2024");
    const QString end = QStringLiteral("31.12.2050");
    // Runs 1..kZLxEvents because element 0 of every event array is unused.
    for (int e = 1; e <= kZLxEvents; ++e) {
        r.Startdatum_ZLx[e] = start;
        r.Enddatum_ZLx[e] = end;
    }
    r.Sommerzeit_ZLx = r.Sommerzeit_alt_ZLx = r.DCFOut_ZLx = 255; // not yet read
    r.Syncstart_ZLx = false;
    r.PowerOn_ZLx = r.BrownOut_ZLx = r.Watchdog_ZLx = r.NTP_Error_ZLx = kCounterNotFetched;
}

} // namespace vc
