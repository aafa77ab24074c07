#pragma once
// The KV16 relay time-switch module as data: its record traits, its configuration
// memory (28 blocks of at most 30 payload bytes; block b is read with code 180 + b and
// written with 100 + b), each field with its editor, range and compare lines, and the
// shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/kv16record.h"

namespace vc {

template <>
struct RecordTraits<TKV16> {
    static constexpr int typeCode = 160;
    static constexpr const char *suffix = "KV16";
    static Pool<TKV16> &pool() { return project().pools.KV16; }
    static constexpr auto name = &TKV16::Geraetename_KV16;
    static constexpr auto firmware = &TKV16::Firmware_KV16;
    static constexpr auto serial = &TKV16::Seriennummer_KV16;
    static constexpr auto boardVersion = &TKV16::Kennung_HW_KV16;
    static constexpr auto deviceId = &TKV16::Kennung_FW_KV16;
    static constexpr auto ip = &TKV16::IP_KV16;
    static constexpr auto port = &TKV16::Port_KV16;
    static constexpr auto busAddress = &TKV16::Geradr_KV16;
    static constexpr int busMin = 64;
    static constexpr int busMax = 79;
    static constexpr auto powerOn = &TKV16::PowerOn_KV16;
    static constexpr auto brownOut = &TKV16::BrownOut_KV16;
    static constexpr auto watchdog = &TKV16::Watchdog_KV16;
    static constexpr auto processorId = &TKV16::Proz_ID_KV16;
};

constexpr int kKV16BlockCount = 28;
constexpr int kKV16NameBlock = 9; // device name; 10..25 the output names
constexpr int kKV16MaxNameLength = 29;

const MemoryMap<TKV16> &kv16MemoryMap();
const PageDescription<TKV16> &kv16Description();

} // namespace vc
