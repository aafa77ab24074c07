#include "pages/outputs/pk1description.h"

namespace vc {

namespace {

using F = FieldsOf<TPK1>;

PageDescription<TPK1> buildDescription()
{
    PageDescription<TPK1> d;
    d.services = servicesOf<TPK1>();
    d.projectFields = shownOnlyFields<TPK1>(
        kPK1MaxNameLength, F::value(VC_SLOT(TPK1, quint8, Intervall_PK1)).interval(QStringLiteral("EIntervall_PK1")));
    d.services.names.current = QStringLiteral("EAdr_PK1");
    d.services.withdrawn = {{d.services.names.receive, d.services.names.compare, d.services.names.send},
                            {"Diese Seite zeigt die Einstellungen des PK1 nur an: sie tauscht keine Daten mit "
                             "dem Gerät aus.",
                             "This page only shows the settings of the PK1: it exchanges no data with the device."}};
    return d;
}

} // namespace

const PageDescription<TPK1> &pk1Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
