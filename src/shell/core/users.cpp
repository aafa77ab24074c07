/*
 * Keeps the program's user table in AppState as three parallel lists (names, stored passwords,
 * rights) sized by Benutzerzahl and indexed from 0, with user 0 always the administrator.
 * readUsers fills them from the [PW] section and snapshots the stored passwords into
 * storedPasswords. PWSave writes a new hash to the file at once and updates both the list and the
 * snapshot, so writeUsers later writes only passwords that changed since. Logins go through
 * Pruefen and passwordMatches, which accept a hash, the old scrambled form or, for user 0 without
 * a stored password, the initial password. The editor operations change the table in memory only.
 */
#include "shell/core/users.h"

#include "shell/core/cp1252.h"
#include "shell/core/passwordhash.h"

#include <QFile>
#include <QRegularExpression>

namespace vc {

namespace {

const QString kPW = QStringLiteral("PW");

// The key number is kUserKeyBase + index: index 0 with prefix FRSC- gives FRSC-12.
QString userKey(const char *prefix, int index)
{
    return QLatin1String(prefix) + QString::number(kUserKeyBase + index);
}

// True only when index is below Benutzerzahl and below the length of all three lists, so callers
// may use at() on each list; a count larger than the lists never reaches past them.
bool validIndex(const AppState &state, int index)
{
    return index >= 0 && index < state.Benutzerzahl && index < state.Benutzerarray.size()
           && index < state.Passwortarray.size() && index < state.Benutzerrechte.size();
}

// Shifts every 8-bit code of the trimmed, cut text: odd positions by oddStep, even ones
// by the opposite.
QString scramble(const QString &text, int oddStep)
{
    // The text is cut to kMaxPasswordLength characters before it is turned into 8-bit codes.
    QByteArray bytes = toCp1252(text.trimmed().left(kMaxPasswordLength));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // With oddStep -1, bytes 0, 2, 4 go one code down and bytes 1, 3, 5 one up; a code 0
        // stepped down becomes -1 and the mask wraps it to 255.
        const int step = (i % 2 == 0) ? oddStep : -oddStep; // position i + 1
        bytes[i] = char((static_cast<unsigned char>(bytes[i]) + step) & 0xFF);
    }
    return fromCp1252(bytes);
}

// The password a stored form stands for is empty (a user added without one).
bool storedIsEmpty(const QString &stored)
{
    // Empty for an empty string or for old scrambled text that decodes to blanks only; a hash
    // never counts as empty.
    return stored.isEmpty() || (!PasswordHash::isHash(stored) && Decode_PW(stored).trimmed().isEmpty());
}

// Length of one throttle step in milliseconds, shared by every LoginThrottle; only
// setUnitMsForTest changes it.
int g_throttleUnitMs = 1000;

// Matches the name, password and rights keys in any letter case and captures the number after the
// dash; built once on first use.
const QRegularExpression &userKeyPattern()
{
    static const QRegularExpression p(QStringLiteral("^FRS[CDE]-(\\d+)$"),
                                      QRegularExpression::CaseInsensitiveOption);
    return p;
}

} // namespace

