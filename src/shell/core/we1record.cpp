/*
 * Fills a TWE1 record with the defaults of a new cable checker: name, network defaults, bus
 * address 148, identifiers 255, 50 pins tested every 500 ms, each pin wired to itself and marked
 * untested.
 */
#include "shell/core/we1record.h"

#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TWE1 &r)
{
    using namespace defaults;
    r = TWE1();
    r.Geraetename_WE1 = QStringLiteral("WE1 Cable Checker");
    r.Kennung_HW_WE1 = 255;
    r.Kennung_FW_WE1 = 255;
    r.Port_WE1 = kPort;
    r.IP_WE1 = lanIp();
    r.Geradr_WE1 = 148;
    r.Protokoll_WE1 = kProtocol;
    r.Maxpins_WE1 = 50;
    r.Testzeit_WE1 = 500;
    for (int k = 1; k <= 50; ++k) {
        r.Belegung_WE1[k] = quint8(k); // wired 1:1
        r.Farbe_WE1[k] = 0;
    }
    r.PowerOn_WE1 = r.BrownOut_WE1 = r.Watchdog_WE1 = kCounterNotFetched;
}

} // namespace vc
