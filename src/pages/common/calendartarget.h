#pragma once
// What the event calendar edits: a page sets the target (captured when the calendar
// opens, not when it confirms) and then asks the main window to open the calendar. The
// calendar closes when the owner goes away.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace vc {

struct CalendarTarget {
    QPointer<QObject> owner;  // the page the date belongs to
    bool startDate = true;    // the start of a range (else its end)
    QDate shown;              // the date the calendar shows first (invalid: keep)
    // The other end of the range as typed; the calendar refuses a confirm while it is no
    // valid date, and keeps start <= end.
    QString otherEnd;
    QDate minimum;            // the dates the target can hold
    QDate maximum;
    // Stores the chosen date into the captured target (and refreshes its page).
    std::function<void(const QDate &)> apply;
};

void setCalendarTarget(CalendarTarget target);
// The target last set (its owner null when none or gone).
const CalendarTarget &calendarTarget();

} // namespace vc
