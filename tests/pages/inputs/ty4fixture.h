#pragma once
// Fixture of the TY4 page tests: the page fixture with a simulated TY4.

#include "../common/pagefixture.h"
#include "ty4device.h"
#include "pages/inputs/ty4page.h"

namespace vc::test {

class TY4Fixture : public PageFixture<TFTY41, TTY4, devsim::TY4Device>
{
protected:
    TY4Fixture() : PageFixture("127.0.17.2", "127.0.17.1", "TY4 Button Field") {}
};

} // namespace vc::test
