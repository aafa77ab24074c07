/*
 * Tests the user table that the shell core keeps in its AppState: how passwords are scrambled or
 * hashed, how a login is checked and upgraded, and how the [PW] section of the settings file is
 * read, written and edited. The tests also cover the default-gateway listing parser and the login
 * throttle. Most tests follow one path. putUsers builds a [PW] section, and the Users fixture's
 * install saves it into the test home's settings file, loads it again and hands it to readUsers.
 * checkLogin, Pruefen, PWSave, the editor calls and writeUsers then work on the shared app()
 * state, and the tests compare it with what lies on disk.
 */
#include "shell/core/inifile.h"
#include "shell/core/passwordhash.h"
#include "shell/core/users.h"
#include "support/testsupport.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

using namespace vc;

namespace {

// How a test user's password sits in the settings file.
enum class Stored { None, Scrambled, Hashed };

// One row of the [PW] section; kind decides whether and how the password is written, and rights
// goes into the user's FRSE key unchanged.
struct TestUser {
    QString name;
    Stored kind;
    QString password;
    int rights;
};

// Writes a [PW] section with the given users (user 0 first) into ini.
void putUsers(IniFile &ini, const QList<TestUser> &users)
{
    // With no User count written, readUsers sees a first start; the LoginTable rows with an empty
    // list rely on this to test the initial password.
    if (users.isEmpty())
        return; // a first start: no [PW] section at all
    const QString pw = QStringLiteral("PW");
    ini.writeInteger(pw, QStringLiteral("User"), int(users.size()));
    for (int i = 0; i < users.size(); ++i) {
        const TestUser &u = users[i];
        // User i uses the keys numbered 12 + i, so user 0 is FRSC-12 (name), FRSD-12 (password),
        // FRSE-12 (rights), and user 3 is FRSC-15 and so on.
        const QString n = QString::number(12 + i);
        ini.writeString(pw, QStringLiteral("FRSC-") + n, u.name);
        // Stored::None writes no FRSD key at all, so that user reads back with no password.
        if (u.kind == Stored::Scrambled)
            ini.writeString(pw, QStringLiteral("FRSD-") + n, Encode_PW(u.password));
        else if (u.kind == Stored::Hashed)
            ini.writeString(pw, QStringLiteral("FRSD-") + n, PasswordHash::make(u.password));
        ini.writeInteger(pw, QStringLiteral("FRSE-") + n, u.rights);
    }
}

// Each test gets its own TestHome, whose path serves as Hauptpfad, so settingsPath points into it.
class Users : public ::testing::Test
{
protected:
    // Hashes made in these tests use 1000 rounds instead of kDefaultIterations (at least 100000),
    // which keeps the many make and verify calls quick.
    void SetUp() override { PasswordHash::setIterationsForTest(1000); }
    // Passing 0 brings back the default count for tests outside the fixture; PasswordHashing
    // checks that iterations() equals kDefaultIterations.
    void TearDown() override { PasswordHash::setIterationsForTest(0); }

    // Loaded anew on each call; readUsers takes fallbacks such as the initial password from it, as
    // DefaultsAndFlagRoundTrip checks.
    IniFile defaults() const
    {
        IniFile d;
        d.load(app().defaultsFile);
        return d;
    }
    // Stores users in the home's settings file and reads them as the program does.
    void install(const QList<TestUser> &users)
    {
        // The section goes through a real save and a fresh load, so readUsers sees exactly what
        // the file gives back. A failed ASSERT here ends only this helper, not the calling test.
        IniFile ini;
        putUsers(ini, users);
        ASSERT_TRUE(ini.save(settingsPath(app())));
        IniFile back;
        ASSERT_TRUE(back.load(settingsPath(app())));
        readUsers(back, defaults(), app());
    }
    QString storedInFile(int index) const
    {
        IniFile ini;
        ini.load(settingsPath(app()));
        return ini.readString(QStringLiteral("PW"), QStringLiteral("FRSD-") + QString::number(12 + index));
    }

    test::TestHome home;
};

// User 0 as a first start would leave it: no stored password and rights 100.
const TestUser admin{QStringLiteral("Administrator"), Stored::None, QString(), 100};

} // namespace

