#pragma once
// The WE1 cable checker as data: its record traits, its memory read and written by
// EEPROM address (command 1 and 10, the address in Data[2..3]): the settings at address
// 0 and the device name at address 160, its project fields (pins, wiring, test time) and
// the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/we1record.h"

namespace vc {

template <>
struct RecordTraits<TWE1> {
    static constexpr int typeCode = 171;
    static constexpr const char *suffix = "WE1";
    static Pool<TWE1> &pool() { return project().pools.WE1; }
    static constexpr auto name = &TWE1::Geraetename_WE1;
    static constexpr auto firmware = &TWE1::Firmware_WE1;
    static constexpr auto serial = &TWE1::Seriennummer_WE1;
    static constexpr auto boardVersion = &TWE1::Kennung_HW_WE1;
    static constexpr auto deviceId = &TWE1::Kennung_FW_WE1;
    static constexpr auto ip = &TWE1::IP_WE1;
    static constexpr auto port = &TWE1::Port_WE1;
    static constexpr auto busAddress = &TWE1::Geradr_WE1;
    static constexpr int busMin = 148;
    static constexpr int busMax = 151;
    static constexpr auto powerOn = &TWE1::PowerOn_WE1;
    static constexpr auto brownOut = &TWE1::BrownOut_WE1;
    static constexpr auto watchdog = &TWE1::Watchdog_WE1;
    static constexpr auto processorId = &TWE1::Proz_ID_WE1;
};

constexpr int kWE1MaxNameLength = 27;
constexpr int kWE1SettingsAddress = 0;
constexpr int kWE1NameAddress = 160;

const MemoryMap<TWE1> &we1MemoryMap();
const PageDescription<TWE1> &we1Description();

} // namespace vc
