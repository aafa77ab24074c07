#pragma once
// The HT4 master control as data: its record traits and a description without device
// memory. No frame layout of the HT4 is known to this program, so the description
// declares no blocks and the page offers no transfer; the fields it declares are the
// record's, shown on the page.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ht4record.h"

namespace vc {

// No range is known for the HT4's bus address; the page only shows it.
VC_RECORD_TRAITS(THT4, HT4, 122, 0, 255);

constexpr int kHT4MaxNameLength = 27;

const PageDescription<THT4> &ht4Description();

} // namespace vc
