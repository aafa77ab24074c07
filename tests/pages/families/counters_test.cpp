// The counters reply 63/1 over every family that fetches counters: families whose reply
// carries a condition byte take it only when Data[3] is 0, the others take every reply.

#include "familyrow.h"
#include "ht2device.h"
#include "kv16device.h"
#include "kx8device.h"
#include "pw16device.h"
#include "ty4device.h"
#include "we1device.h"
#include "pages/clocks/ht2page.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/we1page.h"
#include "shell/core/appstate.h"

#include <QLabel>

namespace vc::test {
namespace {

// Builds one family's row from VC_FAMILY_ROW on subnet "200", adding `conditional`: whether the
// family's page takes the counters only when the reply's condition byte is 0.
#define VC_COUNTER_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, CONDITIONAL)                                     \
    struct NAME {                                                                                             \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "200", IP)                                                \
        static constexpr bool conditional = CONDITIONAL;                                                      \
    };

// The first three families check the condition byte; the last three take every counters reply.
VC_COUNTER_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", true)
VC_COUNTER_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", true)
VC_COUNTER_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "3", true)
VC_COUNTER_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "4", false)
VC_COUNTER_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "5", false)
VC_COUNTER_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "6", false)
#undef VC_COUNTER_ROW

template <typename Row>
class CountersReply : public FamilyFixture<Row>
{
};

using Rows = ::testing::Types<KV16Row, KX8Row, HT2Row, WE1Row, TY4Row, PW16Row>;
TYPED_TEST_SUITE(CountersReply, Rows);

TYPED_TEST(CountersReply, ConditionByteDecidesWhetherTheCountersAreTaken)
{
    using Traits = RecordTraits<typename TypeParam::Record>;
    app().TW_HS = true;
    // The record starts at 7, which differs from both device values, so a refused reply shows as
    // an unchanged 7.
    this->rec().*Traits::powerOn = 7;
    ReplyCounter replies(63, 1);
    this->device->powerOn = 300;
    // A nonzero condition byte: the KV16, KX8 and HT2 rows keep 7, the others take 300.
    this->device->countersCondition = 5;
    this->click(this->name("BDatenholen"));
    ASSERT_TRUE(waitUntil([&] { return replies.count == 1; }));
    EXPECT_EQ(this->rec().*Traits::powerOn, TypeParam::conditional ? 7 : 300);

    // The second fetch is clicked only once the button is enabled again after the first run.
    ASSERT_TRUE(waitUntil([this] { return this->w(this->name("BDatenholen"))->isEnabled(); }));
    // 301 differs from the first reply's 300, so rows that already took 300 still show the second
    // reply taken; condition 0 makes every row take it.
    this->device->powerOn = 301;
    this->device->countersCondition = 0;
    this->click(this->name("BDatenholen"));
    ASSERT_TRUE(waitUntil([&] { return replies.count == 2; }));
    EXPECT_EQ(this->rec().*Traits::powerOn, 301);
}

} // namespace
} // namespace vc::test