// Checks that Encode_PW and Decode_PW are exact inverses for texts of up to 16 characters, and
// checks the two edge cases below.
TEST(PasswordScrambling, EncodeAndDecode)
{
    // Compared with EXPECT_TRUE so a failure never prints password texts.
    EXPECT_TRUE(Encode_PW(QStringLiteral("bcd")) == QStringLiteral("adc"));
    EXPECT_TRUE(Decode_PW(QStringLiteral("adc")) == QStringLiteral("bcd"));
    // A password of blanks only scrambles to an empty text.
    EXPECT_TRUE(Encode_PW(QStringLiteral("   ")).isEmpty());
    // 8-bit wrap-around at both ends.
    EXPECT_TRUE(Encode_PW(QString(QChar(0))) == QString(QChar(0xFF)));
    EXPECT_TRUE(Decode_PW(QString(QChar(0xFF))) == QString(QChar(0)));
    // Cut to 16 characters.
    EXPECT_TRUE(Decode_PW(Encode_PW(QStringLiteral("abcdefghijklmnopqrst")))
                == QStringLiteral("abcdefghijklmnop"));
    // The last text is exactly 16 characters long, the cut-off length, so it must survive whole.
    for (const char *text : {"Blumenwiese", "a", "Zz9!äöü€x", "p@ss w0rd#16chrs"}) {
        // The trace shows only the length, so a failing case never prints the password.
        SCOPED_TRACE(int(strlen(text)));
        EXPECT_TRUE(Decode_PW(Encode_PW(QString::fromUtf8(text))) == QString::fromUtf8(text));
    }
}

// Runs outside the fixture, so the full default iteration count is in force here.
TEST(PasswordHashing, SaltedSlowAndStrict)
{
    static_assert(PasswordHash::kDefaultIterations >= 100000);
    EXPECT_EQ(PasswordHash::iterations(), PasswordHash::kDefaultIterations);
    const QString a = PasswordHash::make(QStringLiteral("Sonne7"));
    const QString b = PasswordHash::make(QStringLiteral("Sonne7"));
    // The hash has the form $pbkdf2-sha256$count$field$field. Splitting on '$' gives five parts,
    // the first one empty.
    EXPECT_TRUE(a.startsWith(QStringLiteral("$pbkdf2-sha256$%1$").arg(PasswordHash::kDefaultIterations)));
    EXPECT_NE(a, b); // own salt each
    EXPECT_FALSE(a.contains(QStringLiteral("Sonne7")));
    EXPECT_TRUE(PasswordHash::verify(a, QStringLiteral("Sonne7")));
    EXPECT_FALSE(PasswordHash::verify(a, QStringLiteral("Sonne8")));
    EXPECT_TRUE(PasswordHash::isCurrent(a));

    // parts[3] and parts[4] are the two fields after the count; the malformed texts below reuse
    // them with one part broken each time.
    const QStringList parts = a.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 5);
    const QString malformed[] = {
        QStringLiteral("$pbkdf2-sha256$"),
        QStringLiteral("$pbkdf2-sha256$999999999$") + parts[3] + QLatin1Char('$') + parts[4],
        // A count that would make one login check take many seconds.
        QStringLiteral("$pbkdf2-sha256$10000000$") + parts[3] + QLatin1Char('$') + parts[4],
        QStringLiteral("$pbkdf2-sha256$%1$").arg(PasswordHash::kMaxIterations + 1) + parts[3]
            + QLatin1Char('$') + parts[4],
        QStringLiteral("$pbkdf2-sha256$0$") + parts[3] + QLatin1Char('$') + parts[4],
        QStringLiteral("$pbkdf2-sha256$1000$!!$") + parts[4],
        QStringLiteral("$pbkdf2-sha256$1000$") + parts[3] + QStringLiteral("$AAAA"),
    };
    // Each malformed text must fail both checks: a missing field, a count of 0, a count above
    // kMaxIterations, or a field that is not valid.
    for (const QString &m : malformed) {
        EXPECT_FALSE(PasswordHash::verify(m, QStringLiteral("Sonne7")));
        EXPECT_FALSE(PasswordHash::isCurrent(m));
    }
}

