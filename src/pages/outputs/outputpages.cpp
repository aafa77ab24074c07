/*
 * Registers the page classes TFKV161, TFKX81, TFPK11 and TFWE11 with the page registry through
 * registerPage.
 */
#include "pages/outputs/outputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/pk1page.h"
#include "pages/outputs/we1page.h"

namespace vc {

void registerOutputPages()
{
    registerPage<TFKV161>();
    registerPage<TFKX81>();
    registerPage<TFPK11>();
    registerPage<TFWE11>();
}

} // namespace vc
