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
    return d;
}

} // namespace

const PageDescription<TPK1> &pk1Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
