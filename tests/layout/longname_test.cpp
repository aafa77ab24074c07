// A device's name in the tree is limited where it is typed, and no name, however long (a
// file may hold one), makes the page's title, and with it the main window, wider: the
// window keeps the size it opened with on a 1366x768 screen, and the page's buttons stay
// inside it.
#include "layoutcheck.h"

#include "pages/common/devicepagebase.h"
#include "pages/common/pagewidgets.h"
#include "pages/outputs/outputpages.h"
#include "shell/core/appstate.h"
#include "shell/core/project.h"
#include "shell/core/projectfile.h"
#include "shell/core/windowplacement.h"
#include "shell/ui/mainwindow.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace vc;

namespace {

constexpr int kKV16Group = 4; // group ID of the KV16 in the default project

const QString kLongName = QString(298, QLatin1Char('W'));

TreeNode &deviceNode(int id)
{
    for (TreeGroup &g : project().groups) {
        for (TreeNode &d : g.devices) {
            if (d.id == id)
                return d;
        }
    }
    ADD_FAILURE() << "no node " << id;
    static TreeNode none;
    return none;
}

// Opens the node's name editor with F2's routine and gives it text with Enter; waits until
// the tree has taken the edit (the editor is closed).
void renameInTheTree(TFmain1 &w, int nodeId, const QString &text)
{
    EXPECT_TRUE(w.selectNode(nodeId));
    w.NameUnitClick();
    auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("TV1"));
    auto *editor = qobject_cast<QLineEdit *>(tree->indexWidget(tree->currentIndex()));
    ASSERT_NE(editor, nullptr);
    // The editor shows the name the node has, whole.
    EXPECT_EQ(editor->text(), deviceNode(nodeId).text);
    // A paste or typing alike: the editor takes what its limit allows.
    editor->setText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    // The tree takes the edit after the key, from its event queue, then lets the editor go.
    EXPECT_TRUE(test::waitUntil([&] { return tree->indexWidget(tree->currentIndex()) == nullptr; }));
}

void openWithName(TFmain1 &w, int nodeId, const QString &folder)
{
    deviceNode(nodeId).text = kLongName;
    const QString file = folder + QStringLiteral("lang.vlp");
    EXPECT_TRUE(saveProjectFile(project(), file));
    EXPECT_TRUE(w.commands().openFile(file));
}

struct Case {
    const char *how;
    int keeps;   // characters of the long name the node keeps
    bool elided; // the page's title has no room for the whole name
    // Gives the KV16 device `nodeId` a name and returns the name it ends with.
    std::function<QString(TFmain1 &, int nodeId, const QString &folder)> name;
};

const Case kCases[] = {
    {"typed into the tree (F2)", kMaxNodeNameLength, false,
     [](TFmain1 &w, int nodeId, const QString &) {
         renameInTheTree(w, nodeId, kLongName);
         return deviceNode(nodeId).text;
     }},
    {"loaded from a file", int(kLongName.size()), true,
     [](TFmain1 &w, int nodeId, const QString &folder) {
         openWithName(w, nodeId, folder);
         return deviceNode(nodeId).text;
     }},
    // The limit is for what is typed: a longer name from a file stays whole, unchanged
    // through F2 and Enter, and an edit of it is not cut to the limit either.
    {"loaded from a file, then F2 and Enter, then shortened by one", int(kLongName.size()) - 1, true,
     [](TFmain1 &w, int nodeId, const QString &folder) {
         openWithName(w, nodeId, folder);
         EXPECT_FALSE(project().savebit);
         renameInTheTree(w, nodeId, kLongName);
         EXPECT_EQ(deviceNode(nodeId).text, kLongName);
         EXPECT_FALSE(project().savebit) << "an unchanged name changes nothing";
         renameInTheTree(w, nodeId, kLongName.chopped(1));
         EXPECT_TRUE(project().savebit);
         return deviceNode(nodeId).text;
     }},
};

TEST(LongNodeName, NeverWidensTheMainWindow)
{
    test::ensureGuiApp();
    registerOutputPages();
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.how);
        test::TestHome home;
        app().Sprache = true;
        replaceProject(std::make_unique<Project>());
        TFmain1 w;
        w.SBNeuClick();
        ASSERT_TRUE(w.selectNode(kKV16Group));
        w.AddUnitClick();
        const int node = project().LastID;
        w.resize(QSize(kDefaultMainWidth, kDefaultMainHeight));
        w.show();
        // The page of the device as it is named when added: the size to keep.
        ASSERT_TRUE(w.selectNode(node));
        test::settleLayouts();
        const QSize opened = w.size();
        const QSize least = w.minimumSizeHint();

        const QString name = c.name(w, node, home.path());
        EXPECT_EQ(name, kLongName.left(c.keeps));
        ASSERT_TRUE(w.selectNode(node));
        ASSERT_NE(w.openPage(), nullptr);
        test::settleLayouts();

        EXPECT_EQ(w.size(), opened);
        EXPECT_EQ(w.minimumSizeHint(), least);
        const QSize frame = w.minimumSizeHint().grownBy(kAssumedWindowFrame);
        EXPECT_TRUE(frame.width() <= 1366 && frame.height() <= 768) << frame.width() << "x" << frame.height();
        // The title shows as much of the name as the box has room for, and nothing is cut
        // or pushed out of the page area.
        auto *title = w.openPage()->findChild<ElidedTitleBox *>(QStringLiteral("GBGeraet_KV16"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->fullTitle(), name + QLatin1Char(' '));
        if (c.elided)
            EXPECT_TRUE(title->title().endsWith(QChar(0x2026))) << title->title().toStdString();
        else
            EXPECT_EQ(title->title(), title->fullTitle());
        auto *area = w.findChild<QWidget *>(QStringLiteral("Panel1"));
        const QStringList findings = test::checkControls(area, area->rect());
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();

        app().Schnellschliessen = true;
        w.releasePage();
    }
}

} // namespace

namespace {

// A group box would take the '&' of "Kessel & Pumpe" as a shortcut mark and hide it.
TEST(LongNodeName, TitleShowsAnAmpersandAsTyped)
{
    test::ensureGuiApp();
    ElidedTitleBox box;
    box.setFullTitle(QStringLiteral("Kessel & Pumpe "));
    EXPECT_EQ(box.title(), QStringLiteral("Kessel && Pumpe "));
    box.resize(400, 100);
    box.show(); // the pending resize reaches the box: the title is measured and elided
    EXPECT_EQ(box.title(), QStringLiteral("Kessel && Pumpe "));
}

} // namespace
