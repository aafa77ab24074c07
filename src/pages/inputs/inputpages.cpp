#include "pages/inputs/inputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/inputs/gk3vpage.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"
#include "pages/inputs/pw16page.h"

namespace vc {

void registerInputPages()
{
    registerPageFactory(TFTY41::kTypeCode, [](QWidget *parent) { return new TFTY41(parent); });
    registerPageFactory(TFXU201::kTypeCode, [](QWidget *parent) { return new TFXU201(parent); });
    registerPageFactory(TFPW161::kTypeCode, [](QWidget *parent) { return new TFPW161(parent); });
    registerPageFactory(TFGK3V1::kTypeCode, [](QWidget *parent) { return new TFGK3V1(parent); });
}

} // namespace vc
