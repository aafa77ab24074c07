#pragma once
// The TY4 button field as data: its record traits, its configuration memory (block 0
// the settings, block 1 the device name, blocks 2..5 the key names; block b is read
// with code 180 + b and written with 100 + b), each field with its editor, range and
// compare lines, and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ty4record.h"

namespace vc {

template <>
struct RecordTraits<TTY4> {
    static constexpr int typeCode = 162;
    static constexpr const char *suffix = "TY4";
    static Pool<TTY4> &pool() { return project().pools.TY4; }
    static constexpr auto name = &TTY4::Geraetename_TY4;
    static constexpr auto firmware = &TTY4::Firmware_TY4;
    static constexpr auto serial = &TTY4::Seriennummer_TY4;
    static constexpr auto boardVersion = &TTY4::Kennung_HW_TY4;
    static constexpr auto deviceId = &TTY4::Kennung_FW_TY4;
    static constexpr auto ip = &TTY4::IP_TY4;
    static constexpr auto port = &TTY4::Port_TY4;
    static constexpr auto busAddress = &TTY4::Geradr_TY4;
    static constexpr int busMin = 100;
    static constexpr int busMax = 131;
    static constexpr auto powerOn = &TTY4::PowerOn_TY4;
    static constexpr auto brownOut = &TTY4::BrownOut_TY4;
    static constexpr auto watchdog = &TTY4::Watchdog_TY4;
    static constexpr auto processorId = &TTY4::Proz_ID_TY4;
};

constexpr int kTY4BlockCount = 6;
constexpr int kTY4NameBlock = 1; // device name; 2..5 the key names
constexpr int kTY4MaxNameLength = 29;

const MemoryMap<TTY4> &ty4MemoryMap();
const PageDescription<TTY4> &ty4Description();

// The services of the button-field pages (TY4, XU20), added to those their traits give,
// with their described names:
// address change, bus test, factory data over the service command, monitoring.
PageServices buttonFieldServices(PageServices s);

// Room temperature in tenths of a degree as shown ("21,5°C"); values of one digit or
// of four and more show nothing.
QString ty4Temperature(int tenths);
// Board version as the TY4 shows it: a point before the last of two or three digits
// (11: "1.1", 105: "10.5"); any other length shows nothing.
QString ty4BoardVersionText(int id);

} // namespace vc
