#pragma once
// A run as data: the ordered steps of a Receive, Compare or Send. Most steps are
// exchanges (a request to build, the reply to expect); the others compose them: an
// action, a wait, steps that are decided only when the run reaches them (a condition,
// a bounded repeat), a run that follows on the same device, and a new gauge maximum.

#include "link/core/frames.h"
#include "pages/common/core/blockcodec.h"

#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace vc {

enum class RunKind { Read, Compare, Write };

// What an exchange step makes of the reply routed to it.
enum class StepReply {
    Next,   // done: the run goes on with the next step (or completes)
    Finish, // the run completes here
    Ignore, // not the answer this step waits for: the request stays outstanding
};

struct RunStep {
    enum class Type { Exchange, Action, Wait, Expand, Follow, Gauge };
    Type type = Type::Exchange;
    QString label; // for the event log and tests
    // Exchange: fills the request. The frame is not cleared between steps: bytes a step
    // does not set keep the previous request's values, as the devices expect.
    std::function<void(FrameBytes &data)> request;
    std::function<StepReply(const Type_RXData &rx)> reply; // empty: always Next
    std::function<void()> action;                           // Action
    int value = 0;                                          // Wait: ms; Gauge, Follow: gauge maximum
    std::function<QVector<RunStep>()> expand;               // Expand, Follow: the steps
    RunKind kind = RunKind::Read;                           // Follow
    std::function<QString()> caption;                       // Follow: progress caption
};

struct Recipe {
    RunKind kind = RunKind::Read;
    QString caption;          // progress window caption
    int progressMaximum = 30; // the link advances the gauge by one per routed reply
    QVector<RunStep> steps;
};

enum class RunEnd {
    Completed, // the last step is done
    Failed,    // the device kept answering something else
};

// The device a run is bound to, captured when it starts: selecting another node
// during the run does not redirect it.
struct RunBinding {
    int recordIndex = -1;
    QString ip;
    quint16 port = 2004;
    int busAddress = 0;
};

// ---- building steps ----

RunStep exchange(const QString &label, std::function<void(FrameBytes &)> request,
                 std::function<StepReply(const Type_RXData &)> reply = {});
// An exchange whose reply must carry the given command code (and for command 63 the
// sub-code), anything else is ignored.
RunStep exchangeExpecting(const QString &label, std::function<void(FrameBytes &)> request,
                          int code, int subCode = -1, std::function<void(const Type_RXData &)> onReply = {});
RunStep action(const QString &label, std::function<void()> fn);
RunStep waitFor(const QString &label, int ms);
// Steps run only if the condition holds when the run reaches them.
RunStep when(const QString &label, std::function<bool()> condition, QVector<RunStep> steps);
// The steps again while `again` holds after them, at most `times` times in all.
RunStep repeat(const QString &label, int times, std::function<bool()> again, QVector<RunStep> steps);
// A run of another kind follows on the same device: its flags are set anew, the
// progress window takes its caption and gauge, and its steps go on.
RunStep follow(RunKind kind, std::function<QString()> caption, int gaugeMaximum,
               std::function<QVector<RunStep>()> steps);
RunStep gauge(int maximum);

// The replies a run of these steps expects (its gauge maximum): the exchanges known
// before it starts.
int exchangeCount(const QVector<RunStep> &steps);

} // namespace vc
