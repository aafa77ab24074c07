/*
 * Translates between the program state and the keys of VelmoraConfig.ini, plus the defaults file
 * shipped beside it. loadSettings reads the defaults file within a size bound, loads the settings
 * file, and hands both to readSettings. readSettings fills every field from the settings file,
 * falls back to the defaults file or built-in values, and repairs out-of-range values.
 * saveSettings reloads the file before writeSettings lays the known keys over it, so keys the
 * program does not know are written back unchanged. Helpers build the daylight-saving table, in
 * which each year's switch is stored as fixed-position text, and the language-dependent failure
 * messages.
 */
#include "shell/core/settings.h"

#include "shell/core/accesscodes.h"
#include "shell/core/safefile.h"
#include "shell/core/users.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace vc {

namespace {

// Section names shared by readSettings and writeSettings, so a key is always read from the section
// it is written to.
const QString kView = QStringLiteral("View");
const QString kStart = QStringLiteral("Start");
const QString kPW = QStringLiteral("PW");
const QString kCOM = QStringLiteral("COM");
const QString kLog = QStringLiteral("Logfile");
const QString kSummer = QStringLiteral("Sommerzeit");
const QString kMidi = QStringLiteral("MIDI");

// Numbered key names: key("COM-", 3) gives "COM-3".
QString key(const char *prefix, int n)
{
    return QString::fromLatin1(prefix) + QString::number(n);
}

// Steps back from the month's last day to a Sunday. dayOfWeek % 7 is 0 for Sunday, so no step is
// needed then. March 2024 ends on Sunday the 31st and gives the 31st. October 2024 ends on a
// Thursday (4) and gives 31 - 4 = the 27th.
QDate lastSunday(int year, int month)
{
    QDate d(year, month, QDate(year, month, 1).daysInMonth());
    return d.addDays(-(d.dayOfWeek() % 7)); // dayOfWeek: Monday 1 .. Sunday 7
}

// A two-character part of a fixed-position text as a number in lo..hi, else nullopt.
std::optional<int> part(const QString &text, int pos, int lo, int hi)
{
    // A text shorter than pos + 2 gives a single character or nothing. "5" at position 0 reads as
    // 5, and an empty part gives nullopt.
    const QString p = text.mid(pos, 2);
    if (p.isEmpty())
        return std::nullopt;
    // Only the digits 0 to 9 pass, so a sign such as "-1" or "+5" is refused here and never
    // reaches toInt.
    for (QChar c : p)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int v = p.toInt();
    if (v < lo || v > hi)
        return std::nullopt;
    return v;
}

// Keeps the user tables as long as the user count, the last user inside it.
void normalizeUsers(AppState &st)
{
    // The count is at least 1. The tables are padded with empty names, empty passwords and rights
    // 0, then cut to the count. With a count of 3 and five stored users, users 4 and 5 are
    // dropped, and a Lastuser of 0 or 4 becomes 1.
    st.Benutzerzahl = std::max(st.Benutzerzahl, 1);
    while (st.Benutzerarray.size() < st.Benutzerzahl)
        st.Benutzerarray.append(QString());
    while (st.Passwortarray.size() < st.Benutzerzahl)
        st.Passwortarray.append(QString());
    while (st.Benutzerrechte.size() < st.Benutzerzahl)
        st.Benutzerrechte.append(0);
    st.Benutzerarray = st.Benutzerarray.mid(0, st.Benutzerzahl);
    st.Passwortarray = st.Passwortarray.mid(0, st.Benutzerzahl);
    st.Benutzerrechte.resize(st.Benutzerzahl);
    if (st.Lastuser < 1 || st.Lastuser > st.Benutzerzahl)
        st.Lastuser = 1;
}

// Unlike std::clamp, a value outside lo..hi takes the fallback and not the nearest bound:
// clampOr(150, 200, 5000, 816) gives 816.
int clampOr(int v, int lo, int hi, int fallback)
{
    return (v < lo || v > hi) ? fallback : v;
}

} // namespace

// home is joined without a separator, so it must end with one: "/opt/app/" gives
// "/opt/app/bin/VelmoraConfig.ini".
QString settingsFilePath(const QString &home)
{
    return home + QStringLiteral("bin/VelmoraConfig.ini");
}

