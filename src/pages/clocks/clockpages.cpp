#include "pages/clocks/clockpages.h"

#include "pages/clocks/ht2page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/common/devicepagebase.h"

namespace vc {

void registerClockPages()
{
    registerPage<TFHT21>();
    registerPage<TFNTP1>();
    registerPage<TFZL41>();
}

} // namespace vc
