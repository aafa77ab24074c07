/*
 * Registers the PW16, TY4, XU20 and GK3V input pages with the page registry, one registerPage call
 * per page type.
 */
#include "pages/inputs/inputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/inputs/gk3vpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"

namespace vc {

void registerInputPages()
{
    registerPage<TFPW161>();
    registerPage<TFTY41>();
    registerPage<TFXU201>();
    registerPage<TFGK3V1>();
}

} // namespace vc