// Each row starts from no settings file, installs its users and logs in with one name and
// password. The row gives the expected user index, or -1 where the login must fail.
TEST_F(Users, LoginTable)
{
    const QString initial = app().InitialPasswort;
    // A first-start row with an empty password must fail; that row would mean nothing if the
    // initial password were empty too.
    ASSERT_FALSE(initial.isEmpty());
    struct Row {
        const char *what;
        QList<TestUser> users;
        QString name;
        QString password;
        int expectIndex; // -1: refused
    };
    const TestUser hans{QStringLiteral("Hans"), Stored::Scrambled, QStringLiteral("geheim"), 0};
    const TestUser eva{QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 100};
    const TestUser max1{QStringLiteral("Max"), Stored::Hashed, QStringLiteral("eins1"), 50};
    // The leading blank is dropped when names are compared. "Max" then finds both users, and the
    // password decides between index 1 and 2, while case in a name still counts.
    const TestUser max2{QStringLiteral(" Max"), Stored::Hashed, QStringLiteral("zwei2"), 356};
    const TestUser fresh{QStringLiteral("Neu"), Stored::None, QString(), 0};
    const TestUser hashedAdmin{QStringLiteral("Administrator"), Stored::Hashed, QStringLiteral("Chef123"), 100};
    // A user with no name is never found, whether the login name is empty or only blanks.
    const TestUser nameless{QString(), Stored::Hashed, QStringLiteral("alt3"), 0};
    const Row rows[] = {
        {"first start, initial password", {}, QStringLiteral("Administrator"), initial, 0},
        {"first start, blanks around", {}, QStringLiteral("  Administrator "), QLatin1Char(' ') + initial, 0},
        {"first start, other password", {}, QStringLiteral("Administrator"), QStringLiteral("x"), -1},
        {"first start, empty password", {}, QStringLiteral("Administrator"), QString(), -1},
        {"first start, name case differs", {}, QStringLiteral("administrator"), initial, -1},
        {"administrator with own hash", {hashedAdmin}, QStringLiteral("Administrator"), QStringLiteral("Chef123"), 0},
        {"initial password no longer opens", {hashedAdmin}, QStringLiteral("Administrator"), initial, -1},
        {"old scrambled password", {admin, hans}, QStringLiteral("Hans"), QStringLiteral("geheim"), 1},
        {"old scrambled, wrong", {admin, hans}, QStringLiteral("Hans"), QStringLiteral("geheim2"), -1},
        {"hashed password", {admin, hans, eva}, QStringLiteral("Eva"), QStringLiteral("Sonne7"), 2},
        {"hashed, wrong password", {admin, hans, eva}, QStringLiteral("Eva"), QStringLiteral("sonne7"), -1},
        {"password of another user", {admin, hans, eva}, QStringLiteral("Eva"), QStringLiteral("geheim"), -1},
        {"same name, first password", {admin, max1, max2}, QStringLiteral("Max"), QStringLiteral("eins1"), 1},
        {"same name, second password", {admin, max1, max2}, QStringLiteral("Max"), QStringLiteral("zwei2"), 2},
        {"user without a password", {admin, fresh}, QStringLiteral("Neu"), QString(), -1},
        {"unknown user", {admin, eva}, QStringLiteral("Otto"), QStringLiteral("Sonne7"), -1},
        {"empty name, a user without one", {admin, nameless}, QString(), QStringLiteral("alt3"), -1},
        {"blank name, a user without one", {admin, nameless}, QStringLiteral("  "), QStringLiteral("alt3"), -1},
    };
    // resetApp clears app(), so the defaults file and home path are kept here and set again for
    // each row.
    const QString defaultsFile = app().defaultsFile;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        resetApp();
        app().Hauptpfad = home.path();
        app().defaultsFile = defaultsFile;
        // Removing the file makes the first-start rows see no [PW] section, whatever the row
        // before them stored.
        QFile::remove(settingsPath(app()));
        install(row.users);
        // value() gives an empty text for -1, so rows that must fail read no entry out of range.
        const QString before = app().Passwortarray.value(row.expectIndex);
        const LoginResult r = checkLogin(app(), row.name, row.password);
        if (row.expectIndex < 0) {
            EXPECT_EQ(r, LoginResult::Failed);
            // A refused login leaves no rights and no login flag behind.
            EXPECT_EQ(app().Rechte, 0);
            EXPECT_FALSE(app().Loginflag);
            continue;
        }
        ASSERT_EQ(r, LoginResult::Ok);
        // Lastuser counts from 1: the user at index 2 gives Lastuser 3.
        EXPECT_EQ(app().Lastuser, row.expectIndex + 1);
        EXPECT_EQ(app().Rechte, app().Benutzerrechte[row.expectIndex]);
        EXPECT_EQ(app().Benutzername, app().Benutzerarray[row.expectIndex]);
        // Whatever the old form, a hash is stored afterwards, in memory and in the file.
        const QString stored = app().Passwortarray[row.expectIndex];
        EXPECT_TRUE(PasswordHash::isCurrent(stored));
        EXPECT_EQ(storedInFile(row.expectIndex), stored);
        // A stored hash is kept as it is; an old scrambled password, or no password at all, gets a
        // new hash.
        if (PasswordHash::isHash(before)) {
            EXPECT_EQ(stored, before); // a current hash is not rewritten
        }
        // And the same password opens it again.
        EXPECT_EQ(Pruefen(app(), row.name, row.password), row.expectIndex);
    }
}

