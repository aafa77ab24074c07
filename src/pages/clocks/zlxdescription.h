#pragma once
// The ZLx master clocks (ZL3, ZL4) as data on the clock description: record traits, the
// memory map (identity 42, settings block 180/100, network block 181/101, name block
// 185/105), the protected-memory read 98 that follows the identity, the clock protocol
// (bus address 27, rows 106..113 / 186..193) and the shared services.

#include "pages/clocks/clockprotocol.h"
#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/zlxrecord.h"

#include <optional>

namespace vc {

template <>
struct RecordTraits<TPZLx> {
    static constexpr int typeCode = 153;
    static constexpr const char *suffix = "ZLx";
    static Pool<TPZLx> &pool() { return project().pools.ZLx; }
    static constexpr auto name = &TPZLx::Geraetename_ZLx;
    static constexpr auto firmware = &TPZLx::Firmware_ZLx;
    static constexpr auto serial = &TPZLx::Seriennummer_ZLx;
    static constexpr auto boardVersion = &TPZLx::Kennung_HW_ZLx;
    static constexpr auto deviceId = &TPZLx::Kennung_FW_ZLx;
    static constexpr auto ip = &TPZLx::IP_ZLx;
    static constexpr auto port = &TPZLx::Port_ZLx;
    static constexpr auto busAddress = &TPZLx::Geradr_ZLx;
    static constexpr int busMin = 27;
    static constexpr int busMax = 27;
    static constexpr auto powerOn = &TPZLx::PowerOn_ZLx;
    static constexpr auto brownOut = &TPZLx::BrownOut_ZLx;
    static constexpr auto watchdog = &TPZLx::Watchdog_ZLx;
    static constexpr auto processorId = &TPZLx::Proz_ID_ZLx;
};

enum ZlxBlock { kZlxIdentityBlock = 0, kZlxSettingsBlock = 1, kZlxNetworkBlock = 2, kZlxNameBlock = 3 };
constexpr int kZlxNameLength = 29;
constexpr int kZlxTypeZL4 = 153;
constexpr int kZlxTypeZL3 = 154;
constexpr int kZlxEventStep = 36;

const MemoryMap<TPZLx> &zlxMemoryMap();
// The protected memory (read 98, addresses 0..11 in Data[10..21]): device id, serial,
// counters, board version. Read after the identity; never written by the page.
const MemoryBlock<TPZLx> &zlxProtectedBlock();
const PageDescription<TPZLx> &zlxDescription();
const ClockProtocol &zlxProtocol();

// "ZL3" for 154, "ZL4" otherwise.
QString zlxModel(int typeId);
// An event count the device may hold: 36..252 in steps of 36.
bool zlxEventCountValid(int count);
// The event count of a settings reply (Data[17]) when valid, else nullopt.
std::optional<int> zlxEventCountOf(const FrameBytes &d);

} // namespace vc
