/*
 * Keeps one calendar target for the whole process in a function-local static, replaced whole by
 * each set call.
 */
#include "pages/common/calendartarget.h"

namespace vc {

namespace {
CalendarTarget &current()
{
    static CalendarTarget target;
    return target;
}
} // namespace

void setCalendarTarget(CalendarTarget target)
{
    current() = std::move(target);
}

const CalendarTarget &calendarTarget()
{
    return current();
}

} // namespace vc
