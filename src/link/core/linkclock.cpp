/*
 * Returns the time of day from the system clock, read at most once a second and carried forward by
 * elapsed monotonic time in between.
 */
#include "link/core/linkclock.h"

#include <QElapsedTimer>

namespace vc {

QTime linkClockNow()
{
    static QElapsedTimer clock;
    static QTime base;
    if (!clock.isValid() || clock.elapsed() >= 1000) {
        base = QTime::currentTime();
        clock.start();
        return base;
    }
    return base.addMSecs(int(clock.elapsed()));
}

} // namespace vc
