#pragma once
// Fixture of the PW16 page tests: the page fixture with a simulated PW16.

#include "../common/pagefixture.h"
#include "pw16device.h"
#include "pages/inputs/pw16page.h"

namespace vc::test {

class PW16Fixture : public PageFixture<TFPW161, TPW16, devsim::PW16Device>
{
protected:
    PW16Fixture() : PageFixture("127.0.61.2", "127.0.61.1", "PW16 Input Card") {}
};

} // namespace vc::test
