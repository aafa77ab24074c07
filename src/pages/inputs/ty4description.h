#pragma once
// The TY4 button field as data: its record traits, its configuration memory (block 0
// the settings, block 1 the device name, blocks 2..5 the key names; block b is read
// with code 180 + b and written with 100 + b), each field with its editor, range and
// compare lines, and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ty4record.h"

namespace vc {

VC_RECORD_TRAITS(TTY4, TY4, 162, 100, 131);

constexpr int kTY4BlockCount = 6;
constexpr int kTY4NameBlock = 1; // device name; 2..5 the key names
constexpr int kTY4MaxNameLength = 29;

const MemoryMap<TTY4> &ty4MemoryMap();
const PageDescription<TTY4> &ty4Description();

// Room temperature in tenths of a degree as shown ("21,5°C"); values of one digit or
// of four and more show nothing.
QString ty4Temperature(int tenths);

} // namespace vc
