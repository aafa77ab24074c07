#pragma once
// The password form: an administrator picks a user, gives that user's current password
// and the new one twice. The new password is stored as a fresh hash, in the user table
// and at once in the settings file. A wrong old password is allowed once; leaving the
// old-password field again afterwards cancels the form.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vc {

class LoginHost;

class TFPasswort1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFPasswort1(LoginHost *host = nullptr, QWidget *parent = nullptr);

    // Captions, user list (last user selected), fields emptied, only the old one open.
    void FormActivate();
    // Checks the old password of the chosen user (the exit of Edit1).
    bool Zeile1();
    void Edit1Exit();
    // Takes the new password (OK).
    void Zeile3();
    void Button_OKClick() { Zeile3(); }
    void Button_CancelClick();
    void CBBenutzerChange(int index);

    bool cancelPending() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearFields();
    void enterPressedIn(QLineEdit *edit);

    LoginHost *m_host;
    QLabel *m_LBenutzer;
    QLabel *m_Label1;
    QLabel *m_Label2;
    QLabel *m_Label3;
    QComboBox *m_CBBenutzer;
    QLineEdit *m_Edit1;
    QLineEdit *m_Edit2;
    QLineEdit *m_Edit3;
    QPushButton *m_Button_OK;
    QPushButton *m_Button_Cancel;
    bool m_cancel = false;
    int m_Taste = 0;        // last key pressed in an edit field
    bool m_inExit = false;  // Edit1Exit shows messages, which move the focus again
};

} // namespace vc
