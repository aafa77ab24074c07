#pragma once
// The GK3V sampler module as data: its record traits and the fields its page edits. The
// page exchanges no frames with the device, so its memory map is empty; the register
// names are edited for the division being worked on.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/gk3vrecord.h"

namespace vc {

VC_RECORD_TRAITS(TGK3V, GK3V, 172, 152, 155);

constexpr int kGK3VDivisions = 4;  // manuals 1..3, pedal 4
constexpr int kGK3VPedal = 4;
constexpr int kGK3VNotes = 61;
constexpr int kGK3VPedalLow = 12;  // the pedal's notes
constexpr int kGK3VPedalHigh = 44;
constexpr int kGK3VOutputs = 16;
constexpr int kGK3VRegisters = 16;
constexpr int kGK3VMaxNameLength = 27;

// Brings the selection of a record into range: a division 1..4 (1 when none), a note
// 1..61 (1 when none) and for the pedal 12..44; an output above 16 counts as none.
void normalizeSelection(TGK3V &r);
// The sound cell of the selection; null while no output is chosen.
quint8 *selectedCell(TGK3V &r);
// A black key of the keyboard (C = key 1).
bool isBlackKey(int key);

const PageDescription<TGK3V> &gk3vDescription();

} // namespace vc