// Lastpath and Projektdatei are built from Hauptpfad, so Hauptpfad must be set before this runs.
// Split set here is the value readSettings uses when the file has none.
void applyStartDefaults(AppState &st)
{
    st.Loginflag = false;
    st.Lastuser = 1;
    st.Benutzername = QStringLiteral("Administrator");
    st.Benutzerzahl = 1;
    st.Lastpath = st.Hauptpfad;
    st.Projektdatei = st.Hauptpfad + QStringLiteral("default.vlp");
    st.Assistent = true;
    st.Passwortflag = true;
    st.geometry.Split = kDefaultTreeWidth;
    st.TW_HS = false;
    st.MyAddress = 254;
}

// For 2024 this gives day 31, month 3, 02:00.
SummerEntry defaultSummerStart(int year)
{
    const QDate d = lastSunday(year, 3);
    return {quint8(d.day()), 3, 2, 0};
}

// For 2024 this gives day 27, month 10, 03:00.
SummerEntry defaultSummerEnd(int year)
{
    const QDate d = lastSunday(year, 10);
    return {quint8(d.day()), 10, 3, 0};
}

SummerEntry parseSummerEntry(const QString &text, int year, const SummerEntry &def)
{
    SummerEntry out;
    // Positions for "31.03.2024 02:00": day at 0, month at 3, hour at 11, minute at 14. The year
    // at 6..9 is never read; the year argument decides whether the date exists. Each part falls
    // back on its own, so "xx.03.2024 02:00" keeps month, hour and minute and takes only the day
    // from def.
    out[0] = quint8(part(text, 0, 1, 31).value_or(def[0]));
    out[1] = quint8(part(text, 3, 1, 12).value_or(def[1]));
    out[2] = quint8(part(text, 11, 0, 23).value_or(def[2]));
    out[3] = quint8(part(text, 14, 0, 59).value_or(def[3]));
    // The table is sent to the clocks: a date that does not exist would never switch.
    if (!QDate::isValid(year, out[1], out[0])) {
        // Day and month are replaced together, while hour and minute keep what the text gave.
        // "31.04.2024 05:30" becomes def's day and month at 05:30.
        out[0] = def[0];
        out[1] = def[1];
    }
    return out;
}

QString formatSummerEntry(int year, const SummerEntry &v)
{
    // Writes the layout parseSummerEntry reads back: year 2024 with {31, 3, 2, 0} gives
    // "31.03.2024 02:00".
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(v[0], 2, 10, QLatin1Char('0'))
        .arg(v[1], 2, 10, QLatin1Char('0'))
        .arg(year)
        .arg(v[2], 2, 10, QLatin1Char('0'))
        .arg(v[3], 2, 10, QLatin1Char('0'));
}

