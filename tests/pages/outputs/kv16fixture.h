#pragma once
// Fixture of the KV16 page tests: the page fixture with a simulated KV16.

#include "../common/pagefixture.h"
#include "kv16device.h"
#include "pages/outputs/kv16page.h"

namespace vc::test {

class KV16Fixture : public PageFixture<TFKV161, TKV16, devsim::KV16Device>
{
protected:
    KV16Fixture() : PageFixture("127.0.16.2", "127.0.16.1", "KV16 Relay Driver") {}
    // Names the module and every output, as a module the program has written holds them: a
    // fresh module holds none, and a Receive names each name it keeps as the default.
    void nameTheModule()
    {
        device->setName(9, "Halle");
        for (int n = 1; n <= 16; ++n)
            device->setName(9 + n, "Ausgang " + QByteArray::number(n));
    }
};

} // namespace vc::test
