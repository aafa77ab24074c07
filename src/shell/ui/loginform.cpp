/*
 * Builds the frameless, always-on-top login window and carries out the login. Start reads the
 * default gateway from conf.bin and checks the typed name and password; on success it enables the
 * main window through LoginHost, starts a new project and sets the rights-based menu states. A
 * failed check starts a pause from LoginThrottle, during which Start is disabled and ignored. The
 * password field is emptied at each check, at each show the program causes and on Cancel. Every
 * host call is skipped when the form has no host.
 */
#include "shell/ui/loginform.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/settings.h"
#include "shell/ui/loginhost.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

namespace vc {

TFStart::TFStart(LoginHost *host, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_host(host)
{
    setObjectName(QStringLiteral("FStart"));
    setWindowTitle(QStringLiteral("VelmoraConfig"));
    AppState &s = app();
    // Until Start has run, Schnellschliessen stays set and no rights are held; Button1Click clears
    // the flag at its end.
    s.Schnellschliessen = true;
    s.Rechte = 0;

    // Names each widget with its object name and returns it with its own type, so the members keep
    // their concrete types.
    auto make = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_LProgrammname = make(new QLabel(QStringLiteral("VelmoraConfig"), this), "LProgrammname");
    QFont big = m_LProgrammname->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    m_LProgrammname->setFont(big);
    m_Label1 = make(new QLabel(QStringLiteral("1.0.5.07"), this), "Label1");
    m_LBenutzer1 = make(new QLabel(this), "LBenutzer1");
    m_LPasswort1 = make(new QLabel(this), "LPasswort1");
    m_EBenutzer1 = make(new QLineEdit(this), "EBenutzer1");
    m_EPasswort1 = make(new QLineEdit(this), "EPasswort1");
    m_EPasswort1->setEchoMode(QLineEdit::Password);
    // Typed passwords are cut at kMaxPasswordLength characters.
    m_EPasswort1->setMaxLength(kMaxPasswordLength);
    m_ZNZPJ9 = make(new QCheckBox(this), "ZNZPJ9");
    m_CBAssistent = make(new QCheckBox(this), "CBAssistent");
    m_Button1 = make(new QPushButton(QStringLiteral("Start"), this), "Button1");
    m_Button2 = make(new QPushButton(this), "Button2");
    m_LBenutzer1->setBuddy(m_EBenutzer1);
    m_LPasswort1->setBuddy(m_EPasswort1);

    // Without a title bar the form draws its own edge.
    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(24, 18, 24, 18);
    grid->addWidget(m_LProgrammname, 0, 0, 1, 2);
    grid->addWidget(m_Label1, 0, 2, Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(m_LBenutzer1, 1, 0);
    grid->addWidget(m_EBenutzer1, 1, 1, 1, 2);
    grid->addWidget(m_LPasswort1, 2, 0);
    grid->addWidget(m_EPasswort1, 2, 1, 1, 2);
    grid->addWidget(m_ZNZPJ9, 3, 1, 1, 2);
    grid->addWidget(m_CBAssistent, 4, 1, 1, 2);
    grid->addWidget(m_Button1, 5, 1);
    grid->addWidget(m_Button2, 5, 2);

    m_CBAssistent->setChecked(s.Assistent);
    // No password is ever kept or offered, so "save password" can do nothing: it stays
    // unticked and disabled, its tooltip says why. The stored flag is left as it is.
    m_ZNZPJ9->setChecked(false);
    m_ZNZPJ9->setEnabled(false);
    // Lastuser counts from 1: Lastuser 3 offers Benutzerarray[2], and 0 or a number past the end
    // offers an empty name through value().
    m_EBenutzer1->setText(s.Benutzerarray.value(s.Lastuser - 1));

    m_retryTimer.setSingleShot(true);
    // The end of the pause only re-enables Start; retryPaused is true exactly while this timer
    // runs.
    connect(&m_retryTimer, &QTimer::timeout, this, [this] { m_Button1->setEnabled(true); });
    connect(m_Button1, &QPushButton::clicked, this, &TFStart::Button1Click);
    connect(m_Button2, &QPushButton::clicked, this, &TFStart::Button2Click);
    connect(m_CBAssistent, &QCheckBox::clicked, this, &TFStart::CBAssistentMouseUp);
    // Return in the name field only moves on to the password; it does not start the check.
    connect(m_EBenutzer1, &QLineEdit::returnPressed, m_EPasswort1,
            [this] { m_EPasswort1->setFocus(); });
    // The filter turns Enter in the password field into a press on Start (see eventFilter).
    m_EPasswort1->installEventFilter(this);
    FormActivate();
}

void TFStart::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example when the window is
    // restored; only a show the program causes resets the fields.
    if (!event->spontaneous()) {
        // Shown again for a new login: offer the last user, never a password.
        const AppState &s = app();
        m_EBenutzer1->setText(s.Benutzerarray.value(s.Lastuser - 1));
        m_EPasswort1->clear();
        m_CBAssistent->setChecked(s.Assistent);
    }
    FormActivate();
    // The size is fixed first, so the frame that is centred below has its final size; the centre
    // is that of the primary screen's free area.
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QWidget::showEvent(event);
    // Focus goes to the first field that still needs input.
    if (m_EBenutzer1->text().isEmpty())
        m_EBenutzer1->setFocus();
    else
        m_EPasswort1->setFocus();
}

void TFStart::FormActivate()
{
    const AppState &s = app();
    m_LBenutzer1->setText(s.tr(QStringLiteral("Benutzername:"), QStringLiteral("User name:")));
    m_LPasswort1->setText(s.tr(QStringLiteral("Passwort:"), QStringLiteral("Password:")));
    m_ZNZPJ9->setText(s.tr(QStringLiteral("Passwort speichern"), QStringLiteral("Save password")));
    m_ZNZPJ9->setToolTip(s.tr(QStringLiteral("Ohne Funktion: Passwörter werden nicht gespeichert, "
                                             "jede Anmeldung verlangt das Passwort."),
                              QStringLiteral("No function: passwords are not stored, "
                                             "every login asks for the password.")));
    m_CBAssistent->setText(s.tr(QStringLiteral("mit Assistent"), QStringLiteral("With assistent")));
    m_Button2->setText(s.tr(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
}

bool TFStart::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the password field moves to Start and presses it.
    if (watched == m_EPasswort1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // During the pause, Enter is swallowed without pressing Start; returning true in both
            // cases keeps the key away from the line edit.
            if (m_Button1->isEnabled()) {
                m_Button1->setFocus();
                Button1Click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFStart::Button1Click()
{
    // Calls that do not come through the disabled button are ignored during the pause as well.
    if (retryPaused())
        return;
    AppState &s = app();
    QString gateway = s.IP_Standard;
    // A gateway that is read replaces IP_Standard. Otherwise IP_Standard keeps its value and the
    // user is asked to check write permissions, but the login still goes ahead.
    if (readDefaultGateway(s.Hauptpfad + QStringLiteral("bin/conf.bin"), gateway))
        s.IP_Standard = gateway;
    else
        dialogs().message(s.tr(QStringLiteral("Schreibrechte prüfen!"),
                               QStringLiteral("Check write permissions!")));
    Login();
    if (s.Assistent && m_host)
        m_host->showAssistant();
    s.Schnellschliessen = false;
}

void TFStart::Login()
{
    // The result is not used here; success is visible in the effects of Einloggen.
    Pruefen(); // a successful check sets Loginflag
}

bool TFStart::Pruefen()
{
    AppState &s = app();
    // The typed password leaves the form at once, whatever the outcome.
    const QString typed = m_EPasswort1->text();
    m_EPasswort1->clear();
    FileOutcome why;
    const LoginResult result = checkLogin(s, m_EBenutzer1->text(), typed, &why);
    // Each failure is counted by the throttle before Start is disabled for the delay it gives, so
    // repeated failures wait longer.
    if (result == LoginResult::Failed) {
        m_throttle.failed();
        startRetryPause();
        dialogs().message(s.tr(QStringLiteral("Benutzername oder Passwort falsch, Eingabe wiederholen!"),
                               QStringLiteral("User name or password false, try again!")));
        m_EPasswort1->setFocus();
        return false;
    }
    m_throttle.succeeded();
    // The login was accepted but could not be written; the user is told why, and the login goes
    // on.
    if (result == LoginResult::OkButNotStored)
        dialogs().message(settingsWriteErrorText(s.Sprache, why));
    Einloggen();
    return true;
}

void TFStart::startRetryPause()
{
    m_Button1->setEnabled(false);
    m_retryTimer.start(m_throttle.delayMs());
}

void TFStart::Einloggen()
{
    const AppState &s = app();
    // The main window is enabled and a new project is run before the form hides; without a host,
    // hiding is all that happens.
    if (m_host) {
        m_host->enableMainWindow(true);
        m_host->runNewProject();
    }
    hide();
    if (!m_host)
        return;
    // The Edit and password menus both follow isAdministrator on the rights that the check left in
    // Rechte.
    const bool admin = isAdministrator(s.Rechte);
    m_host->setEditMenuEnabled(admin);
    m_host->setPasswordMenuEnabled(admin);
    // Panel 5 is the last status panel, the one that stretches.
    m_host->setStatusPanel(5, QStringLiteral("System ") + QSysInfo::prettyProductName());
    m_host->refresh();
}

void TFStart::CBAssistentMouseUp()
{
    AppState &s = app();
    // The flag is stored at once on every click, ticked or not, and the explanation is shown each
    // time.
    s.Assistent = m_CBAssistent->isChecked();
    dialogs().message(s.tr(
        QStringLiteral("Bei aktiviertem Assistenten erhalten Sie Zusatzinformationen für die richtige "
                       "Bedienung von VelmoraConfig."),
        QStringLiteral("If assisten is activated, you view additional infomations for the simple "
                       "handling of VelmoraConfig.")));
}

void TFStart::Button2Click()
{
    // The password is emptied before the form hides, and Cancel then asks the host to close the
    // main window.
    m_EPasswort1->clear();
    hide();
    if (m_host)
        m_host->closeMainWindow();
}

} // namespace vc
