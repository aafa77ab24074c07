#include "pages/clocks/ht4description.h"

namespace vc {

namespace {

using F = FieldsOf<THT4>;

PageDescription<THT4> buildDescription()
{
    PageDescription<THT4> d;
    d.projectFields = shownOnlyFields<THT4>(
        deviceNameField<THT4>(kHT4MaxNameLength).blankBecomes(QStringLiteral("Geraetename_HT4"), QStringLiteral("Default")),
        F::value(VC_SLOT(THT4, quint8, Intervall_HT4)).number(QStringLiteral("EIntervall_HT4"), kByteRule));
    d.services = servicesOf<THT4>();
    // The HT4's described names that do not follow the family pattern.
    d.services.names.changeBoard = QStringLiteral("BChangeP_HT4");
    d.services.names.boardShown = QStringLiteral("LPCB2_HT4");
    d.services.identityDisplay.board = BoardVersionRule::pointBeforeLastNot255();
    d.services.names.dropOperatingHours();
    // The counter choice of the factory tab; the HT4 has no reset frame to send.
    d.services.resets = {{"RB1", "Power-On", {}}, {"RB2", "Brown-Out", {}}, {"RB3", "Watchdog", {}}};
    // The page's own field that takes no value either (withdrawn with the panels' below).
    d.services.withdrawn.names = {QStringLiteral("EIntervall_HT4")};
    d.monitoring = &THT4::Intervall_HT4;
    // A new record's interval is 0: no supervision interval, shown as inactive.
    d.services.monitoringOffValue = 0;
    // The HT4 shows its one model and no protocol list.
    d.services.type = DeviceTypeData::germanOnly("HT4 Master Control");
    d.services.names.protocol.clear();
    d.services.showOnly({"Diese Seite zeigt die Einstellungen des HT4 nur an: sie tauscht keine Daten mit "
                         "dem Gerät aus.",
                         "This page only shows the settings of the HT4: it exchanges no data with the device."});
    return d;
}

} // namespace

const PageDescription<THT4> &ht4Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
