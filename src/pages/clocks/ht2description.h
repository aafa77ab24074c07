#pragma once
// The HT2 master control as data: its record traits, its EEPROM (read with command 1
// and written with command 10, the byte address in the request) as blocks of declared
// fields, the start frame that opens a write, and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ht2record.h"

#include <QDateTime>

namespace vc {

VC_RECORD_TRAITS(THT2, HT2, 121, 96, 99);

constexpr int kHT2Events = 16;
constexpr int kHT2Modules = 16;
constexpr int kHT2MaxNameLength = 27;
constexpr int kHT2EventNameLength = 25;
constexpr int kHT2ProtocolCount = 4; // "TALUR-5200", "-", "VELMORA", "OMNIVAL"

// EEPROM addresses.
constexpr int kHT2NameAddress = 32;
constexpr int ht2EventAddress(int i) { return 64 + 32 * (i - 1); }
constexpr int ht2EventNameAddress(int i) { return 71 + 32 * (i - 1); }

const MemoryMap<THT2> &ht2MemoryMap();
const PageDescription<THT2> &ht2Description();

// The start frame of a write ('8', '>'): supervision interval, the option byte (bit 1
// set: beeper off) and, when asked for, the PC's date and time at `now`; without it the
// minutes byte is 99 and the other time bytes 0.
void Startframe_HT2(const THT2 &r, bool withTime, const QDateTime &now, FrameBytes &d);

} // namespace vc
