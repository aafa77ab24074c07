/*
 * Tests the login form, the password change form and the user editor against a real settings file.
 * Each test first writes accounts into the "PW" section with install, reads them into the
 * application state with readUsers, then drives the forms through widgets found by object name.
 * home.dialogs records the text of every message shown and hands out the answers queued in it.
 * FakeHost stands in for the main window and records what the login form asks of it. Several tests
 * write the users back, read them again and log in with loginWith to check that each password
 * stayed with its user.
 */
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/passwordhash.h"
#include "shell/core/users.h"
#include "shell/ui/loginform.h"
#include "shell/ui/loginhost.h"
#include "shell/ui/passwordform.h"
#include "shell/ui/usereditor.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace vc;

namespace {

// Records what the login asks of the main window.
class FakeHost : public LoginHost
{
public:
    // Each override only records the call: a flag for the enable calls, a counter for the one-shot
    // actions, and the panel text under its panel number, so a test can read back what the login
    // asked for.
    void enableMainWindow(bool on) override { enabled = on; }
    void runNewProject() override { ++newProjects; }
    void setEditMenuEnabled(bool on) override { editMenu = on; }
    void setPasswordMenuEnabled(bool on) override { passwordMenu = on; }
    void setStatusPanel(int panel, const QString &text) override { panels[panel] = text; }
    void showAssistant() override { ++assistants; }
    void closeMainWindow() override { ++closes; }
    void refresh() override { ++refreshes; }

    // Starts false; loginWith counts a login as accepted only when this has become true and the
    // form is hidden.
    bool enabled = false;
    int newProjects = 0;
    bool editMenu = false;
    bool passwordMenu = false;
    // Keyed by panel number; LoginTable checks panel 5.
    QMap<int, QString> panels;
    int assistants = 0;
    int closes = 0;
    int refreshes = 0;
};

// One user as install writes it into the settings file, user 0 first.
struct Account {
    QString name;
    QString password; // empty: none stored
    // Written as the rights value; in LoginTable only 100 opens the edit and password menus, while
    // 50 and 356 do not.
    int rights;
    // When true, install stores Encode_PW of the password instead of a PasswordHash, as an older
    // settings file would hold it.
    bool scrambled = false;
};

// sendEvent delivers both events to the widget at once, so the field's Enter handling has finished
// when this returns, without the widget needing focus.
void pressEnter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

class LoginForms : public ::testing::Test
{
protected:
    // Fewer hash iterations keep the many hashes fast. A retry delay unit of 20 ms is what
    // WrongPasswordPausesStartAndItGrows times against. Assistent is false so that no login shows
    // the assistant unless a test sets it.
    void SetUp() override
    {
        vc::test::ensureGuiApp();
        PasswordHash::setIterationsForTest(1000);
        TFStart::setRetryDelayUnitForTest(20);
        app().Assistent = false;
    }
    void TearDown() override
    {
        // Both values go back to 0 after each test, so the shortened settings stay within this
        // fixture.
        PasswordHash::setIterationsForTest(0);
        TFStart::setRetryDelayUnitForTest(0);
    }

