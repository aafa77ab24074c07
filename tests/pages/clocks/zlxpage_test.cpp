// The ZLx page's own controls: the service switching panels, the option rules, the
// event count box and the event grid's cells.
#include "zlxfixture.h"

#include "pages/common/core/pagelink.h"
#include "pages/clocks/dsttableeditor.h"
#include "pages/common/gridmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace vc;
using namespace vc::test;

namespace {

class ZlxPage : public ZlxFixture
{
};

TEST_F(ZlxPage, ServicePanelsSwitchOnThenOff)
{
    const struct {
        const char *panel;
        int on;
        int off;
    } cases[] = {{"PS_Licht", 1, 2}, {"PS_K1", 3, 4}, {"PS_OK3", 7, 8}, {"PS_DCF_Out", 17, 18}, {"PS_Beep", 13, 13}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.panel);
        device->serviceFrames.clear();
        page->serviceSwitchClick(QString::fromLatin1(c.panel));
        // The reply is in before the second click.
        ASSERT_TRUE(waitUntil([this] { return folded(device->serviceFrames).size() == 1 && !PageLink::instance().connected(); }));
        page->serviceSwitchClick(QString::fromLatin1(c.panel));
        ASSERT_TRUE(waitUntil([this] { return folded(device->serviceFrames).size() == 2; }));
        EXPECT_EQ(folded(device->serviceFrames).at(0)[3], c.on);
        EXPECT_EQ(folded(device->serviceFrames).at(1)[3], c.off);
        for (int i = 4; i <= 32; ++i)
            EXPECT_EQ(folded(device->serviceFrames).at(1)[size_t(i)], 0);
    }
}

TEST_F(ZlxPage, SntpAndDcfSynchronisationExcludeEachOther)
{
    auto *sntp = w<QCheckBox>(QStringLiteral("CB_SNTP_sync"));
    auto *dcf = w<QCheckBox>(QStringLiteral("CB_DCF_sync"));
    dcf->click();
    EXPECT_TRUE(rec().Option_ZLx[4]);
    sntp->click();
    EXPECT_TRUE(rec().Option_ZLx[3]);
    EXPECT_FALSE(rec().Option_ZLx[4]);
    EXPECT_FALSE(dcf->isChecked());
}

TEST_F(ZlxPage, EventCountBoxAndGridCells)
{
    auto *box = w<QComboBox>(QStringLiteral("CB_Event_ZLx"));
    box->setCurrentIndex(6);
    emit box->activated(6);
    EXPECT_EQ(rec().Events_ZLx, 252);

    RecordGridModel *m = page->eventModel();
    ASSERT_EQ(m->rowCount(), kZLxEvents);
    ASSERT_EQ(m->columnCount(), 19);
    // Times, duration, code: typed values that are no values keep the cell.
    const struct {
        int column;
        const char *typed;
        bool taken;
        const char *shown;
    } cases[] = {{2, "07:15", true, "07:15"}, {2, "24:00", false, "07:15"}, {3, "5", true, "5s"},
                 {3, "60", false, "5s"},      {18, "254", true, "254"},     {18, "300", false, "254"},
                 {13, "31.12.2100", false, "31.12.2050"}, {13, "31.04.2030", false, "31.12.2050"},
                 {13, "30.04.2030", true, "30.04.2030"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QModelIndex cell = m->index(9, c.column);
        EXPECT_EQ(m->setData(cell, QString::fromLatin1(c.typed)), c.taken);
        EXPECT_EQ(cell.data().toString(), QString::fromLatin1(c.shown));
    }
    EXPECT_EQ(rec().Einschaltzeit_ZLx[10], QStringLiteral("07:15"));
    EXPECT_TRUE(rec().Uhrstatus_ZLx[10][2]);
    EXPECT_EQ(rec().Enddatum_ZLx[10], QStringLiteral("30.04.2030"));
    // A flag cell toggles the event's output and marks the project changed.
    const int before = host.changes;
    EXPECT_TRUE(m->setData(m->index(9, 16), true));
    EXPECT_TRUE(rec().Uhrstatus_ZLx[10][7]);
    EXPECT_GT(host.changes, before);
}

} // namespace

namespace {

// The tab captions follow the language, and the last tab chosen comes back on the next
// ZLx page (pages are made anew on every selection).
TEST_F(ZlxPage, TabCaptionsFollowTheLanguageAndTheLastTabIsKept)
{
    auto *tabs = page->tabs();
    const int events = tabs->indexOf(w<QWidget>("TSSchalt"));
    ASSERT_GE(events, 0);
    EXPECT_EQ(tabs->tabText(events), QStringLiteral("Schaltereignisse"));
    app().Sprache = false;
    page->retranslate();
    EXPECT_EQ(tabs->tabText(events), QStringLiteral("Switch events"));
    EXPECT_EQ(tabs->tabText(tabs->indexOf(w<QWidget>("TSUmstellung"))), QStringLiteral("Summertime table"));
    app().Sprache = true;

    const int dst = tabs->indexOf(w<QWidget>("TSUmstellung"));
    tabs->setCurrentIndex(dst);
    page->release();
    page = std::make_unique<TFZL41>();
    EXPECT_NE(page->tabs()->currentIndex(), dst);
    page->afterOpen();
    EXPECT_EQ(page->tabs()->currentIndex(), dst);
}

// A daylight-saving row typed but not yet left is part of what a run compares: the
// page takes the open editor's value before the run starts.
TEST_F(ZlxPage, OpenDstEditorIsTakenBeforeARun)
{
    QTableView *view = page->dstEditor()->grid();
    const QModelIndex index = view->model()->index(6, 2); // 2030 start time
    view->setCurrentIndex(index);
    view->edit(index);
    auto *editor = view->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("04:30"));
    click(QStringLiteral("BCompare"));
    EXPECT_EQ(app().Sommerstart[3][7], 4);
    EXPECT_EQ(app().Sommerstart[4][7], 30);
    ASSERT_TRUE(waitIdle());
}

} // namespace

namespace {

// Pictures of every tab for a look at the layout (VC_SCREENSHOT_DIR names the folder).
TEST_F(ZlxPage, SaveTabs)
{
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    app().TW_HS = true;
    page = std::make_unique<TFZL41>();
    page->afterOpen();
    runToEnd(QStringLiteral("BReceive"));
    page->setClockDate(QStringLiteral("So"), QStringLiteral("13.12.2026"));
    page->setClockTime(QStringLiteral("09:10:11"));
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("zlx"));
}

} // namespace
