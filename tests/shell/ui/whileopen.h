#pragma once
// Looks at a modal dialog while it is open.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vc::test {

// Runs open(), which shows a modal dialog; once that dialog is up it goes to inspect()
// and is closed, so open() returns.
inline void whileOpen(const std::function<void()> &open, const std::function<void(QDialog &)> &inspect)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        seen = true;
        inspect(*dialog);
        dialog->reject();
    });
    poll.start();
    open();
    EXPECT_TRUE(seen);
}

} // namespace vc::test
