#pragma once
// The time of day stamped on every frame sent and received. The local time (and its
// zone file) is looked up at most once a second; in between the time runs on from the
// monotonic clock, so a burst of frames costs no system look-ups.

#include <QTime>

namespace vc {

QTime linkClockNow();

} // namespace vc