void readUsers(const IniFile &settings, const IniFile &defaults, AppState &state)
{
    // A missing, zero or negative count still gives one user, the administrator.
    int count = std::max(1, settings.readInteger(kPW, QStringLiteral("User"), 1));
    // More users than the editor can add are kept, up to the last one the file holds keys
    // for: a count alone (User=2000000000) builds no tables, and a key with a huge number
    // no more than kMaxKeptUsers.
    if (count > kMaxUsers) {
        qlonglong highest = 0;
        for (const QString &key : settings.keys(kPW)) {
            const auto m = userKeyPattern().match(key);
            if (m.hasMatch())
                highest = std::max(highest, m.captured(1).toLongLong() - kUserKeyBase);
        }
        // Example: User=500 with highest key FRSC-311 gives 311 - 12 + 1 = 300 users;
        // User=2000000000 with no numbered keys gives 1, raised to kMaxUsers. Since count exceeds
        // kMaxUsers here, the upper bound never falls below the lower one, as std::clamp needs.
        count = int(std::clamp<qlonglong>(highest + 1, kMaxUsers, std::min(count, kMaxKeptUsers)));
    }
    state.Benutzerzahl = count;
    // Lastuser is 1-based; a value outside 1..count falls back to the administrator.
    if (state.Lastuser > count || state.Lastuser < 1)
        state.Lastuser = 1;
    state.Passwortflag = settings.readBool(kPW, QStringLiteral("Passwortflag"), true);

    // The initial password from the settings wins over the defaults file; when both are blank,
    // InitialPasswort keeps what state already held.
    const QString initial = settings.readString(kPW, QStringLiteral("Initialpasswort")).trimmed();
    if (!initial.isEmpty())
        state.InitialPasswort = initial;
    else if (const QString d = defaults.readString(kPW, QStringLiteral("Initialpasswort")).trimmed();
             !d.isEmpty())
        state.InitialPasswort = d;

    // Rebuilding all three lists together leaves each exactly count entries long.
    state.Benutzerarray.clear();
    state.Passwortarray.clear();
    state.Benutzerrechte.clear();
    state.Benutzerarray.reserve(count);
    state.Passwortarray.reserve(count);
    state.Benutzerrechte.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Only user 0 has a default name; any other user without a name key gets an empty name,
        // which Pruefen refuses.
        state.Benutzerarray.append(
            settings.readString(kPW, userKey("FRSC-", i), i == 0 ? QStringLiteral("Administrator") : QString()));
        // An empty stored password of user 0 means the initial password.
        state.Passwortarray.append(settings.readString(kPW, userKey("FRSD-", i)));
        // User 0's rights are forced to kAdminRights whatever the file holds.
        state.Benutzerrechte.append(i == 0 ? kAdminRights
                                           : settings.readInteger(kPW, userKey("FRSE-", i), 0));
    }
    // The snapshot of the passwords as the file held them, against which writeUsers compares.
    state.storedPasswords = state.Passwortarray;
}

void writeUsers(IniFile &settings, const AppState &state)
{
    const int count = std::max(1, state.Benutzerzahl);
    settings.writeInteger(kPW, QStringLiteral("User"), count);
    settings.writeBool(kPW, QStringLiteral("Passwortflag"), state.Passwortflag);
    for (int i = 0; i < count; ++i) {
        // value(i) yields an empty string where a list is shorter than count.
        settings.writeString(kPW, userKey("FRSC-", i), state.Benutzerarray.value(i));
        // A password goes into the file only when it differs from what the file held
        // (a user moved up by a deletion): a password changed meanwhile elsewhere, which
        // PWSave wrote at once, is not overwritten by the value read at start.
        const QString stored = state.Passwortarray.value(i);
        // Example: after deleting user 2 of 4, index 2 holds the former user 3's password, which
        // differs from snapshot entry 2 and is written; an index beyond the snapshot is always
        // written.
        if (i >= state.storedPasswords.size() || stored != state.storedPasswords.at(i))
            settings.writeString(kPW, userKey("FRSD-", i), stored);
        settings.writeInteger(kPW, userKey("FRSE-", i),
                              i == 0 ? kAdminRights : state.Benutzerrechte.value(i));
    }
    // Users removed in the editor must not come back at the next start.
    for (const QString &key : settings.keys(kPW)) {
        const auto m = userKeyPattern().match(key);
        // Example: with count 3, every key numbered 15 (12 + 3) or higher is removed, for all
        // three prefixes.
        if (m.hasMatch() && m.captured(1).toLongLong() >= kUserKeyBase + count)
            settings.removeKey(kPW, key);
    }
}

QString Encode_PW(const QString &password)
{
    return scramble(password, -1);
}

QString Decode_PW(const QString &scrambled)
{
    return scramble(scrambled, +1);
}

bool passwordMatches(const AppState &state, int index, const QString &typed)
{
    const QString t = typed.trimmed();
    // Blanks around the typed text never matter; an invalid index is refused before any list
    // access.
    if (t.isEmpty() || !validIndex(state, index))
        return false;
    const QString &stored = state.Passwortarray.at(index);
    // An empty stored password opens only user 0, and only with a non-blank initial password.
    if (stored.isEmpty()) {
        const QString initial = state.InitialPasswort.trimmed();
        return index == 0 && !initial.isEmpty() && t == initial;
    }
    // A hash is checked by PasswordHash::verify; any other stored text is taken as old scrambled
    // text and compared after decoding.
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, t);
    return Decode_PW(stored).trimmed() == t;
}

bool oldPasswordMatches(const AppState &state, int index, const QString &typed)
{
    if (!validIndex(state, index))
        return false;
    if (typed.trimmed().isEmpty())
        return index > 0 && storedIsEmpty(state.Passwortarray.at(index));
    return passwordMatches(state, index, typed);
}

