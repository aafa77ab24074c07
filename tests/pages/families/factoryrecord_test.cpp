// The factory writes on the running page of every family that has them, one row each: a
// device id and a serial number typed and sent in service mode go to the simulated
// device, and the record takes them where the family's record follows its factory
// writes; elsewhere it keeps what it had.

#include "familyrow.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "kx8device.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "xu20device.h"
#include "zlxdevice.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/inputs/xu20page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/kx8page.h"
#include "pages/outputs/we1page.h"

namespace vc::test {
namespace {

// ID: a device id the family sends, typed into ID_FIELD; SERIAL: a serial number it sends,
// typed into SERIAL_FIELD; FOLLOWS: the record takes what is sent.
#define VC_FACTORY_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, ID_FIELD, ID, SERIAL_FIELD, SERIAL, FOLLOWS)    \
    struct NAME {                                                                                               \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "204", IP)                                                  \
        static constexpr const char *idField = ID_FIELD;                                                        \
        static constexpr int id = ID;                                                                           \
        static constexpr const char *serialField = SERIAL_FIELD;                                                \
        static constexpr const char *serial = SERIAL;                                                           \
        static constexpr bool follows = FOLLOWS;                                                                \
    };

VC_FACTORY_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", "EGeraetekennung_KV16", 23, "E_SN_KV16",
               "2403005", false)
VC_FACTORY_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", "EGeraetekennung_KX8", 23, "E_SN_KX8", "2403005",
               false)
VC_FACTORY_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "3", "EGeraetekennung_WE1", 23, "E_SN_WE1", "2403005",
               true)
VC_FACTORY_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "4", "EGeraetekennung_PW16", 23, "E_SN_PW16",
               "2403005", true)
VC_FACTORY_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "5", "EGeraetekennung_TY4", 23, "E_SN_TY4", "2403005",
               true)
VC_FACTORY_ROW(XU20Row, TFXU201, TXU20, devsim::XU20Device, "_XU20", "6", "EGeraetekennung_XU20", 23, "E_SN_XU20",
               "2403005", true)
VC_FACTORY_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "7", "EGeraetekennung_HT2", 23, "E_SN_HT2", "2403005",
               true)
VC_FACTORY_ROW(QvxRow, TFNTP1, TPQVx, devsim::QvxDevice, "_QVx", "8", "EGeraetekennung", 152, "E_SN", "2403005", true)
VC_FACTORY_ROW(ZlxRow, TFZL41, TPZLx, devsim::ZlxDevice, "_ZLx", "9", "EGeraetekennung", 153, "E_SN", "2403005", true)
VC_FACTORY_ROW(Jg1Row, TFJG11, TJG1, devsim::Jg1Device, "_JG1", "10", "EGeraetekennung", 95, "E_SN", "2403005", true)
#undef VC_FACTORY_ROW

template <typename Row>
class FactoryRecord : public FamilyFixture<Row>
{
protected:
    using Traits = RecordTraits<typename Row::Record>;

    // Types into the factory field, sends it and waits until the device has the frame.
    void sendTyped(const QString &field, const QString &text, void (DevicePage::*send)())
    {
        // A factory frame has no reply: the link is busy until its connect period ends.
        ASSERT_TRUE(waitUntil([] { return !BusLink::instance().state().Connected; }));
        const qsizetype before = this->sim.requests().size();
        this->home.dialogs.answers = {mrYes};
        this->template w<QLineEdit>(field)->setText(text);
        (this->page.get()->*send)();
        ASSERT_TRUE(waitUntil([&] { return this->sim.requests().size() > before; }));
        // The record follows when the frame leaves; a device's acknowledgement may store
        // the same value again, nothing else.
        ASSERT_TRUE(this->waitSettled());
    }
};

using Rows = ::testing::Types<KV16Row, KX8Row, WE1Row, PW16Row, TY4Row, XU20Row, HT2Row, QvxRow, ZlxRow, Jg1Row>;
TYPED_TEST_SUITE(FactoryRecord, Rows);

TYPED_TEST(FactoryRecord, RecordTakesTheSentValueWhereTheFamilySaysSo)
{
    using Traits = typename TestFixture::Traits;
    BusLink::instance().setTimeScaleForTests(0.05);
    app().TW_HS = true;
    const auto before = this->rec();

    this->sendTyped(QString::fromLatin1(TypeParam::idField), QString::number(TypeParam::id), &DevicePage::changeDeviceId);
    EXPECT_EQ(this->rec().*Traits::deviceId, TypeParam::follows ? TypeParam::id : before.*Traits::deviceId);

    const QString serial = QString::fromLatin1(TypeParam::serial);
    this->sendTyped(QString::fromLatin1(TypeParam::serialField), serial, &DevicePage::changeSerialNumber);
    EXPECT_EQ(this->rec().*Traits::serial, TypeParam::follows ? serial : before.*Traits::serial);
    // Other records never take a factory value.
    EXPECT_EQ(this->rec(1).*Traits::deviceId, before.*Traits::deviceId);
}

} // namespace
} // namespace vc::test
