#pragma once
// The HT4 master control as data: its record traits and a description without device
// memory. No frame layout of the HT4 is known to this program, so the description
// declares no blocks and the page offers no transfer; the fields it declares are the
// record's, shown on the page.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/ht4record.h"

namespace vc {

template <>
struct RecordTraits<THT4> {
    static constexpr int typeCode = 122;
    static constexpr const char *suffix = "HT4";
    static Pool<THT4> &pool() { return project().pools.HT4; }
    static constexpr auto name = &THT4::Geraetename_HT4;
    static constexpr auto firmware = &THT4::Firmware_HT4;
    static constexpr auto serial = &THT4::Seriennummer_HT4;
    static constexpr auto boardVersion = &THT4::Kennung_HW_HT4;
    static constexpr auto deviceId = &THT4::Kennung_FW_HT4;
    static constexpr auto ip = &THT4::IP_HT4;
    static constexpr auto port = &THT4::Port_HT4;
    static constexpr auto busAddress = &THT4::Geradr_HT4;
    // No range is known for the HT4's bus address; the page only shows it.
    static constexpr int busMin = 0;
    static constexpr int busMax = 255;
    static constexpr auto powerOn = &THT4::PowerOn_HT4;
    static constexpr auto brownOut = &THT4::BrownOut_HT4;
    static constexpr auto watchdog = &THT4::Watchdog_HT4;
    static constexpr auto processorId = &THT4::Proz_ID_HT4;
};

constexpr int kHT4MaxNameLength = 27;

const PageDescription<THT4> &ht4Description();

} // namespace vc
