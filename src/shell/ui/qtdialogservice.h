#pragma once
// Message boxes and file dialogs on the screen. Button texts are German in both
// languages; a timed message closes itself with its given result.

#include "shell/core/dialogservice.h"

#include <QDialog>
#include <QHash>

class QAbstractButton;
class QScrollArea;

namespace vc {

// One message box for every message, question and report: the text exactly as given
// (plain text), in a box that never grows past the available screen. A report longer
// than the screen scrolls inside the box, so its buttons stay visible.
class MessageBox : public QDialog
{
    Q_OBJECT
public:
    MessageBox(const DialogRequest &request, QWidget *parent = nullptr);

    // The modal result of the button pressed; the escape result when closed otherwise.
    int answer() const { return m_answer; }
    QScrollArea *textArea() const { return m_area; }
    QList<QAbstractButton *> buttons() const { return m_results.keys(); }

private:
    void fitToScreen();

    QHash<QAbstractButton *, int> m_results;
    QScrollArea *m_area = nullptr;
    int m_answer = mrCancel;
};

// The window a dialog of the service opens over: the dialog running, else the active
// window; but while one of the program's always-on-top windows (bus monitor, progress
// window, event calendar) is shown, such a window, so no question opens underneath it.
QWidget *dialogParent();
// While such a window is shown, the dialog stays on top as well (set before it is shown).
void keepAboveOnTopWindows(QWidget &dialog);
// Runs a modal dialog above every window of the program, with the keyboard.
int execInFront(QDialog &dialog);

class QtDialogService : public DialogService
{
public:
    int show(const DialogRequest &request) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &fileName,
                         const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &fileName,
                         const QString &filter) override;
    void beep() override;
    PasswordEntry newPassword(const QString &caption, const QString &passwordLabel,
                              const QString &repetitionLabel, int maxLength) override;
};

} // namespace vc
