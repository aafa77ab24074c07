#include "pages/outputs/pk1description.h"

namespace vc {

namespace {

using F = FieldsOf<TPK1>;

PageDescription<TPK1> buildDescription()
{
    PageDescription<TPK1> d;
    d.services = servicesOf<TPK1>();
    d.projectFields = shownOnlyFields<TPK1>(
        deviceNameField<TPK1>(kPK1MaxNameLength).blankBecomes(QStringLiteral("Geraetename_PK1"), QStringLiteral("Default")),
        F::value(VC_SLOT(TPK1, quint8, Intervall_PK1)).interval(QStringLiteral("EIntervall_PK1")));
    PageServices &s = d.services;
    s.names.current = QStringLiteral("EAdr_PK1");
    s.names.changeBoard = QStringLiteral("BChangeP_PK1");
    s.names.boardShown = QStringLiteral("LPCB2_PK1");
    s.names.useNormMonitoringNames(s.suffix);
    s.names.dropOperatingHours();
    s.type = DeviceTypeData::germanOnly("PK1 DALI Light Control");
    // A new record's board version 255 is none set: it shows empty.
    s.identityDisplay.board = BoardVersionRule::pointBeforeLastNot255();
    // The counter choice of the factory tab; the PK1 has no reset frame to send.
    s.resets = {{"RB1_PK1", "Power-On", {}}, {"RB2_PK1", "Brown-Out", {}}, {"RB3_PK1", "Watchdog", {}}};
    // The page's own fields that take no value either (withdrawn with the panels' below).
    s.withdrawn.names = {QStringLiteral("EIntervall_PK1"), QStringLiteral("EGesPower_PK1")};
    d.monitoring = &TPK1::Intervall_PK1;
    s.showOnly({"Diese Seite zeigt die Einstellungen des PK1 nur an: sie tauscht keine Daten mit dem Gerät aus.",
                "This page only shows the settings of the PK1: it exchanges no data with the device."});
    return d;
}

} // namespace

const PageDescription<TPK1> &pk1Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
