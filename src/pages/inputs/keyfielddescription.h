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

// Board version as these modules show it: a point before the last of two or three
// digits (11: "1.1", 105: "10.5"); any other length shows nothing.
QString keyFieldBoardVersionText(int id);

} // namespace vc
