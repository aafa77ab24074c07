#pragma once
// The KV16's configuration memory as data: 28 blocks of at most 30 payload bytes, each
// field with its Data position, codec and compare lines. Block b is read with code
// 180 + b and written with 100 + b.

#include "pages/common/blocktable.h"
#include "shell/core/kv16record.h"

namespace vc {

constexpr int kKV16BlockCount = 28;
constexpr int kKV16ReadBase = 180;
constexpr int kKV16WriteBase = 100;
constexpr int kKV16NameBlock = 9;      // device name; 10..25 the output names
constexpr int kKV16MaxNameLength = 29;

const MemoryMap<TKV16> &kv16MemoryMap();

} // namespace vc
