#include "pages/outputs/pk1description.h"

namespace vc {

namespace {

using F = FieldsOf<TPK1>;

PageDescription<TPK1> buildDescription()
{
    static const MemoryMap<TPK1> noMemory;
    PageDescription<TPK1> d;
    d.memory = &noMemory;
    d.projectFields.append(F::value(VC_SLOT(TPK1, QString, Geraetename_PK1))
                               .text(QStringLiteral("EName_PK1"), kPK1MaxNameLength)
                               .readOnly());
    d.projectFields.append(F::value(VC_SLOT(TPK1, quint8, Intervall_PK1))
                               .number(QStringLiteral("EIntervall_PK1"), NumberRule{1, 255, 240, 0})
                               .formatted([](int v) { return v == 255 ? QString() : QString::number(v); })
                               .readOnly());
    d.services = servicesOf<TPK1>();
    d.services.names.current = QStringLiteral("EAdr_PK1");
    return d;
}

} // namespace

const PageDescription<TPK1> &pk1Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
