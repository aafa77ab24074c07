// The current bus address field over every family whose page edits it: the field takes a
// typed address in the family's range, and anything else (out of range, no number) gives
// the lowest address of the range; the project is marked changed.

#include "familyrow.h"
#include "ht2device.h"
#include "kv16device.h"
#include "kx8device.h"
#include "pw16device.h"
#include "ty4device.h"
#include "we1device.h"
#include "xu20device.h"
#include "pages/clocks/ht2page.h"
#include "pages/inputs/gk3vpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/we1page.h"

namespace vc::test {
namespace {

// Builds a row type from VC_FAMILY_ROW with "203" and the row's IP argument, and adds the name of
// the current-address field, which differs by family (EAdr_alt_ on KV16 and KX8, EAdr_ on the
// others).
#define VC_ADDRESS_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, FIELD)                                             \
    struct NAME {                                                                                               \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "203", IP)                                                  \
        static constexpr const char *field = FIELD;                                                             \
    };

VC_ADDRESS_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", "EAdr_alt_KV16")
VC_ADDRESS_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", "EAdr_alt_KX8")
VC_ADDRESS_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "3", "EAdr_WE1")
VC_ADDRESS_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "4", "EAdr_PW16")
VC_ADDRESS_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "5", "EAdr_TY4")
VC_ADDRESS_ROW(XU20Row, TFXU201, TXU20, devsim::XU20Device, "_XU20", "6", "EAdr_XU20")
VC_ADDRESS_ROW(GK3VRow, TFGK3V1, TGK3V, devsim::SimDevice, "_GK3V", "7", "EAdr_GK3V")
VC_ADDRESS_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "8", "EAdr_HT2")
#undef VC_ADDRESS_ROW

template <typename Row>
class CurrentBusAddress : public FamilyFixture<Row>
{
};

using Rows = ::testing::Types<KV16Row, KX8Row, WE1Row, PW16Row, TY4Row, XU20Row, GK3VRow, HT2Row>;
// The typed test runs once for each of the eight row types in Rows.
TYPED_TEST_SUITE(CurrentBusAddress, Rows);

TYPED_TEST(CurrentBusAddress, FieldTakesAnAddressInTheFamilysRange)
{
    using Traits = RecordTraits<typename TypeParam::Record>;
    const QString field = QString::fromLatin1(TypeParam::field);
    auto *edit = this->template w<QLineEdit>(field);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(edit->isEnabled());

    const int min = Traits::busMin;
    const int max = Traits::busMax;
    // Out-of-range and non-numeric text is not clamped: max + 1 stores min, not max. The padded "
    // min+1 " shows that blanks around a number are accepted. A plain min + 1 after the rejected
    // value shows the field accepts input again.
    const struct {
        QString typed;
        int stored;
    } rows[] = {
        {QString::number(max), max},
        {QStringLiteral(" %1 ").arg(min + 1), min + 1},
        {QString::number(max + 1), min},
        {QString::number(min + 1), min + 1},
        {QString::number(min - 1), min},
        {QStringLiteral("x"), min},
    };
    for (const auto &row : rows) {
        // Each row starts from min + 2, which differs from the min and min + 1 that most rows
        // expect, so a field that stored nothing cannot pass by chance.
        this->rec().*Traits::busAddress = quint8(min + 2);
        // Every typed value must raise the host's change count, including those that fall back to
        // min.
        const int changes = this->host.changes;
        this->type(field, row.typed);
        EXPECT_EQ(this->rec().*Traits::busAddress, row.stored) << qPrintable(row.typed);
        EXPECT_GT(this->host.changes, changes) << qPrintable(row.typed);
    }
}

} // namespace
} // namespace vc::test