    // Writes the accounts (user 0 first) to the settings file and reads them back.
    void install(const QList<Account> &accounts, int lastUser = 1)
    {
        IniFile ini;
        const QString pw = QStringLiteral("PW");
        // The count comes first; readUsers reads this many numbered entries.
        ini.writeInteger(pw, QStringLiteral("User"), int(accounts.size()));
        for (int i = 0; i < accounts.size(); ++i) {
            const Account &a = accounts[i];
            // Keys are numbered from 12, so user 0 is FRSC-12 and user 2 is FRSC-14. Name (FRSC),
            // password (FRSD) and rights (FRSE) share the number.
            const QString n = QString::number(12 + i);
            ini.writeString(pw, QStringLiteral("FRSC-") + n, a.name);
            // An account with no password gets no FRSD key at all.
            if (!a.password.isEmpty())
                ini.writeString(pw, QStringLiteral("FRSD-") + n,
                                a.scrambled ? Encode_PW(a.password) : PasswordHash::make(a.password));
            ini.writeInteger(pw, QStringLiteral("FRSE-") + n, a.rights);
        }
        ASSERT_TRUE(ini.save(settingsPath(app())));
        IniFile defaults;
        defaults.load(app().defaultsFile);
        // Lastuser counts from 1: install(..., 3) makes the third account, index 2, the last user,
        // and LoginTable reads that user's entry at Lastuser − 1.
        app().Lastuser = lastUser;
        // The users come from the in-memory file just written, which matches what was saved;
        // defaults supply anything the file lacks.
        readUsers(ini, defaults, app());
    }
    // Loads the file from disk each time, so it shows what was saved and not what the application
    // holds. Index 1 reads FRSD-13.
    QString storedInFile(int index) const
    {
        IniFile ini;
        ini.load(settingsPath(app()));
        return ini.readString(QStringLiteral("PW"), QStringLiteral("FRSD-") + QString::number(12 + index));
    }
    // Writes a text listing in which the login looks for the "Standardgateway" line; LoginTable
    // expects the gateway from it to end up in IP_Standard.
    void writeConfBin(const QString &gateway)
    {
        QFile f(home.path() + QStringLiteral("bin/conf.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("Windows-IP-Konfiguration\r\n   Standardgateway . . . . . . . . . : "
                + gateway.toLatin1() + "\r\nEnde\r\n");
    }
    // Logs in through a fresh login form; true when the form accepted.
    bool loginWith(const QString &name, const QString &password)
    {
        // A new host and form for each call, so nothing recorded by an earlier call is read here.
        FakeHost host;
        TFStart form(&host);
        form.show();
        form.findChild<QLineEdit *>(QStringLiteral("EBenutzer1"))->setText(name);
        form.findChild<QLineEdit *>(QStringLiteral("EPasswort1"))->setText(password);
        form.Button1Click();
        return host.enabled && !form.isVisible();
    }

    test::TestHome home;
};

// No password is stored for the administrator; LoginTable logs it in with app().InitialPasswort.
const Account kAdmin{QStringLiteral("Administrator"), QString(), 100};

} // namespace

TEST_F(LoginForms, OffersLastUserButNeverAPassword)
{
    // The last user, number 3, has a scrambled password. The form must show the name and leave the
    // password field empty.
    install({kAdmin, {QStringLiteral("Eva"), QStringLiteral("Sonne7"), 100},
             {QStringLiteral("Hans"), QStringLiteral("geheim"), 0, true}}, 3);
    // The stored "save password" flag is set, yet the checkbox below must stay unticked.
    app().Passwortflag = true;
    FakeHost host;
    TFStart form(&host);
    form.show();
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("EBenutzer1"));
    auto *password = form.findChild<QLineEdit *>(QStringLiteral("EPasswort1"));
    ASSERT_TRUE(name && password);
    EXPECT_EQ(name->text(), QStringLiteral("Hans"));
    EXPECT_FALSE(name->isReadOnly());
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_FALSE(password->isReadOnly());
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // "Save password" can do nothing: unticked and disabled, whatever the stored flag, with
    // the reason in the user's language.
    auto *save = form.findChild<QCheckBox *>(QStringLiteral("ZNZPJ9"));
    EXPECT_FALSE(save->isChecked());
    EXPECT_FALSE(save->isEnabled());
    // The tooltip follows Sprache each time FormActivate runs.
    for (bool german : {true, false}) {
        app().Sprache = german;
        form.FormActivate();
        EXPECT_TRUE(save->toolTip().startsWith(german ? QStringLiteral("Ohne Funktion") : QStringLiteral("No function")));
    }
    // These widgets must exist under these object names.
    for (const char *n : {"Button1", "Button2", "CBAssistent", "LBenutzer1", "LPasswort1", "Label1", "LProgrammname"})
        EXPECT_TRUE(form.findChild<QWidget *>(QLatin1String(n))) << n;
}

