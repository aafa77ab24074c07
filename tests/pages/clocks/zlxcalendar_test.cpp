// The calendar opened from the ZLx event grid: it edits the event cell it was opened on,
// marks the project changed and refreshes the grid; the page going away closes it.
#include "zlxfixture.h"

#include "pages/clocks/zlxevents.h"
#include "pages/common/gridmodel.h"
#include "shell/ui/kalenderform.h"

#include <QCalendarWidget>
#include <QTableView>

using namespace vc;
using namespace vc::test;

namespace {

// A host that opens the calendar as the main window does.
class CalendarHost : public PageHostStub
{
public:
    void Kalenderoeffnen() override
    {
        if (!calendar)
            calendar = std::make_unique<TFKalender>();
        calendar->aktualisieren();
        calendar->show();
    }
    std::unique_ptr<TFKalender> calendar;
};

class ZlxCalendar : public ZlxFixture
{
protected:
    void SetUp() override
    {
        ZlxFixture::SetUp();
        setPageHost(&calendarHost);
        page->aktualisieren();
    }
    void selectCell(int row, int column)
    {
        page->eventGrid()->setCurrentIndex(page->eventModel()->index(row, column));
    }
    CalendarHost calendarHost;
};

TEST_F(ZlxCalendar, DateCellOpensTheCalendarOnItsEventAndOkStoresThere)
{
    rec().Startdatum_ZLx[5] = QStringLiteral("15.06.2030");
    rec().Enddatum_ZLx[5] = QStringLiteral("31.12.2050");
    selectCell(4, 12);
    ASSERT_TRUE(calendarHost.calendar && calendarHost.calendar->isVisible());
    EXPECT_EQ(calendarHost.calendar->calendar()->selectedDate(), QDate(2030, 6, 15));
    // Another cell and another device selected while it is open: the date still goes
    // to event 5's start of the first device.
    selectCell(7, 3);
    RecordTraits<TPZLx>::pool().knoten = 1;
    calendarHost.calendar->calendar()->setSelectedDate(QDate(2031, 2, 3));
    calendarHost.calendar->B_OKClick();
    EXPECT_EQ(rec(0).Startdatum_ZLx[5], QStringLiteral("03.02.2031"));
    EXPECT_EQ(rec(1).Startdatum_ZLx[5], zlxDefaultStartDate());
    EXPECT_GT(calendarHost.changes, 0);
    RecordTraits<TPZLx>::pool().knoten = 0;
    page->aktualisieren();
    EXPECT_EQ(page->eventModel()->index(4, 12).data().toString(), QStringLiteral("03.02.2031"));
}

TEST_F(ZlxCalendar, PageReleasedWhileTheCalendarIsOpen)
{
    selectCell(0, 13);
    ASSERT_TRUE(calendarHost.calendar && calendarHost.calendar->isVisible());
    page.reset();
    EXPECT_FALSE(calendarHost.calendar->isVisible());
    calendarHost.calendar->B_OKClick();
    EXPECT_EQ(calendarHost.changes, 0);
}

} // namespace
