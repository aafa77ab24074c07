#pragma once
// The PK1 DALI light control as data: its record traits and a description without
// device memory or services. The lamp settings' memory layout and their transfer are
// not known to this program; the page shows the record and offers no transfer.

#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/pk1record.h"

namespace vc {

template <>
struct RecordTraits<TPK1> {
    static constexpr int typeCode = 164;
    static constexpr const char *suffix = "PK1";
    static Pool<TPK1> &pool() { return project().pools.PK1; }
    static constexpr auto name = &TPK1::Geraetename_PK1;
    static constexpr auto firmware = &TPK1::Firmware_PK1;
    static constexpr auto serial = &TPK1::Seriennummer_PK1;
    static constexpr auto boardVersion = &TPK1::Kennung_HW_PK1;
    static constexpr auto deviceId = &TPK1::Kennung_FW_PK1;
    static constexpr auto ip = &TPK1::IP_PK1;
    static constexpr auto port = &TPK1::Port_PK1;
    static constexpr auto busAddress = &TPK1::Geradr_PK1;
    // No range is known for the PK1's bus address; the page only shows it.
    static constexpr int busMin = 0;
    static constexpr int busMax = 255;
    static constexpr auto powerOn = &TPK1::PowerOn_PK1;
    static constexpr auto brownOut = &TPK1::BrownOut_PK1;
    static constexpr auto watchdog = &TPK1::Watchdog_PK1;
    static constexpr auto processorId = &TPK1::Proz_ID_PK1;
};

constexpr int kPK1MaxNameLength = 27;

const PageDescription<TPK1> &pk1Description();

} // namespace vc
