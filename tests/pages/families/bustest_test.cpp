// The bus test over every family that has one: what the echo of a test frame does, the
// one-second pace of the repeat box, whether a click on the box ends a running test,
// "Aus", and whether the echo's operating hours are shown.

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

#include <QCheckBox>
#include <QLabel>

#include <memory>

namespace vc::test {
namespace {

// HOURS: the label the echo's operating hours go to ("" where the page shows none).
// ECHO_SENDS_NEXT: the echo sends the next frame (else one frame per "Ein").
// BOX_ENDS_TEST: a click on the repeat box ends a running test.
#define VC_BUS_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, ON, OFF, BOX, HOURS, ECHO_SENDS_NEXT, BOX_ENDS_TEST)    \
    struct NAME {                                                                                               \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "202", IP)                                                  \
        static constexpr const char *on = ON;                                                                   \
        static constexpr const char *off = OFF;                                                                 \
        static constexpr const char *box = BOX;                                                                 \
        static constexpr const char *hours = HOURS;                                                             \
        static constexpr bool echoSendsNext = ECHO_SENDS_NEXT;                                                  \
        static constexpr bool boxEndsTest = BOX_ENDS_TEST;                                                      \
    };

VC_BUS_ROW(KV16Row, TFKV161, TKV16, devsim::KV16Device, "_KV16", "1", "BBustest_E", "BBustest_A", "CBBustest", "LBS",
           true, true)
VC_BUS_ROW(KX8Row, TFKX81, TKX8, devsim::KX8Device, "_KX8", "2", "BBustest_E", "BBustest_A", "CBBustest", "LBS", true,
           true)
VC_BUS_ROW(WE1Row, TFWE11, TWE1, devsim::WE1Device, "_WE1", "3", "BBustest_E_WE1", "BBustest_A_WE1", "CBBustest_WE1",
           "", true, false)
VC_BUS_ROW(PW16Row, TFPW161, TPW16, devsim::PW16Device, "_PW16", "4", "BBustest_E_PW16", "BBustest_A", "CBBustest", "",
           true, false)
VC_BUS_ROW(TY4Row, TFTY41, TTY4, devsim::TY4Device, "_TY4", "5", "BBustest_E_TY4", "BBustest_A_TY4", "CBBustest", "",
           true, false)
VC_BUS_ROW(XU20Row, TFXU201, TXU20, devsim::XU20Device, "_XU20", "6", "BBustest_E_XU20", "BBustest_A_XU20",
           "CBBustest", "", false, false)
VC_BUS_ROW(HT2Row, TFHT21, THT2, devsim::HT2Device, "_HT2", "7", "BBustest_E_HT2", "BBustest_A_HT2", "CBBustest_HT2",
           "", true, false)
VC_BUS_ROW(QvxRow, TFNTP1, TPQVx, devsim::QvxDevice, "_QVx", "8", "BBustest_E", "BBustest_A", "CBBustest_QVx", "LBS",
           true, true)
VC_BUS_ROW(ZlxRow, TFZL41, TPZLx, devsim::ZlxDevice, "_ZLx", "9", "BBustest_E", "BBustest_A", "CBBustest_ZLx", "LBS",
           true, true)
VC_BUS_ROW(Jg1Row, TFJG11, TJG1, devsim::Jg1Device, "_JG1", "10", "BBustest_E", "BBustest_A", "CBBustest_JG1", "LBS",
           true, true)
#undef VC_BUS_ROW

// The bus-test frames the page sends and the echoes it gets. The link's resend of a frame
// on a busy machine is no frame of the page's, and the device's echo of it no answer to a
// new one: each resend takes one echo off the count. A frame the page sends while it
// handles an echo is one the echo sent at once; a frame a timer sends comes later, in a
// call of its own, whenever that timer fires.
class TestFrames : public LinkObserver
{
public:
    TestFrames()
    {
        BusLink::instance().addObserver(this);
        // The link lights its receive lamp once the page has handled the frame.
        m_handled = QObject::connect(&BusLink::instance(), &BusLink::rxLamp, [this] { m_handlingEcho = false; });
    }
    ~TestFrames() override
    {
        QObject::disconnect(m_handled);
        BusLink::instance().removeObserver(this);
    }
    void frameSent(const SentFrame &f) override
    {
        if (!isTestFrame(f.tx.Data))
            return;
        if (f.resend) {
            ++m_resends;
            return;
        }
        ++m_sent;
        if (m_handlingEcho)
            ++m_sentOnEcho;
    }
    // Observers hear of a frame in the call that hands it to the page, before the page.
    void frameReceived(const ReceivedFrame &f) override
    {
        if (!isTestFrame(f.rx.Data))
            return;
        ++m_received;
        m_handlingEcho = true;
    }
    int sent() const { return m_sent; }
    int echoed() const { return m_received - m_resends; }
    int sentOnEcho() const { return m_sentOnEcho; }

private:
    template <typename Data>
    static bool isTestFrame(const Data &d)
    {
        return d[1] == 63 && d[2] == 0;
    }
    int m_sent = 0, m_resends = 0, m_received = 0, m_sentOnEcho = 0;
    bool m_handlingEcho = false;
    QMetaObject::Connection m_handled;
};

template <typename Row>
class BusTest : public FamilyFixture<Row>
{
protected:
    QCheckBox *box() { return this->template w<QCheckBox>(QString::fromLatin1(Row::box)); }
    void clickOn() { this->click(QString::fromLatin1(Row::on)); }
    void clickOff() { this->click(QString::fromLatin1(Row::off)); }
};

using Rows = ::testing::Types<KV16Row, KX8Row, WE1Row, PW16Row, TY4Row, XU20Row, HT2Row, QvxRow, ZlxRow, Jg1Row>;
TYPED_TEST_SUITE(BusTest, Rows);

TYPED_TEST(BusTest, EchoSendsTheNextFrameOnlyWhereThePageEvaluatesIt)
{
    this->device->operatingHours = 258;
    this->device->operatingMinutes = 30;
    TestFrames frames;
    this->clickOn();
    if (TypeParam::echoSendsNext) {
        // Each echo sends the next frame at once, until "Aus".
        ASSERT_TRUE(waitUntil([&] { return frames.echoed() >= 3; }));
        EXPECT_GE(frames.sentOnEcho(), 2);
        this->clickOff();
        // The frame still out gets its echo, and that echo sends nothing.
        ASSERT_TRUE(waitUntil([&] { return frames.echoed() == frames.sent(); }));
    } else {
        // One frame per click: its echo sends nothing.
        ASSERT_TRUE(waitUntil([&] { return frames.echoed() == 1; }));
        EXPECT_EQ(frames.sent(), 1);
        this->clickOn();
        ASSERT_TRUE(waitUntil([&] { return frames.echoed() == 2; }));
        EXPECT_EQ(frames.sentOnEcho(), 0);
    }
    // Every frame sent is answered and no timer is armed: nothing more can go out.
    EXPECT_EQ(frames.sent(), frames.echoed());
    EXPECT_FALSE(this->page->busTestPacing());

    const QString hoursName = QString::fromLatin1(TypeParam::hours);
    if (hoursName.isEmpty()) {
        EXPECT_EQ(this->page->template findChild<QLabel *>(this->name("LBS")), nullptr);
    } else {
        EXPECT_EQ(this->template w<QLabel>(hoursName)->text(), QStringLiteral("258 h 30 min"));
    }
}

TYPED_TEST(BusTest, RepeatBoxPacesTheTestAndAusUnticksIt)
{
    QCheckBox *box = this->box();
    // Ticking the box starts nothing and it stays ticked, whatever else it does.
    box->click();
    ASSERT_TRUE(box->isChecked());
    EXPECT_FALSE(this->page->wiederholung());

    TestFrames frames;
    this->clickOn();
    ASSERT_TRUE(waitUntil([&] { return frames.echoed() >= 1; }));
    if (TypeParam::echoSendsNext) {
        // The next frame waits for its second: no echo sends one at once, the timer does.
        ASSERT_TRUE(waitUntil([&] { return frames.echoed() >= 2; }));
        EXPECT_EQ(frames.sentOnEcho(), 0);
        EXPECT_TRUE(this->page->wiederholung());
    } else {
        EXPECT_EQ(frames.sent(), 1);
        EXPECT_FALSE(this->page->busTestPacing());
    }

    // A click on the box ends a running test where the family says so; the box keeps
    // its new state either way.
    box->click();
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(this->page->wiederholung(), !TypeParam::boxEndsTest);
    if (TypeParam::boxEndsTest) {
        EXPECT_FALSE(this->page->busTestPacing());
    } else if (TypeParam::echoSendsNext) {
        // The test goes on, unpaced now: an echo sends the next frame at once.
        ASSERT_TRUE(waitUntil([&] { return frames.sentOnEcho() > 0; }));
    }

    // "Aus" ends the test on every family and unticks the box.
    box->click();
    ASSERT_TRUE(box->isChecked());
    this->clickOff();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(this->page->wiederholung());
    EXPECT_FALSE(this->page->busTestPacing());
}

} // namespace
} // namespace vc::test
