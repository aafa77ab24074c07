#pragma once
// A run as data: the ordered exchanges of a Receive, Compare or Send chain. Each step
// builds its request into the frame being sent and says what to do with the reply.

#include "link/core/frames.h"
#include "pages/common/blockcodec.h"

#include <QString>
#include <QVector>
#include <functional>

namespace vc {

enum class RunKind { Read, Compare, Write };

// What a step makes of the reply routed to it.
enum class StepReply {
    Next,   // done: the next step's request goes out (or the run completes)
    Finish, // the run completes here
    Ignore, // not the answer this step waits for: the request stays outstanding
};

struct RunStep {
    QString label; // for logs and tests
    // Fills the request. The frame is not cleared between steps: bytes a step does not
    // set keep the previous request's values, as the devices expect.
    std::function<void(FrameBytes &data)> request;
    std::function<StepReply(const Type_RXData &rx)> reply; // empty: always Next
};

struct Recipe {
    RunKind kind = RunKind::Read;
    QString caption;          // progress window caption
    int progressMaximum = 30; // the link advances the gauge by one per routed reply
    QVector<RunStep> steps;
};

enum class RunEnd {
    Completed, // the last step's reply arrived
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

} // namespace vc