TEST_F(LoginForms, LoginTable)
{
    struct Row {
        const char *what;
        QString name;
        QString password;
        bool german;
        bool ok;
        bool admin;
    };
    const QString initial = app().InitialPasswort;
    const Row rows[] = {
        {"initial password", QStringLiteral("Administrator"), initial, true, true, true},
        {"rights 50", QStringLiteral("Fifty"), QStringLiteral("f50"), true, true, false},
        {"rights 100", QStringLiteral("Hundred"), QStringLiteral("h100"), true, true, true},
        {"rights 356", QStringLiteral("Big"), QStringLiteral("b356"), true, true, false},
        {"old scrambled password", QStringLiteral("Old"), QStringLiteral("alt1"), true, true, false},
        {"wrong password, German", QStringLiteral("Hundred"), QStringLiteral("h101"), true, false, false},
        {"wrong password, English", QStringLiteral("Hundred"), QStringLiteral("x"), false, false, false},
        {"empty password", QStringLiteral("Nobody"), QString(), true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Installed again for each row, because an accepted login rewrites the user's stored
        // password; each row must start from the same file.
        install({kAdmin, {QStringLiteral("Fifty"), QStringLiteral("f50"), 50},
                 {QStringLiteral("Hundred"), QStringLiteral("h100"), 100},
                 {QStringLiteral("Big"), QStringLiteral("b356"), 356},
                 {QStringLiteral("Old"), QStringLiteral("alt1"), 0, true},
                 {QStringLiteral("Nobody"), QString(), 0}});
        app().Sprache = row.german;
        // Reset so that a refused login can be seen leaving the rights at 0.
        app().Rechte = 0;
        home.dialogs.clear();
        writeConfBin(QStringLiteral("192.168.7.1"));
        FakeHost host;
        TFStart form(&host);
        form.show();
        form.findChild<QLineEdit *>(QStringLiteral("EBenutzer1"))->setText(row.name);
        auto *password = form.findChild<QLineEdit *>(QStringLiteral("EPasswort1"));
        password->setText(row.password);
        pressEnter(password); // Enter in the password field presses Start
        // The password field is emptied whether the login is accepted or refused.
        EXPECT_TRUE(password->text().isEmpty());
        // The gateway is read from the listing before the password is checked, so refused rows
        // expect it too.
        EXPECT_EQ(app().IP_Standard, QStringLiteral("192.168.7.1"));
        // With the listing present this stays false; MissingListingAndCancel shows it true when
        // the listing is missing.
        EXPECT_FALSE(app().Schnellschliessen);
        if (!row.ok) {
            EXPECT_EQ(home.dialogs.texts(),
                      QStringList({row.german ? QStringLiteral("Benutzername oder Passwort falsch, Eingabe wiederholen!")
                                              : QStringLiteral("User name or password false, try again!")}));
            EXPECT_TRUE(form.isVisible());
            EXPECT_FALSE(host.enabled);
            EXPECT_EQ(host.newProjects, 0);
            EXPECT_EQ(app().Rechte, 0);
            continue;
        }
        EXPECT_TRUE(home.dialogs.texts().isEmpty());
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(host.enabled);
        EXPECT_EQ(host.newProjects, 1);
        // Only rows with rights 100 get the edit and password menus.
        EXPECT_EQ(host.editMenu, row.admin);
        EXPECT_EQ(host.passwordMenu, row.admin);
        EXPECT_EQ(host.panels.value(5), QStringLiteral("System ") + QSysInfo::prettyProductName());
        EXPECT_EQ(app().Benutzername, row.name);
        // After an accepted login the user's stored password is a current hash. For the "old
        // scrambled password" row this means the login replaced the Encode_PW value.
        EXPECT_TRUE(PasswordHash::isCurrent(storedInFile(app().Lastuser - 1)));
    }
}

TEST_F(LoginForms, WrongPasswordPausesStartAndItGrows)
{
    install({kAdmin, {QStringLiteral("Eva"), QStringLiteral("Sonne7"), 100}});
    FakeHost host;
    TFStart form(&host);
    form.show();
    auto *name = form.findChild<QLineEdit *>(QStringLiteral("EBenutzer1"));
    auto *password = form.findChild<QLineEdit *>(QStringLiteral("EPasswort1"));
    auto *start = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    name->setText(QStringLiteral("Eva"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        password->setText(QStringLiteral("falsch"));
        // Timed from before the pause starts, so a slow step below never shortens it.
        QElapsedTimer t;
        t.start();
        form.Button1Click();
        EXPECT_TRUE(form.retryPaused());
        EXPECT_FALSE(start->isEnabled());
        // While paused, Start does nothing, even with the right password.
        password->setText(QStringLiteral("Sonne7"));
        // Both the button and Enter are tried while paused.
        form.Button1Click();
        pressEnter(password);
        EXPECT_FALSE(host.enabled);
        ASSERT_TRUE(test::waitUntil([&] { return start->isEnabled(); }));
        // The pause grows with each refusal. With the 20 ms unit the bounds are 10, 30 and 50 ms
        // for attempts 1 to 3, each 10 ms below 20 × attempt.
        EXPECT_GE(t.elapsed(), qint64(20 * attempt - 10));
    }
    // Once the third pause is over, the right password is accepted and no pause remains.
    password->setText(QStringLiteral("Sonne7"));
    form.Button1Click();
    EXPECT_TRUE(host.enabled);
    EXPECT_FALSE(form.retryPaused());
}

TEST_F(LoginForms, MissingListingAndCancel)
{
    install({kAdmin});
    app().IP_Standard = QStringLiteral("10.1.1.1");
    app().Sprache = false;
    app().Assistent = true;
    // Without the listing the form must still log in and only report the problem.
    QFile::remove(home.path() + QStringLiteral("bin/conf.bin"));
    FakeHost host;
    TFStart form(&host);
    // Checked before show: constructing the form already set it.
    EXPECT_TRUE(app().Schnellschliessen);
    form.show();
    form.findChild<QLineEdit *>(QStringLiteral("EPasswort1"))->setText(app().InitialPasswort);
    form.Button1Click();
    // The English message, since Sprache is false; IP_Standard keeps its earlier value because no
    // gateway was read.
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Check write permissions!")}));
    EXPECT_EQ(app().IP_Standard, QStringLiteral("10.1.1.1"));
    EXPECT_TRUE(host.enabled); // the login goes on
    // Assistent is true, so the login shows the assistant once.
    EXPECT_EQ(host.assistants, 1);

    FakeHost host2;
    TFStart form2(&host2);
    form2.show();
    // Button2 asks the host once to close the main window and hides the form.
    form2.Button2Click();
    EXPECT_EQ(host2.closes, 1);
    EXPECT_FALSE(form2.isVisible());
}

TEST_F(LoginForms, PasswordChange)
{
    // The third user holds a scrambled password. With last user 2, the user list opens on index 1.
    install({kAdmin, {QStringLiteral("Eva"), QStringLiteral("Sonne7"), 0},
             {QStringLiteral("Jo"), QStringLiteral("alt16"), 0, true}}, 2);
    app().Rechte = 100;
    TFPasswort1 form;
    form.show();
    auto *user = form.findChild<QComboBox *>(QStringLiteral("CBBenutzer"));
    auto *edit1 = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *edit2 = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    auto *edit3 = form.findChild<QLineEdit *>(QStringLiteral("Edit3"));
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("Button_OK"));
    ASSERT_TRUE(user && edit1 && edit2 && edit3 && ok);
    EXPECT_EQ(user->count(), 3);
    EXPECT_EQ(user->currentIndex(), 1); // the last user
    // Nothing past the old password can be entered until the old password has been accepted.
    EXPECT_FALSE(edit2->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    for (QLineEdit *e : {edit1, edit2, edit3}) {
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        EXPECT_EQ(e->maxLength(), 16);
    }
    // Holds what readUsers took from the file, so it is compared with storedInFile(1) below.
    const QString evaBefore = app().Passwortarray[1];

    // Changes the chosen user's password through the fields, as typed.
    auto change = [&](const QString &old, const QString &fresh, const QString &repeat) {
        home.dialogs.clear();
        edit1->setText(old);
        pressEnter(edit1);
        if (!edit2->isEnabled())
            return;
        edit2->setText(fresh);
        pressEnter(edit2);
        edit3->setText(repeat);
        pressEnter(edit3);
        ASSERT_TRUE(ok->isEnabled());
        form.Button_OKClick();
    };

    // Mismatched repetition: message, nothing written.
    change(QStringLiteral("Sonne7"), QStringLiteral("Mond8"), QStringLiteral("Mond9"));
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Benutzername oder Passwort falsch, Eingabe wiederholen!")}));
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(app().Passwortarray[1], evaBefore);
    EXPECT_EQ(storedInFile(1), evaBefore);

    // Empty new password: refused.
    form.FormActivate();
    // Blanks count as an empty password.
    change(QStringLiteral("Sonne7"), QStringLiteral("  "), QStringLiteral("  "));
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Das neue Passwort darf nicht leer sein!")}));
    EXPECT_EQ(storedInFile(1), evaBefore);

    // Success, then a second change in the same session.
    form.FormActivate();
    change(QStringLiteral("Sonne7"), QStringLiteral("Mond8"), QStringLiteral("Mond8"));
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Neues Passwort übernommen.")}));
    EXPECT_NE(storedInFile(1), evaBefore);
    // The saved value and the value held in memory are the same new hash.
    EXPECT_EQ(storedInFile(1), app().Passwortarray[1]);
    EXPECT_TRUE(PasswordHash::isCurrent(storedInFile(1)));
    form.show();
    change(QStringLiteral("Mond8"), QStringLiteral("Stern9"), QStringLiteral("Stern9"));
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Neues Passwort übernommen.")}));
    // After the second change all three fields are empty again.
    EXPECT_TRUE(edit1->text().isEmpty() && edit2->text().isEmpty() && edit3->text().isEmpty());

    // An old scrambled password is accepted as old password and replaced by a hash.
    form.show();
    user->setCurrentIndex(2);
    // The change handler is called directly after the index is set, as a user's choice would
    // trigger it.
    form.CBBenutzerChange(2);
    change(QStringLiteral("alt16"), QStringLiteral("neu16"), QStringLiteral("neu16"));
    EXPECT_TRUE(PasswordHash::isCurrent(storedInFile(2)));

    // Re-login with the new passwords after a fresh start.
    IniFile file;
    file.load(settingsPath(app()));
    IniFile defaults;
    defaults.load(app().defaultsFile);
    readUsers(file, defaults, app());
    EXPECT_TRUE(loginWith(QStringLiteral("Eva"), QStringLiteral("Stern9")));
    EXPECT_FALSE(loginWith(QStringLiteral("Eva"), QStringLiteral("Mond8")));
    EXPECT_FALSE(loginWith(QStringLiteral("Eva"), QStringLiteral("Sonne7")));
    EXPECT_TRUE(loginWith(QStringLiteral("Jo"), QStringLiteral("neu16")));
}

TEST_F(LoginForms, PasswordChangeWrongOldPassword)
{
    struct Row { bool german; QString wrong; QString cancelled; };
    const Row rows[] = {
        {true, QStringLiteral("Passwort falsch, Eingabe wiederholen!"), QStringLiteral("Passwort nicht geändert!")},
        {false, QStringLiteral("Password false, try again!"), QStringLiteral("Password not changed!")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.german);
        install({kAdmin, {QStringLiteral("Eva"), QStringLiteral("Sonne7"), 0}}, 2);
        app().Rechte = 100;
        app().Sprache = row.german;
        home.dialogs.clear();
        const QString before = storedInFile(1);
        TFPasswort1 form;
        form.show();
        auto *edit1 = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
        // A wrong old password shows a message and leaves the form open and waiting to cancel,
        // with the new-password field still disabled.
        edit1->setText(QStringLiteral("Sonne8"));
        pressEnter(edit1);
        EXPECT_EQ(home.dialogs.texts(), QStringList({row.wrong}));
        EXPECT_TRUE(form.cancelPending());
        EXPECT_FALSE(form.findChild<QLineEdit *>(QStringLiteral("Edit2"))->isEnabled());
        EXPECT_TRUE(form.isVisible());
        // Leaving the old password again cancels the form, whatever it holds.
        edit1->setText(QStringLiteral("Sonne7"));
        pressEnter(edit1);
        // The cancel message follows the first one, and the file is unchanged.
        EXPECT_EQ(home.dialogs.texts(), QStringList({row.wrong, row.cancelled}));
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(storedInFile(1), before);
    }
}

TEST_F(LoginForms, UserEditorAddsUpToHundred)
{
    install({kAdmin});
    app().Rechte = 100;
    // QPointer becomes null once the editor is deleted, which is checked after close.
    QPointer<TFBenutzer1> editor = new TFBenutzer1;
    auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
    auto *plus = editor->findChild<QPushButton *>(QStringLiteral("Bplus"));
    auto *minus = editor->findChild<QPushButton *>(QStringLiteral("Bminus"));
    ASSERT_TRUE(grid && plus && minus);
    EXPECT_FALSE(minus->isEnabled());
    EXPECT_EQ(grid->rowCount(), 1);
    // Column 0 holds the number counted from 1, column 1 the name and column 2 the group; rights
    // 100 show as "Administratoren".
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("Administratoren"));
    // 120 answers are more than the 99 additions can use, so the loop below stops at the button
    // and not because the answers ran out.
    for (int i = 0; i < 120; ++i)
        home.dialogs.passwordAnswers.push_back({true, QStringLiteral("pw%1").arg(i), QStringLiteral("pw%1").arg(i)});
    while (plus->isEnabled())
        plus->click();
    EXPECT_EQ(app().Benutzerzahl, 100);
    EXPECT_EQ(grid->rowCount(), 100);
    editor->BplusClick(); // nothing beyond 100, not even the question
    EXPECT_EQ(app().Benutzerzahl, 100);
    // One password question per added user, 99 in all; the click past 100 asks nothing.
    EXPECT_EQ(home.dialogs.passwordCaptions.size(), 99);
    // Row 99 is user number 100, and a new user is in the "Benutzer" group.
    EXPECT_EQ(grid->item(99, 0)->text(), QStringLiteral("100"));
    EXPECT_EQ(grid->item(99, 2)->text(), QStringLiteral("Benutzer"));
    editor->close();
    // Delivers pending deferred deletions, so the editor must be gone once closing has scheduled
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
}

TEST_F(LoginForms, UserEditorDeletesFromTheMiddle)
{
    install({kAdmin, {QStringLiteral("Anna"), QStringLiteral("pa1"), 100},
             {QStringLiteral("Bert"), QStringLiteral("pb2"), 0},
             {QStringLiteral("Cora"), QStringLiteral("pc3"), 50, true},
             {QStringLiteral("Dirk"), QStringLiteral("pd4"), 0}});
    app().Rechte = 100;
    auto *editor = new TFBenutzer1;
    auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
    auto *minus = editor->findChild<QPushButton *>(QStringLiteral("Bminus"));

    // The administrator's row cannot be deleted.
    editor->selectRow(1);
    EXPECT_FALSE(minus->isEnabled());
    editor->BminusClick();
    EXPECT_EQ(app().Benutzerzahl, 5);

    // No keeps Bert; Yes deletes him.
    editor->selectRow(3);
    ASSERT_TRUE(minus->isEnabled());
    home.dialogs.answers = {mrNo};
    minus->click();
    EXPECT_EQ(app().Benutzerzahl, 5);
    home.dialogs.clear();
    home.dialogs.answers = {mrYes};
    minus->click();
    // The question names the user about to be deleted.
    EXPECT_EQ(home.dialogs.texts(), QStringList({QStringLiteral("Soll Bert wirklich gelöscht werden?")}));
    EXPECT_EQ(app().Benutzerzahl, 4);
    ASSERT_EQ(grid->rowCount(), 4);
    // After deleting, the rows are numbered again from 1. The user with rights 50 moves up and
    // shows as "Benutzer", like the users with 0.
    const char *names[] = {"Administrator", "Anna", "Cora", "Dirk"};
    const char *groups[] = {"Administratoren", "Administratoren", "Benutzer", "Benutzer"};
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(grid->item(r, 0)->text(), QString::number(r + 1));
        EXPECT_EQ(grid->item(r, 1)->text(), QLatin1String(names[r]));
        EXPECT_EQ(grid->item(r, 2)->text(), QLatin1String(groups[r]));
    }
    // Rights moved up with their users.
    EXPECT_EQ(app().Benutzerrechte, QVector<int>({100, 100, 50, 0}));

    // Renaming and the group choice.
    grid->item(3, 1)->setText(QStringLiteral("  Dieter "));
    EXPECT_EQ(app().Benutzerarray[3], QStringLiteral("Dieter"));
    editor->selectRow(4);
    // Choice 0 of the group box sets rights 100 and shows "Administratoren".
    editor->CBRechteChange(0);
    EXPECT_EQ(app().Benutzerrechte[3], 100);
    EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("Administratoren"));
    editor->close();

    // Written at exit and read at the next start: every password stayed with its user.
    IniFile file;
    file.load(settingsPath(app()));
    writeUsers(file, app());
    ASSERT_TRUE(file.save(settingsPath(app())));
    IniFile defaults;
    defaults.load(app().defaultsFile);
    readUsers(file, defaults, app());
    struct Row { const char *name; const char *password; bool ok; };
    const Row rows[] = {{"Anna", "pa1", true}, {"Cora", "pc3", true}, {"Dieter", "pd4", true},
                        {"Bert", "pb2", false}, {"Cora", "pd4", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(loginWith(QLatin1String(row.name), QLatin1String(row.password)), row.ok);
    }
}