int Pruefen(const AppState &state, const QString &name, const QString &password)
{
    const QString n = name.trimmed();
    // A user without a name (from an older settings file) is nobody to log in as.
    if (n.isEmpty())
        return -1;
    // The search ends at the first index validIndex refuses; when names repeat, the first matching
    // user wins.
    for (int i = 0; i < state.Benutzerzahl && validIndex(state, i); ++i) {
        if (state.Benutzerarray.at(i).trimmed() == n && passwordMatches(state, i, password))
            return i;
    }
    return -1;
}

LoginResult checkLogin(AppState &state, const QString &name, const QString &password,
                       FileOutcome *why)
{
    const int i = Pruefen(state, name, password);
    if (i < 0)
        return LoginResult::Failed;
    // Pruefen returns only indexes validIndex accepted, so i lies inside all three lists.
    state.Rechte = state.Benutzerrechte.at(i);
    state.Lastuser = i + 1;
    state.Benutzername = state.Benutzerarray.at(i);
    state.Loginflag = true;
    // Login state is set before the re-hash, so a failed write still leaves the user logged in and
    // is reported as OkButNotStored.
    if (!PasswordHash::isCurrent(state.Passwortarray.at(i))
        && !PWSave(state, i, password, why))
        return LoginResult::OkButNotStored;
    return LoginResult::Ok;
}

QString settingsPath(const AppState &state)
{
    // Hauptpfad is joined directly, so it is expected to end with a path separator.
    return state.Hauptpfad + QStringLiteral("bin/VelmoraConfig.ini");
}

bool PWSave(AppState &state, int index, const QString &newPassword, FileOutcome *why)
{
    const QString t = newPassword.trimmed();
    if (t.isEmpty() || !validIndex(state, index))
        return false;
    // One hash goes into both the file and the table, so both hold the same string.
    const QString stored = PasswordHash::make(t);
    IniFile ini;
    // An unreadable file is not replaced by one holding only this key.
    FileOutcome o = ini.loadFile(settingsPath(state));
    // A failed load skips the save, so the file never loses its other keys to this write.
    if (o) {
        ini.writeString(kPW, userKey("FRSD-", index), stored);
        o = ini.saveFile(settingsPath(state));
    }
    // why receives the outcome of the load or of the save, success included.
    if (why)
        *why = o;
    if (!o)
        return false;
    // Table and snapshot change only after the file is written, so writeUsers then sees this
    // password as unchanged and does not write it again.
    state.Passwortarray[index] = stored;
    // The snapshot is padded with empty strings up to index, as users added in the editor have no
    // entry there yet.
    while (state.storedPasswords.size() <= index)
        state.storedPasswords.append(QString());
    state.storedPasswords[index] = stored;
    return true;
}

QString groupName(const AppState &state, int index)
{
    // User 0 counts as administrator whatever its rights entry; an index past the list gets rights
    // 0 from value() and so the users group.
    const bool admin = index == 0 || isAdministrator(state.Benutzerrechte.value(index));
    return admin ? state.tr(QStringLiteral("Administratoren"), QStringLiteral("Administrators"))
                 : state.tr(QStringLiteral("Benutzer"), QStringLiteral("Users"));
}

bool addUser(AppState &state, const QString &password)
{
    const QString t = password.trimmed();
    if (state.Benutzerzahl >= kMaxUsers || t.isEmpty())
        return false;
    // Cutting or padding the lists to Benutzerzahl first puts the new user at index Benutzerzahl
    // in all three.
    state.Benutzerarray.resize(state.Benutzerzahl);
    state.Passwortarray.resize(state.Benutzerzahl);
    state.Benutzerrechte.resize(state.Benutzerzahl);
    state.Benutzerarray.append(QString());
    // The new user has an empty name and rights 0; its hash reaches the file only with writeUsers.
    state.Passwortarray.append(PasswordHash::make(t));
    state.Benutzerrechte.append(0);
    ++state.Benutzerzahl;
    return true;
}

bool deleteUser(AppState &state, int index)
{
    // Index 0 is refused, so the administrator can never be removed.
    if (index < 1 || !validIndex(state, index))
        return false;
    state.Benutzerarray.removeAt(index);
    state.Passwortarray.removeAt(index);
    state.Benutzerrechte.removeAt(index);
    --state.Benutzerzahl;
    // The last user keeps pointing at the same person.
    const int last = state.Lastuser - 1;
    // Example: Lastuser 4 (index 3); deleting index 1 makes it 3, deleting index 3 itself resets
    // it to 1, as does a Lastuser beyond the new count plus one.
    if (last == index || state.Lastuser > state.Benutzerzahl + 1)
        state.Lastuser = 1;
    else if (last > index)
        --state.Lastuser;
    return true;
}

