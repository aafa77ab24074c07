#pragma once
// The program's user table: reading and writing the [PW] section of the settings file,
// the login check, password changes and the user editor's operations. Passwords live
// only as salted hashes (or, from older installations, the old scrambled text until the
// user's next login or change); nothing here returns or logs a clear password.

#include "shell/core/appstate.h"
#include "shell/core/inifile.h"

#include <QString>

namespace vc {

constexpr int kMaxUsers = 100;        // the user editor adds no more
constexpr int kMaxKeptUsers = 10000;  // a settings file with more users is damaged
constexpr int kAdminRights = 100;
constexpr int kUserKeyBase = 12;       // user i is stored under FRSC-/FRSD-/FRSE-(12 + i)
constexpr int kMaxPasswordLength = 16; // typed passwords; old scrambled ones are cut to it
constexpr int kMaxUserNameLength = 40; // typed names; longer ones from a file are kept

// Reads [PW] (user count, names, stored passwords, rights, save-password flag) into state.
// The initial administrator password comes from the defaults file ([PW] Initialpasswort).
void readUsers(const IniFile &settings, const IniFile &defaults, AppState &state);
// Reads every user the count and the keys hold, also beyond kMaxUsers (only adding stops
// there). Writes [PW] back from state (names, rights, count, flag; a stored password only
// where it differs from what the file held) and removes the keys of users beyond the count.
void writeUsers(IniFile &settings, const AppState &state);

// The old scrambling of the settings file: trimmed, at most 16 characters, odd positions
// one code down (Encode) or up (Decode), even positions the other way, 8-bit wrap-around.
QString Encode_PW(const QString &password);
QString Decode_PW(const QString &scrambled);

// True when typed opens user index: its hash, its old scrambled text, or for user 0
// without a stored password the initial password. An empty password never opens anything.
bool passwordMatches(const AppState &state, int index, const QString &typed);
// The old-password check of the password form: like passwordMatches, but a user the
// editor added without a password is opened by an empty old password.
bool oldPasswordMatches(const AppState &state, int index, const QString &typed);

// Index of the first user whose trimmed name equals the trimmed name (case-sensitive) and
// whose password matches, or -1. An empty name never matches.
int Pruefen(const AppState &state, const QString &name, const QString &password);

enum class LoginResult { Ok, Failed, OkButNotStored };
// Pruefen plus the bookkeeping of a successful login: Rechte, Lastuser, Benutzername,
// Loginflag. A password kept in an old form is replaced by a fresh hash at once
// (OkButNotStored when the settings file could not be written).
// *why says what failed when the file could not be written.
LoginResult checkLogin(AppState &state, const QString &name, const QString &password,
                       FileOutcome *why = nullptr);

// Stores a new password of user index as a fresh hash, in the table and at once in
// bin/VelmoraConfig.ini under the program home (only that key). False, with nothing
// changed, when the password is empty or the file cannot be read or written.
// *why says what failed with the file.
bool PWSave(AppState &state, int index, const QString &newPassword, FileOutcome *why = nullptr);

inline bool isAdministrator(int rights) { return rights == kAdminRights; }
// The rights group shown for a user, in the current language.
QString groupName(const AppState &state, int index);
QString settingsPath(const AppState &state);

// User editor operations. User 0 (the administrator) can neither be deleted nor lose
// its rights. Names, stored passwords and rights always move together.
// A new user with its first password (stored as a hash with the table at exit); false,
// with nothing added, at kMaxUsers or for an empty password.
bool addUser(AppState &state, const QString &password);
bool deleteUser(AppState &state, int index); // index 1 .. Benutzerzahl - 1
// Why a typed name for user index cannot be taken, in the user's language; empty when it
// can. The settings file must give the name back unchanged, or after the next start nobody
// could log in with it; and no other user may have it (compared as the login compares).
QString userNameRefusal(const AppState &state, int index, const QString &name);
// Renames user index to the trimmed name; false, with nothing changed, when refused.
bool setUserName(AppState &state, int index, const QString &name);
// A user has a name: one without could log in with an empty name field. Removes the users
// from index `from` on (never user 0) whose name is empty and returns their numbers as the
// editor showed them (index + 1), in order.
QList<int> removeNamelessUsers(AppState &state, int from);
// What the editor says about the users removeNamelessUsers took away, in the user's
// language; empty for none.
QString namelessUsersText(const AppState &state, const QList<int> &numbers);
// Administrator: rights 100. Not administrator: rights 0 when they were 100, otherwise
// the rights are kept as they are.
void setUserAdministrator(AppState &state, int index, bool administrator);

// Reads the default gateway from the network listing: the first line between the second
// and the second-to-last containing "Standardgateway"; the value is the 15 characters
// starting 36 characters after the start of that label. Returns false when the file is
// missing; gateway is left alone when no line has the label.
bool readDefaultGateway(const QString &path, QString &gateway);

// Growing pause after wrong logins: 1 s after the first, one more second after each
// further one, at most 5 s; reset by a successful login.
class LoginThrottle
{
public:
    void failed() { ++m_failures; }
    void succeeded() { m_failures = 0; }
    int failures() const { return m_failures; }
    int delayMs() const;

    // Tests shorten the unit (1 s) through this hook; 0 restores it.
    static void setUnitMsForTest(int ms);

private:
    int m_failures = 0;
};

} // namespace vc
