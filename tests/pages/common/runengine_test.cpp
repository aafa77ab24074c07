// The run engine against a fake page: the chain's event log, flags and its endings.
#include "pages/common/runengine.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

class FakePort : public RunPort
{
public:
    FrameBytes &requestData() override { return data; }
    void sendRequest() override { log << QStringLiteral("send %1").arg(data[1]); }
    void runStarted(const Recipe &r) override { log << QStringLiteral("start ") + r.caption; }
    void runEnded(RunKind, RunEnd end) override
    {
        log << (end == RunEnd::Completed ? QStringLiteral("completed") : QStringLiteral("failed"));
    }
    FrameBytes data{};
    QStringList log;
};

Type_RXData reply(int code)
{
    Type_RXData rx;
    rx.Data[1] = quint8(code);
    return rx;
}

// Three exchanges: 10, 11, 12; the middle one stores what it got.
Recipe chain(RunKind kind, QStringList *seen)
{
    Recipe r;
    r.kind = kind;
    r.caption = QStringLiteral("test");
    for (int code : {10, 11, 12}) {
        r.steps.append({QString::number(code), [code](FrameBytes &d) { d[1] = quint8(code); },
                        [code, seen](const Type_RXData &rx) {
                            if (rx.Data[1] != code)
                                return StepReply::Ignore;
                            *seen << QString::number(code);
                            return StepReply::Next;
                        }});
    }
    return r;
}

TEST(RunEngine, DrivesTheChainReplyByReply)
{
    TransferFlags flags;
    FakePort port;
    RunEngine engine(flags, port);
    QStringList seen;
    flags.Fehlerarray << QStringLiteral("old line");
    flags.Vergleichsfehler = true;
    flags.Geradrneu = 70;
    ASSERT_TRUE(engine.start(chain(RunKind::Compare, &seen), {0, QStringLiteral("127.0.0.2"), 2004, 64}));
    // A new run starts from clean flags and sets its own.
    EXPECT_TRUE(flags.Fehlerarray.isEmpty());
    EXPECT_FALSE(flags.Vergleichsfehler);
    EXPECT_EQ(flags.Geradrneu, -1);
    EXPECT_TRUE(flags.Vergleichsbit);
    EXPECT_FALSE(flags.Speicherbit);
    EXPECT_TRUE(flags.Befehlsfolge);
    EXPECT_FALSE(engine.start(chain(RunKind::Read, &seen), {})); // one run at a time

    engine.handleReply(reply(10));
    EXPECT_EQ(port.data[1], 11); // the next request is built, the page's epilogue sends it
    engine.handleReply(reply(11));
    engine.handleReply(reply(12));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_FALSE(flags.Befehlsfolge);
    EXPECT_EQ(seen, (QStringList{"10", "11", "12"}));
    EXPECT_EQ(port.log, (QStringList{"start test", "send 10", "completed"}));
}

TEST(RunEngine, KeepsWaitingOnStraysThenGivesUp)
{
    TransferFlags flags;
    FakePort port;
    RunEngine engine(flags, port);
    QStringList seen;
    engine.start(chain(RunKind::Write, &seen), {0, {}, 2004, 64});
    EXPECT_TRUE(flags.Speicherbit);
    for (int i = 0; i < RunEngine::kMaxIgnoredReplies; ++i)
        engine.handleReply(reply(99));
    EXPECT_TRUE(engine.isRunning());
    EXPECT_EQ(port.data[1], 10); // the outstanding request stays as it was
    engine.handleReply(reply(10)); // an awaited reply resets the count
    for (int i = 0; i <= RunEngine::kMaxIgnoredReplies; ++i)
        engine.handleReply(reply(99));
    EXPECT_FALSE(engine.isRunning());
    EXPECT_EQ(port.log.last(), QStringLiteral("failed"));
}

TEST(RunEngine, StopEndsWithoutResult)
{
    TransferFlags flags;
    FakePort port;
    RunEngine engine(flags, port);
    QStringList seen;
    engine.start(chain(RunKind::Read, &seen), {0, {}, 2004, 64});
    engine.handleReply(reply(10));
    engine.stop();
    EXPECT_FALSE(flags.Befehlsfolge);
    engine.handleReply(reply(11)); // a reply after Stop does nothing
    EXPECT_EQ(seen, QStringList{"10"});
    EXPECT_EQ(port.log, (QStringList{"start test", "send 10"}));
}

} // namespace
