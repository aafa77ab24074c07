#include "pages/inputs/inputpages.h"

#include "pages/common/devicepagebase.h"

namespace vc {

void registerInputPages()
{
}

} // namespace vc
