#pragma once
// What the key-field families (the button field and the LCD module) share as data: the
// services their pages have with their described names, and how they show a board
// version.

#include "pages/common/core/pageservices.h"

#include <QString>

namespace vc {

// The services of the key-field pages, added to those their traits give: address
// change, bus test, factory data over the service command and monitoring.
PageServices keyFieldServices(PageServices s);

} // namespace vc
