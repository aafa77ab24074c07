/*
 * Builds the default record of a newly added KV16 relay driver from literal values rather than the
 * shared defaults. The serial "9912999" equals GetSeriennummer's all-fallback text, which the
 * pages show as empty.
 */
#include "shell/core/records.h"

#include "shell/core/appstate.h"

namespace vc {

void initRecord(TKV16 &r)
{
    r = TKV16();
    r.Geraetename_KV16 = QStringLiteral("KV16 Relay Driver");
    r.Seriennummer_KV16 = QStringLiteral("9912999");
    r.Kennung_HW_KV16 = 0;
    r.Kennung_FW_KV16 = 0;
    r.Port_KV16 = 2004;
    r.IP_KV16 = QStringLiteral("192.168.0.240");
    r.Geradr_KV16 = 64;
    r.Intervall_KV16 = 255;
    r.Protokoll_KV16 = 2;
    r.PowerOn_KV16 = r.BrownOut_KV16 = r.Watchdog_KV16 = 22000;
    // Output names follow the current language: k = 3 gives "Relais-3" or "Relay 3". Element 0
    // stays empty.
    const QString prefix = app().Sprache ? QStringLiteral("Relais-") : QStringLiteral("Relay ");
    for (int k = 1; k <= 16; ++k)
        r.Relaisname_KV16[k] = prefix + QString::number(k);
}

} // namespace vc
