#pragma once
// Fixture of the HT2 page tests: the common page fixture with two HT2 records and a
// simulated HT2 on its own loopback address.

#include "../common/pagefixture.h"
#include "ht2device.h"
#include "pages/clocks/ht2page.h"

namespace vc::test {

class HT2Fixture : public PageFixture<TFHT21, THT2, devsim::HT2Device>
{
protected:
    HT2Fixture() : PageFixture("127.0.121.2", "127.0.121.1") {}

    void TearDown() override
    {
        PageFixture::TearDown();
        app().TW_HS = false;
        app().Sprache = true;
    }

    // The addresses of the memory requests the device saw, in order.
    QList<int> memoryRequests(int command) const
    {
        QList<int> out;
        for (const devsim::Request &r : requests()) {
            if (r.command() == command)
                out.append(r.data[3] * 256 + r.data[4]);
        }
        return out;
    }
    QString lastDialog() const { return shownTexts().isEmpty() ? QString() : shownTexts().last(); }
};

} // namespace vc::test