TEST_F(LoginForms, UserEditorNeedsAnAdministrator)
{
    install({kAdmin, {QStringLiteral("Anna"), QStringLiteral("pa1"), 356}});
    app().Rechte = 356;
    auto *editor = new TFBenutzer1;
    auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
    // With rights 356 the editor takes none of these edits: add, delete with Yes queued, group
    // change or rename. It shows no dialog either.
    EXPECT_FALSE(editor->findChild<QPushButton *>(QStringLiteral("Bplus"))->isEnabled());
    editor->BplusClick();
    editor->selectRow(2);
    home.dialogs.answers = {mrYes};
    editor->BminusClick();
    editor->CBRechteChange(0);
    grid->item(1, 1)->setText(QStringLiteral("Mallory"));
    EXPECT_EQ(app().Benutzerzahl, 2);
    EXPECT_EQ(app().Benutzerarray[1], QStringLiteral("Anna"));
    EXPECT_EQ(app().Benutzerrechte[1], 356);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    editor->close();

    // Nor does the password form write for a non-administrator.
    TFPasswort1 form;
    form.show();
    const QString before = storedInFile(1);
    form.findChild<QComboBox *>(QStringLiteral("CBBenutzer"))->setCurrentIndex(1);
    form.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("pa1"));
    form.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("x1"));
    form.findChild<QLineEdit *>(QStringLiteral("Edit3"))->setText(QStringLiteral("x1"));
    // Called directly with all fields set, yet nothing is written.
    form.Button_OKClick();
    EXPECT_EQ(storedInFile(1), before);
}

