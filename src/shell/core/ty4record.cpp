/*
 * Fills a TTY4 record with the defaults of a new button field: name, network defaults, bus address
 * 100, target address 96 and, for keys 1 to 4, a numbered key name in the current language with
 * bistable mode and night light on.
 */
#include "shell/core/ty4record.h"

#include "shell/core/appstate.h"
#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TTY4 &r)
{
    using namespace defaults;
    // Resetting first gives every field not set below, such as firmware, serial number and
    // Zielcode, its zero or empty value; element 0 of each array stays so.
    r = TTY4();
    r.Geraetename_TY4 = QStringLiteral("TY4 Button Field");
    r.Kennung_HW_TY4 = 255;
    r.Kennung_FW_TY4 = 255;
    r.Port_TY4 = kPort;
    r.IP_TY4 = lanIp();
    r.Geradr_TY4 = 100;
    r.Intervall_TY4 = 255;
    r.Protokoll_TY4 = kProtocol;
    r.Zieladr_TY4 = 96;
    r.Beeper_TY4 = false;
    const QString prefix = app().tr(QStringLiteral("Taste-"), QStringLiteral("Button "));
    for (int k = 1; k <= 4; ++k) {
        r.Tastenname_TY4[k] = channelName(prefix, k);
        r.Tastendruckzeit_TY4[k] = 0;
        r.Beepzeit_TY4[k] = 10;
        r.Bistabil_TY4[k] = true;
        r.Nachtlicht_TY4[k] = true;
    }
    r.PowerOn_TY4 = r.BrownOut_TY4 = r.Watchdog_TY4 = kCounterNotFetched;
}

} // namespace vc
