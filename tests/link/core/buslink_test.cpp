// The bus link end to end over real UDP on loopback against the device simulator: routing,
// resend beat and abort, faults that must not reach a page, Stop and Cancel.
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "link/core/linkaddress.h"
#include "linktestclient.h"
#include "devsim.h"
#include "shell/core/appstate.h"
#include "support/testsupport.h"

#include <QUdpSocket>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <memory>

namespace vc {
namespace {

using devsim::DeviceSimulator;
using test::LinkTestClient;
using test::RecordingObserver;

// The link's timers run at a tenth of their length in these tests, so a 400 ms resend beat ticks
// every 40 ms. The gap check and the waitTimerTicks calls multiply by this same factor.
constexpr double kScale = 0.1; // 400 ms -> 40 ms
// Family numbers handed to the simulator's addDevice and to LinkTestClient. SetUp pairs each with
// its bus address, 64 for kKv16 and 80 for kPw16.
constexpr int kKv16 = 160;
constexpr int kPw16 = 161;

class LinkEndToEnd : public ::testing::Test
{
protected:
    // BusLink is a singleton that outlives each test, so it is reset before any test setting is
    // applied. The client is built last because it needs the port the simulator actually listens
    // on.
    void SetUp() override
    {
        test::ensureCoreApp();
        BusLink &link = BusLink::instance();
        link.resetForTests();
        link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
        link.setTimeScaleForTests(kScale);
        sim = std::make_unique<DeviceSimulator>();
        QString why;
        // If the simulator fails to start, SetUp stops here with the reason as message; gtest then
        // skips the test body but still runs TearDown.
        ASSERT_TRUE(sim->start(QStringLiteral("127.0.0.2"), 0, &why)) << qPrintable(why);
        sim->addDevice(kKv16, 64);
        sim->addDevice(kPw16, 80);
        kv16 = std::make_unique<LinkTestClient>(kKv16, 64, QStringLiteral("127.0.0.2"), sim->port());
        // Using context as receiver ties the connection to the fixture: when context is destroyed,
        // Qt drops the lambda, so a later abort never touches a dead this.
        QObject::connect(&link, &BusLink::runAborted, &context, [this] { ++aborts; });
    }
    // The singleton is reset again so that no timer or run of this test fires into the next one;
    // this happens before the client page it may call back is destroyed.
    void TearDown() override
    {
        BusLink::instance().resetForTests();
        kv16.reset();
    }

    // Filters the simulator's log of received requests to one command byte, keeping arrival order.
    // A resend reaches the simulator as another request with the same command, so the size of this
    // list counts sends plus resends.
    QList<devsim::Request> requestsWithCommand(int command) const
    {
        QList<devsim::Request> out;
        for (const devsim::Request &r : sim->requests()) {
            if (r.command() == command)
                out.append(r);
        }
        return out;
    }

    // Reduces replies to their command byte Data[1], so a run can be compared with the chain it
    // sent; kReadChain gives {63, 42, 63}.
    static QList<int> commands(const QList<Type_RXData> &replies)
    {
        QList<int> out;
        for (const Type_RXData &rx : replies)
            out << rx.Data[1];
        return out;
    }

