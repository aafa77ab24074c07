#include "pages/clocks/clockpages.h"

#include "pages/clocks/ht2page.h"
#include "pages/common/devicepagebase.h"

namespace vc {

void registerClockPages()
{
    registerPageFactory(TFHT21::kTypeCode, [](QWidget *parent) { return new TFHT21(parent); });
}

} // namespace vc