void readSettings(const IniFile &ini, const IniFile &defaults, AppState &st)
{
    WindowGeometry &g = st.geometry;
    // When WV is not 0, the main window's size and position are not read, and the state keeps the
    // values it already had.
    g.WV = ini.readInteger(kView, QStringLiteral("WV"), 0);
    if (g.WV == 0) {
        g.M0W = ini.readInteger(kView, QStringLiteral("M0W"), kDefaultMainWidth);
        g.M0H = ini.readInteger(kView, QStringLiteral("M0H"), kDefaultMainHeight);
        g.M0L = ini.readInteger(kView, QStringLiteral("M0L"), 195);
        g.M0T = ini.readInteger(kView, QStringLiteral("M0T"), 150);
        // placed is true only when the file holds both M0L and M0T. The defaults 195 and 150 are
        // still used for the position, but with placed false.
        g.placed = ini.contains(kView, QStringLiteral("M0L")) && ini.contains(kView, QStringLiteral("M0T"));
    }
    // The fallback is the Split already in state, from applyStartDefaults. Unlike clampOr, a
    // stored 50 is pulled up to 100 rather than replaced.
    g.Split = std::clamp(ini.readInteger(kView, QStringLiteral("Split"), g.Split), 100, 400);
    // The bus monitor's own window; the same limits its window applies.
    g.M1W = clampOr(ini.readInteger(kView, QStringLiteral("M1W"), 20), 200, 5000, 816);
    g.M1L = clampOr(ini.readInteger(kView, QStringLiteral("M1L"), -20), -4, 5000, 242);
    g.M1H = clampOr(ini.readInteger(kView, QStringLiteral("M1H"), 20), 200, 2500, 558);
    g.M1T = clampOr(ini.readInteger(kView, QStringLiteral("M1T"), -20), -4, 1000, 111);
    // The event calendar's window, with the same limits.
    g.KAW = clampOr(ini.readInteger(kView, QStringLiteral("KAW"), 20), 200, 5000, 729);
    g.KAL = clampOr(ini.readInteger(kView, QStringLiteral("KAL"), -20), -4, 5000, 198);
    g.KAH = clampOr(ini.readInteger(kView, QStringLiteral("KAH"), 20), 200, 2500, 585);
    g.KAT = clampOr(ini.readInteger(kView, QStringLiteral("KAT"), -20), -4, 1000, 114);

    st.Sprache = ini.readBool(kStart, QStringLiteral("Deutsch"), true);
    st.Lastuser = ini.readInteger(kStart, QStringLiteral("Last_User"), 1);
    st.Lastpath = ini.readString(kStart, QStringLiteral("Last_Path"), st.Hauptpfad);
    st.Lastfilename = ini.readString(kStart, QStringLiteral("Last_Filename"));
    st.Assistent = ini.readBool(kStart, QStringLiteral("Assistent"), true);
    // The PC's own bus address: only 253..255 are kept free of devices (as in the monitor);
    // any other value would answer for a device on the bus.
    st.MyAddress = clampOr(ini.readInteger(kStart, QStringLiteral("MyAddress"), 254), 253, 255, 254);
    // Options 1..16 only; index 0 is left as it was.
    for (int i = 1; i <= 16; ++i)
        st.Profiloption[i] = ini.readBool(kStart, key("Profiloption-", i), false);
    // Option 2 is on whatever the file holds, and writeSettings therefore always stores it as
    // true.
    st.Profiloption[2] = true;
    st.Projektdatei = ini.readString(kStart, QStringLiteral("Projektpfad"),
                                     st.Hauptpfad + QStringLiteral("default.vlp"));
    // Lookup order: the settings file, then the defaults file, then the value already in state.
    st.Servicedatei = ini.readString(kStart, QStringLiteral("Servicedatei"),
                                     defaults.readString(kStart, QStringLiteral("Servicedatei"), st.Servicedatei));
    // The same order as above, except that the last fallback is an empty code, which turns service
    // mode off in readServiceMode.
    st.Servicecode = ini.readString(kStart, QStringLiteral("Servicecode"),
                                    defaults.readString(kStart, QStringLiteral("Servicecode")));

    // The initial password comes only from the defaults file and never from the settings file.
    st.InitialPasswort = defaults.readString(kPW, QStringLiteral("Initialpasswort"), st.InitialPasswort);
    // normalizeUsers runs after readUsers, so the tables match the count whatever readUsers filled
    // in.
    readUsers(ini, defaults, st);
    normalizeUsers(st);

    for (int i = 1; i <= 64; ++i)
        st.Comarray[i] = ini.readBool(kCOM, key("COM-", i), false);
    st.MidiPort = ini.readString(kMidi, QStringLiteral("Port"));

    st.Log_aktiv = ini.readBool(kLog, QStringLiteral("Log_Aktiv"), false);
    // Log files are numbered 0..9; anything else would name a file the rotation never reaches.
    st.Log_nr = clampOr(ini.readInteger(kLog, QStringLiteral("Last_Lognumber"), 0), 0, 9, 0);
    st.Log_Fehler = ini.readBool(kLog, QStringLiteral("Error_only"), false);
    st.Log_Address = ini.readBool(kLog, QStringLiteral("Log_Address"), false);
    st.Log_Daten = ini.readBool(kLog, QStringLiteral("Log_Data"), false);
    st.Log_CRC = ini.readBool(kLog, QStringLiteral("Log_CRC"), false);
    st.Log_Eepradr = ini.readBool(kLog, QStringLiteral("Log_EEPROM"), false);

    // y runs 1..21 and year is 2023 + y, so 2024..2044. A missing key reads as empty text, so
    // every part takes the default for that year. Part k (day, month, hour, minute) is stored in
    // row k + 1, column y.
    for (int y = 1; y <= kSummerYears; ++y) {
        const int year = kFirstSummerYear - 1 + y;
        const SummerEntry start = parseSummerEntry(
            ini.readString(kSummer, key("Start-", year)), year, defaultSummerStart(year));
        const SummerEntry end = parseSummerEntry(
            ini.readString(kSummer, key("Ende-", year)), year, defaultSummerEnd(year));
        for (int k = 0; k < 4; ++k) {
            st.Sommerstart[k + 1][y] = start[k];
            st.Sommerende[k + 1][y] = end[k];
        }
    }

    st.codes = readAccessCodes(ini, defaults);
}

