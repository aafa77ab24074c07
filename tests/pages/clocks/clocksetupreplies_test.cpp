// Setup replies of a clock outside the page's runs: an acknowledgement of the setup
// button that reports a restart with a new address (63/227, Data[3] = 1) continues no
// run and moves nothing, and a factory acknowledgement that asks for the setup (63/8,
// function 3) is answered at once with 63/227/0.
#include "jg1fixture.h"
#include "qvxfixture.h"
#include "zlxfixture.h"

#include "link/core/buslink.h"
#include "pages/common/core/pagelink.h"

#include <QLineEdit>

using namespace vc;
using namespace vc::test;

namespace {

// Puts the given bytes at Data[1] onward; Data[0] and each later byte stay zero, so frame({63,
// 227, 1}) sets Data[1..3] only.
std::array<quint8, 33> frame(std::initializer_list<int> bytes)
{
    std::array<quint8, 33> d{};
    int i = 1;
    for (const int b : bytes)
        d[size_t(i++)] = quint8(b);
    return d;
}

template <typename Fixture>
class ClockSetupReplies : public Fixture
{
};
using ClockFamilies = ::testing::Types<QvxFixture, ZlxFixture, Jg1Fixture>;
// Each typed test runs once with each of the three clock fixtures.
TYPED_TEST_SUITE(ClockSetupReplies, ClockFamilies);

TYPED_TEST(ClockSetupReplies, RestartAcknowledgementOfTheSetupButtonContinuesNothing)
{
    const auto before = this->rec();
    this->page->newIpEdit()->setText(QStringLiteral("127.0.0.99"));
    this->sim.clearRequests();
    // The queued 63/227/1 reply replaces the device's own, so the page sees a restart with a new
    // address.
    this->sim.faults().nextRepliesInstead = {frame({63, 227, 1})};
    int received = 0;
    // guard is the connection's context: at scope end it disconnects the lambda, so no later
    // rxLamp writes into the dead counter.
    QObject guard;
    QObject::connect(&BusLink::instance(), &BusLink::rxLamp, &guard, [&received] { ++received; });
    this->page->B_SetupClick();
    // The lamp shows a reply came in; the checks below run only after the link has also dropped.
    ASSERT_TRUE(waitUntil([&received] { return received > 0; }));
    ASSERT_TRUE(waitUntil([] { return !PageLink::instance().connected(); }));
    EXPECT_FALSE(this->page->runActive());
    EXPECT_FALSE(PageLink::instance().progress().setupVisible());
    ASSERT_EQ(this->sim.requests().size(), 1);
    EXPECT_EQ(this->requestsSeen(63, 227), 1);
    // RecordTraits gives the family's member pointer to its address field; decay_t strips before's
    // const so the traits match the record type.
    EXPECT_EQ(this->rec().*RecordTraits<std::decay_t<decltype(before)>>::ip,
              before.*RecordTraits<std::decay_t<decltype(before)>>::ip);
    EXPECT_TRUE(this->shownTexts().isEmpty()) << this->shownTexts().join('|').toStdString();
}

// The device id a family's factory write accepts.
template <typename Fixture>
const char *factoryDeviceId();
template <>
const char *factoryDeviceId<QvxFixture>() { return "150"; }
template <>
const char *factoryDeviceId<Jg1Fixture>() { return "96"; }

template <typename Fixture>
class ServiceFactorySetup : public Fixture
{
};
using ServiceFactoryFamilies = ::testing::Types<QvxFixture, Jg1Fixture>;
// Only families with a factoryDeviceId specialization can be listed; ZLx has none.
TYPED_TEST_SUITE(ServiceFactorySetup, ServiceFactoryFamilies);

TYPED_TEST(ServiceFactorySetup, AcknowledgementAskingForTheSetupIsAnsweredAtOnce)
{
    app().TW_HS = true;
    this->page->template findChild<QLineEdit *>(QStringLiteral("EGeraetekennung"))
        ->setText(QString::fromLatin1(factoryDeviceId<TypeParam>()));
    this->sim.clearRequests();
    // Function 3 sits at Data[10]: 63 at Data[1], 8 at Data[2] and zeros in Data[3..9].
    this->sim.faults().nextRepliesInstead = {frame({63, 8, 0, 0, 0, 0, 0, 0, 0, 3})};
    this->home.dialogs.answers = {mrYes};
    this->click(QStringLiteral("BChangeK"));
    ASSERT_TRUE(waitUntil([this] { return this->requestsSeen(63, 227) == 1; }));
    // The first request is the factory write, the second the setup answer.
    ASSERT_EQ(this->sim.requests().size(), 2);
    const devsim::Request &setup = this->sim.requests().at(1);
    // The answer is 63/227 with all of Data[3..32] zero.
    EXPECT_EQ(setup.data[2], 227);
    for (int i = 3; i <= 32; ++i)
        EXPECT_EQ(setup.data[size_t(i)], 0) << "Data[" << i << "]";
    EXPECT_FALSE(this->page->runActive());
}

} // namespace
