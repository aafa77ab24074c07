// A flood of large datagrams packed with valid frames from the device's own address while
// a run goes on: the run completes, the event loop stays responsive, what was dropped is
// counted and reported, and the monitor's pane stays within its bounds.
#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "linktestclient.h"
#include "shell/core/appstate.h"
#include "support/testsupport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vc {
namespace {

using devsim::DeviceSimulator;
using test::LinkTestClient;

// Counts the datagrams that reach the receive path and keeps the text-pane lines.
class CountingObserver : public LinkObserver
{
public:
    CountingObserver() { BusLink::instance().addObserver(this); }
    ~CountingObserver() override { BusLink::instance().removeObserver(this); }
    void datagramReceived(const QByteArray &) override { ++datagrams; }
    void memoLine(const QString &line) override { memo << line; }
    qint64 datagrams = 0;
    QStringList memo;
};

// Event-loop lateness: a 10 ms timer notes how late each tick comes.
class LatenessProbe
{
public:
    LatenessProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_late.push_back(std::max<qint64>(0, m_clock.restart() - 10));
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 worst() const { return m_late.empty() ? 0 : *std::max_element(m_late.begin(), m_late.end()); }
    qsizetype ticks() const { return qsizetype(m_late.size()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::vector<qint64> m_late;
};

TEST(LinkFlood, RunCompletesAndTheEventLoopStaysResponsive)
{
    test::ensureCoreApp();
    test::TestHome home;
    BusLink &link = BusLink::instance();
    link.resetForTests();
    link.setLocalAddressForTests(QStringLiteral("127.0.0.1"));
    link.setTimeScaleForTests(0.25); // 100 ms resend beat
    DeviceSimulator sim;
    QString why;
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.0.2"), 0, &why)) << qPrintable(why);
    sim.addDevice(160, 64);
    LinkTestClient kv16(160, 64, QStringLiteral("127.0.0.2"), sim.port());

    // The monitor with its log and raw data on: every evaluated datagram lands in the pane.
    app().Log_aktiv = true;
    PacketMonitor monitor;
    monitor.attach();
    monitor.options().Log_Roh = true;
    monitor.options().Maxlog = 99000;
    CountingObserver seen;

    // The port is bound by a first exchange; then the flood starts from the device's address.
    kv16.startRun({{42, 0}}, false);
    ASSERT_TRUE(test::waitUntil([&] { return kv16.replies.size() == 1; }, 5000));
    devsim::FloodPlan plan;
    plan.toPort = sim.port();
    plan.perSecond = 10000;
    plan.maxDatagrams = 600000; // stopped below long before
    plan.maxMs = 60000;
    devsim::Flooder flood(plan);
    ASSERT_TRUE(flood.start());
    // The flood reaches the link's receive path.
    ASSERT_TRUE(test::waitUntil([&] { return seen.datagrams >= 20; }, 10000));

    LatenessProbe probe;
    QList<std::pair<int, int>> chain;
    for (int i = 0; i < 30; ++i)
        chain.append({180 + i % 28, 0}); // block reads, as a Receive does
    chain.append({42, 0});
    for (int run = 0; run < 3; ++run) {
        kv16.startRun(chain);
        ASSERT_TRUE(test::waitUntil([&] { return !kv16.befehlsfolge(); }, 20000)) << "run " << run;
        ASSERT_EQ(kv16.replies.size(), chain.size()) << "run " << run; // not cancelled
    }
    // The loop keeps its beat for a while longer under the flood.
    ASSERT_TRUE(test::waitUntil([&] { return probe.ticks() >= 50; }, 20000));
    const bool stillFlooding = flood.running();
    flood.stop();
    EXPECT_TRUE(stillFlooding); // all of it happened under the flood
    // It was cut down: no datagram gave more than its share of frames.
    EXPECT_GT(link.droppedFrames(), 0);
    // Without the bounds one datagram's frames alone took seconds.
    EXPECT_LT(probe.worst(), 1000);

    // The drops are reported in the pane (at most once a second).
    ASSERT_TRUE(test::waitUntil([&] {
        return seen.memo.indexOf(QRegularExpression(QStringLiteral("^Empfang überlastet: \\d+ Datagramme nicht ausgewertet, \\d+ Frames verworfen(, \\d+ Datagramme vom System verworfen)?$"))) >= 0;
    }, 5000)) << seen.memo.join(QLatin1Char('\n')).left(500).toStdString();
    EXPECT_LE(monitor.memo().byteCount(), MemoLineModel::kMaxBytes);
    monitor.flushNow();
    link.resetForTests();
}

} // namespace
} // namespace vc