// "Hinzufügen" asks for the new user's first password: cancelled, empty or not repeated
// adds nobody; given twice, the user logs in with it once named, also after the table went
// through the settings file. A name the file cannot hold is refused with the reason.
TEST_F(LoginForms, UserEditorAddsAUserWhoCanLogIn)
{
    struct Row {
        const char *what;
        // Read here as: accepted, password, repetition; "cancelled" has accepted false.
        PasswordEntry entry;
        const char *de; // the message; nullptr: none
        const char *en;
    };
    const Row rows[] = {
        {"cancelled", {false, QStringLiteral("geheim1"), QStringLiteral("geheim1")}, nullptr, nullptr},
        {"empty", {true, QStringLiteral("  "), QStringLiteral("  ")},
         "Das neue Passwort darf nicht leer sein! Benutzer nicht angelegt.",
         "The new password must not be empty! User not added."},
        {"repetition differs", {true, QStringLiteral("geheim1"), QStringLiteral("geheim2")},
         "Passwort und Wiederholung sind verschieden! Benutzer nicht angelegt.",
         "Password and repetition differ! User not added."},
    };
    install({kAdmin});
    app().Rechte = 100;
    QPointer<TFBenutzer1> editor = new TFBenutzer1;
    auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
    auto *plus = editor->findChild<QPushButton *>(QStringLiteral("Bplus"));
    // In both languages none of these rows adds a user; the question's caption follows the
    // language.
    for (bool german : {true, false}) {
        app().Sprache = german;
        for (const Row &r : rows) {
            SCOPED_TRACE(r.what);
            home.dialogs.clear();
            home.dialogs.passwordAnswers = {r.entry};
            plus->click();
            EXPECT_EQ(home.dialogs.passwordCaptions,
                      QStringList{german ? QStringLiteral("Neuer Benutzer") : QStringLiteral("New user")});
            EXPECT_EQ(app().Benutzerzahl, 1);
            const char *text = german ? r.de : r.en;
            EXPECT_EQ(home.dialogs.texts(), text ? QStringList{QString::fromUtf8(text)} : QStringList());
        }
    }
    app().Sprache = true;
    home.dialogs.clear();
    // A valid pair adds user 2 without a message, and the editor selects its row, number 2.
    home.dialogs.passwordAnswers = {{true, QStringLiteral("geheim1"), QStringLiteral("geheim1")}};
    plus->click();
    ASSERT_EQ(app().Benutzerzahl, 2);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_EQ(editor->BenutzerRow(), 2) << "the new row is selected for its name";

    // The name cell takes no more than a name may have.
    grid->editItem(grid->item(1, 1));
    const QList<QLineEdit *> editors = grid->viewport()->findChildren<QLineEdit *>();
    ASSERT_EQ(editors.size(), 1);
    // The cell editor caps input at the length a name may have.
    EXPECT_EQ(editors.first()->maxLength(), kMaxUserNameLength);
    // Moving the current cell closes the cell editor.
    grid->setCurrentCell(0, 0); // the editor closes

    grid->item(1, 1)->setText(QStringLiteral("Neu"));
    // A letter outside the settings file's code page: refused, the name stays, the reason said.
    home.dialogs.clear();
    // The letter is outside the file's code page, so the name is refused and the message quotes
    // the letter.
    grid->item(1, 1)->setText(QStringLiteral("Łukasz"));
    EXPECT_EQ(app().Benutzerarray[1], QStringLiteral("Neu"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("Neu"));
    ASSERT_EQ(home.dialogs.texts().size(), 1);
    EXPECT_TRUE(home.dialogs.texts().first().startsWith(QStringLiteral("Benutzername nicht übernommen!")));
    EXPECT_TRUE(home.dialogs.texts().first().contains(QStringLiteral("Ł")));
    editor->close();
    EXPECT_TRUE(loginWith(QStringLiteral("Neu"), QStringLiteral("geheim1")));

    // Written at exit and read at the next start.
    IniFile file;
    file.load(settingsPath(app()));
    // Not saved: readUsers reads the in-memory file that writeUsers filled.
    writeUsers(file, app());
    IniFile defaults;
    defaults.load(app().defaultsFile);
    readUsers(file, defaults, app());
    EXPECT_TRUE(loginWith(QStringLiteral("Neu"), QStringLiteral("geheim1")));
    // An empty password is refused for a user who has one.
    EXPECT_FALSE(loginWith(QStringLiteral("Neu"), QString()));
}

// A user has a name: a row added and left without one is gone when the editor closes
// (by its close button or by Escape), and the editor says which; a name cannot be emptied.
TEST_F(LoginForms, UserEditorKeepsNoUserWithoutAName)
{
    struct Row {
        bool german;
        bool escape; // closed by reject() (Escape) instead of close()
        const char *dropped;
        const char *emptied;
    };
    const Row rows[] = {
        {true, false, "Ein Benutzer braucht einen Namen! Ohne Namen nicht angelegt: Nr. 3, 5.",
         "Benutzername nicht übernommen! Ein Benutzer braucht einen Namen."},
        {false, true, "A user needs a name! Not added without a name: no. 3, 5.",
         "User name not taken! A user needs a name."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.german ? "de" : "en");
        // A nameless user from an older settings file is no row added here: it stays.
        install({kAdmin, {QStringLiteral("Anna"), QStringLiteral("pa1"), 0}, {QString(), QStringLiteral("alt3"), 0}});
        app().Sprache = r.german;
        app().Rechte = 100;
        QPointer<TFBenutzer1> editor = new TFBenutzer1;
        auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
        auto *plus = editor->findChild<QPushButton *>(QStringLiteral("Bplus"));
        // Adds users 4, 5 and 6; only user 5 (grid row 4) is then named.
        for (const char *pw : {"neu4", "neu5", "neu6"}) {
            home.dialogs.passwordAnswers.push_back({true, QLatin1String(pw), QLatin1String(pw)});
            plus->click();
        }
        ASSERT_EQ(app().Benutzerzahl, 6);
        grid->item(4, 1)->setText(QStringLiteral("Bert"));
        // Anna is deleted: the rows added here move up (to 3, 4 and 5).
        editor->selectRow(2);
        home.dialogs.answers = {mrYes};
        editor->BminusClick();
        home.dialogs.clear();
        // Blanking a name is refused and the old name stays.
        grid->item(3, 1)->setText(QStringLiteral("  "));
        EXPECT_EQ(home.dialogs.texts(), QStringList{QString::fromUtf8(r.emptied)});
        EXPECT_EQ(app().Benutzerarray[3], QStringLiteral("Bert"));
        home.dialogs.clear();

        // Either way of closing drops the unnamed added users, now numbers 3 and 5, and names them
        // in one message.
        if (r.escape)
            editor->reject();
        else
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_EQ(home.dialogs.texts(), QStringList{QString::fromUtf8(r.dropped)});
        EXPECT_EQ(app().Benutzerarray, QStringList({QStringLiteral("Administrator"), QString(), QStringLiteral("Bert")}));
        EXPECT_EQ(app().Benutzerzahl, 3);
        EXPECT_TRUE(loginWith(QStringLiteral("Bert"), QStringLiteral("neu5")));
        // The dropped users' passwords no longer log in under an empty name.
        for (const char *pw : {"neu4", "neu6"})
            EXPECT_FALSE(loginWith(QString(), QLatin1String(pw))) << pw;
    }
    app().Sprache = true;
}

// A name typed into a new row and not confirmed with Enter is the user's name when the
// editor closes, however it closes.
TEST_F(LoginForms, UserEditorTakesTheNameStillBeingTyped)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "reject" : "close");
        install({kAdmin});
        app().Rechte = 100;
        QPointer<TFBenutzer1> editor = new TFBenutzer1;
        auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
        home.dialogs.clear();
        home.dialogs.passwordAnswers = {{true, QStringLiteral("geheim1"), QStringLiteral("geheim1")}};
        editor->findChild<QPushButton *>(QStringLiteral("Bplus"))->click();
        ASSERT_EQ(app().Benutzerzahl, 2);
        // Opens the cell editor and types into it without committing, so only closing the editor
        // can take the name.
        grid->editItem(grid->item(1, 1));
        const QList<QLineEdit *> editors = grid->viewport()->findChildren<QLineEdit *>();
        ASSERT_EQ(editors.size(), 1);
        editors.first()->setText(QStringLiteral("Neu"));

        if (escape)
            editor->reject();
        else
            editor->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor.isNull());
        EXPECT_TRUE(home.dialogs.shown.isEmpty()) << home.dialogs.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(app().Benutzerarray, QStringList({QStringLiteral("Administrator"), QStringLiteral("Neu")}));
        EXPECT_TRUE(loginWith(QStringLiteral("Neu"), QStringLiteral("geheim1")));
    }
}

