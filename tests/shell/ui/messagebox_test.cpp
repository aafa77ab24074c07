// The one message box on the screen: a report of any length fits the available screen
// with its lines scrollable and its button visible; the text is shown as given; Enter
// presses the default button the question names.
#include "shell/ui/qtdialogservice.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// Builds count lines from stem, with %1 replaced by 1 through count, joined by newlines and with
// no trailing newline; for example, lines(2, "L%1") gives "L1\nL2".
QString lines(int count, const QString &stem)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << stem.arg(i);
    return out.join(QLatin1Char('\n'));
}

// One message text to show; name labels both the generated test name and each failure message, and
// scrolls says whether the text must overflow its viewport.
struct FitCase {
    const char *name;
    QString text;
    bool scrolls;
};

class MessageBoxFit : public ::testing::TestWithParam<FitCase>
{
protected:
    void SetUp() override { test::ensureGuiApp(); }
};

// Shows an Error box with a single Yes button, then checks its size against the screen, where its
// button sits, and how the text area holds the text.
TEST_P(MessageBoxFit, FitsTheAvailableScreenWithItsButtonInside)
{
    const FitCase &c = GetParam();
    DialogRequest request;
    request.kind = DialogKind::Error;
    request.text = c.text;
    request.buttons = btnYes;
    MessageBox box(request);
    box.show();
    ASSERT_TRUE(test::waitUntil([&] { return box.isVisible(); }));

    // The frame geometry includes the window decoration, so the whole window, not just the client
    // area, must fit the primary screen's available area.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(box.frameGeometry().height(), screen.height()) << c.name;
    EXPECT_LE(box.frameGeometry().width(), screen.width()) << c.name;

    ASSERT_EQ(box.buttons().size(), 1);
    QAbstractButton *button = box.buttons().first();
    EXPECT_TRUE(button->isVisible());
    // Maps the button's origin into box coordinates so the containment test compares rectangles in
    // one coordinate system; a button pushed below the box's bottom edge fails here.
    const QRect inBox(button->mapTo(&box, QPoint(0, 0)), button->size());
    EXPECT_TRUE(box.rect().contains(inBox)) << c.name << ": button at " << inBox.y() << ", box height "
                                            << box.height();

    // The scroll area's widget must be a QLabel holding the text unchanged in plain format, so the
    // markup case shows its tags literally instead of rendering them.
    auto *label = qobject_cast<QLabel *>(box.textArea()->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    QScrollBar *bar = box.textArea()->verticalScrollBar();
    // A maximum above zero means the label is taller than the viewport, so only the long report
    // may have scroll range.
    EXPECT_EQ(bar->maximum() > 0, c.scrolls) << c.name;
    // Every line shows whole in the width; a short message shows whole, without a scroll bar.
    EXPECT_GE(box.textArea()->viewport()->width(), label->wordWrap() ? 0 : label->sizeHint().width()) << c.name;
    // With word wrap, the needed height is the label's heightForWidth at its current width;
    // otherwise it is the unwrapped size hint.
    if (!c.scrolls) {
        EXPECT_GE(box.textArea()->viewport()->height(),
                  label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height())
            << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, MessageBoxFit,
    ::testing::Values(
        FitCase{"report500", QStringLiteral("Vergleichsfehler aufgetreten: \n\n") + lines(500, QStringLiteral("- Sommerzeit Zeile %1 unterschiedlich!")), true},
        FitCase{"short", QStringLiteral("Projektdaten und Gerätdaten identisch."), false},
        FitCase{"question", QStringLiteral("Möchten Sie die Netzwerkadresse des Gerätes ändern?\n\nalt: 192.168.0.10 : 2004\nneu: 192.168.0.11 : 2004"), false},
        FitCase{"markup", QStringLiteral("<b>not bold</b> & <i>as given</i>"), false},
        FitCase{"wideLine", QStringLiteral("Ereignis ").repeated(100), false}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// buttons is a mask of btn flags, defaultButton is 0 when none is named, and the last two fields
// are the answers expected from Enter and from Escape.
struct DefaultCase {
    int buttons;
    int defaultButton;
    int enterGives;
    int escapeGives;
};

class MessageBoxKeys : public ::testing::TestWithParam<DefaultCase>
{
protected:
    void SetUp() override { test::ensureGuiApp(); }
};

TEST_P(MessageBoxKeys, EnterPressesTheDefaultAndEscapeTheSafeAnswer)
{
    const DefaultCase &c = GetParam();
    // Each case builds a fresh box for Enter and another for Escape, because a key press closes
    // the box.
    for (const bool enter : {true, false}) {
        DialogRequest request;
        request.kind = DialogKind::Question;
        request.text = QStringLiteral("?");
        request.buttons = c.buttons;
        request.defaultButton = c.defaultButton;
        MessageBox box(request);
        box.show();
        ASSERT_TRUE(test::waitUntil([&] { return box.isVisible(); }));
        QKeyEvent key(QEvent::KeyPress, enter ? Qt::Key_Return : Qt::Key_Escape, Qt::NoModifier);
        // sendEvent delivers the key synchronously, but the wait still allows for the box hiding
        // later, and only then is the answer read.
        QApplication::sendEvent(&box, &key);
        ASSERT_TRUE(test::waitUntil([&] { return !box.isVisible(); }));
        EXPECT_EQ(box.answer(), enter ? c.enterGives : c.escapeGives) << (enter ? "Enter" : "Escape");
    }
}

// For example, Yes|No with No as default gives No for both keys, while without a default Enter
// gives Yes; with only Ok, both keys give Ok.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageBoxKeys,
                         ::testing::Values(DefaultCase{btnYes | btnNo, btnNo, mrNo, mrNo},
                                           DefaultCase{btnYes | btnNo, 0, mrYes, mrNo},
                                           DefaultCase{btnYes | btnCancel, 0, mrYes, mrCancel},
                                           DefaultCase{btnOk, 0, mrOk, mrOk}));

} // namespace
