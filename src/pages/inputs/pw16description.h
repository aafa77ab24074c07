#pragma once
// The PW16 input card as data: its record traits, its configuration memory (EEPROM
// spans read with command 1 and written with command 10, the byte address in the
// request), each field with its editor, range and compare lines, and the shared
// services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/pw16record.h"

namespace vc {

template <>
struct RecordTraits<TPW16> {
    static constexpr int typeCode = 161;
    static constexpr const char *suffix = "PW16";
    static Pool<TPW16> &pool() { return project().pools.PW16; }
    static constexpr auto name = &TPW16::Geraetename_PW16;
    static constexpr auto firmware = &TPW16::Firmware_PW16;
    static constexpr auto serial = &TPW16::Seriennummer_PW16;
    static constexpr auto boardVersion = &TPW16::Kennung_HW_PW16;
    static constexpr auto deviceId = &TPW16::Kennung_FW_PW16;
    static constexpr auto ip = &TPW16::IP_PW16;
    static constexpr auto port = &TPW16::Port_PW16;
    static constexpr auto busAddress = &TPW16::Geradr_PW16;
    static constexpr int busMin = 80;
    static constexpr int busMax = 95;
    static constexpr auto powerOn = &TPW16::PowerOn_PW16;
    static constexpr auto brownOut = &TPW16::BrownOut_PW16;
    static constexpr auto watchdog = &TPW16::Watchdog_PW16;
    static constexpr auto processorId = &TPW16::Proz_ID_PW16;
};

constexpr int kPW16Inputs = 16;
constexpr int kPW16MaxNameLength = 27;
constexpr int kPW16NameBlock = 10;  // device name; 11..26 the input names
constexpr int kPW16FirstSwitchingMode = 3; // modes below only measure

const MemoryMap<TPW16> &pw16MemoryMap();
const PageDescription<TPW16> &pw16Description();

// Live values of a 63/100 or 63/0 reply into the record (Messwertlesen_PW16).
void Messwertlesen_PW16(TPW16 &r, const Type_RXData &rx);

} // namespace vc
