/*
 * Fills a new HT2 record with its default values and gives its events their default names.
 * Assigning a default-constructed THT2 first clears every field, so nothing from the previous
 * contents survives.
 */
#include "shell/core/ht2record.h"

#include "shell/core/appstate.h"
#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(THT2 &r)
{
    using namespace defaults;
    r = THT2();
    r.Geraetename_HT2 = QStringLiteral("HT2 Master Control");
    r.Seriennummer_HT2 = serialMissing();
    r.Kennung_HW_HT2 = 255;
    r.Kennung_FW_HT2 = 255;
    r.Port_HT2 = kPort;
    r.IP_HT2 = lanIp();
    r.Geradr_HT2 = 96;
    r.Intervall_HT2 = 0; // the page repairs it to 240
    r.Protokoll_HT2 = kProtocol;
    r.Beeper_HT2 = false;
    // Only channels 1..16 are set; element 0 keeps what the reset left.
    for (int k = 1; k <= 16; ++k) {
        r.PW16_HT2[k] = r.KV16_HT2[k] = r.KX8_HT2[k] = false;
        r.Status_HT2[k] = false;
        r.Schaltwochentag_HT2[k].fill(false);
        r.Einzeit_HT2[k] = QStringLiteral("00:00");
        r.Auszeit_HT2[k] = QStringLiteral("00:00");
        r.Zielcode_HT2[k] = 0;
        r.Vorrang_HT2[k] = 255;
        r.Ereignisname_HT2[k] = defaultEventName(k);
    }
    r.PowerOn_HT2 = r.BrownOut_HT2 = r.Watchdog_HT2 = kCounterNotFetched;
}

QString defaultEventName(int k)
{
    // The prefix follows the language at the moment of the call, and the name is stored in the
    // record as it was built then.
    return defaults::channelName(app().tr(QStringLiteral("Ereignis-"), QStringLiteral("Event ")), k);
}

} // namespace vc
