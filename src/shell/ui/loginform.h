#pragma once
// The login form: stands in front of the disabled main window, takes a typed user name
// (offered: the last user's) and a typed password, checks them against the user table
// and hands the session to the main window. After a wrong entry Start stays disabled
// for a short, growing pause. Create it without a parent (or with one that is never
// disabled): it must stay usable while the main window is disabled.

#include "shell/core/users.h"

#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vc {

class LoginHost;

class TFStart : public QWidget
{
    Q_OBJECT
public:
    explicit TFStart(LoginHost *host, QWidget *parent = nullptr);

    // Captions by language, the last user's name offered, the password field empty.
    void FormActivate();
    // Start: gateway from the network listing, save-password flag, check, assistant.
    void Button1Click();
    // Checks name and password; logs in on a match. False when nothing matched.
    bool Pruefen();
    void Einloggen();
    void Login();
    void Button2Click();
    void CBAssistentMouseUp();

    // True while Start is held back after a wrong entry.
    bool retryPaused() const { return m_retryTimer.isActive(); }
    // Tests shorten the pause unit (1 s); 0 restores it.
    static void setRetryDelayUnitForTest(int ms) { LoginThrottle::setUnitMsForTest(ms); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startRetryPause();

    LoginHost *m_host;
    QLabel *m_LProgrammname;
    QLabel *m_Label1;
    QLabel *m_LBenutzer1;
    QLabel *m_LPasswort1;
    QLineEdit *m_EBenutzer1;
    QLineEdit *m_EPasswort1;
    QCheckBox *m_ZNZPJ9;
    QCheckBox *m_CBAssistent;
    QPushButton *m_Button1;
    QPushButton *m_Button2;
    LoginThrottle m_throttle;
    QTimer m_retryTimer;
};

} // namespace vc
