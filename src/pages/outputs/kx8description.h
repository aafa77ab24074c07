#pragma once
// The KX8 output module as data: its record traits, its one configuration block (read
// with 180, written with 100; the module's block layout is not known to this program,
// so the block carries no field and a Send is not offered), its project fields and the
// shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/kx8record.h"

namespace vc {

VC_RECORD_TRAITS(TKX8, KX8, 165, 176, 191);

constexpr int kKX8MaxNameLength = 29;

const MemoryMap<TKX8> &kx8MemoryMap();
const PageDescription<TKX8> &kx8Description();

} // namespace vc
