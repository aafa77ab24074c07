#include "shell/ui/y16page.h"

namespace vc {

TFY161::TFY161(QWidget *parent) : DevicePageBase(parent)
{
    setObjectName(QStringLiteral("FY161"));
}

void registerY16Page()
{
    registerPageFactory(TFY161::kTypeCode, [](QWidget *parent) { return new TFY161(parent); });
}

} // namespace vc