void writeSettings(IniFile &ini, const AppState &st)
{
    const WindowGeometry &g = st.geometry;
    // Any WV other than 0 is stored as 1.
    ini.writeInteger(kView, QStringLiteral("WV"), g.WV == 0 ? 0 : 1);
    // With WV not 0, the M0 keys are not written, and saveSettings keeps whatever values the
    // loaded file held for them.
    if (g.WV == 0) {
        ini.writeInteger(kView, QStringLiteral("M0W"), g.M0W);
        ini.writeInteger(kView, QStringLiteral("M0H"), g.M0H);
        ini.writeInteger(kView, QStringLiteral("M0L"), g.M0L);
        ini.writeInteger(kView, QStringLiteral("M0T"), g.M0T);
    }
    ini.writeInteger(kView, QStringLiteral("Split"), g.Split);
    ini.writeInteger(kView, QStringLiteral("M1W"), g.M1W);
    ini.writeInteger(kView, QStringLiteral("M1L"), g.M1L);
    ini.writeInteger(kView, QStringLiteral("M1H"), g.M1H);
    ini.writeInteger(kView, QStringLiteral("M1T"), g.M1T);
    ini.writeInteger(kView, QStringLiteral("KAW"), g.KAW);
    ini.writeInteger(kView, QStringLiteral("KAL"), g.KAL);
    ini.writeInteger(kView, QStringLiteral("KAH"), g.KAH);
    ini.writeInteger(kView, QStringLiteral("KAT"), g.KAT);

    ini.writeBool(kStart, QStringLiteral("Deutsch"), st.Sprache);
    ini.writeInteger(kStart, QStringLiteral("Last_User"), st.Lastuser);
    ini.writeString(kStart, QStringLiteral("Last_Path"), st.Lastpath);
    ini.writeString(kStart, QStringLiteral("Last_Filename"), st.Lastfilename);
    ini.writeBool(kStart, QStringLiteral("Assistent"), st.Assistent);
    ini.writeInteger(kStart, QStringLiteral("MyAddress"), st.MyAddress);
    for (int i = 1; i <= 16; ++i)
        ini.writeBool(kStart, key("Profiloption-", i), st.Profiloption[i]);
    ini.writeString(kStart, QStringLiteral("Projektpfad"), st.Projektdatei);

    writeUsers(ini, st);

    for (int i = 1; i <= 64; ++i)
        ini.writeBool(kCOM, key("COM-", i), st.Comarray[i]);
    ini.writeString(kMidi, QStringLiteral("Port"), st.MidiPort);

    ini.writeBool(kLog, QStringLiteral("Log_Aktiv"), st.Log_aktiv);
    ini.writeInteger(kLog, QStringLiteral("Last_Lognumber"), st.Log_nr);
    ini.writeBool(kLog, QStringLiteral("Error_only"), st.Log_Fehler);
    ini.writeBool(kLog, QStringLiteral("Log_Address"), st.Log_Address);
    ini.writeBool(kLog, QStringLiteral("Log_Data"), st.Log_Daten);
    ini.writeBool(kLog, QStringLiteral("Log_CRC"), st.Log_CRC);
    ini.writeBool(kLog, QStringLiteral("Log_EEPROM"), st.Log_Eepradr);

    // The same index mapping as in readSettings: row k + 1 holds part k, and column y holds year
    // 2023 + y.
    for (int y = 1; y <= kSummerYears; ++y) {
        const int year = kFirstSummerYear - 1 + y;
        SummerEntry start, end;
        for (int k = 0; k < 4; ++k) {
            start[k] = st.Sommerstart[k + 1][y];
            end[k] = st.Sommerende[k + 1][y];
        }
        ini.writeString(kSummer, key("Start-", year), formatSummerEntry(year, start));
        ini.writeString(kSummer, key("Ende-", year), formatSummerEntry(year, end));
    }

    writeAccessCodes(ini, st.codes);
}

FileOutcome loadSettings(const QString &path, const QString &defaultsPath, AppState &state)
{
    IniFile defaults;
    bool defaultsExist = false;
    QByteArray bytes;
    // A defaults file that fails to read or is too large is not reported. It simply stays empty.
    if (readBoundedFile(defaultsPath, IniFile::kMaxFileBytes, bytes, &defaultsExist))
        defaults.parse(bytes);
    // An existing but empty or unparsable defaults file counts as not found, just like a missing
    // one.
    state.defaultsFileFound = defaultsExist && !defaults.sections().isEmpty();
    IniFile ini;
    const FileOutcome o = ini.loadFile(path);
    // An unreadable file still leaves every key at its default.
    readSettings(o ? ini : IniFile(), defaults, state);
    // Only the settings file's outcome is returned; the state of the defaults file is known only
    // through defaultsFileFound.
    return o;
}

