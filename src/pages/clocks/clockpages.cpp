#include "pages/clocks/clockpages.h"

#include "pages/common/devicepagebase.h"

namespace vc {

void registerClockPages()
{
}

} // namespace vc
