#pragma once
// Fixture of the ZLx page tests: the generic page fixture with a simulated ZL4, the PC's
// daylight-saving table at its defaults and the device holding the same table and the
// record's network address.

#include "../common/pagefixture.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/clocks/zlxpage.h"
#include "qvxfixture.h"
#include "zlxdevice.h"

namespace vc::test {

class ZlxFixture : public PageFixture<TFZL41, TPZLx, devsim::ZlxDevice>
{
protected:
    ZlxFixture() : PageFixture("127.0.153.2", "127.0.153.1") {}

    void SetUp() override
    {
        PageFixture::SetUp();
        // The records are of the simulated clock's model, a ZL4 with its switching clock.
        for (int i = 0; i < 2; ++i)
            rec(i).Kennung_FW_ZLx = kZlxTypeZL4;
        holdDefaultDstTable(*device);
        FrameBytes d{};
        putNetworkAddress(d, zlxProtocol(), {rec().IP_ZLx, rec().Port_ZLx});
        for (int i = 27; i <= 32; ++i)
            device->network[size_t(i)] = d[i];
        // The device holds the record's name (an erased one is named by the Receive).
        putClockName(device->name, rec().Geraetename_ZLx, kZlxNameLength);
        page->afterOpen();
        page->aktualisieren();
    }
};

} // namespace vc::test
