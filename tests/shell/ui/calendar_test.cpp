// The event calendar on its own: the target it takes when it opens, the range it keeps
// (start not after end, the other end a real date), the year buttons, the page going
// away while it is open, and its window geometry in the settings.
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/settings.h"
#include "shell/ui/kalenderform.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QCalendarWidget>

#include <gtest/gtest.h>

using namespace vc;

namespace {

class Calendar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        app().Sprache = true;
        owner = std::make_unique<QObject>();
        formPtr = std::make_unique<TFKalender>();
    }
    // A start-date target whose end is `otherEnd`; applied dates go to `applied`.
    void open(bool start, const QDate &shown, const QString &otherEnd)
    {
        CalendarTarget t;
        t.owner = owner.get();
        t.startDate = start;
        t.shown = shown;
        t.otherEnd = otherEnd;
        t.minimum = QDate(2023, 1, 1);
        t.maximum = QDate(2098, 12, 31);
        t.apply = [this](const QDate &d) { applied << d; };
        setCalendarTarget(t);
        form().aktualisieren();
        form().show();
    }
    test::TestHome home;
    std::unique_ptr<QObject> owner;
    std::unique_ptr<TFKalender> formPtr;
    TFKalender &form() { return *formPtr; }
    QList<QDate> applied;
};

TEST_F(Calendar, StartOnTheEndDateIsAcceptedAndStoredInTheTargetTakenAtOpen)
{
    open(true, QDate(2030, 6, 15), QStringLiteral("31.12.2050"));
    // Another target set while the calendar is open (another cell selected) changes
    // nothing of where the date goes.
    setCalendarTarget(CalendarTarget());
    form().calendar()->setSelectedDate(QDate(2050, 12, 31));
    form().B_OKClick();
    EXPECT_EQ(applied, QList<QDate>{QDate(2050, 12, 31)});
    EXPECT_FALSE(form().isVisible());
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

TEST_F(Calendar, RangeAndInvalidOtherEndAreRefused)
{
    struct Case {
        bool start;
        QDate chosen;
        const char *otherEnd;
        const char *message; // nullptr: accepted
    } cases[] = {
        {false, QDate(2024, 2, 29), "01.03.2024", "Fehler! Startdatum muss vor dem Enddatum sein!"},
        {true, QDate(2024, 3, 2), "01.03.2024", "Fehler! Startdatum muss vor dem Enddatum sein!"},
        {false, QDate(2024, 3, 1), "01.03.2024", nullptr},
        {true, QDate(2024, 3, 1), "31.04.2030", "Fehler! Das Datum am anderen Ende ist ungültig: 31.04.2030"},
        {true, QDate(2024, 3, 1), "1.1.2030", "Fehler! Das Datum am anderen Ende ist ungültig: 1.1.2030"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.otherEnd);
        applied.clear();
        home.dialogs.shown.clear();
        open(c.start, c.chosen, QString::fromLatin1(c.otherEnd));
        form().B_OKClick();
        if (c.message) {
            EXPECT_TRUE(applied.isEmpty());
            EXPECT_TRUE(form().isVisible());
            ASSERT_EQ(home.dialogs.texts().size(), 1);
            EXPECT_EQ(home.dialogs.texts().at(0), QString::fromUtf8(c.message));
        } else {
            EXPECT_EQ(applied, QList<QDate>{c.chosen});
        }
    }
}

TEST_F(Calendar, YearButtons)
{
    open(true, QDate(2030, 6, 15), QStringLiteral("31.12.2050"));
    form().B_naechstesJahrClick();
    EXPECT_EQ(form().calendar()->selectedDate(), QDate(2031, 12, 31));
    form().B_naechstesJahrClick();
    EXPECT_EQ(form().calendar()->selectedDate(), QDate(2032, 12, 31));
    form().B_VorjahrClick();
    EXPECT_EQ(form().calendar()->selectedDate(), QDate(2031, 1, 1));
    // Years the device cannot hold are not offered.
    form().calendar()->setSelectedDate(QDate(2100, 1, 1));
    EXPECT_LE(form().calendar()->selectedDate().year(), 2098);
}

TEST_F(Calendar, ClosesWhenTheOwnerGoesAway)
{
    open(true, QDate(2030, 6, 15), QStringLiteral("31.12.2050"));
    ASSERT_TRUE(form().isVisible());
    owner.reset();
    EXPECT_FALSE(form().isVisible());
    EXPECT_FALSE(form().hasTarget());
    form().B_OKClick(); // nothing left to write into
    EXPECT_TRUE(applied.isEmpty());
}

TEST(CalendarGeometry, OutOfRangeValuesTakeTheirReplacements)
{
    IniFile ini;
    ini.writeInteger(QStringLiteral("View"), QStringLiteral("KAW"), 100);
    ini.writeInteger(QStringLiteral("View"), QStringLiteral("KAL"), 6000);
    ini.writeInteger(QStringLiteral("View"), QStringLiteral("KAH"), 300);
    AppState st;
    readSettings(ini, IniFile(), st);
    EXPECT_EQ(st.geometry.KAW, 729);
    EXPECT_EQ(st.geometry.KAL, 198);
    EXPECT_EQ(st.geometry.KAH, 300);
    EXPECT_EQ(st.geometry.KAT, 114); // missing: the replacement of the read default
}

} // namespace