QString userNameRefusal(const AppState &state, int index, const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return state.tr(QStringLiteral("Benutzername nicht übernommen! Ein Benutzer braucht einen Namen."),
                        QStringLiteral("User name not taken! A user needs a name."));
    // Compared as the login compares: the login takes the first user of a name, so a
    // second one of that name could never log in.
    for (int other = 0; other < state.Benutzerzahl && other < state.Benutzerarray.size(); ++other) {
        // The user's own entry is skipped, so keeping the same name is accepted.
        if (other != index && state.Benutzerarray.at(other).trimmed() == t)
            return state.tr(QStringLiteral("Benutzername nicht übernommen! Benutzer Nr. %1 heißt schon %2."),
                            QStringLiteral("User name not taken! User no. %1 already has the name %2."))
                .arg(other + 1)
                .arg(t);
    }
    if (t.size() > kMaxUserNameLength)
        return state.tr(QStringLiteral("Benutzername nicht übernommen! Er darf höchstens %1 Zeichen lang sein."),
                        QStringLiteral("User name not taken! It may be at most %1 characters long."))
            .arg(kMaxUserNameLength);
    // Otherwise the message lists the characters lostCharacters reports, separated by blanks.
    if (IniFile::holdsUnchanged(t))
        return QString();
    return state.tr(QStringLiteral("Benutzername nicht übernommen! Die Datei VelmoraConfig.ini kann die Zeichen "
                                   "%1 nicht speichern; nach dem nächsten Programmstart wäre keine Anmeldung mit "
                                   "diesem Namen möglich."),
                    QStringLiteral("User name not taken! The file VelmoraConfig.ini cannot store the characters "
                                   "%1; after the next start nobody could log in with this name."))
        .arg(IniFile::lostCharacters(t).join(QLatin1Char(' ')));
}

bool setUserName(AppState &state, int index, const QString &name)
{
    if (!validIndex(state, index) || !userNameRefusal(state, index, name).isEmpty())
        return false;
    // The name is stored trimmed, the same form userNameRefusal checked.
    state.Benutzerarray[index] = name.trimmed();
    return true;
}

QList<int> removeNamelessUsers(AppState &state, int from)
{
    QList<int> removed;
    // Walking down from the end keeps the indexes still to visit unchanged by each deletion, and
    // prepend keeps the numbers ascending; example: empty names at indexes 2 and 4 return 3, 5.
    for (int index = state.Benutzerzahl - 1; index >= std::max(1, from); --index) {
        if (state.Benutzerarray.value(index).trimmed().isEmpty() && deleteUser(state, index))
            removed.prepend(index + 1);
    }
    return removed;
}

QString namelessUsersText(const AppState &state, const QList<int> &numbers)
{
    if (numbers.isEmpty())
        return QString();
    QStringList list;
    for (int n : numbers)
        list << QString::number(n);
    return state.tr(QStringLiteral("Ein Benutzer braucht einen Namen! Ohne Namen nicht angelegt: Nr. %1."),
                    QStringLiteral("A user needs a name! Not added without a name: no. %1."))
        .arg(list.join(QStringLiteral(", ")));
}

void setUserAdministrator(AppState &state, int index, bool administrator)
{
    if (index < 1 || !validIndex(state, index))
        return;
    int &rights = state.Benutzerrechte[index];
    if (administrator)
        rights = kAdminRights;
    else if (isAdministrator(rights))
        rights = 0;
}

bool readDefaultGateway(const QString &path, QString &gateway)
{
    QFile f(path);
    // A missing file and one that cannot be opened both return false.
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    // The file is read as 8-bit text and split on newlines; a carriage return is removed only from
    // the line that is used.
    QStringList lines = fromCp1252(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the line end of the last line opens no further line
    const QString label = QStringLiteral("Standardgateway");
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const qsizetype pos = lines.at(i).indexOf(label);
        if (pos >= 0) {
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            // Example: the label at column 3 takes characters 39 to 53 of that line, trimmed.
            gateway = line.mid(pos + 36, 15).trimmed();
            break;
        }
    }
    return true;
}

int LoginThrottle::delayMs() const
{
    // Example: three failures give 3 × 1000 = 3000 ms; six or more stay at 5000 ms; none gives 0.
    return qMin(m_failures, 5) * g_throttleUnitMs;
}

void LoginThrottle::setUnitMsForTest(int ms)
{
    // Zero or a negative value restores the 1000 ms unit.
    g_throttleUnitMs = ms > 0 ? ms : 1000;
}

} // namespace vc
