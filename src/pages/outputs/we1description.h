#pragma once
// The WE1 cable checker as data: its record traits, its memory read and written by
// EEPROM address (command 1 and 10, the address in Data[2..3]): the settings at address
// 0 and the device name at address 160, its project fields (pins, wiring, test time) and
// the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/we1record.h"

namespace vc {

VC_RECORD_TRAITS(TWE1, WE1, 171, 148, 151);

constexpr int kWE1MaxNameLength = 27;
constexpr int kWE1SettingsAddress = 0;
constexpr int kWE1NameAddress = 160;
constexpr int kWE1NameBlock = 1; // the device name (block 0: the settings)

const MemoryMap<TWE1> &we1MemoryMap();
const PageDescription<TWE1> &we1Description();

} // namespace vc
