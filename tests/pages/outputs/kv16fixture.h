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
};

} // namespace vc::test
