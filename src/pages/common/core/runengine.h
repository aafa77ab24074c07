#pragma once
// The one run engine of the device pages: drives a Recipe step by step, keeps the
// transfer flags and gives the page the result. Sending, resending and abort are the
// link's; the engine builds the next request and says whether a sequence runs. Waits
// go through the port's scheduler, so no page keeps timer tags for its runs.

#include "pages/common/core/runrecipe.h"
#include "pages/common/core/transferflags.h"

#include <QStringList>

namespace vc {

// What the engine needs from its page.
class RunPort
{
public:
    virtual ~RunPort() = default;
    virtual FrameBytes &requestData() = 0; // the request being built
    virtual void sendRequest() = 0;        // sends it to the bound device
    virtual void runStarted(RunKind, const QString &caption, int gaugeMaximum) = 0;
    virtual void setGaugeMaximum(int) {}
    // Calls fn once after ms (scaled by the page's timer scale in tests).
    virtual void schedule(int ms, std::function<void()> fn) = 0;
    // The run waits without a request outstanding (the link may disconnect).
    virtual void runWaiting() {}
    virtual void runEnded(RunKind kind, RunEnd end) = 0;
};

class RunEngine
{
public:
    // Replies a step may ignore in a row before the run ends instead of looping.
    static constexpr int kMaxIgnoredReplies = 5;

    RunEngine(TransferFlags &flags, RunPort &port);

    // Clears the run flags, sets the run's own and goes to the first exchange, whose
    // request it sends. Refused (false) while a run is active or the recipe is empty.
    bool start(Recipe recipe, const RunBinding &binding);
    bool isRunning() const { return m_running; }
    bool isWaiting() const { return m_running && m_waiting; }
    RunKind kind() const { return m_kind; }
    const RunBinding &binding() const { return m_binding; }
    int stepIndex() const { return m_pos; }
    int stepCount() const { return int(m_steps.size()); }
    QString stepLabel() const;
    // What the last run did, one line per event ("start Read", "send 42", "wait 2000",
    // "follow Compare", "end Completed"...).
    const QStringList &eventLog() const { return m_log; }

    // A reply routed to the page while an exchange is outstanding. Builds the next
    // request into requestData(); the page's reply epilogue sends it while Befehlsfolge
    // is set.
    void handleReply(const Type_RXData &rx);

    // Stop, Cancel and release: the run ends without a result.
    void stop();
    // The bound record moved (a device before it was deleted).
    void rebind(const RunBinding &binding) { m_binding = binding; }

private:
    void setKind(RunKind kind);
    // Runs the steps that need no reply up to the next exchange; sendNow: that
    // exchange's request goes out here (start, after a wait).
    void advance(bool sendNow);
    void finish(RunEnd end);

    TransferFlags &m_flags;
    RunPort &m_port;
    QVector<RunStep> m_steps;
    RunKind m_kind = RunKind::Read;
    RunBinding m_binding;
    QStringList m_log;
    bool m_running = false;
    bool m_waiting = false;
    int m_pos = 0;
    int m_ignored = 0;
    int m_generation = 0; // a wait scheduled by an earlier run does nothing
};

} // namespace vc
