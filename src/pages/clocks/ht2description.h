#pragma once
// The HT2 master control as data: its record traits, its EEPROM (read with command 1
// and written with command 10, the byte address in the request) as blocks of declared
// fields, the start frame that opens a write, and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ht2record.h"

#include <QDateTime>

namespace vc {

template <>
struct RecordTraits<THT2> {
    static constexpr int typeCode = 121;
    static constexpr const char *suffix = "HT2";
    static Pool<THT2> &pool() { return project().pools.HT2; }
    static constexpr auto name = &THT2::Geraetename_HT2;
    static constexpr auto firmware = &THT2::Firmware_HT2;
    static constexpr auto serial = &THT2::Seriennummer_HT2;
    static constexpr auto boardVersion = &THT2::Kennung_HW_HT2;
    static constexpr auto deviceId = &THT2::Kennung_FW_HT2;
    static constexpr auto ip = &THT2::IP_HT2;
    static constexpr auto port = &THT2::Port_HT2;
    static constexpr auto busAddress = &THT2::Geradr_HT2;
    static constexpr int busMin = 96;
    static constexpr int busMax = 99;
    static constexpr auto powerOn = &THT2::PowerOn_HT2;
    static constexpr auto brownOut = &THT2::BrownOut_HT2;
    static constexpr auto watchdog = &THT2::Watchdog_HT2;
    static constexpr auto processorId = &THT2::Proz_ID_HT2;
};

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
