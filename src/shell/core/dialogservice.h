#pragma once
// Every message box, confirmation and file dialog of the program goes through one
// service, so tests can answer them without a modal loop. The widget implementation
// lives in the ui library; ScriptedDialogs below answers from a queue and records.

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

namespace vc {

// Modal results, with the values the rest of the program stores (antwort).
enum DialogResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};

enum class DialogKind { Plain, Information, Warning, Error, Question };

enum DialogButton : int {
    btnOk = 0x1,
    btnYes = 0x2,
    btnNo = 0x4,
    btnCancel = 0x8,
};

struct DialogRequest {
    DialogKind kind = DialogKind::Plain;
    QString caption;
    QString text;
    int buttons = btnOk;
    // The button Enter presses (one of `buttons`); 0: Yes, else OK, else the first shown.
    int defaultButton = 0;
    int timeoutMs = 0;          // > 0: closes itself (timed message)
    int resultOnTimeout = 0;
};

// A new password as typed into its two fields.
struct PasswordEntry {
    bool accepted = false; // false: the user cancelled
    QString password;
    QString repetition;
};

class DialogService
{
public:
    virtual ~DialogService() = default;
    // Shows a message and returns the modal result. Button texts are German in both languages.
    virtual int show(const DialogRequest &request) = 0;
    // File dialogs; an empty result means cancelled.
    virtual QString openFileName(const QString &caption, const QString &folder,
                                 const QString &fileName, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &folder,
                                 const QString &fileName, const QString &filter) = 0;
    virtual void beep() {}
    // Asks for a new password and its repetition, both masked and at most maxLength
    // characters; the caller checks them.
    virtual PasswordEntry newPassword(const QString &caption, const QString &passwordLabel,
                                      const QString &repetitionLabel, int maxLength) = 0;

    // Shorthands.
    int message(const QString &text, const QString &caption = QString());
    int ask(DialogKind kind, const QString &caption, const QString &text, int buttons);
    int timedMessage(const QString &text, DialogKind kind, int buttons, int timeoutMs,
                     int resultOnTimeout);
    // A question whose Yes moves a device to another address (bus or network): Yes and
    // No with No as the default, so Enter never makes a device unreachable.
    bool confirmMove(const QString &text);
};

// The installed service (a ScriptedDialogs until the ui installs its own).
DialogService &dialogs();
void setDialogService(DialogService *service);

// Answers from a queue (default: the result a timed message gives, else Yes/Ok) and
// records every request, for tests and for headless runs.
class ScriptedDialogs : public DialogService
{
public:
    int show(const DialogRequest &request) override;
    QString openFileName(const QString &, const QString &, const QString &,
                         const QString &) override;
    QString saveFileName(const QString &, const QString &, const QString &,
                         const QString &) override;
    void beep() override { ++beeps; }
    PasswordEntry newPassword(const QString &caption, const QString &, const QString &, int) override;

    std::deque<int> answers;        // results for the next show() calls
    std::deque<QString> fileAnswers; // results for the next file dialogs
    std::deque<PasswordEntry> passwordAnswers; // for the next password questions; none: cancelled
    QStringList passwordCaptions;   // every password question asked
    QList<DialogRequest> shown;
    int beeps = 0;

    QStringList texts() const;
    void clear();
};

} // namespace vc
