#pragma once
// The XU20 LCD module as data: its record traits, its editors (all of them project
// fields: the module's memory layout is not known, so nothing is read from or written to
// it) and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/xu20record.h"

namespace vc {

VC_RECORD_TRAITS(TXU20, XU20, 163, 132, 147);

constexpr int kXU20MaxNameLength = 27;

const PageDescription<TXU20> &xu20Description();

} // namespace vc