TEST_F(Users, RightsAreWholeIntegers)
{
    struct Row { int rights; bool admin; };
    // Only exactly 100 makes an administrator; 356, 612 and -156 do not, so a higher value is not
    // read as more rights.
    const Row rows[] = {{0, false}, {50, false}, {100, true}, {356, false}, {-156, false}, {612, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.rights);
        // Each install replaces the settings file, so every row starts with just these two users.
        install({admin, {QStringLiteral("U"), Stored::Hashed, QStringLiteral("pw1"), row.rights}});
        ASSERT_EQ(checkLogin(app(), QStringLiteral("U"), QStringLiteral("pw1")), LoginResult::Ok);
        EXPECT_EQ(app().Rechte, row.rights);
        EXPECT_EQ(isAdministrator(app().Rechte), row.admin);
    }
    // User 0 is an administrator whatever the file says.
    install({{QStringLiteral("Administrator"), Stored::None, QString(), 7}});
    EXPECT_EQ(app().Benutzerrechte[0], 100);
}

TEST_F(Users, CountAndLastUserBounds)
{
    // user is the raw text of the User key; count and expectLast are what readUsers must make of
    // it and of the Lastuser set before.
    struct Row { QString user; int lastUser; int count; int expectLast; };
    // A Lastuser outside 1..count becomes 1 (5, 0 or -2 with count 3), while 3 stays 3. A User of
    // "0", "-4" or "abc" still gives one user, and "1000" with no user keys gives 100.
    const Row rows[] = {
        {QStringLiteral("3"), 5, 3, 1},  {QStringLiteral("3"), 3, 3, 3},
        {QStringLiteral("3"), 0, 3, 1},  {QStringLiteral("3"), -2, 3, 1},
        {QStringLiteral("0"), 1, 1, 1},  {QStringLiteral("-4"), 2, 1, 1},
        {QStringLiteral("1000"), 100, 100, 100}, {QStringLiteral("abc"), 2, 1, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.user.toStdString());
        IniFile ini;
        ini.writeString(QStringLiteral("PW"), QStringLiteral("User"), row.user);
        app().Lastuser = row.lastUser;
        readUsers(ini, defaults(), app());
        EXPECT_EQ(app().Benutzerzahl, row.count);
        EXPECT_EQ(app().Lastuser, row.expectLast);
        EXPECT_EQ(app().Benutzerarray.size(), row.count);
        EXPECT_EQ(app().Passwortarray.size(), row.count);
        EXPECT_EQ(app().Benutzerrechte.size(), row.count);
        // User 0 is named Administrator even though no FRSC key exists.
        EXPECT_EQ(app().Benutzerarray[0], QStringLiteral("Administrator"));
    }
}

TEST_F(Users, DefaultsAndFlagRoundTrip)
{
    IniFile empty;
    // An empty file gives the first-start state: the password flag set and a single user.
    readUsers(empty, defaults(), app());
    EXPECT_TRUE(app().Passwortflag);
    EXPECT_EQ(app().Benutzerzahl, 1);
    EXPECT_TRUE(app().InitialPasswort == defaults().readString(QStringLiteral("PW"), QStringLiteral("Initialpasswort")));

    install({admin, {QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 100},
             {QStringLiteral("Jo"), Stored::Scrambled, QStringLiteral("abc"), 3}});
    // The flag is cleared before writing, so reading it back as false shows that writeUsers stores
    // it.
    app().Passwortflag = false;
    IniFile out; // the exit writes into the file as it stands
    ASSERT_TRUE(out.load(settingsPath(app())));
    writeUsers(out, app());
    // A copy of the state, taken after writing, to compare with what readUsers gets back from the
    // same IniFile.
    const AppState before = app();
    readUsers(out, defaults(), app());
    EXPECT_FALSE(app().Passwortflag);
    EXPECT_EQ(app().Benutzerarray, before.Benutzerarray);
    EXPECT_TRUE(app().Passwortarray == before.Passwortarray); // old scrambled texts are not printed
    EXPECT_EQ(app().Benutzerrechte, before.Benutzerrechte);
    EXPECT_EQ(out.readInteger(QStringLiteral("PW"), QStringLiteral("FRSE-12"), 0), 100);
}

