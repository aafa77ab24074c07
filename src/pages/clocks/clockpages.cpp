/*
 * Passes each of five clock-related page types to registerPage in turn, so registerClockPages is
 * the one call that makes them known.
 */
#include "pages/clocks/clockpages.h"

#include "pages/clocks/ht2page.h"
#include "pages/clocks/ht4page.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/common/devicepagebase.h"

namespace vc {

void registerClockPages()
{
    registerPage<TFHT21>();
    registerPage<TFHT41>();
    registerPage<TFJG11>();
    registerPage<TFNTP1>();
    registerPage<TFZL41>();
}

} // namespace vc
