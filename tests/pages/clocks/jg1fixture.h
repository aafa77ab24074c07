#pragma once
// Fixture of the JG1 page tests: the generic page fixture with a simulated adaptor, the
// PC's daylight-saving table at its defaults and the device holding the same table and
// the record's network address.

#include "../common/pagefixture.h"
#include "jg1device.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/jg1page.h"
#include "qvxfixture.h"

namespace vc::test {

class Jg1Fixture : public PageFixture<TFJG11, TJG1, devsim::Jg1Device>
{
protected:
    Jg1Fixture() : PageFixture("127.0.96.2", "127.0.96.1") {}

    void SetUp() override
    {
        PageFixture::SetUp();
        holdDefaultDstTable(*device);
        FrameBytes d{};
        putNetworkAddress(d, jg1Protocol(), {rec().IP_JG1, rec().Port_JG1});
        for (int i = 12; i <= 32; ++i)
            device->network[size_t(i)] = d[i];
        device->network[12] = rec().Zeitzone_JG1;
        // The device holds the record's name (an erased one is named by the Receive).
        putClockName(device->name, rec().Geraetename_JG1, kJg1NameFrameLength);
        page->afterOpen();
    }

    // The record takes the device's values first, as a user does before comparing.
    void receiveFirst()
    {
        runToEnd(QStringLiteral("BReceive_JG1"));
        ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        home.dialogs.clear();
        sim.clearRequests();
    }
};

} // namespace vc::test
