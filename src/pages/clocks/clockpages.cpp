#include "pages/clocks/clockpages.h"

#include "pages/clocks/qvxpage.h"
#include "pages/common/devicepagebase.h"

namespace vc {

void registerClockPages()
{
    registerPageFactory(TFNTP1::kTypeCode, [](QWidget *parent) { return new TFNTP1(parent); });
}

} // namespace vc