TEST_F(Users, PWSaveWritesOneKeyAtOnce)
{
    install({admin, {QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 100}});
    IniFile ini;
    ini.load(settingsPath(app()));
    // A key in another section; it must still be there after PWSave, which shows that PWSave
    // changes only its own key in the file.
    ini.writeString(QStringLiteral("Start"), QStringLiteral("Deutsch"), QStringLiteral("0"));
    ini.save(settingsPath(app()));

    // The blanks around the new password are dropped, so "Mond8" opens it afterwards.
    ASSERT_TRUE(PWSave(app(), 1, QStringLiteral(" Mond8 ")));
    EXPECT_EQ(storedInFile(1), app().Passwortarray[1]);
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Eva"), QStringLiteral("Mond8")), 1);
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Eva"), QStringLiteral("Sonne7")), -1);
    IniFile after;
    after.load(settingsPath(app()));
    EXPECT_EQ(after.readString(QStringLiteral("Start"), QStringLiteral("Deutsch")), QStringLiteral("0"));

    // Empty passwords and impossible indices are refused; nothing changes.
    const QString stored = app().Passwortarray[1];
    EXPECT_FALSE(PWSave(app(), 1, QStringLiteral("   ")));
    // Index 2 lies beyond the two users, so nothing is saved.
    EXPECT_FALSE(PWSave(app(), 2, QStringLiteral("x")));
    EXPECT_EQ(app().Passwortarray[1], stored);
    EXPECT_EQ(storedInFile(1), stored);
}

TEST_F(Users, ExitWritesOnlyPasswordsThatChanged)
{
    install({admin, {QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 100},
             {QStringLiteral("Jo"), Stored::Hashed, QStringLiteral("Mond8"), 0},
             {QStringLiteral("Ute"), Stored::Hashed, QStringLiteral("Stern9"), 0}});
    // Ute is user 3, so her password sits in FRSD-15 before the delete.
    const QString ute = app().Passwortarray[3];
    // Meanwhile Eva's password was changed by another start of the program.
    IniFile file;
    ASSERT_TRUE(file.load(settingsPath(app())));
    const QString elsewhere = PasswordHash::make(QStringLiteral("Regen1"));
    // FRSD-13 belongs to Eva (user 1); her value in memory is now older than the file's.
    file.writeString(QStringLiteral("PW"), QStringLiteral("FRSD-13"), elsewhere);
    ASSERT_TRUE(file.save(settingsPath(app())));

    // Jo is deleted here: Ute moves up to Jo's place.
    ASSERT_TRUE(deleteUser(app(), 2));
    IniFile exitFile;
    ASSERT_TRUE(exitFile.load(settingsPath(app())));
    writeUsers(exitFile, app());
    const auto pw = [&exitFile](int key) {
        return exitFile.readString(QStringLiteral("PW"), QStringLiteral("FRSD-%1").arg(key));
    };
    EXPECT_EQ(pw(13), elsewhere);  // unchanged here: the newer password stays
    EXPECT_EQ(pw(14), ute);        // moved: written
    // The count has dropped to three, so the key of the former user 3 is gone.
    EXPECT_FALSE(exitFile.contains(QStringLiteral("PW"), QStringLiteral("FRSD-15")));
    readUsers(exitFile, defaults(), app());
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Eva"), QStringLiteral("Regen1")), 1);
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Ute"), QStringLiteral("Stern9")), 2);
}

TEST_F(Users, UsersBeyondTheEditorsLimitAreKept)
{
    IniFile ini;
    ini.writeInteger(QStringLiteral("PW"), QStringLiteral("User"), 150);
    // Keys start at FRSC-13, so user 0 has no name key and gets its default name.
    for (int i = 1; i < 150; ++i)
        ini.writeString(QStringLiteral("PW"), QStringLiteral("FRSC-%1").arg(12 + i), QStringLiteral("U%1").arg(i));
    readUsers(ini, defaults(), app());
    ASSERT_EQ(app().Benutzerzahl, 150);
    EXPECT_EQ(app().Benutzerarray[149], QStringLiteral("U149"));
    // Adding stops at kMaxUsers (100) even though the file brought 150 users in.
    EXPECT_FALSE(addUser(app(), QStringLiteral("Start1"))); // adding still stops at the limit
    writeUsers(ini, app());
    EXPECT_EQ(ini.readInteger(QStringLiteral("PW"), QStringLiteral("User"), 0), 150);
    // User 149 writes its name to key 12 + 149 = 161.
    EXPECT_EQ(ini.readString(QStringLiteral("PW"), QStringLiteral("FRSC-161")), QStringLiteral("U149"));

    // A count far beyond the keys builds no tables beyond them.
    IniFile huge;
    huge.writeInteger(QStringLiteral("PW"), QStringLiteral("User"), 2000000000);
    // FRSC-311 is user 311 - 12 = 299, so the table holds 300 entries and ends with "last".
    huge.writeString(QStringLiteral("PW"), QStringLiteral("FRSC-311"), QStringLiteral("last"));
    readUsers(huge, defaults(), app());
    EXPECT_EQ(app().Benutzerzahl, 300);
    EXPECT_EQ(app().Benutzerarray.last(), QStringLiteral("last"));
    IniFile farOff;
    farOff.writeInteger(QStringLiteral("PW"), QStringLiteral("User"), 2000000000);
    // A key at an index near two billion still gives no more than kMaxKeptUsers users.
    farOff.writeString(QStringLiteral("PW"), QStringLiteral("FRSC-1999999999"), QStringLiteral("x"));
    readUsers(farOff, defaults(), app());
    EXPECT_EQ(app().Benutzerzahl, kMaxKeptUsers);
}

