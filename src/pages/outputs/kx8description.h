#pragma once
// The KX8 output module as data: its record traits, its one configuration block (read
// with 180, written with 100; the module's block layout is not known to this program,
// so the block carries no field and a Send is not offered), its project fields and the
// shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/kx8record.h"

namespace vc {

template <>
struct RecordTraits<TKX8> {
    static constexpr int typeCode = 165;
    static constexpr const char *suffix = "KX8";
    static Pool<TKX8> &pool() { return project().pools.KX8; }
    static constexpr auto name = &TKX8::Geraetename_KX8;
    static constexpr auto firmware = &TKX8::Firmware_KX8;
    static constexpr auto serial = &TKX8::Seriennummer_KX8;
    static constexpr auto boardVersion = &TKX8::Kennung_HW_KX8;
    static constexpr auto deviceId = &TKX8::Kennung_FW_KX8;
    static constexpr auto ip = &TKX8::IP_KX8;
    static constexpr auto port = &TKX8::Port_KX8;
    static constexpr auto busAddress = &TKX8::Geradr_KX8;
    static constexpr int busMin = 176;
    static constexpr int busMax = 191;
    static constexpr auto powerOn = &TKX8::PowerOn_KX8;
    static constexpr auto brownOut = &TKX8::BrownOut_KX8;
    static constexpr auto watchdog = &TKX8::Watchdog_KX8;
    static constexpr auto processorId = &TKX8::Proz_ID_KX8;
};

constexpr int kKX8MaxNameLength = 29;

const MemoryMap<TKX8> &kx8MemoryMap();
const PageDescription<TKX8> &kx8Description();

} // namespace vc