    test::TestHome home;
    std::unique_ptr<DeviceSimulator> sim;
    std::unique_ptr<LinkTestClient> kv16;
    QObject context;
    int aborts = 0;
};

// The three-step chain most tests send. Its replies come back as 63, 42, 63. With
// silentAfterReplies = 1 the first step is answered and the run stalls on the 42.
const QList<std::pair<int, int>> kReadChain = {{63, 245}, {42, 0}, {63, 244}};

// Happy path: every step is answered, the progress bar started with 30 advances once per routed
// reply to 3, and the resend timer is off at the end of the sequence.
TEST_F(LinkEndToEnd, SequenceOfRequestsCompletes)
{
    BusLink &link = BusLink::instance();
    link.progress().start(QStringLiteral(" "), 30);
    kv16->startRun(kReadChain);
    ASSERT_TRUE(test::waitUntil([&] { return !kv16->befehlsfolge(); }, 5000));
    EXPECT_EQ(commands(kv16->replies), (QList<int>{63, 42, 63}));
    // Checks that the reply was routed from the device address the client was built for, not
    // merely to the right page.
    EXPECT_EQ(kv16->replies[1].SourceAdd, 64);
    EXPECT_EQ(link.progress().position(), 3);
    EXPECT_FALSE(link.repeatTimerActive());
    EXPECT_EQ(aborts, 0);
}

// With duplicates = 2 each reply goes out three times, and framesPerDatagram = 2 puts two frames
// in each datagram. Observers see all 3 replies × 3 copies × 2 frames = 18 entries, but the page
// gets each reply once.
TEST_F(LinkEndToEnd, DuplicatesAndPackedFramesAreRoutedOnce)
{
    sim->faults().duplicates = 2;
    sim->faults().framesPerDatagram = 2;
    RecordingObserver seen;
    kv16->startRun(kReadChain);
    // The sequence can end before the last copies arrive, so the count of shown frames is awaited
    // separately below.
    ASSERT_TRUE(test::waitUntil([&] { return !kv16->befehlsfolge(); }, 5000));
    // Three datagrams per reply, two frames each: all shown, each reply routed once.
    ASSERT_TRUE(test::waitUntil([&] { return seen.received.size() >= 18; }, 5000));
    EXPECT_EQ(commands(kv16->replies), (QList<int>{63, 42, 63}));
}

// The first reply arrives twice. The copy must not count as an answer and reset Sendewiederholung,
// or the 42 could be resent forever without reaching the abort.
TEST_F(LinkEndToEnd, DuplicateDoesNotResetResendCounter)
{
    sim->faults().duplicates = 1;
    sim->faults().silentAfterReplies = 1; // answers 63/245 (twice on the wire), then nothing
    kv16->startRun(kReadChain);
    // Four 42 requests are the send plus three resends, so the counter must have reached at least
    // 2 by then.
    ASSERT_TRUE(test::waitUntil([&] { return requestsWithCommand(42).size() >= 4; }, 5000));
    EXPECT_EQ(commands(kv16->replies), (QList<int>{63}));
    EXPECT_GE(linkState().Sendewiederholung, 2);
}

// One row per language and address case. rotatedTo is the own address the link switches to late in
// the resends: 254 goes to 255, 255 wraps to 253, and 253 goes to 254.
struct SilentRow {
    const char *name;
    bool german;
    int myAddress;
    int rotatedTo;
    bool singleSendFirst; // a send without a sequence before the run: 500 ms beat
    const char *message;
};

void PrintTo(const SilentRow &row, std::ostream *os) { *os << row.name; }

class LinkSilentDevice : public LinkEndToEnd, public ::testing::WithParamInterface<SilentRow> {};

TEST_P(LinkSilentDevice, ResendsRotateOwnAddressAndAbortOnThe51stTick)
{
    const SilentRow &row = GetParam();
    BusLink &link = BusLink::instance();
    app().Sprache = row.german;
    app().MyAddress = row.myAddress;
    // This single send leaves the link on the 500 ms beat. Its reply also uses up one of the
    // simulator's answers, which is why silentAfterReplies is 2 in that row.
    if (row.singleSendFirst) {
        kv16->startRun({{42, 0}}, false);
        ASSERT_TRUE(test::waitUntil([&] { return kv16->replies.size() == 1; }, 5000));
    }
    const int beat = row.singleSendFirst ? 500 : 400;
    EXPECT_EQ(link.repeatIntervalMs(), beat);

    // silentAfterReplies counts every reply since the simulator started, including the one from
    // the earlier single send.
    sim->faults().silentAfterReplies = row.singleSendFirst ? 2 : 1;
    // Cleared so that index 0 of the 42 list below is this run's own send, not the earlier single
    // request.
    sim->clearRequests();
    RecordingObserver seen;
    link.progress().start(QStringLiteral(" "), 30);
    kv16->startRun(kReadChain);
    // At a 40 or 50 ms beat, 51 ticks take a few seconds, which fits well inside the 20 s limit.
    ASSERT_TRUE(test::waitUntil([&] { return aborts == 1; }, 20000));
    // The last resend may still sit in the simulator's socket when the abort comes.
    ASSERT_TRUE(test::waitUntil([&] { return requestsWithCommand(42).size() >= 52; }, 5000));

    // The 42 request, then one resend on each of the 51 ticks.
    const QList<devsim::Request> sent = requestsWithCommand(42);
    // 52 = the page's send plus 51 resends. Indices 0–49 carry the old address and 50–51 the
    // rotated one, so the address changes from the 50th resend on.
    ASSERT_EQ(sent.size(), 52);
    for (int i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i].sourceAddress, i < 50 ? row.myAddress : row.rotatedTo) << i;
    // The rotation is written back to the application's own address, not only used in the frames.
    EXPECT_EQ(app().MyAddress, row.rotatedTo);