TEST_F(Users, PWSaveFailureChangesNothing)
{
    install({admin, {QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 100}});
    const QString stored = app().Passwortarray[1];
    // The settings path now points into a folder that does not exist, so nothing can be saved.
    app().Hauptpfad = home.path() + QStringLiteral("missing/");
    EXPECT_FALSE(PWSave(app(), 1, QStringLiteral("Mond8")));
    EXPECT_EQ(app().Passwortarray[1], stored);
    // A login still succeeds when its upgrade cannot be stored.
    app().Passwortarray[1] = Encode_PW(QStringLiteral("Sonne7"));
    EXPECT_EQ(checkLogin(app(), QStringLiteral("Eva"), QStringLiteral("Sonne7")), LoginResult::OkButNotStored);
    // The user still counts as logged in: Lastuser 2 is user 1.
    EXPECT_EQ(app().Lastuser, 2);
}

TEST_F(Users, OldPasswordOfUserWithoutOne)
{
    install({admin, {QStringLiteral("Neu"), Stored::None, QString(), 0},
             {QStringLiteral("Eva"), Stored::Hashed, QStringLiteral("Sonne7"), 0}});
    // A user with no password matches only an empty old password. A hashed user never matches an
    // empty one, and user 0 matches the initial password, not an empty one.
    EXPECT_TRUE(oldPasswordMatches(app(), 1, QString()));
    EXPECT_FALSE(oldPasswordMatches(app(), 1, QStringLiteral("x")));
    EXPECT_FALSE(oldPasswordMatches(app(), 2, QString()));
    EXPECT_TRUE(oldPasswordMatches(app(), 2, QStringLiteral("Sonne7")));
    EXPECT_FALSE(oldPasswordMatches(app(), 0, QString()));
    EXPECT_TRUE(oldPasswordMatches(app(), 0, app().InitialPasswort));
}

// Every new user comes with its first password, so it can log in once it has a name, also
// after the table went through the settings file.
TEST_F(Users, EditorAddsUpToHundredEachWithItsFirstPassword)
{
    install({admin});
    // Names that are empty or only blanks add no user.
    for (const char *none : {"", "   "})
        EXPECT_FALSE(addUser(app(), QLatin1String(none))) << '"' << none << '"';
    EXPECT_EQ(app().Benutzerzahl, 1);
    int added = 0;
    // Adds until addUser refuses: 99 new users next to user 0 make kMaxUsers.
    while (addUser(app(), QStringLiteral("Start%1").arg(added)))
        ++added;
    EXPECT_EQ(added, 99);
    EXPECT_EQ(app().Benutzerzahl, kMaxUsers);
    EXPECT_EQ(app().Benutzerarray.size(), kMaxUsers);
    // value() with -1 as fallback shows that index 99 exists and starts with no rights.
    EXPECT_EQ(app().Benutzerrechte.value(99, -1), 0);
    ASSERT_TRUE(setUserName(app(), 99, QStringLiteral("Neu")));
    // The text passed to addUser became that user's first password: "Start98" was the 99th call
    // and landed at index 99.
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Neu"), QStringLiteral("Start98")), 99);
    IniFile out;
    writeUsers(out, app());
    EXPECT_EQ(out.readInteger(QStringLiteral("PW"), QStringLiteral("User"), 0), 100);
    // Index 99 writes its rights to key 12 + 99 = 111.
    EXPECT_TRUE(out.contains(QStringLiteral("PW"), QStringLiteral("FRSE-111")));
    readUsers(out, defaults(), app());
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Neu"), QStringLiteral("Start98")), 99);
    // An empty password does not open a user that has a first password.
    EXPECT_EQ(Pruefen(app(), QStringLiteral("Neu"), QString()), -1);
}

