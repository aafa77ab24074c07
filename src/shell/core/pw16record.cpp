/*
 * Fills a PW16 record with the values of a new card: a full reset comes first, so members not set
 * below, such as Freigabe and the live flags, start false or empty.
 */
#include "shell/core/pw16record.h"

#include "shell/core/appstate.h"
#include "shell/core/recorddefaults.h"

namespace vc {

void initRecord(TPW16 &r)
{
    using namespace defaults;
    r = TPW16();
    r.Geraetename_PW16 = QStringLiteral("PW16 Input Card");
    r.Kennung_HW_PW16 = 255;
    r.Kennung_FW_PW16 = 255;
    r.Port_PW16 = kPort;
    r.IP_PW16 = lanIp();
    r.Geradr_PW16 = 80;
    r.Intervall_PW16 = 255;
    r.Protokoll_PW16 = kProtocol;
    r.Zieladr_PW16 = 96;
    // tr picks the German or English prefix, so in English input 7 is named "Input 7"; element 0
    // of every array stays at its reset value.
    const QString prefix = app().tr(QStringLiteral("Eingang-"), QStringLiteral("Input "));
    for (int k = 1; k <= 16; ++k) {
        r.Eingangsname_PW16[k] = channelName(prefix, k);
        r.Betriebsart_PW16[k] = 0;
        r.Zielcode_PW16[k] = 0;
        r.Korr_PW16[k] = 0;
        r.Pegel_Ein_PW16[k] = 0;
        r.Messwert_PW16[k] = 0;
        r.Pegel_Aus_PW16[k] = 4095;
        r.Vorrang_PW16[k] = 255;
    }
    r.PowerOn_PW16 = r.BrownOut_PW16 = r.Watchdog_PW16 = kCounterNotFetched;
}

} // namespace vc
