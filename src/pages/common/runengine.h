#pragma once
// The one run engine of the device pages: drives a Recipe reply by reply, keeps the
// transfer flags, and gives the page the result. Sending, resending and abort are the
// link's; the engine only builds the next request and says whether a sequence runs.

#include "pages/common/runrecipe.h"
#include "pages/common/transferflags.h"

namespace vc {

// What the engine needs from its page.
class RunPort
{
public:
    virtual ~RunPort() = default;
    virtual FrameBytes &requestData() = 0; // TXData.Data of the link
    virtual void sendRequest() = 0;        // the run's first request, to the bound device
    virtual void runStarted(const Recipe &) {}
    virtual void runEnded(RunKind kind, RunEnd end) = 0;
};

class RunEngine
{
public:
    // Replies a step may ignore in a row before the run ends instead of looping.
    static constexpr int kMaxIgnoredReplies = 5;

    RunEngine(TransferFlags &flags, RunPort &port);

    // Clears the run flags, sets the run's own, builds and sends the first request.
    // Refused (false) while a run is active or the recipe is empty.
    bool start(Recipe recipe, const RunBinding &binding);
    bool isRunning() const { return m_running; }
    RunKind kind() const { return m_recipe.kind; }
    const RunBinding &binding() const { return m_binding; }
    int stepIndex() const { return m_step; }
    int stepCount() const { return int(m_recipe.steps.size()); }
    QString stepLabel() const;

    // A reply the link routed to the page while the run is active. Builds the next
    // request into requestData(); the page's reply epilogue sends it while
    // Befehlsfolge is set.
    void handleReply(const Type_RXData &rx);

    // Stop and Cancel: the run ends without a result.
    void stop();
    // The bound record moved (a device before it was deleted).
    void rebind(const RunBinding &binding) { m_binding = binding; }

private:
    void finish(RunEnd end);

    TransferFlags &m_flags;
    RunPort &m_port;
    Recipe m_recipe;
    RunBinding m_binding;
    bool m_running = false;
    int m_step = 0;
    int m_ignored = 0;
};

} // namespace vc
