#pragma once
// The KV16 relay time-switch module as data: its record traits, its configuration
// memory (28 blocks of at most 30 payload bytes; block b is read with code 180 + b and
// written with 100 + b), each field with its editor, range and compare lines, and the
// shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/kv16record.h"

namespace vc {

VC_RECORD_TRAITS(TKV16, KV16, 160, 64, 79);

constexpr int kKV16BlockCount = 28;
constexpr int kKV16NameBlock = 9; // device name; 10..25 the output names
constexpr int kKV16MaxNameLength = 29;

const MemoryMap<TKV16> &kv16MemoryMap();
const PageDescription<TKV16> &kv16Description();

} // namespace vc
