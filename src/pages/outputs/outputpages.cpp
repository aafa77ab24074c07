#include "pages/outputs/outputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/pk1page.h"
#include "pages/outputs/we1page.h"

namespace vc {

void registerOutputPages()
{
    registerPageFactory(TFKV161::kTypeCode, [](QWidget *parent) { return new TFKV161(parent); });
    registerPageFactory(TFKX81::kTypeCode, [](QWidget *parent) { return new TFKX81(parent); });
    registerPageFactory(TFPK11::kTypeCode, [](QWidget *parent) { return new TFPK11(parent); });
    registerPageFactory(TFWE11::kTypeCode, [](QWidget *parent) { return new TFWE11(parent); });
}

} // namespace vc