FileOutcome saveSettings(const QString &path, const AppState &state)
{
    IniFile ini;
    // Never replace a file whose content could not be read: its other keys would be lost.
    if (const FileOutcome o = ini.loadFile(path); !o)
        return o;
    // Known keys are written over the loaded content, so any section or key this file does not
    // handle is saved as it was read.
    writeSettings(ini, state);
    return ini.saveFile(path);
}

QString settingsReadErrorText(bool german, const FileOutcome &why)
{
    // For TooLarge, detail holds the size that was measured, which is shown next to the limit.
    if (why.failure == FileFailure::TooLarge)
        return german ? QStringLiteral("VelmoraConfig.ini ist zu groß (%1 Bytes, höchstens %2) und wurde nicht gelesen!")
                            .arg(why.detail).arg(IniFile::kMaxFileBytes)
                      : QStringLiteral("VelmoraConfig.ini is too large (%1 bytes, at most %2) and was not read!")
                            .arg(why.detail).arg(IniFile::kMaxFileBytes);
    return german ? QStringLiteral("VelmoraConfig.ini konnte nicht gelesen werden!")
                  : QStringLiteral("Reading of VelmoraConfig.ini not successful!");
}

QString settingsWriteErrorText(bool german, const FileOutcome &why)
{
    const QString head = german ? QStringLiteral("Datei VelmoraConfig.ini konnte nicht geschrieben werden! ")
                                : QStringLiteral("File VelmoraConfig.ini could not be written! ");
    // A TooLarge whose detail is the system's text, as from EFBIG, converts to 0 and fails this
    // test. It then gets the short "File too large!" from writeFailureText instead of byte counts.
    if (why.failure == FileFailure::TooLarge && why.detail.toLongLong() > IniFile::kMaxFileBytes)
        return head + (german ? QStringLiteral("Sie ist zu groß (%1 Bytes, höchstens %2).")
                              : QStringLiteral("It is too large (%1 bytes, at most %2)."))
                          .arg(why.detail).arg(IniFile::kMaxFileBytes);
    return head + writeFailureText(why, german);
}

QString pathNotRememberedText(bool german, const QString &path)
{
    // The characters IniFile cannot keep are listed separated by spaces, after the path itself.
    const QString lost = IniFile::lostCharacters(path).join(QLatin1Char(' '));
    return german ? QStringLiteral("Der Pfad %1 kann nicht in der VelmoraConfig.ini gespeichert werden (Zeichen %2) "
                                   "und würde beim nächsten Programmstart nicht gefunden!")
                        .arg(path, lost)
                  : QStringLiteral("The path %1 cannot be stored in VelmoraConfig.ini (characters %2) and would "
                                   "not be found at the next start!")
                        .arg(path, lost);
}

QString defaultsMissingText(const AppState &state, bool german)
{
    // A missing defaults file is reported first, and in that case the missing codes are not
    // listed.
    if (!state.defaultsFileFound)
        return german ? QStringLiteral("Die Datei mit den Voreinstellungen %1 fehlt oder ist leer! "
                                       "Zugangscodes und Anfangspasswort fehlen.")
                            .arg(state.defaultsFile)
                      : QStringLiteral("The defaults file %1 is missing or empty! "
                                       "Access codes and initial password are missing.")
                            .arg(state.defaultsFile);
    if (!state.codes.missing.isEmpty())
        return german ? QStringLiteral("Zugangscodes fehlen in %1: %2")
                            .arg(state.defaultsFile, state.codes.missing.join(QStringLiteral(", ")))
                      : QStringLiteral("Access codes missing in %1: %2")
                            .arg(state.defaultsFile, state.codes.missing.join(QStringLiteral(", ")));
    return QString();
}

bool readServiceMode(const AppState &state)
{
    // Both the code and the file name must be set, so an empty code never matches an empty stored
    // password.
    if (state.Servicecode.isEmpty() || state.Servicedatei.isEmpty())
        return false;
    QString path = state.Servicedatei;
    // A relative service file name is taken from the program folder Hauptpfad, which is expected
    // to end with a separator.
    if (QFileInfo(path).isRelative())
        path = state.Hauptpfad + path;
    const QFileInfo fi(path);
    if (!fi.isFile())
        return false;
    IniFile service;
    if (!service.load(path))
        return false;
    const QString stored = service.readString(kPW, QStringLiteral("Passwort"));
    // Service mode is on only when the stored password is set and equal to the code.
    return !stored.isEmpty() && stored == state.Servicecode;
}

} // namespace vc