    // The beat is the timer's interval (checked above); the times the resends left only
    // show it is not shorter: a busy machine makes any tick late, never early.
    QList<int> gaps;
    // Send times and resend flags are taken from the observer, because the simulator only logs
    // what arrived.
    QList<QTime> times;
    QList<bool> resent;
    for (const SentFrame &f : seen.sent) {
        if (f.tx.Data[1] == 42) {
            times << f.time;
            resent << f.resend;
        }
    }
    // The page's own send, then only the beat's: observers can tell resends apart.
    ASSERT_EQ(resent.size(), 52);
    EXPECT_FALSE(resent.first());
    EXPECT_EQ(resent.count(true), 51);
    // Starting at i = 2 leaves out the gap between the page's send and the first resend, so only
    // beat-to-beat gaps count. That gives 50 gaps; their median, gaps[25], is robust against
    // single late ticks.
    for (int i = 2; i < times.size(); ++i)
        gaps << times[i - 1].msecsTo(times[i]);
    std::sort(gaps.begin(), gaps.end());
    const int median = gaps.at(gaps.size() / 2);
    // For example 400 × 0.1 × 0.9 = 36 ms, or 45 ms for the 500 ms beat; the factor 0.9 leaves
    // slack for timer granularity.
    EXPECT_GE(median, int(beat * kScale * 0.9));

    // The abort box is an information box with OK that closes itself after 3000 ms, returning
    // mrYes, and comes with exactly one beep.
    ASSERT_FALSE(home.dialogs.shown.isEmpty());
    const DialogRequest &box = home.dialogs.shown.back();
    EXPECT_EQ(box.text, QString::fromUtf8(row.message));
    EXPECT_EQ(box.kind, DialogKind::Information);
    EXPECT_EQ(box.buttons, int(btnOk));
    EXPECT_EQ(box.timeoutMs, 3000);
    EXPECT_EQ(box.resultOnTimeout, int(mrYes));
    EXPECT_EQ(home.dialogs.beeps, 1);

    // The run is cancelled like Cancel does it.
    EXPECT_FALSE(kv16->befehlsfolge());
    // The abort goes through the same path as Cancel: each page's run is stopped once and its
    // buttons are enabled once.
    EXPECT_EQ(kv16->stopRuns, 1);
    EXPECT_EQ(kv16->buttonsEnabled, 1);
    EXPECT_FALSE(linkState().Connected);
    EXPECT_EQ(linkState().Sendewiederholung, 0);
    EXPECT_FALSE(link.repeatTimerActive());
    EXPECT_FALSE(link.progress().isVisible());

