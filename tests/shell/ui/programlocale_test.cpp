// The program's locale follows its language, whatever the system's: in German mode the
// event calendar's month and day names and the file dialog's sizes and dates are German,
// in English mode English, switched with every language switch.
#include "whileopen.h"

#include "shell/core/appstate.h"
#include "shell/core/project.h"
#include "shell/ui/kalenderform.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/qtdialogservice.h"
#include "shell/ui/qtstandardtexts.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// Fixture that ensures the GUI application exists before each test and afterwards resets the
// default QLocale to the system's. The language switches under test change the process-wide
// default, as the checks on QLocale() show, and without the reset that language would carry into
// later tests. Each test gets its own TestHome.
class ProgramLocale : public ::testing::Test
{
protected:
    void SetUp() override { test::ensureGuiApp(); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    test::TestHome home;
};

// One step of a language sequence: which switch to press (German or not), the locale language it
// must produce, and that locale's name for January.
struct LanguageRow {
    bool german;
    QLocale::Language language;
    const char *january;
};
// The sequence is German, English, then German again, so the third row checks that switching back
// from English restores German.
const LanguageRow kLanguages[] = {
    {true, QLocale::German, "Januar"},
    {false, QLocale::English, "January"},
    {true, QLocale::German, "Januar"},
};

TEST_F(ProgramLocale, CalendarNamesFollowTheLanguageSwitch)
{
    auto window = std::make_unique<TFmain1>();
    auto calendar = std::make_unique<TFKalender>();
    // With the calendar form attached to the window, the window's language switches reach it; the
    // checks read the new locale from the calendar widget itself.
    window->setCalendarForm(calendar.get());
    QCalendarWidget *month = calendar->calendar();
    // January 2024 is shown so that the month button carries each row's January name.
    month->setCurrentPage(2024, 1);
    // Both widgets are Qt's own children of QCalendarWidget, found by the object names Qt gives
    // them.
    auto *monthButton = month->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    auto *days = month->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(monthButton, nullptr);
    ASSERT_NE(days, nullptr);

    for (const LanguageRow &row : kLanguages) {
        SCOPED_TRACE(row.january);
        // The same call is then checked twice: once on the process default locale and once on the
        // calendar widget's own locale.
        row.german ? window->DEClick() : window->ENClick();
        EXPECT_EQ(QLocale().language(), row.language);
        EXPECT_EQ(month->locale().language(), row.language);
        EXPECT_EQ(monthButton->text(), QString::fromLatin1(row.january));
        // Row 0 holds the day names; column 0 the week numbers. The week starts on Monday.
        const QLocale expected(row.language);
        EXPECT_EQ(days->model()->index(0, 1).data().toString(),
                  expected.dayName(Qt::Monday, QLocale::ShortFormat));
        // The header must also differ from the other language's Monday abbreviation, so a header
        // that did not change with the switch cannot pass.
        EXPECT_NE(days->model()->index(0, 1).data().toString(),
                  QLocale(row.german ? QLocale::English : QLocale::German).dayName(Qt::Monday, QLocale::ShortFormat));
    }
    // The calendar is detached before the unique_ptrs destroy it; it goes first, in reverse order
    // of creation, so the window would otherwise keep a dangling pointer while it is destroyed.
    window->setCalendarForm(nullptr);
}

// Qt's file list writes sizes and dates in the system's locale; the program's dialog
// writes them in its own.
TEST_F(ProgramLocale, FileDialogSizesAndDatesInTheProgramsLanguage)
{
    // 2,500,000 bytes formats as 2.38 MiB, a size with a fractional part whose decimal separator
    // depends on the locale.
    const QString path = home.path() + QStringLiteral("gross.vlp");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2500000, 'x'));
    }
    // The time is taken after the file is closed, so it matches what the dialog lists.
    const QDateTime modified = QFileInfo(path).lastModified();
    QtDialogService service;
    for (const LanguageRow &row : kLanguages) {
        SCOPED_TRACE(row.january);
        // useProgramLocale sets the language for the dialog, and programLocale gives the locale
        // its texts must follow.
        useProgramLocale(row.german);
        const QLocale expected = programLocale(row.german);
        // whileOpen runs the first lambda, which opens the modal dialog, and runs the second
        // against the dialog once it is open.
        test::whileOpen(
            [&] { service.openFileName(QStringLiteral("Öffnen"), home.path(), QString(), QStringLiteral("*.vlp")); },
            [&](QDialog &opened) {
                auto *dialog = qobject_cast<QFileDialog *>(&opened);
                ASSERT_NE(dialog, nullptr);
                QAbstractProxyModel *shown = dialog->proxyModel();
                ASSERT_NE(shown, nullptr);
                auto *files = dialog->findChild<QFileSystemModel *>();
                ASSERT_NE(files, nullptr);
                // The folder is read in the background.
                QModelIndex name;
                // The wait ends only when the file is visible through the proxy and its full size
                // is known, because the size may arrive after the name.
                EXPECT_TRUE(test::waitUntil([&] {
                    name = shown->mapFromSource(files->index(path));
                    return name.isValid() && files->size(files->index(path)) == 2500000;
                }));
                // In QFileSystemModel's columns, 1 is Size and 3 is Date Modified.
                EXPECT_EQ(name.siblingAtColumn(1).data().toString(), expected.formattedDataSize(2500000));
                EXPECT_EQ(name.siblingAtColumn(3).data().toString(),
                          expected.toString(modified, QLocale::ShortFormat));
            });
    }
}

} // namespace
