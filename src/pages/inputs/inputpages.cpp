#include "pages/inputs/inputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/inputs/pw16page.h"

namespace vc {

void registerInputPages()
{
    registerPageFactory(TFPW161::kTypeCode, [](QWidget *parent) { return new TFPW161(parent); });
}

} // namespace vc
