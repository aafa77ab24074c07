// The status polling of the clocks that have it, against their simulated clocks: a status
// that names no time is shown as unknown and reported, never as a synchronisation, and the
// polling goes on; a running clock is shown, and a manual synchronisation ends the polling
// once the device reports the new SNTP time.

#include "familyrow.h"
#include "qvxdevice.h"
#include "zlxdevice.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxpage.h"

#include "pages/common/core/pagelink.h"

#include <QCheckBox>
#include <QLabel>

namespace vc::test {
namespace {

// POLL: the polling box; FIRST, NEXT: two seconds of the PC clock that poll, one after the
// other.
#define VC_CLOCK_ROW(NAME, PAGE, RECORD, DEVICE, SUFFIX, IP, POLL, FIRST, NEXT)                                 \
    struct NAME {                                                                                               \
        VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, "207", IP)                                                  \
        static constexpr const char *poll = POLL;                                                               \
        static constexpr const char *firstPoll = FIRST;                                                         \
        static constexpr const char *nextPoll = NEXT;                                                           \
    };

VC_CLOCK_ROW(QvxRow, TFNTP1, TPQVx, devsim::QvxDevice, "_QVx", "1", "CBZeit", "10:00:00", "10:00:01")
VC_CLOCK_ROW(ZlxRow, TFZL41, TPZLx, devsim::ZlxDevice, "_ZLx", "2", "CBZeit_ZLx", "10:00:00", "10:00:02")
#undef VC_CLOCK_ROW

// The requests 63/sub the page sends; the link's resends of one are not counted.
class PageRequests : public LinkObserver
{
public:
    explicit PageRequests(int subCode) : m_subCode(subCode) { BusLink::instance().addObserver(this); }
    ~PageRequests() override { BusLink::instance().removeObserver(this); }
    void frameSent(const SentFrame &f) override
    {
        if (!f.resend && f.tx.Data[1] == 63 && f.tx.Data[2] == m_subCode)
            ++count;
    }
    int count = 0;

private:
    int m_subCode;
};

template <typename Row>
class ClockStatus : public FamilyFixture<Row>
{
protected:
    QCheckBox *poll() { return this->template w<QCheckBox>(QString::fromLatin1(Row::poll)); }
    QString label(const QString &name) { return this->template w<QLabel>(name)->text(); }
    static bool idle() { return !PageLink::instance().connected(); }
    // The PC clock's second; while polling it sends status request n, and the link is idle
    // again once the page has taken its reply.
    bool pollUntilReply(const char *second, int n)
    {
        this->page->setClockTime(QString::fromLatin1(second));
        return waitUntil([&] { return statusRequests.count == n && idle(); });
    }
    PageRequests statusRequests{1};
};

using Rows = ::testing::Types<QvxRow, ZlxRow>;
TYPED_TEST_SUITE(ClockStatus, Rows);

TYPED_TEST(ClockStatus, StatusWithoutATimeIsUnknownAndPollingGoesOn)
{
    this->device->clock.running = false; // never set: the status answers all zeros
    this->poll()->setChecked(true);
    ASSERT_TRUE(this->pollUntilReply(TypeParam::firstPoll, 1));
    ASSERT_TRUE(this->poll()->isChecked()) << "a status without a time ended the polling";
    ASSERT_TRUE(this->pollUntilReply(TypeParam::nextPoll, 2));
    const struct {
        bool german;
        const char *unknown;
        const char *report;
    } languages[] = {{true, "unbekannt", "Gerätezeit unbekannt!"}, {false, "unknow", "Device time unknown!"}};
    for (const auto &l : languages) {
        app().Sprache = l.german;
        this->page->aktualisieren();
        EXPECT_EQ(this->label(this->name("EDatum")), QString::fromUtf8(l.unknown));
        EXPECT_EQ(this->label(this->name("EZeit")), QString());
        EXPECT_EQ(this->label(QStringLiteral("EDatum_NTP")), QString::fromUtf8(l.unknown));
        EXPECT_EQ(this->label(QStringLiteral("PSync")), QString::fromUtf8(l.report));
    }
    EXPECT_TRUE(this->poll()->isChecked());
}

TYPED_TEST(ClockStatus, RunningClockSynchronisesOnTheManualSynchronisation)
{
    // Set on a full minute, so the setup and the status after it fall in the same one.
    this->device->clock.set(QDateTime(QDate(2026, 6, 1), QTime(12, 0, 0)), 600);
    this->poll()->setChecked(true);
    ASSERT_TRUE(this->pollUntilReply(TypeParam::firstPoll, 1));
    EXPECT_EQ(this->label(this->name("EDatum")), QStringLiteral("01.06.2026"));
    EXPECT_EQ(this->label(QStringLiteral("EZeit_NTP")), QStringLiteral("11:50:00"));
    EXPECT_EQ(this->label(QStringLiteral("PSync")), QString());
    EXPECT_TRUE(this->poll()->isChecked());

    PageRequests setups(227);
    this->click(QStringLiteral("BSync"));
    ASSERT_TRUE(waitUntil([&] { return setups.count == 1 && this->idle(); }));
    EXPECT_EQ(this->label(QStringLiteral("PSync")), QStringLiteral("warte auf Synchronisation"));
    ASSERT_TRUE(this->pollUntilReply(TypeParam::nextPoll, 2));
    EXPECT_EQ(this->label(QStringLiteral("PSync")), QStringLiteral("Synchronisation erfolgreich!"));
    EXPECT_FALSE(this->poll()->isChecked());
}

} // namespace
} // namespace vc::test
