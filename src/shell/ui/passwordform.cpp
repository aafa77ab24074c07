/*
 * Changes one user's password in steps that the form opens one field at a time. FormActivate fills
 * the captions and user list from app(); it runs in the constructor and on each show the program
 * makes. Pressing Enter in the old-password field, or leaving it by Tab or mouse, checks that
 * password; a match opens the first new field. Enter there opens the repeat field, and Enter in
 * the repeat field enables OK. OK runs Zeile3, which checks rights and the old password again,
 * compares and tests the new entries, and only then saves. A failed old-password check sets
 * m_cancel, and the next check of that field then cancels the form instead.
 */
#include "shell/ui/passwordform.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/settings.h"
#include "shell/core/users.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vc {

namespace {
constexpr int kShownNameLength = 24; // characters of a user name the list shows
} // namespace

TFPasswort1::TFPasswort1(LoginHost *host, QWidget *parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("FPasswort1"));
    // The lambda returns the widget with its own type, so each field gets its object name and
    // stays usable as a QLabel, QLineEdit and so on.
    auto make = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_LBenutzer = make(new QLabel(this), "LBenutzer");
    m_Label1 = make(new QLabel(this), "Label1");
    m_Label2 = make(new QLabel(this), "Label2");
    m_Label3 = make(new QLabel(this), "Label3");
    m_CBBenutzer = make(new QComboBox(this), "CBBenutzer");
    m_CBBenutzer->setEditable(false);
    // A long user name is shortened in the list (in full as its tip), so the form keeps
    // its width on a small screen.
    m_CBBenutzer->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_CBBenutzer->setMinimumContentsLength(kShownNameLength);
    m_Edit1 = make(new QLineEdit(this), "Edit1");
    m_Edit2 = make(new QLineEdit(this), "Edit2");
    m_Edit3 = make(new QLineEdit(this), "Edit3");
    for (QLineEdit *e : {m_Edit1, m_Edit2, m_Edit3}) {
        e->setEchoMode(QLineEdit::Password);
        e->setMaxLength(kMaxPasswordLength);
        // The filter routes Enter and focus loss in all three fields through eventFilter, which
        // drives the step order.
        e->installEventFilter(this);
    }
    m_Button_OK = make(new QPushButton(QStringLiteral("OK"), this), "Button_OK");
    m_Button_Cancel = make(new QPushButton(this), "Button_Cancel");
    // Enter belongs to the field order below, not to a dialog default button.
    m_Button_OK->setAutoDefault(true);
    m_Button_Cancel->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_LBenutzer, 0, 0);
    grid->addWidget(m_CBBenutzer, 0, 1);
    grid->addWidget(m_Label1, 1, 0);
    grid->addWidget(m_Edit1, 1, 1);
    grid->addWidget(m_Label2, 2, 0);
    grid->addWidget(m_Edit2, 2, 1);
    grid->addWidget(m_Label3, 3, 0);
    grid->addWidget(m_Edit3, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_Button_OK);
    buttons->addWidget(m_Button_Cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(m_Button_OK, &QPushButton::clicked, this, &TFPasswort1::Button_OKClick);
    connect(m_Button_Cancel, &QPushButton::clicked, this, &TFPasswort1::Button_CancelClick);
    connect(m_CBBenutzer, &QComboBox::activated, this, &TFPasswort1::CBBenutzerChange);
    FormActivate();
}

void TFPasswort1::showEvent(QShowEvent *event)
{
    // Only a show made by the program refills the form; a spontaneous one, such as restoring a
    // minimized window, keeps what was typed.
    if (!event->spontaneous())
        FormActivate();
    QDialog::showEvent(event);
    m_Button_Cancel->setFocus();
}

void TFPasswort1::FormActivate()
{
    const AppState &s = app();
    setWindowTitle(s.tr(QStringLiteral("Passwort ändern"), QStringLiteral("Change password")));
    m_LBenutzer->setText(s.tr(QStringLiteral("für Benutzer:"), QStringLiteral("for user:")));
    m_Label1->setText(s.tr(QStringLiteral("altes Passwort:"), QStringLiteral("old password:")));
    m_Label2->setText(s.tr(QStringLiteral("neues Passwort:"), QStringLiteral("new password:")));
    m_Label3->setText(s.tr(QStringLiteral("Wiederholung"), QStringLiteral("repeat password")));
    m_Button_Cancel->setText(s.tr(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));

    clearFields();
    m_cancel = false;
    m_Taste = 0;
    m_CBBenutzer->clear();
    const QFontMetrics metrics(m_CBBenutzer->font());
    // Names wider than 24 'x' characters are cut with an ellipsis on the right; the full name is
    // kept as the entry's tooltip.
    const int shownWidth = metrics.horizontalAdvance(QLatin1Char('x')) * kShownNameLength;
    for (int i = 0; i < s.Benutzerzahl; ++i) {
        const QString name = s.Benutzerarray.value(i);
        m_CBBenutzer->addItem(metrics.elidedText(name, Qt::ElideRight, shownWidth));
        m_CBBenutzer->setItemData(i, name, Qt::ToolTipRole);
    }
    // Lastuser - 1 is used as the index, so Lastuser 3 selects the third entry (index 2); values
    // outside the list are clamped to its first or last entry.
    m_CBBenutzer->setCurrentIndex(qBound(0, s.Lastuser - 1, s.Benutzerzahl - 1));
}

