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

template <>
struct RecordTraits<TJG1> {
    static constexpr int typeCode = 96;
    static constexpr const char *suffix = "JG1";
    static Pool<TJG1> &pool() { return project().pools.JG1; }
    static constexpr auto name = &TJG1::Geraetename_JG1;
    static constexpr auto firmware = &TJG1::Firmware_JG1;
    static constexpr auto serial = &TJG1::Seriennummer_JG1;
    static constexpr auto boardVersion = &TJG1::Kennung_HW_JG1;
    static constexpr auto deviceId = &TJG1::Kennung_FW_JG1;
    static constexpr auto ip = &TJG1::IP_JG1;
    static constexpr auto port = &TJG1::Port_JG1;
    static constexpr auto busAddress = &TJG1::Geradr_JG1;
    static constexpr int busMin = 31;
    static constexpr int busMax = 31;
    static constexpr auto powerOn = &TJG1::PowerOn_JG1;
    static constexpr auto brownOut = &TJG1::BrownOut_JG1;
    static constexpr auto watchdog = &TJG1::Watchdog_JG1;
    static constexpr auto processorId = &TJG1::Proz_ID_JG1;
};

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
