#pragma once
// The PW16 input card as data: its record traits, its configuration memory (EEPROM
// spans read with command 1 and written with command 10, the byte address in the
// request), each field with its editor, range and compare lines, and the shared
// services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/pw16record.h"

namespace vc {

VC_RECORD_TRAITS(TPW16, PW16, 161, 80, 95);

constexpr int kPW16Inputs = 16;
constexpr int kPW16MaxNameLength = 27;
constexpr int kPW16NameBlock = 10;  // device name; 11..26 the input names
constexpr int kPW16FirstSwitchingMode = 3; // modes below only measure

const MemoryMap<TPW16> &pw16MemoryMap();
const PageDescription<TPW16> &pw16Description();

// Live values of a 63/100 or 63/0 reply into the record (Messwertlesen_PW16).
void Messwertlesen_PW16(TPW16 &r, const Type_RXData &rx);

} // namespace vc
