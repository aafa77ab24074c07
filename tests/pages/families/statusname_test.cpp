// The device name in the main window's status bar, over every family whose read run reads
// the device's name: once a Receive has read it, the status bar shows the name the record
// now holds, whatever the record held before.

#include "familyrow.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "zlxdevice.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/we1page.h"

namespace vc::test {
namespace {

// Each row is a struct built by VC_FAMILY_ROW, always with "211", plus the object name of the
// button whose run reads the device's name.
#define VC_NAME_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, RECEIVE)                                          \
    struct NAME {                                                                                             \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "211", IP)                                                \
        static constexpr const char *receive = RECEIVE;                                                       \
    };

// Each row passes its own IP argument; QVx and ZLx take no suffix, so their button is the plain
// "BReceive".
VC_NAME_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", "BReceive_KV16")
VC_NAME_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "2", "BReceive_WE1")
VC_NAME_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "3", "BReceive_TY4")
VC_NAME_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "4", "BReceive_PW16")
VC_NAME_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "5", "BReceive_HT2")
VC_NAME_ROW(QVxRow, TFNTP1, TPQVx, devsim::QvxDevice, "", "6", "BReceive")
VC_NAME_ROW(ZLxRow, TFZL41, TPZLx, devsim::ZlxDevice, "", "7", "BReceive")
VC_NAME_ROW(JG1Row, TFJG11, TJG1, devsim::Jg1Device, "_JG1", "8", "BReceive_JG1")
#undef VC_NAME_ROW

template <typename Row>
class StatusBarName : public FamilyFixture<Row>
{
};

using Rows = ::testing::Types<KV16Row, WE1Row, TY4Row, PW16Row, HT2Row, QVxRow, ZLxRow, JG1Row>;
// The test runs once for each row type, with FamilyFixture supplying page, host and record.
TYPED_TEST_SUITE(StatusBarName, Rows);

TYPED_TEST(StatusBarName, ShowsTheNameReadFromTheDevice)
{
    using Traits = RecordTraits<typename TypeParam::Record>;
    const QString before = QStringLiteral("vorher im Projekt");
    // A name the device is not expected to send, so that the later inequality proves the Receive
    // replaced it.
    this->rec().*Traits::name = before;
    // A refresh alone must already show the record's current name in panel 1.
    this->page->aktualisieren();
    EXPECT_EQ(this->host.status.value(1), before);

    this->runToEnd(QString::fromLatin1(TypeParam::receive));
    const QString read = this->rec().*Traits::name;
    // If the record still held the old name, the Receive would not have written the name it read.
    EXPECT_NE(read, before);
    // No refresh is called after the run, so the status bar must follow the record the Receive
    // wrote.
    EXPECT_EQ(this->host.status.value(1), read);
}

} // namespace
} // namespace vc::test