// A name the settings file (Windows-1252) cannot give back unchanged is refused with the
// reason: after the next start nobody could log in with it. The rule is checked against
// the file itself: the user table written and read with the name in it.
TEST_F(Users, ANameThatDoesNotSurviveTheUserTableIsRefused)
{
    struct Row {
        const char *name;
        const char *lost; // characters the refusal names; nullptr: the name is taken
    };
    const Row rows[] = {
        {"Jürgen Weiß", nullptr},   {"Søren Ødegård", nullptr}, {"Zoë €uro-Müller", nullptr},
        {"Łukasz Jürgen", "Ł"},     {"Dvořák", "ř"},            {"王伟", "王 伟"},
        {"Émile 😀", "😀"},
    };
    for (const Row &r : rows) {
        const QString name = QString::fromUtf8(r.name);
        SCOPED_TRACE(r.name);
        install({admin, {QStringLiteral("Alt"), Stored::Hashed, QStringLiteral("pa1"), 0}});

        // What the next start would read for this name.
        AppState written = app();
        written.Benutzerarray[1] = name;
        IniFile file;
        writeUsers(file, written);
        IniFile back;
        // serialize and parse carry the table through the text form of the file without touching
        // the disk.
        back.parse(file.serialize());
        AppState read;
        readUsers(back, defaults(), read);
        // value() gives an empty text if the read table has no user 1.
        const bool survives = read.Benutzerarray.value(1) == name;
        EXPECT_EQ(survives, r.lost == nullptr);

        // The refusal must appear in both languages, each with its own opening words.
        for (bool german : {true, false}) {
            app().Sprache = german;
            const QString refusal = userNameRefusal(app(), 1, name);
            EXPECT_EQ(setUserName(app(), 1, name), survives);
            EXPECT_EQ(refusal.isEmpty(), survives) << refusal.toStdString();
            if (survives)
                continue;
            // A refused name leaves the old name in place.
            EXPECT_EQ(app().Benutzerarray[1], QStringLiteral("Alt"));
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(r.lost))) << refusal.toStdString();
            EXPECT_TRUE(refusal.startsWith(german ? QStringLiteral("Benutzername nicht übernommen!")
                                                  : QStringLiteral("User name not taken!")));
        }
        EXPECT_EQ(app().Benutzerarray[1], survives ? name : QStringLiteral("Alt"));
    }
    // The length the editor lets one type, and no more.
    install({admin, {QStringLiteral("Alt"), Stored::Hashed, QStringLiteral("pa1"), 0}});
    // A name exactly kMaxUserNameLength long is taken; one character more is refused, and the
    // earlier name stays.
    EXPECT_TRUE(setUserName(app(), 1, QString(kMaxUserNameLength, QLatin1Char('a'))));
    EXPECT_FALSE(setUserName(app(), 1, QString(kMaxUserNameLength + 1, QLatin1Char('b'))));
    EXPECT_EQ(app().Benutzerarray[1], QString(kMaxUserNameLength, QLatin1Char('a')));
}

TEST_F(Users, EditorDeleteKeepsPasswordsWithTheirUsers)
{
    const QList<TestUser> users = {
        admin,
        {QStringLiteral("Anna"), Stored::Hashed, QStringLiteral("pa1"), 100},
        {QStringLiteral("Bert"), Stored::Hashed, QStringLiteral("pb2"), 0},
        {QStringLiteral("Cora"), Stored::Scrambled, QStringLiteral("pc3"), 50},
        {QStringLiteral("Dirk"), Stored::Hashed, QStringLiteral("pd4"), 100},
    };
    install(users);
    // Lastuser 5 is Dirk at index 4; after deleting index 2 he is at index 3, so Lastuser must
    // become 4.
    app().Lastuser = 5; // Dirk
    // User 0 cannot be deleted, and index 5 is past the last user.
    EXPECT_FALSE(deleteUser(app(), 0));
    EXPECT_FALSE(deleteUser(app(), 5));
    ASSERT_TRUE(deleteUser(app(), 2)); // user 3 of 5
    EXPECT_EQ(app().Benutzerzahl, 4);
    EXPECT_EQ(app().Lastuser, 4);
    EXPECT_EQ(app().Benutzerarray, QStringList({QStringLiteral("Administrator"), QStringLiteral("Anna"),
                                                QStringLiteral("Cora"), QStringLiteral("Dirk")}));
    EXPECT_EQ(app().Benutzerrechte, QVector<int>({100, 100, 50, 100}));

    // Written and read back the way the program does at exit and start.
    IniFile file;
    file.load(settingsPath(app()));
    writeUsers(file, app());
    // Key 16 belonged to user 4, the last place before the delete; with four users left, none of
    // its keys may remain.
    EXPECT_FALSE(file.contains(QStringLiteral("PW"), QStringLiteral("FRSC-16")));
    EXPECT_FALSE(file.contains(QStringLiteral("PW"), QStringLiteral("FRSD-16")));
    EXPECT_FALSE(file.contains(QStringLiteral("PW"), QStringLiteral("FRSE-16")));
    readUsers(file, defaults(), app());
    struct Row { const char *name; const char *password; int index; };
    // Bert's login must fail now, and Cora must not open with Dirk's password, so each password
    // has moved with its own user.
    const Row rows[] = {{"Anna", "pa1", 1}, {"Cora", "pc3", 2}, {"Dirk", "pd4", 3},
                        {"Bert", "pb2", -1}, {"Cora", "pd4", -1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Pruefen(app(), QString::fromLatin1(row.name), QString::fromLatin1(row.password)), row.index);
    }
}

