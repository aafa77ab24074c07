// Questions, messages and file dialogs of the dialog service open above the program's own
// always-on-top windows (bus monitor, progress window): a box given the main window as its
// parent would open underneath them, its buttons covered, and the program would look
// frozen. Offscreen there is no window manager to stack windows; what is checked is what
// the box tells it: its parent and its own stay-on-top hint.
#include "whileopen.h"

#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitorwindow.h"
#include "link/ui/progresswindow.h"
#include "shell/ui/qtdialogservice.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>

#include <gtest/gtest.h>

using namespace vc;
using vc::test::whileOpen;

namespace {

class DialogsAbove : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        mainWindowPtr = std::make_unique<QWidget>();
        QWidget &mainWindow = *mainWindowPtr;
        mainWindow.setObjectName(QStringLiteral("MainStandIn"));
        mainWindow.resize(400, 300);
        mainWindow.show();
        mainWindow.activateWindow();
        ASSERT_TRUE(test::waitUntil([&] { return mainWindow.isVisible(); }));
        monitorWindow = std::make_unique<TForm_Main>(monitor);
        progressWindow = std::make_unique<TFTest1>(BusLink::instance().progress());
    }

    test::TestHome home;
    std::unique_ptr<QWidget> mainWindowPtr;
    PacketMonitor monitor;
    std::unique_ptr<TForm_Main> monitorWindow;
    std::unique_ptr<TFTest1> progressWindow;
    QtDialogService service;
};

TEST_F(DialogsAbove, BoxOpensOverTheShownOnTopWindow)
{
    struct Row {
        const char *name;
        bool monitorShown;
        bool progressShown;
    };
    const Row rows[] = {
        {"none", false, false},
        {"monitor", true, false},
        {"progress", false, true},
        {"both", true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        monitorWindow->setVisible(row.monitorShown);
        progressWindow->setVisible(row.progressShown);
        mainWindowPtr->activateWindow();
        ASSERT_TRUE(test::waitUntil([&] {
            return monitorWindow->isVisible() == row.monitorShown
                   && progressWindow->isVisible() == row.progressShown;
        }));
        QWidget *const activeBefore = QApplication::activeWindow();
        const bool anyOnTop = row.monitorShown || row.progressShown;

        DialogRequest question;
        question.kind = DialogKind::Question;
        question.text = QStringLiteral("Projekt wurde geändert. Speichern?");
        question.buttons = btnYes | btnNo | btnCancel;
        whileOpen([&] { service.show(question); }, [&](QDialog &box) {
            EXPECT_EQ(box.objectName(), QStringLiteral("MessageBox"));
            EXPECT_EQ(bool(box.windowFlags() & Qt::WindowStaysOnTopHint), anyOnTop);
            QWidget *parent = box.parentWidget();
            if (!anyOnTop) {
                EXPECT_EQ(parent, activeBefore);
            } else {
                ASSERT_NE(parent, nullptr);
                EXPECT_TRUE(parent->windowFlags() & Qt::WindowStaysOnTopHint);
                EXPECT_TRUE(parent->isVisible());
                EXPECT_TRUE(parent == monitorWindow.get() || parent == progressWindow.get());
            }
        });
    }
}

// The file and password dialogs are questions too.
TEST_F(DialogsAbove, FileAndPasswordDialogsOpenAboveTheMonitor)
{
    monitorWindow->show();
    ASSERT_TRUE(test::waitUntil([&] { return monitorWindow->isVisible(); }));
    const auto onTopOverMonitor = [&](QDialog &dialog) {
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint) << dialog.metaObject()->className();
        EXPECT_EQ(dialog.parentWidget(), monitorWindow.get()) << dialog.metaObject()->className();
    };
    whileOpen([&] {
        EXPECT_TRUE(service.openFileName(QStringLiteral("Öffnen"), home.path(), QString(),
                                         QStringLiteral("*.vlp")).isEmpty());
    }, [&](QDialog &d) {
        EXPECT_NE(qobject_cast<QFileDialog *>(&d), nullptr);
        onTopOverMonitor(d);
    });
    whileOpen([&] {
        EXPECT_TRUE(service.saveFileName(QStringLiteral("Speichern unter"), home.path(),
                                         QStringLiteral("default.vlp"), QStringLiteral("*.vlp")).isEmpty());
    }, onTopOverMonitor);
    whileOpen([&] {
        EXPECT_FALSE(service.newPassword(QStringLiteral("Passwort"), QStringLiteral("neu"),
                                         QStringLiteral("Wiederholung"), 12).accepted);
    }, onTopOverMonitor);
}

// A question asked from inside a box (or any running dialog) belongs to that dialog.
TEST_F(DialogsAbove, NestedQuestionOpensOverTheRunningDialog)
{
    progressWindow->show();
    ASSERT_TRUE(test::waitUntil([&] { return progressWindow->isVisible(); }));
    DialogRequest outer;
    outer.text = QStringLiteral("außen");
    whileOpen([&] { service.show(outer); }, [&](QDialog &outerBox) {
        EXPECT_EQ(dialogParent(), &outerBox);
    });
}

} // namespace
