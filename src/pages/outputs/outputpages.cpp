#include "pages/outputs/outputpages.h"

#include "pages/common/devicepagebase.h"
#include "pages/outputs/kv16page.h"

namespace vc {

void registerOutputPages()
{
    registerPageFactory(TFKV161::kTypeCode, [](QWidget *parent) { return new TFKV161(parent); });
}

} // namespace vc
