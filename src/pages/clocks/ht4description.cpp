#include "pages/clocks/ht4description.h"

namespace vc {

namespace {

using F = FieldsOf<THT4>;

PageDescription<THT4> buildDescription()
{
    PageDescription<THT4> d;
    d.projectFields = shownOnlyFields<THT4>(
        kHT4MaxNameLength, F::value(VC_SLOT(THT4, quint8, Intervall_HT4)).number(QStringLiteral("EIntervall_HT4"), kByteRule));
    d.services = servicesOf<THT4>();
    // The HT4's described names that do not follow the family pattern.
    d.services.names.changeBoard = QStringLiteral("BChangeP_HT4");
    d.services.names.boardShown = QStringLiteral("LPCB2_HT4");
    d.services.identityDisplay.board = BoardVersionRule::pointBeforeLastNot255();
    d.services.names.dropOperatingHours();
    // The counter choice of the factory tab; the HT4 has no reset frame to send.
    d.services.resets = {{"RB1", "Power-On", {}}, {"RB2", "Brown-Out", {}}, {"RB3", "Watchdog", {}}};
    d.monitoring = &THT4::Intervall_HT4;
    // A new record's interval is 0: no supervision interval, shown as inactive.
    d.services.monitoringOffValue = 0;
    // Controls the shared panels make that have no function on the HT4.
    for (const char *name : {"BReceive_HT4", "BCompare_HT4", "BSend_HT4", "BAdr_neu_HT4", "B_Ueberwachung_Ein_HT4",
                             "B_Ueberwachung_Aus_HT4", "BBustest_E_HT4", "BBustest_A_HT4", "CBBustest_HT4",
                             "BChangeP_HT4", "BChangeK_HT4", "BChangeS_HT4", "BEmpfangen_HT4", "BSetup_HT4",
                             "BDatenholen_HT4", "Bloeschen_HT4", "RB1", "RB2", "RB3"})
        d.services.withdrawn.names << QString::fromLatin1(name);
    d.services.withdrawn.reason = {"Diese Seite zeigt die Einstellungen des HT4 nur an: sie tauscht keine Daten mit "
                                   "dem Gerät aus.",
                                   "This page only shows the settings of the HT4: it exchanges no data with the "
                                   "device."};
    return d;
}

} // namespace

const PageDescription<THT4> &ht4Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