TEST_F(Users, GroupColumnMapsToRights)
{
    install({admin, {QStringLiteral("A"), Stored::None, QString(), 50},
             {QStringLiteral("B"), Stored::None, QString(), 0}});
    app().Sprache = true;
    EXPECT_EQ(groupName(app(), 0), QStringLiteral("Administratoren"));
    EXPECT_EQ(groupName(app(), 1), QStringLiteral("Benutzer"));
    // Clearing the flag of a user with rights 50, who is not an administrator, changes nothing.
    // Setting it gives 100, and clearing it from an administrator gives 0.
    setUserAdministrator(app(), 1, false);   // a user stays as he is
    EXPECT_EQ(app().Benutzerrechte[1], 50);
    setUserAdministrator(app(), 1, true);
    EXPECT_EQ(app().Benutzerrechte[1], 100);
    setUserAdministrator(app(), 1, false);
    EXPECT_EQ(app().Benutzerrechte[1], 0);
    // User 0 stays an administrator even when told otherwise.
    setUserAdministrator(app(), 0, false);   // user 0 stays administrator
    EXPECT_EQ(app().Benutzerrechte[0], 100);
    app().Sprache = false;
    EXPECT_EQ(groupName(app(), 0), QStringLiteral("Administrators"));
    // User 2 (B, rights 0) is listed under Users.
    EXPECT_EQ(groupName(app(), 2), QStringLiteral("Users"));
}

TEST_F(Users, DefaultGatewayFromListing)
{
    const QString path = home.path() + QStringLiteral("bin/conf.bin");
    // The value column starts 36 characters after the start of the label.
    auto gwLine = [](const QString &indent, const QString &value) {
        // The label is padded to 36 characters, so the value starts 36 characters after the
        // label's own start, whatever the indent.
        return indent + QStringLiteral("Standardgateway . . . . . . . . . :").leftJustified(36) + value;
    };
    // The blanks after the address are not part of the expected result.
    const QString label = gwLine(QStringLiteral("   "), QStringLiteral("192.168.10.1   "));
    struct Row { const char *what; QStringList lines; QString expect; };
    // Only lines between the first and the last are searched, and the first match wins. A value
    // longer than 15 characters is cut to 15.
    const Row rows[] = {
        {"second line", {QStringLiteral("Windows-IP"), label, QStringLiteral("end")}, QStringLiteral("192.168.10.1")},
        {"first line ignored", {label, QStringLiteral("x"), QStringLiteral("end")}, QStringLiteral("old")},
        {"last line ignored", {QStringLiteral("a"), QStringLiteral("b"), label}, QStringLiteral("old")},
        {"first of two", {QStringLiteral("a"), label,
                          gwLine(QString(), QStringLiteral("10.0.0.1")), QStringLiteral("z")},
         QStringLiteral("192.168.10.1")},
        {"no label", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("old")},
        {"value cut to 15", {QStringLiteral("a"),
                             gwLine(QStringLiteral(" "), QStringLiteral("192.168.100.100xyz")),
                             QStringLiteral("c")}, QStringLiteral("192.168.100.100")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Lines end in CR LF and the file is written as Latin-1.
        f.write((row.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        QString gw = QStringLiteral("old");
        // The call succeeds whenever the file can be read, even with no match; gw then keeps its
        // old value.
        EXPECT_TRUE(readDefaultGateway(path, gw));
        EXPECT_EQ(gw, row.expect);
    }
    QFile::remove(path);
    QString gw = QStringLiteral("old");
    // With no file the call fails and leaves gw as it was.
    EXPECT_FALSE(readDefaultGateway(path, gw));
    EXPECT_EQ(gw, QStringLiteral("old"));
}

TEST(LoginThrottleTest, GrowsAndResets)
{
    LoginThrottle t;
    EXPECT_EQ(t.delayMs(), 0);
    // Each failure adds 1000 ms up to 5000 ms; a success brings the delay back to 0.
    const int expected[] = {1000, 2000, 3000, 4000, 5000, 5000};
    for (int ms : expected) {
        t.failed();
        EXPECT_EQ(t.delayMs(), ms);
    }
    t.succeeded();
    EXPECT_EQ(t.delayMs(), 0);
}
