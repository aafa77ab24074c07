/*
 * Provides the global dialog service, the shorthands built on DialogService::show, and
 * ScriptedDialogs, which answers from queues. dialogs() returns whatever setDialogService
 * installed. Without one, or after setDialogService(nullptr), it returns a single static
 * ScriptedDialogs, so those calls are recorded and answered there. Each shorthand only fills a
 * DialogRequest and hands it to the installed show().
 */
#include "shell/core/dialogservice.h"

namespace vc {

namespace {
ScriptedDialogs &fallback()
{
    static ScriptedDialogs s;
    return s;
}
DialogService *g_service = nullptr;
} // namespace

DialogService &dialogs()
{
    return g_service ? *g_service : fallback();
}

void setDialogService(DialogService *service)
{
    g_service = service;
}

int DialogService::message(const QString &text, const QString &caption)
{
    DialogRequest r;
    r.caption = caption;
    r.text = text;
    return show(r);
}

int DialogService::ask(DialogKind kind, const QString &caption, const QString &text, int buttons)
{
    DialogRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.buttons = buttons;
    return show(r);
}

int DialogService::timedMessage(const QString &text, DialogKind kind, int buttons,
                                int timeoutMs, int resultOnTimeout)
{
    DialogRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = buttons;
    r.timeoutMs = timeoutMs;
    r.resultOnTimeout = resultOnTimeout;
    return show(r);
}

bool DialogService::confirmMove(const QString &text)
{
    DialogRequest r;
    r.kind = DialogKind::Question;
    r.text = text;
    r.buttons = btnYes | btnNo;
    r.defaultButton = btnNo;
    // Only an explicit Yes gives true; No, Cancel, a timeout result or mrNone all give false.
    return show(r) == mrYes;
}

int ScriptedDialogs::show(const DialogRequest &request)
{
    // The request is recorded before it is answered, so every request appears in shown, whether or
    // not an answer was queued.
    shown.append(request);
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With an empty queue, a timed message gives its timeout result, a request offering Yes gives
    // mrYes, and anything else gives mrOk. So confirmMove with nothing queued returns true.
    if (request.timeoutMs > 0)
        return request.resultOnTimeout;
    if (request.buttons & btnYes)
        return mrYes;
    return mrOk;
}

QString ScriptedDialogs::openFileName(const QString &, const QString &, const QString &,
                                      const QString &)
{
    if (fileAnswers.empty())
        return {};
    QString f = fileAnswers.front();
    fileAnswers.pop_front();
    return f;
}

QString ScriptedDialogs::saveFileName(const QString &a, const QString &b, const QString &c,
                                      const QString &d)
{
    // This shares the fileAnswers queue with openFileName, so queued names are used in call order,
    // whichever dialog asks.
    return openFileName(a, b, c, d);
}

PasswordEntry ScriptedDialogs::newPassword(const QString &caption, const QString &, const QString &, int)
{
    passwordCaptions.append(caption);
    // An empty queue gives a default PasswordEntry with accepted false, which callers read as
    // cancelled. The caption was recorded before this check.
    if (passwordAnswers.empty())
        return {};
    PasswordEntry e = passwordAnswers.front();
    passwordAnswers.pop_front();
    return e;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto &r : shown)
        out << r.text;
    return out;
}

void ScriptedDialogs::clear()
{
    // Only the recorder is reset; the installed service stays as it is.
    answers.clear();
    fileAnswers.clear();
    passwordAnswers.clear();
    passwordCaptions.clear();
    shown.clear();
    beeps = 0;
}

} // namespace vc