// Two users never share a name: the login takes the first user of a name, so the second
// could never log in. Names compare as the login compares them (trimmed, case counts).
TEST_F(LoginForms, UserEditorRefusesANameAnotherUserHas)
{
    struct Row {
        const char *typed;
        const char *kept; // the name user 3 has afterwards
        const char *de;   // the message; nullptr: none
        const char *en;
    };
    // Names compare trimmed and case-sensitively: "anna" differs from the existing name and is
    // taken, and "Bert " is the user's own name once trimmed, so neither shows a message.
    const Row rows[] = {
        {"Administrator", "Bert", "Benutzername nicht übernommen! Benutzer Nr. 1 heißt schon Administrator.",
         "User name not taken! User no. 1 already has the name Administrator."},
        {" Anna ", "Bert", "Benutzername nicht übernommen! Benutzer Nr. 2 heißt schon Anna.",
         "User name not taken! User no. 2 already has the name Anna."},
        {"anna", "anna", nullptr, nullptr},
        {"Bert ", "Bert", nullptr, nullptr},
    };
    for (bool german : {true, false}) {
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(r.typed) + (german ? " (de)" : " (en)"));
            install({kAdmin, {QStringLiteral("Anna"), QStringLiteral("pa1"), 0},
                     {QStringLiteral("Bert"), QStringLiteral("pb2"), 0}});
            app().Sprache = german;
            app().Rechte = 100;
            QPointer<TFBenutzer1> editor = new TFBenutzer1;
            auto *grid = editor->findChild<QTableWidget *>(QStringLiteral("SGBenutzer1"));
            home.dialogs.clear();
            // Grid row 2 is user number 3.
            grid->item(2, 1)->setText(QString::fromUtf8(r.typed));
            const char *text = german ? r.de : r.en;
            EXPECT_EQ(home.dialogs.texts(), text ? QStringList{QString::fromUtf8(text)} : QStringList());
            EXPECT_EQ(app().Benutzerarray[2], QString::fromUtf8(r.kept));
            EXPECT_EQ(grid->item(2, 1)->text(), QString::fromUtf8(r.kept));
            editor->close();
            // The editor is deleted before the next install, so no earlier editor is left.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    app().Sprache = true;
    // After all rows the second user still logs in under its own name.
    EXPECT_TRUE(loginWith(QStringLiteral("Anna"), QStringLiteral("pa1")));
}

// A very long user name (from an older settings file) is shortened in the password form's
// list, so the form still fits a 1366-pixel screen in both languages.
TEST_F(LoginForms, PasswordFormFitsWithALongUserName)
{
    const QString longName(170, QLatin1Char('W'));
    install({kAdmin, {longName, QStringLiteral("pa1"), 0}}, 2);
    app().Rechte = 100;
    for (bool german : {true, false}) {
        SCOPED_TRACE(german ? "de" : "en");
        app().Sprache = german;
        TFPasswort1 form;
        form.show();
        auto *users = form.findChild<QComboBox *>(QStringLiteral("CBBenutzer"));
        ASSERT_EQ(users->currentIndex(), 1);
        // The size hint plus 16 pixels must fit a 1366-pixel-wide screen.
        EXPECT_LE(form.sizeHint().width() + 16, 1366);
        // The list shows a shortened name and keeps the full one as its tooltip.
        EXPECT_NE(users->itemText(1), longName);
        EXPECT_EQ(users->itemData(1, Qt::ToolTipRole).toString(), longName);
        form.hide();
    }
}