void TFPasswort1::clearFields()
{
    // Only the old-password field stays open and OK is off; each later field is opened by the step
    // before it.
    m_Button_OK->setEnabled(false);
    m_Edit1->clear();
    m_Edit2->clear();
    m_Edit3->clear();
    m_Edit2->setEnabled(false);
    m_Edit3->setEnabled(false);
}

void TFPasswort1::CBBenutzerChange(int)
{
    // Another user: the old password has to be given again.
    clearFields();
}

bool TFPasswort1::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (!edit)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The pressed key is remembered so that a release acts only when its press also came here.
        // For example, an Enter pressed in another window and released in this one does nothing.
        m_Taste = static_cast<QKeyEvent *>(event)->key();
        if (m_Taste == Qt::Key_Return || m_Taste == Qt::Key_Enter)
            return true; // handled on release, never by a default button
        break;
    }
    case QEvent::KeyRelease: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (m_Taste == Qt::Key_Return || m_Taste == Qt::Key_Enter)) {
            // Reset, so that one press triggers one action.
            m_Taste = 0;
            enterPressedIn(edit);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Leaving the old password by Tab or mouse checks it, except towards Cancel.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Checks are made only while the form is visible, and only for Tab, Backtab or mouse focus
        // changes; Enter reaches Edit1Exit directly through enterPressedIn.
        if (edit == m_Edit1 && isVisible()
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
                || reason == Qt::MouseFocusReason)
            && QApplication::focusWidget() != m_Button_Cancel)
            Edit1Exit();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The two new entries are not compared here; that happens only when OK runs Zeile3.
void TFPasswort1::enterPressedIn(QLineEdit *edit)
{
    if (edit == m_Edit1) {
        Edit1Exit();
    } else if (edit == m_Edit2) {
        m_Edit3->setEnabled(true);
        m_Edit3->setFocus();
    } else if (edit == m_Edit3) {
        m_Button_OK->setEnabled(true);
        m_Button_OK->setFocus();
    }
}

bool TFPasswort1::Zeile1()
{
    // The list is filled in table order from index 0, so the combo index is the user's index in
    // Benutzerarray.
    return oldPasswordMatches(app(), m_CBBenutzer->currentIndex(), m_Edit1->text());
}

void TFPasswort1::Edit1Exit()
{
    if (m_inExit)
        return;
    m_inExit = true;
    // After one failed check, m_cancel turns the next exit of this field into a cancel of the
    // whole form.
    if (m_cancel) {
        Button_CancelClick();
    } else if (!Zeile1()) {
        m_cancel = true;
        m_Edit1->clear();
        dialogs().message(app().tr(QStringLiteral("Passwort falsch, Eingabe wiederholen!"),
                                   QStringLiteral("Password false, try again!")));
        m_Edit1->setFocus();
    } else {
        m_Edit2->setEnabled(true);
        m_Edit2->setFocus();
    }
    m_inExit = false;
}

void TFPasswort1::Zeile3()
{
    AppState &s = app();
    const int index = m_CBBenutzer->currentIndex();
    // The menu entry is an administrator's; the form does not rely on that alone.
    if (!isAdministrator(s.Rechte)) {
        Button_CancelClick();
        return;
    }
    // Checked again here: OK must not depend on how the focus travelled.
    if (!Zeile1()) {
        m_cancel = true;
        clearFields();
        dialogs().message(s.tr(QStringLiteral("Passwort falsch, Eingabe wiederholen!"),
                               QStringLiteral("Password false, try again!")));
        m_Edit1->setFocus();
        return;
    }
    // On a mismatch, the first new entry is kept and the repeat field is reopened; OK stays off
    // until Enter is pressed there again.
    if (m_Edit2->text() != m_Edit3->text()) {
        dialogs().message(s.tr(QStringLiteral("Benutzername oder Passwort falsch, Eingabe wiederholen!"),
                               QStringLiteral("User name or password false, try again!")));
        m_Button_OK->setEnabled(false);
        m_Edit3->setEnabled(true);
        m_Edit3->setFocus();
        return;
    }
    // Here both entries are equal, so testing one covers both. Only a blank or all-space entry is
    // refused; a password with spaces around it is saved untrimmed, as typed.
    if (m_Edit3->text().trimmed().isEmpty()) {
        dialogs().message(s.tr(QStringLiteral("Das neue Passwort darf nicht leer sein!"),
                               QStringLiteral("The new password must not be empty!")));
        m_Button_OK->setEnabled(false);
        m_Edit3->clear();
        m_Edit2->clear();
        m_Edit2->setFocus();
        return;
    }
    // On failure, why receives the reason and it is turned into the message text; the form stays
    // open with its entries, so saving can be tried again.
    FileOutcome why;
    if (!PWSave(s, index, m_Edit3->text(), &why)) {
        dialogs().message(settingsWriteErrorText(s.Sprache, why));
        return;
    }
    // The entries are cleared before accept, so no password stays in the widgets.
    clearFields();
    dialogs().message(s.tr(QStringLiteral("Neues Passwort übernommen."),
                           QStringLiteral("New password entered.")));
    accept();
}

void TFPasswort1::Button_CancelClick()
{
    // Reached from the button, from Edit1Exit once m_cancel is set, and from Zeile3 when the
    // rights are missing; every path empties the fields, reports the cancel and rejects.
    m_cancel = true;
    clearFields();
    dialogs().message(app().tr(QStringLiteral("Passwort nicht geändert!"),
                               QStringLiteral("Password not changed!")));
    reject();
}

} // namespace vc
