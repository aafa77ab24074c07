/*
 * Drives a Recipe one reply at a time. start binds the run, sets the transfer flags for its kind
 * and sends the first request. handleReply lets the current step judge each routed reply and
 * builds the next step's request. finish clears Befehlsfolge and reports the end to the port,
 * while stop ends a run without calling runEnded.
 */
#include "pages/common/runengine.h"

namespace vc {

RunEngine::RunEngine(TransferFlags &flags, RunPort &port) : m_flags(flags), m_port(port) {}

bool RunEngine::start(Recipe recipe, const RunBinding &binding)
{
    // Refusing an empty recipe means steps.at(m_step) in handleReply always has a step while
    // m_running is set.
    if (m_running || recipe.steps.isEmpty())
        return false;
    m_recipe = std::move(recipe);
    m_binding = binding;
    m_step = 0;
    m_ignored = 0;
    m_flags.clearRunFlags();
    m_flags.Vergleichsbit = m_recipe.kind == RunKind::Compare;
    m_flags.Speicherbit = m_recipe.kind == RunKind::Write;
    m_flags.Befehlsfolge = true;
    m_running = true;
    if (m_recipe.steps.first().request)
        m_recipe.steps.first().request(m_port.requestData());
    m_port.runStarted(m_recipe);
    m_port.sendRequest();
    return true;
}

QString RunEngine::stepLabel() const
{
    if (m_step < 0 || m_step >= stepCount())
        return QString();
    return m_recipe.steps.at(m_step).label;
}

void RunEngine::handleReply(const Type_RXData &rx)
{
    if (!m_running)
        return;
    const RunStep &step = m_recipe.steps.at(m_step);
    const StepReply result = step.reply ? step.reply(rx) : StepReply::Next;
    if (!m_running) // the step's handler ended the run
        return;
    switch (result) {
    case StepReply::Ignore:
        // Ignored replies are counted in a row; with kMaxIgnoredReplies at 5, the sixth one fails
        // the run.
        if (++m_ignored > kMaxIgnoredReplies)
            finish(RunEnd::Failed);
        return;
    case StepReply::Finish:
        finish(RunEnd::Completed);
        return;
    case StepReply::Next:
        break;
    }
    // A Next reply resets the count, so the limit holds per step.
    m_ignored = 0;
    ++m_step;
    if (m_step >= stepCount()) {
        finish(RunEnd::Completed);
        return;
    }
    const RunStep &next = m_recipe.steps.at(m_step);
    if (next.request)
        next.request(m_port.requestData());
}

void RunEngine::stop()
{
    m_running = false;
    m_flags.Befehlsfolge = false;
}

void RunEngine::finish(RunEnd end)
{
    m_running = false;
    m_flags.Befehlsfolge = false;
    m_port.runEnded(m_recipe.kind, end);
}

} // namespace vc
