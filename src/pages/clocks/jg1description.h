#pragma once
// The JG1 LAN adaptor as data on the clock description: its record traits, its memory
// blocks (identity 42, network block 21/1, name block 25/5, and the subnet mask in the
// adaptor's EEPROM, read with 101 and written with 110 after the daylight-saving rows),
// its clock protocol (the QVx codes, type 96) and its shared services.

#include "pages/clocks/clockprotocol.h"
#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/jg1record.h"

namespace vc {

VC_RECORD_TRAITS(TJG1, JG1, 96, 31, 31);

// Blocks of the JG1 memory map, in transfer order.
enum Jg1Block { kJg1IdentityBlock = 0, kJg1NetworkBlock = 1, kJg1NameBlock = 2 };
// The name moves as 29 characters; the record keeps 27.
constexpr int kJg1NameFrameLength = 29;
constexpr int kJg1NameLength = 27;
// EEPROM address of the subnet mask (four bytes, first octet first).
constexpr int kJg1SubnetAddress = 10;

const MemoryMap<TJG1> &jg1MemoryMap();
// The subnet mask, read and written after the daylight-saving rows.
const MemoryBlock<TJG1> &jg1SubnetBlock();
const PageDescription<TJG1> &jg1Description();
const ClockProtocol &jg1Protocol();

} // namespace vc
