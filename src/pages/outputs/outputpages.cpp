#include "pages/outputs/outputpages.h"

namespace vc {

void registerOutputPages()
{
}

} // namespace vc