    // Nothing more goes out: five beats of the resend timer pass without a request.
    const qsizetype before = sim->requests().size();
    // Five ticks of the scaled beat, 40 or 50 ms each: if the timer were still running, at least
    // one resend would show up here.
    ASSERT_TRUE(test::waitTimerTicks(int(beat * kScale), 5));
    EXPECT_EQ(sim->requests().size(), before);
}

// The test name comes from each row's name field, so the generated test names read as german,
// englishWrapsTo253 and afterSingleRequest.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkSilentDevice,
    ::testing::Values(
        SilentRow{"german", true, 254, 255, false, "Gerät nicht erreichbar, Sendung abgebrochen!"},
        SilentRow{"englishWrapsTo253", false, 255, 253, false,
                  "Device not available, data transfer breaked!"},
        SilentRow{"afterSingleRequest", true, 253, 254, true,
                  "Gerät nicht erreichbar, Sendung abgebrochen!"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each row applies one fault to the simulator's replies. shown says whether observers see the
// reply at all, and ackBits is the ACKBits value the first received entry must carry.
struct StrayRow {
    const char *name;
    std::function<void(devsim::Faults &)> fault;
    bool shown;     // reaches the monitor
    int ackBits;    // as shown
};

void PrintTo(const StrayRow &row, std::ostream *os) { *os << row.name; }

class LinkStrayReply : public LinkEndToEnd, public ::testing::WithParamInterface<StrayRow> {};

// No stray reply may answer the outstanding request. The link keeps resending until it aborts, so
// here it is checked while the counter and timer are still running.
TEST_P(LinkStrayReply, IsNotRoutedAndResendGoesOn)
{
    const StrayRow &row = GetParam();
    row.fault(sim->faults());
    RecordingObserver seen;
    kv16->startRun(kReadChain);
    // The link keeps resending the opening request: the stray did not count as its reply.
    ASSERT_TRUE(test::waitUntil([&] { return requestsWithCommand(63).size() >= 4; }, 5000));
    // Four 63 requests mean the opening send plus three resends went out without the page getting
    // a reply.
    EXPECT_TRUE(kv16->replies.isEmpty());
    EXPECT_GE(linkState().Sendewiederholung, 2);
    EXPECT_TRUE(BusLink::instance().repeatTimerActive());
    if (row.shown) {
        ASSERT_FALSE(seen.received.isEmpty());
        EXPECT_EQ(seen.received.front().rx.ACKBits, row.ackBits);
    } else {
        EXPECT_TRUE(seen.datagrams.isEmpty());
        EXPECT_TRUE(seen.received.isEmpty());
    }
}

// A reply from a wrong IP is dropped before any observer sees it. A wrong source address (65
// instead of 64) or a bad CRC is still shown on the monitor but never routed.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkStrayReply,
    ::testing::Values(
        StrayRow{"wrongIp", [](devsim::Faults &f) { f.replyFromWrongIp = true; }, false, 0},
        StrayRow{"wrongSourceAddress", [](devsim::Faults &f) { f.wrongSourceAddress = 65; }, true, 2},
        StrayRow{"badCrc", [](devsim::Faults &f) { f.corruptCrc = true; }, true, 4}),
    [](const auto &info) { return std::string(info.param.name); });

// The parameter picks PStopClick (true) or BCancelClick (false); both must leave the link and the
// pages in the same state.
class LinkStop : public LinkEndToEnd, public ::testing::WithParamInterface<bool> {};

// pw16 has an open run but never sent anything. It shows that Stop and Cancel end the run of every
// page with an open run, not only the page being resent for.
TEST_P(LinkStop, EndsEveryOpenPagesRun)
{
    BusLink &link = BusLink::instance();
    LinkTestClient pw16(kPw16, 80, QStringLiteral("127.0.0.2"), sim->port());
    pw16.setBefehlsfolge(true); // a run of its own that never got going
    // With silentAfterReplies = 0 nothing is answered, so the resend timer is running when the
    // button is clicked.
    sim->faults().silentAfterReplies = 0;
    RecordingObserver seen;
    link.progress().start(QStringLiteral(" "), 30);
    kv16->startRun(kReadChain);
    // Two 63 requests mean at least one resend has gone out, so the resend timer has really fired.
    ASSERT_TRUE(test::waitUntil([&] { return requestsWithCommand(63).size() >= 2; }, 5000));
    ASSERT_TRUE(link.repeatTimerActive());

    if (GetParam())
        link.PStopClick();
    else
        link.BCancelClick();

    for (LinkTestClient *page : {kv16.get(), &pw16}) {
        EXPECT_FALSE(page->befehlsfolge());
        EXPECT_EQ(page->stopRuns, 1);
        EXPECT_EQ(page->buttonsEnabled, 1);
    }
    EXPECT_FALSE(linkState().Connected);
    EXPECT_EQ(linkState().Sendewiederholung, 0);
    EXPECT_FALSE(link.repeatTimerActive());
    EXPECT_FALSE(link.progress().isVisible());
    // Nothing more goes out: counted where the link sends, since a resend sent just
    // before the Stop may still be on its way to the device.
    ASSERT_GE(seen.sent.size(), 2);
    const qsizetype before = seen.sent.size();
    // The beat here is 400 ms, because no single send came before this run.
    ASSERT_TRUE(test::waitTimerTicks(int(400 * kScale), 5));
    EXPECT_EQ(seen.sent.size(), before);
}

// The reply is delayed past the click: it must still be shown to observers but never handed to the
// page.
TEST_P(LinkStop, ReplyAfterwardsDoesNothing)
{
    BusLink &link = BusLink::instance();
    sim->faults().replyDelayMs = 150;
    RecordingObserver seen;
    kv16->startRun(kReadChain);
    ASSERT_TRUE(test::waitUntil([&] { return !sim->requests().isEmpty(); }, 5000));
    if (GetParam())
        link.PStopClick();
    else
        link.BCancelClick();
    ASSERT_TRUE(test::waitUntil([&] { return !seen.received.isEmpty(); }, 5000));
    EXPECT_TRUE(kv16->replies.isEmpty()); // routing happens with the showing, or never
    EXPECT_FALSE(link.repeatTimerActive());
    ASSERT_TRUE(test::waitTimerTicks(int(400 * kScale), 3));
    // Only the page's first request ever reached the simulator, so no resend left before or after
    // the click.
    EXPECT_EQ(sim->requests().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(StopAndCancel, LinkStop, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Stop" : "Cancel"; });

// The error text set on the page is shown once the reply has been dispatched, as an Error box with
// a Yes button, and the text is then emptied.
TEST_F(LinkEndToEnd, ErrorTextOfTheHandlerIsShownAfterDispatch)
{
    kv16->fehlertext = QStringLiteral("Netzwerkblock nicht bestätigt");
    kv16->startRun({{42, 0}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return kv16->replies.size() == 1; }, 5000));
    ASSERT_EQ(home.dialogs.shown.size(), 1);
    EXPECT_EQ(home.dialogs.shown[0].kind, DialogKind::Error);
    EXPECT_EQ(home.dialogs.shown[0].text, QStringLiteral("Netzwerkblock nicht bestätigt"));
    EXPECT_EQ(home.dialogs.shown[0].buttons, int(btnYes));
    EXPECT_TRUE(kv16->fehlertext.isEmpty());
}

// ---- receive path without the simulator answering -----------------------------------

QByteArray replyFrame(int source, int dest, quint8 command)
{
    // Builds the datagram a device would send: the command and the destination go into the
    // payload, and the header's myAddress field carries the device's address as sender.
    Type_TXData tx;
    tx.Data[1] = command;
    tx.DestAdd = dest;
    FrameHeader h;
    h.hdb2 = 0x5A;
    h.myAddress = source;
    return buildFrame(tx, h, false).datagram;
}

// Device 64 is removed, so the simulator answers nothing. The test plays the device itself,
// handing frames to receiveDatagram. SetUp leaves one 42 request outstanding for those frames to
// answer.
class LinkReceive : public LinkEndToEnd
{
protected:
    void SetUp() override
    {
        LinkEndToEnd::SetUp();
        sim->removeDevice(64); // nobody answers; the test plays the device
        kv16->startRun({{42, 0}}, false);
    }
    BusLink &link = BusLink::instance();
};

TEST_F(LinkReceive, SenderFilterAndLengths)
{
    RecordingObserver seen;
    const QByteArray frame = replyFrame(64, 254, 42);
    // Six bytes are dropped before observers see them. Seven bytes reach observers as a datagram,
    // but only produce the too-short memo.
    link.receiveDatagram(frame.left(6), QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(seen.datagrams.isEmpty());
    link.receiveDatagram(frame.left(7), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(seen.memo, QStringList{QStringLiteral("Paket zu kurz: ;85;85;84;90;74;254;64")});
    // A frame from a different host, and one with a null sender address, are both dropped before
    // observers, so the datagram count stays at the single 7-byte one.
    link.receiveDatagram(frame, QStringLiteral("127.0.0.3"));
    link.receiveDatagram(frame, QHostAddress());
    EXPECT_EQ(seen.datagrams.size(), 1);
    EXPECT_TRUE(kv16->replies.isEmpty());
    // The IPv4-mapped IPv6 form of the device address counts as the device and is routed.
    link.receiveDatagram(frame, QHostAddress(QStringLiteral("::ffff:127.0.0.2")));
    EXPECT_EQ(kv16->replies.size(), 1);
    // The events are the 7-byte datagram, then the mapped-address datagram and its received entry;
    // the rejected senders leave no trace.
    EXPECT_EQ(seen.events, (QStringList{"datagram", "datagram", "received"}));
    ASSERT_EQ(seen.received.size(), 1);
    EXPECT_TRUE(seen.received[0].mine);
}

TEST_F(LinkReceive, DeviceAddressWrittenWithLeadingZeros)
{
    // The zero-padded form is parsed and compared as an address, not as a string, so it still
    // matches the sender 127.0.0.2.
    linkState().IP_Address = QStringLiteral("127.000.000.002");
    link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(kv16->replies.size(), 1);
}

TEST_F(LinkReceive, ProgressCountsRoutedRepliesToAnAddress)
{
    link.progress().start(QStringLiteral(" "), 30);
    RecordingObserver seen;
    // A reply to destination 0 is routed but is not mine, and it leaves the progress bar where it
    // was.
    link.receiveDatagram(replyFrame(64, 0, 42), QStringLiteral("127.0.0.2"));
    ASSERT_EQ(kv16->replies.size(), 1);
    EXPECT_EQ(link.progress().position(), 0);
    EXPECT_FALSE(seen.received[0].mine);
    // The first reply has already answered the outstanding 42, so a new request must be open for
    // the next reply to be accepted.
    kv16->sendStep({42, 0});
    link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(link.progress().position(), 1);
}

TEST_F(LinkReceive, LastReplyOfASequenceStopsTheResendUnlessABusTestRepeats)
{
    // Runs once without and once with a repeating bus test. Calling disableRepeatTimer at the end
    // of each pass lets the second pass start with the timer off.
    for (const bool busTest : {false, true}) {
        kv16->busTestRepeating = busTest;
        kv16->setBefehlsfolge(true);
        kv16->sendStep({42, 0}); // the chain's last request: its reply ends the sequence
        ASSERT_TRUE(link.repeatTimerActive());
        link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
        EXPECT_FALSE(kv16->befehlsfolge());
        // A repeating bus test keeps the resend as it is; otherwise it follows the flag.
        EXPECT_EQ(link.repeatTimerActive(), busTest) << "bus test " << busTest;
        link.disableRepeatTimer();
    }
}

TEST_F(LinkReceive, ReplyMustAnswerTheRequestOutstanding)
{
    // A reply with command 43 does not answer the outstanding 42, so it is not routed.
    link.receiveDatagram(replyFrame(64, 254, 43), QStringLiteral("127.0.0.2"));
    EXPECT_TRUE(kv16->replies.isEmpty());
    link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
    // The second 42 arrives after the request was already answered and is dropped, so the page
    // holds one reply.
    link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(kv16->replies.size(), 1);
}

TEST_F(LinkReceive, FamiliesWithoutRoutingOnlyShow)
{
    // The page for family 151 uses the same device address 64. Its replies are shown but routed to
    // neither page.
    LinkTestClient qv2(151, 64, QStringLiteral("127.0.0.2"), sim->port());
    qv2.startRun({{42, 0}}, false);
    RecordingObserver seen;
    link.receiveDatagram(replyFrame(64, 254, 42), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(seen.received.size(), 1);
    EXPECT_TRUE(qv2.replies.isEmpty());
    EXPECT_TRUE(kv16->replies.isEmpty());
}

TEST_F(LinkReceive, ObserversSeeSentFramesWithTheirSourceAddress)
{
    RecordingObserver seen;
    app().MyAddress = 253;
    kv16->sendStep({63, 0});
    ASSERT_EQ(seen.sent.size(), 1);
    EXPECT_EQ(seen.sent[0].sourceAddress, 253);
    EXPECT_EQ(seen.sent[0].tx.DestAdd, 64);
    EXPECT_FALSE(seen.sent[0].broadcast);
    // The datagram is 41 bytes long and carries the source address in byte 6, so a change to
    // MyAddress shows up in the next frame.
    EXPECT_EQ(seen.sent[0].datagram.size(), 41);
    EXPECT_EQ(quint8(seen.sent[0].datagram.at(6)), 253);

    // With true, Senden sends a broadcast: destination 0, and byte 3 of the header set to 0x58.
    link.Senden(true);
    ASSERT_EQ(seen.sent.size(), 2);
    EXPECT_TRUE(seen.sent[1].broadcast);
    EXPECT_EQ(seen.sent[1].tx.DestAdd, 0);
    EXPECT_EQ(quint8(seen.sent[1].datagram.at(3)), 0x58);
}

TEST_F(LinkReceive, UnreachableHostIsReported)
{
    RecordingObserver seen;
    // The name cannot be resolved, so Senden only reports Invalid Host to the memo.
    linkState().Sende_IP = QStringLiteral("kein.host");
    link.Senden();
    EXPECT_EQ(seen.memo, QStringList{QStringLiteral("Invalid Host")});
}

// The holder binds the port either exclusively or in sharing mode; taken is the expected status
// text, with the port number put in for %1.
struct PortRow {
    const char *name;
    bool german;
    QAbstractSocket::BindMode holderMode;
    const char *taken; // %1 = the port
    const char *abort;
};

void PrintTo(const PortRow &row, std::ostream *os) { *os << row.name; }

class LinkPortTaken : public LinkEndToEnd, public ::testing::WithParamInterface<PortRow> {};

// Another program (or test tool) holds this PC's end of the device's port: the link must
// not share it silently, it names the port in the status texts and the abort message,
// sends nothing, and works again once the port is free.
TEST_P(LinkPortTaken, IsNamedAndNothingLeavesUntilItIsFree)
{
    const PortRow &row = GetParam();
    BusLink &link = BusLink::instance();
    app().Sprache = row.german;
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress(QStringLiteral("127.0.0.1")), sim->port(), row.holderMode));
    RecordingObserver seen;
    kv16->startRun(kReadChain);

    const QString taken = QString::fromUtf8(row.taken).arg(sim->port());
    // The port-taken text is logged first, then the failed send reports TX Error. boundPort stays
    // 0 because the link did not bind.
    EXPECT_EQ(seen.memo, (QStringList{taken, QStringLiteral("TX Error")}));
    EXPECT_EQ(link.portTaken(), sim->port());
    EXPECT_EQ(link.connectionPanelText(), taken);
    EXPECT_EQ(link.connectionText(), taken);
    EXPECT_EQ(link.boundPort(), 0);

    ASSERT_TRUE(test::waitUntil([&] { return aborts == 1; }, 20000));
    ASSERT_FALSE(home.dialogs.shown.isEmpty());
    // The abort box joins the usual abort message and the port text with a newline, so the user
    // learns why.
    EXPECT_EQ(home.dialogs.shown.back().text, QString::fromUtf8(row.abort) + QLatin1Char('\n') + taken);
    EXPECT_TRUE(sim->requests().isEmpty());
    // Even though every resend fails, the port text is logged only once.
    EXPECT_EQ(seen.memo.count(taken), 1); // once, not at every resend

    // Freed: the next run binds the port and gets its replies.
    holder.close();
    // With the holder closed, the next run binds the port, clears portTaken and gets its reply.
    kv16->startRun({{42, 0}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return kv16->replies.size() == 1; }, 5000));
    EXPECT_EQ(link.portTaken(), 0);
    EXPECT_FALSE(link.connectionPanelText().contains(taken));
    EXPECT_FALSE(link.connectionText().contains(taken));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkPortTaken,
    ::testing::Values(
        PortRow{"germanExclusiveHolder", true, QUdpSocket::DontShareAddress,
                "UDP-Port %1 ist von einem anderen Programm belegt! Bitte das andere Programm beenden.",
                "Gerät nicht erreichbar, Sendung abgebrochen!"},
        PortRow{"englishSharingHolder", false, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint,
                "UDP port %1 is used by another program! Please close the other program.",
                "Device not available, data transfer breaked!"}),
    [](const auto &info) { return std::string(info.param.name); });

// Once the link holds the port, another socket can bind it neither in the platform default mode
// nor in sharing mode.
TEST_F(LinkEndToEnd, NoOtherSocketCanShareThePortOnceTheLinkHoldsIt)
{
    kv16->startRun({{42, 0}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return kv16->replies.size() == 1; }, 5000));
    ASSERT_EQ(BusLink::instance().boundPort(), sim->port());
    for (const QAbstractSocket::BindMode mode : {QAbstractSocket::BindMode(QUdpSocket::DefaultForPlatform),
                            QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint}) {
        QUdpSocket thief;
        EXPECT_FALSE(thief.bind(QHostAddress(QStringLiteral("127.0.0.1")), sim->port(), mode));
    }
    // The link still gets its replies.
    kv16->startRun({{42, 0}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return kv16->replies.size() == 1; }, 5000));
}

// ---- connection texts ---------------------------------------------------------------

struct TextRow {
    // The two header bytes pick the protocol name and DB count in the status line. The panel text
    // leaves that part out.
    bool german;
    bool connected;
    int hdb2;
    int hdb1;
    const char *status;
    const char *panel;
};

void PrintTo(const TextRow &row, std::ostream *os) { *os << row.status; }

// This test needs no simulator, so it sets up the app and home itself and resets the singleton
// both before and after.
class LinkConnectionText : public ::testing::TestWithParam<TextRow> {};

TEST_P(LinkConnectionText, StatusLineAndPanel)
{
    test::ensureCoreApp();
    test::TestHome home;
    const TextRow &row = GetParam();
    BusLink &link = BusLink::instance();
    link.resetForTests();
    app().Sprache = row.german;
    LinkState &s = link.state();
    s.IP_Address = QStringLiteral("192.168.0.240");
    s.Port = 2004;
    s.Zielname = QStringLiteral("KV16-Keller");
    s.HDB2 = row.hdb2;
    s.HDB1 = row.hdb1;
    // notified starts as the opposite of the expected value, so the check below only passes if
    // connectedChanged fired with the right state.
    bool notified = !row.connected;
    QObject ctx;
    QObject::connect(&link, &BusLink::connectedChanged, &ctx, [&](bool on) { notified = on; });
    if (row.connected)
        link.COMConnect();
    else
        link.COMdisconnect();
    EXPECT_EQ(notified, row.connected);
    EXPECT_EQ(link.connectionText(), QString::fromUtf8(row.status));
    EXPECT_EQ(link.connectionPanelText(), QString::fromUtf8(row.panel));
    link.resetForTests();
}

// The rows cover both languages, three known header pairs, an unknown pair that shows "unbekannt
// ?DB", hdb1 0x40 that gives 0DB, and the unconnected texts.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkConnectionText,
    ::testing::Values(
        TextRow{true, true, 0x59, 0x4A,
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller - Protokoll \"VELMORA\" 32DB",
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller"},
        TextRow{false, true, 0x51, 0x45,
                "Connected to address 192.168.0.240 - Port 2004 - KV16-Keller - Protokoll \"TALUR-5200\" 5DB",
                "Connected to address 192.168.0.240 - Port 2004 - KV16-Keller"},
        TextRow{true, true, 0x5D, 0x49,
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller - Protokoll \"OMNIVAL\" 16DB",
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller"},
        TextRow{true, true, 0x58, 0x4C,
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller - Protokoll unbekannt ?DB",
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller"},
        TextRow{true, true, 0x59, 0x40,
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller - Protokoll \"VELMORA\" 0DB",
                "Verbunden an Adresse 192.168.0.240 - Port 2004 - KV16-Keller"},
        TextRow{true, false, 0x59, 0x4A, "nicht verbunden", "nicht verbunden"},
        TextRow{false, false, 0x59, 0x4A, "unconnected", "unconnected"}));

// Parsing accepts zero-padded octets, surrounding spaces and IPv4-mapped IPv6 forms. An octet over
// 255, an empty string or a host name never matches, not even itself.
TEST(LinkAddress, ParsedAndComparedAsAddresses)
{
    const struct { const char *a; const char *b; bool same; } rows[] = {
        {"192.168.0.10", "192.168.0.10", true},
        {"192.168.000.010", "192.168.0.10", true},
        {" 10.0.0.1 ", "10.0.0.1", true},
        {"::ffff:10.0.0.1", "10.0.0.1", true},
        {"192.168.0.10", "192.168.0.11", false},
        {"192.168.0.256", "192.168.0.0", false},
        {"", "", false},
        {"kein.host", "kein.host", false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(sameLinkAddress(parseLinkAddress(QString::fromLatin1(row.a)),
                                  parseLinkAddress(QString::fromLatin1(row.b))),
                  row.same)
            << row.a << " vs " << row.b;
    }
}

} // namespace
} // namespace vc
