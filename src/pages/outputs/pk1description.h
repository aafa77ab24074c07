#pragma once
// The PK1 DALI light control as data: its record traits and a description without
// device memory or services. The lamp settings' memory layout and their transfer are
// not known to this program; the page shows the record and offers no transfer.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/pk1record.h"

namespace vc {

// No range is known for the PK1's bus address; the page only shows it.
VC_RECORD_TRAITS(TPK1, PK1, 164, 0, 255);

constexpr int kPK1MaxNameLength = 27;

const PageDescription<TPK1> &pk1Description();

} // namespace vc
