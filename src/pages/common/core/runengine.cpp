/*
 * Composes run steps and drives a recipe of them against the bus through a RunPort. Steps are
 * plain values; when, repeat and follow only expand into their steps once the engine reaches them.
 * advance runs the steps that need no reply up to the next exchange and builds its request.
 * handleReply judges the reply and moves on, and waits resume through a scheduled callback that a
 * generation number guards. finish and stop clear the code bytes and Befehlsfolge, so nothing
 * later is resent or carries the run's code.
 */
#include "pages/common/core/runengine.h"

#include "link/core/codemask.h"

namespace vc {

namespace {
// The empty string is the fallback for a value outside the three kinds.
QString kindName(RunKind kind)
{
    switch (kind) {
    case RunKind::Read: return QStringLiteral("Read");
    case RunKind::Compare: return QStringLiteral("Compare");
    case RunKind::Write: return QStringLiteral("Write");
    }
    return QString();
}
} // namespace

// ---- steps ----

RunStep exchange(const QString &label, std::function<void(FrameBytes &)> request,
                 std::function<StepReply(const Type_RXData &)> reply)
{
    RunStep s;
    s.label = label;
    s.request = std::move(request);
    s.reply = std::move(reply);
    return s;
}

// A reply matches when byte 1 equals code and, unless subCode is negative, byte 2 equals subCode.
// For code 63 and subCode 7, a reply 63/5 is Ignored and counts toward kMaxIgnoredReplies.
RunStep exchangeExpecting(const QString &label, std::function<void(FrameBytes &)> request, int code,
                          int subCode, std::function<void(const Type_RXData &)> onReply)
{
    return exchange(label, std::move(request), [code, subCode, onReply](const Type_RXData &rx) {
        if (rx.Data[1] != code || (subCode >= 0 && rx.Data[2] != subCode))
            return StepReply::Ignore;
        if (onReply)
            onReply(rx);
        return StepReply::Next;
    });
}

RunStep action(const QString &label, std::function<void()> fn)
{
    RunStep s;
    s.type = RunStep::Type::Action;
    s.label = label;
    s.action = std::move(fn);
    return s;
}

RunStep waitFor(const QString &label, int ms)
{
    RunStep s;
    s.type = RunStep::Type::Wait;
    s.label = label;
    s.value = ms;
    return s;
}

// The condition is evaluated when the engine reaches this step, not when the recipe is built; if
// it is false the step expands to nothing and vanishes.
RunStep when(const QString &label, std::function<bool()> condition, QVector<RunStep> steps)
{
    RunStep s;
    s.type = RunStep::Type::Expand;
    s.label = label;
    s.expand = [condition, steps] { return condition() ? steps : QVector<RunStep>(); };
    return s;
}

// Unrolls one pass at a time: times 3 gives steps, then when(again){steps, when(again){steps}}.
// again is asked after each pass but the last, and times 0 or less gives nothing.
RunStep repeat(const QString &label, int times, std::function<bool()> again, QVector<RunStep> steps)
{
    RunStep s;
    s.type = RunStep::Type::Expand;
    s.label = label;
    s.expand = [label, times, again, steps] {
        if (times <= 0)
            return QVector<RunStep>();
        QVector<RunStep> out = steps;
        if (times > 1)
            out.append(when(label, again, {repeat(label, times - 1, again, steps)}));
        return out;
    };
    return s;
}

// The run switches to kind mid-run. value carries the gauge maximum, and the steps are produced
// only when the engine reaches this step.
RunStep follow(RunKind kind, std::function<QString()> caption, int gaugeMaximum,
               std::function<QVector<RunStep>()> steps)
{
    RunStep s;
    s.type = RunStep::Type::Follow;
    s.label = QStringLiteral("follow ") + kindName(kind);
    s.kind = kind;
    s.caption = std::move(caption);
    s.value = gaugeMaximum;
    s.expand = std::move(steps);
    return s;
}

RunStep gauge(int maximum)
{
    RunStep s;
    s.type = RunStep::Type::Gauge;
    s.label = QStringLiteral("gauge %1").arg(maximum);
    s.value = maximum;
    return s;
}

// Counts only top-level exchanges, since composite steps are not expanded here. The result is
// never below 1, even for a list without exchanges.
int exchangeCount(const QVector<RunStep> &steps)
{
    int n = 0;
    for (const RunStep &step : steps) {
        if (step.type == RunStep::Type::Exchange)
            ++n;
    }
    return std::max(n, 1);
}

// ---- engine ----

RunEngine::RunEngine(TransferFlags &flags, RunPort &port) : m_flags(flags), m_port(port) {}

// The run flags are cleared first, so Read leaves both bits false.
void RunEngine::setKind(RunKind kind)
{
    m_kind = kind;
    m_flags.clearRunFlags();
    m_flags.Vergleichsbit = kind == RunKind::Compare;
    m_flags.Speicherbit = kind == RunKind::Write;
}

// Bumping the generation makes any wait scheduled by an earlier run do nothing. advance(true)
// sends the first exchange's request after runStarted.
bool RunEngine::start(Recipe recipe, const RunBinding &binding)
{
    if (m_running || recipe.steps.isEmpty())
        return false;
    ++m_generation;
    m_steps = std::move(recipe.steps);
    m_binding = binding;
    m_pos = 0;
    m_ignored = 0;
    m_waiting = false;
    m_log.clear();
    m_log << QStringLiteral("start ") + kindName(recipe.kind);
    setKind(recipe.kind);
    m_running = true;
    m_port.runStarted(m_kind, recipe.caption, recipe.progressMaximum);
    advance(true);
    return true;
}

QString RunEngine::stepLabel() const
{
    if (m_pos < 0 || m_pos >= stepCount())
        return QString();
    return m_steps.at(m_pos).label;
}

// Exchange and Wait return with m_pos on their own step; handleReply or the wait's callback moves
// it on. With sendNow false the request is only built, and the page's reply epilogue sends it.
void RunEngine::advance(bool sendNow)
{
    while (m_running) {
        if (m_pos >= m_steps.size()) {
            finish(RunEnd::Completed);
            return;
        }
        // A copy, because Expand and Follow remove this entry from m_steps.
        const RunStep step = m_steps.at(m_pos);
        switch (step.type) {
        case RunStep::Type::Exchange:
            m_flags.Befehlsfolge = true;
            // The frame is not cleared between steps, but a code the last request carried
            // (the write code of the opening, a service code) goes no further.
            clearCodeBytes(m_port.requestData());
            if (step.request)
                step.request(m_port.requestData());
            m_log << QStringLiteral("send ") + step.label;
            if (sendNow)
                m_port.sendRequest();
            return;
        case RunStep::Type::Action:
            m_log << QStringLiteral("do ") + step.label;
            ++m_pos;
            // m_pos moves before the action runs, so an action that stops the run ends the loop at
            // the right place.
            step.action();
            break;
        case RunStep::Type::Gauge:
            m_log << step.label;
            ++m_pos;
            m_port.setGaugeMaximum(step.value);
            break;
        // The step is replaced in place and m_pos stays, so the first inserted step, possibly
        // another Expand, runs next.
        case RunStep::Type::Expand: {
            const QVector<RunStep> steps = step.expand();
            m_steps.remove(m_pos);
            for (int i = 0; i < steps.size(); ++i)
                m_steps.insert(m_pos + i, steps.at(i));
            break;
        }
        case RunStep::Type::Follow: {
            m_log << step.label;
            m_steps.remove(m_pos);
            const QVector<RunStep> steps = step.expand();
            for (int i = 0; i < steps.size(); ++i)
                m_steps.insert(m_pos + i, steps.at(i));
            setKind(step.kind);
            m_port.runStarted(m_kind, step.caption ? step.caption() : QString(), step.value);
            break;
        }
        // m_pos stays on the wait until the callback runs, so stepLabel shows the wait meanwhile.
        case RunStep::Type::Wait: {
            m_log << QStringLiteral("wait %1").arg(step.value);
            m_flags.Befehlsfolge = false; // nothing outstanding: the link does not resend
            m_waiting = true;
            m_port.runWaiting();
            const int generation = m_generation;
            m_port.schedule(step.value, [this, generation] {
                if (!m_running || !m_waiting || generation != m_generation)
                    return;
                m_waiting = false;
                ++m_pos;
                advance(true);
            });
            return;
        }
        }
    }
}

// Replies that arrive during a wait or on a step other than an exchange are dropped without being
// counted.
void RunEngine::handleReply(const Type_RXData &rx)
{
    if (!m_running || m_waiting || m_pos >= m_steps.size())
        return;
    const RunStep step = m_steps.at(m_pos);
    if (step.type != RunStep::Type::Exchange)
        return;
    const StepReply result = step.reply ? step.reply(rx) : StepReply::Next;
    if (!m_running) // the step's handler ended the run
        return;
    switch (result) {
    case StepReply::Ignore:
        m_log << QStringLiteral("ignore %1").arg(rx.Data[1]);
        // With kMaxIgnoredReplies 5, the sixth ignored reply in a row fails the run; a Next reply
        // resets the count.
        if (++m_ignored > kMaxIgnoredReplies)
            finish(RunEnd::Failed);
        return;
    case StepReply::Finish:
        finish(RunEnd::Completed);
        return;
    case StepReply::Next:
        break;
    }
    m_ignored = 0;
    ++m_pos;
    advance(false);
}

// Unlike finish, the port gets no runEnded, so the page sees no result. The generation is bumped
// even when no run is active.
void RunEngine::stop()
{
    if (m_running) {
        m_log << QStringLiteral("stop");
        clearCodeBytes(m_port.requestData()); // nothing sent after the run carries its code
    }
    ++m_generation;
    m_running = false;
    m_waiting = false;
    m_flags.Befehlsfolge = false;
}

// The state is cleared before runEnded, so a handler may start a new run at once; start refuses
// only while m_running is set.
void RunEngine::finish(RunEnd end)
{
    m_log << (end == RunEnd::Completed ? QStringLiteral("end Completed") : QStringLiteral("end Failed"));
    clearCodeBytes(m_port.requestData()); // nothing sent after the run carries its code
    ++m_generation;
    m_running = false;
    m_waiting = false;
    m_flags.Befehlsfolge = false;
    m_port.runEnded(m_kind, end);
}

} // namespace vc
