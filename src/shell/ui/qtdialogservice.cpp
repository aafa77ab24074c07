#include "shell/ui/qtdialogservice.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace vc {

namespace {
QMessageBox::Icon iconOf(DialogKind k)
{
    switch (k) {
    case DialogKind::Information: return QMessageBox::Information;
    case DialogKind::Warning: return QMessageBox::Warning;
    case DialogKind::Error: return QMessageBox::Critical;
    case DialogKind::Question: return QMessageBox::Question;
    case DialogKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

int QtDialogService::show(const DialogRequest &request)
{
    QMessageBox box(iconOf(request.kind), request.caption.isEmpty()
                        ? QStringLiteral("VelmoraConfig") : request.caption,
                    request.text, QMessageBox::NoButton, QApplication::activeWindow());
    struct B { int flag; const char *text; int result; QMessageBox::ButtonRole role; };
    const B buttons[] = {
        {btnYes, "&Ja", mrYes, QMessageBox::YesRole},
        {btnNo, "&Nein", mrNo, QMessageBox::NoRole},
        {btnOk, "OK", mrOk, QMessageBox::AcceptRole},
        {btnCancel, "Abbrechen", mrCancel, QMessageBox::RejectRole},
    };
    QHash<QAbstractButton *, int> results;
    for (const B &b : buttons) {
        if (request.buttons & b.flag)
            results.insert(box.addButton(QString::fromUtf8(b.text), b.role), b.result);
    }
    if (results.isEmpty())
        results.insert(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole), mrOk);
    int timedResult = -1;
    if (request.timeoutMs > 0) {
        QTimer::singleShot(request.timeoutMs, &box, [&box, &timedResult, &request] {
            timedResult = request.resultOnTimeout;
            box.done(0);
        });
    }
    box.exec();
    if (timedResult >= 0)
        return timedResult == 0 ? mrCancel : timedResult;
    return results.value(box.clickedButton(), mrCancel);
}

QString QtDialogService::openFileName(const QString &caption, const QString &folder,
                                      const QString &fileName, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption,
                                        folder + QLatin1Char('/') + fileName, filter);
}

QString QtDialogService::saveFileName(const QString &caption, const QString &folder,
                                      const QString &fileName, const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption,
                                        folder + QLatin1Char('/') + fileName, filter);
}

void QtDialogService::beep()
{
    QApplication::beep();
}

} // namespace vc
