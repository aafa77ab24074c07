#pragma once
// The XU20 LCD module as data: its record traits, its editors (all of them project
// fields: the module's memory layout is not known, so nothing is read from or written to
// it) and the shared services it has.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/xu20record.h"

namespace vc {

template <>
struct RecordTraits<TXU20> {
    static constexpr int typeCode = 163;
    static constexpr const char *suffix = "XU20";
    static Pool<TXU20> &pool() { return project().pools.XU20; }
    static constexpr auto name = &TXU20::Geraetename_XU20;
    static constexpr auto firmware = &TXU20::Firmware_XU20;
    static constexpr auto serial = &TXU20::Seriennummer_XU20;
    static constexpr auto boardVersion = &TXU20::Kennung_HW_XU20;
    static constexpr auto deviceId = &TXU20::Kennung_FW_XU20;
    static constexpr auto ip = &TXU20::IP_XU20;
    static constexpr auto port = &TXU20::Port_XU20;
    static constexpr auto busAddress = &TXU20::Geradr_XU20;
    static constexpr int busMin = 132;
    static constexpr int busMax = 147;
    static constexpr auto powerOn = &TXU20::PowerOn_XU20;
    static constexpr auto brownOut = &TXU20::BrownOut_XU20;
    static constexpr auto watchdog = &TXU20::Watchdog_XU20;
    static constexpr auto processorId = &TXU20::Proz_ID_XU20;
};

constexpr int kXU20MaxNameLength = 27;

const PageDescription<TXU20> &xu20Description();

} // namespace vc
