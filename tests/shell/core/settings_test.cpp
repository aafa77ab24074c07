// The settings file: defaults of a fresh start, hand-written files of every kind read
// without surprises, write-back that keeps what the program does not know.
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/inifile.h"
#include "shell/core/settings.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vc;

namespace {

// Truncate makes a shorter content fully replace a longer one at the same path, which the timing
// runs and the service rows rely on; a failed open ends only this helper, but the running test is
// still marked failed.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// A missing or unreadable file gives an empty array, so checks such as contains or startsWith
// simply fail instead of reading invalid data.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Reads content as the settings file of a fresh start.
void readFrom(const test::TestHome &home, const QByteArray &content)
{
    // The file lies under the test home, so each TestHome starts without a settings file of its
    // own.
    const QString path = settingsFilePath(home.path());
    writeFile(path, content);
    // The state from app() is shared by every row and test, so it is reset to the start defaults
    // before loading; keys absent from the content then keep their defaults rather than values
    // left by an earlier row.
    applyStartDefaults(app());
    ASSERT_TRUE(loadSettings(path, app().defaultsFile, app()));
}

} // namespace

// A load without any file, followed by a save, must write each known key with its default; the
// table holds a sample of the expected keys and texts.
TEST(Settings, FreshStartWritesEveryKeyWithItsDefault)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    applyStartDefaults(app());
    ASSERT_TRUE(loadSettings(path, app().defaultsFile, app())); // no file: all defaults
    // The save is what creates the file; before it only the defaults in memory exist.
    ASSERT_TRUE(saveSettings(path, app()));

    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    struct Row { const char *section, *key, *value; };
    const Row rows[] = {
        {"View", "WV", "0"}, {"View", "M0W", "1340"}, {"View", "M0H", "680"},
        {"View", "M0L", "195"}, {"View", "M0T", "150"}, {"View", "Split", "270"},
        {"View", "M1W", "816"}, {"View", "M1L", "242"}, {"View", "M1H", "558"}, {"View", "M1T", "111"},
        {"Start", "Deutsch", "1"}, {"Start", "Last_User", "1"}, {"Start", "Last_Filename", ""},
        {"Start", "Assistent", "1"}, {"Start", "MyAddress", "254"},
        {"Start", "Profiloption-1", "0"}, {"Start", "Profiloption-2", "1"}, {"Start", "Profiloption-16", "0"},
        {"PW", "User", "1"}, {"PW", "FRSC-12", "Administrator"}, {"PW", "FRSE-12", "100"},
        {"COM", "COM-1", "0"}, {"COM", "COM-64", "0"},
        {"Logfile", "Log_Aktiv", "0"}, {"Logfile", "Last_Lognumber", "0"}, {"Logfile", "Error_only", "0"},
        {"Logfile", "Log_Address", "0"}, {"Logfile", "Log_Data", "0"}, {"Logfile", "Log_CRC", "0"},
        {"Logfile", "Log_EEPROM", "0"},
        {"Sommerzeit", "Start-2024", "31.03.2024 02:00"}, {"Sommerzeit", "Ende-2024", "27.10.2024 03:00"},
        {"Sommerzeit", "Ende-2035", "28.10.2035 03:00"}, {"Sommerzeit", "Start-2044", "27.03.2044 02:00"},
        {"Sommerzeit", "Ende-2044", "30.10.2044 03:00"},
        {"Codes", "Schreibcode", "564C4D57"},
    };
    // contains is checked apart from the value, so a key written with an empty value, such as
    // Last_Filename, counts as present and not as missing.
    for (const Row &r : rows) {
        EXPECT_TRUE(ini.contains(QLatin1String(r.section), QLatin1String(r.key))) << r.key;
        EXPECT_EQ(ini.readString(QLatin1String(r.section), QLatin1String(r.key)), QString::fromUtf8(r.value))
            << r.section << " " << r.key;
    }
    // Both path defaults are built from the home path, which already ends in a separator, as the
    // plain concatenation "default.vlp" shows.
    EXPECT_EQ(ini.readString(QStringLiteral("Start"), QStringLiteral("Last_Path")), home.path());
    EXPECT_EQ(ini.readString(QStringLiteral("Start"), QStringLiteral("Projektpfad")),
              home.path() + QStringLiteral("default.vlp"));
    // Each year from 2024 to 2044 needs both a Start and an Ende key, 42 keys in all, beyond the
    // few whose texts the table checks.
    for (int y = 2024; y <= 2044; ++y) {
        EXPECT_TRUE(ini.contains(QStringLiteral("Sommerzeit"), QStringLiteral("Start-%1").arg(y)));
        EXPECT_TRUE(ini.contains(QStringLiteral("Sommerzeit"), QStringLiteral("Ende-%1").arg(y)));
    }
    // The service code is a secret of the installation: never copied into the user's file.
    EXPECT_FALSE(ini.contains(QStringLiteral("Start"), QStringLiteral("Servicecode")));
    // The file is written with CRLF line ends.
    EXPECT_TRUE(readFile(path).contains("\r\n"));
}

// Each row's text is read as a fresh start in its own test home, and the row's check then inspects
// the resulting state.
TEST(Settings, HandWrittenFiles)
{
    struct Row {
        const char *name;
        QByteArray file;
        // Receives the state after loading; a row checks only the fields its text is about.
        std::function<void(const AppState &)> check;
    };
    const Row rows[] = {
        {"empty file", "", [](const AppState &s) {
             // An empty file must leave every start default in place, including Profiloption[2]
             // set.
             EXPECT_TRUE(s.Sprache);
             EXPECT_EQ(s.Lastuser, 1);
             EXPECT_EQ(s.geometry.Split, kDefaultTreeWidth);
             EXPECT_EQ(s.Benutzerzahl, 1);
             EXPECT_TRUE(s.Profiloption[2]);
         }},
        {"lower-case section and keys", "[view]\r\nsplit=250\r\n[start]\r\ndeutsch=0\r\nmyaddress=253\r\n",
         [](const AppState &s) {
             // Section and key names match regardless of case: [view] and split set Split to 250.
             EXPECT_EQ(s.geometry.Split, 250);
             EXPECT_FALSE(s.Sprache);
             EXPECT_EQ(s.MyAddress, 253);
         }},
        {"split clamped low", "[View]\nSplit=50\n", [](const AppState &s) { EXPECT_EQ(s.geometry.Split, 100); }},
        {"split clamped high", "[View]\nSplit=900\n", [](const AppState &s) { EXPECT_EQ(s.geometry.Split, 400); }},
        {"maximised leaves M0 unread", "[View]\nWV=1\nM0W=300\nM0H=200\nM0L=5\nM0T=6\n",
         [](const AppState &s) {
             // WV=1 (maximised) skips the M0 keys, so the file's 300 and 6 are ignored and the
             // defaults 1340 and 150 remain.
             EXPECT_EQ(s.geometry.WV, 1);
             EXPECT_EQ(s.geometry.M0W, 1340);
             EXPECT_EQ(s.geometry.M0T, 150);
         }},
        {"normal window takes M0", "[View]\nWV=0\nM0W=900\nM0H=600\nM0L=10\nM0T=20\n",
         [](const AppState &s) {
             // With WV=0 all four M0 values are taken from the file as written.
             EXPECT_EQ(s.geometry.M0W, 900);
             EXPECT_EQ(s.geometry.M0H, 600);
             EXPECT_EQ(s.geometry.M0L, 10);
             EXPECT_EQ(s.geometry.M0T, 20);
         }},
        {"monitor geometry out of range", "[View]\nM1W=10\nM1L=-50\nM1H=9000\nM1T=2000\n",
         [](const AppState &s) {
             // Each out-of-range M1 value (width 10, left -50, height 9000, top 2000) falls back
             // to its own default, the same numbers a fresh start writes.
             EXPECT_EQ(s.geometry.M1W, 816);
             EXPECT_EQ(s.geometry.M1L, 242);
             EXPECT_EQ(s.geometry.M1H, 558);
             EXPECT_EQ(s.geometry.M1T, 111);
         }},
        {"user 0 is read as one user", "[PW]\nUser=0\n[Start]\nLast_User=1\n",
         [](const AppState &s) {
             // A count of 0 users is read as one user, and the user list then has exactly that one
             // entry.
             EXPECT_EQ(s.Benutzerzahl, 1);
             EXPECT_EQ(s.Lastuser, 1);
             EXPECT_EQ(s.Benutzerarray.size(), 1);
         }},
        {"last user beyond the count", "[PW]\nUser=3\nFRSC-13=Anna\nFRSC-14=Bert\n[Start]\nLast_User=5\n",
         [](const AppState &s) {
             // Last_User=5 lies beyond the three users and becomes 1; the name under FRSC-13 lands
             // at index 1, so FRSC-(12+n) holds index n, FRSC-12 holding index 0; the rights list
             // is sized by the user count.
             EXPECT_EQ(s.Benutzerzahl, 3);
             EXPECT_EQ(s.Lastuser, 1);
             EXPECT_EQ(s.Benutzerarray.value(1), QStringLiteral("Anna"));
             EXPECT_EQ(s.Benutzerrechte.size(), 3);
         }},
        {"last user 0", "[PW]\nUser=2\n[Start]\nLast_User=0\n", [](const AppState &s) { EXPECT_EQ(s.Lastuser, 1); }},
        {"last user negative", "[Start]\nLast_User=-7\n", [](const AppState &s) { EXPECT_EQ(s.Lastuser, 1); }},
        {"last user valid", "[PW]\nUser=2\n[Start]\nLast_User=2\n", [](const AppState &s) { EXPECT_EQ(s.Lastuser, 2); }},
        {"numbers that are no numbers", "[View]\nSplit=abc\n[Start]\nMyAddress=x\nLast_User=1.5\n",
         [](const AppState &s) {
             // Split=abc, MyAddress=x and Last_User=1.5 are all refused as integers and keep their
             // defaults.
             EXPECT_EQ(s.geometry.Split, kDefaultTreeWidth);
             EXPECT_EQ(s.MyAddress, 254);
             EXPECT_EQ(s.Lastuser, 1);
         }},
        {"own address beyond a byte", "[Start]\nMyAddress=300\n", [](const AppState &s) { EXPECT_EQ(s.MyAddress, 254); }},
        {"own address of a device", "[Start]\nMyAddress=64\n", [](const AppState &s) { EXPECT_EQ(s.MyAddress, 254); }},
        {"own address 252", "[Start]\nMyAddress=252\n", [](const AppState &s) { EXPECT_EQ(s.MyAddress, 254); }},
        {"own address 255", "[Start]\nMyAddress=255\n", [](const AppState &s) { EXPECT_EQ(s.MyAddress, 255); }},
        {"log number beyond the files", "[Logfile]\nLast_Lognumber=300\nLog_Aktiv=1\n",
         [](const AppState &s) {
             // An out-of-range log number becomes 0, while Log_Aktiv from the same section is
             // still read.
             EXPECT_EQ(s.Log_nr, 0);
             EXPECT_TRUE(s.Log_aktiv);
         }},
        {"profile options and ports", "[Start]\nProfiloption-1=1\nProfiloption-2=0\n[COM]\nCOM-64=1\nCOM-3=1\n",
         [](const AppState &s) {
             // Profiloption and Comarray are indexed by the number in the key, so COM-3 sets [3]
             // and COM-64 sets [64]; ports not named stay false.
             EXPECT_TRUE(s.Profiloption[1]);
             EXPECT_TRUE(s.Profiloption[2]); // always set after reading
             EXPECT_TRUE(s.Comarray[64]);
             EXPECT_TRUE(s.Comarray[3]);
             EXPECT_FALSE(s.Comarray[4]);
         }},
        {"MIDI port", "[MIDI]\nPort=USB Keys:USB Keys MIDI 1 20:0\n",
         [](const AppState &s) { EXPECT_EQ(s.MidiPort, QStringLiteral("USB Keys:USB Keys MIDI 1 20:0")); }},
        {"daylight-saving texts",
         "[Sommerzeit]\r\n"
         "Start-2025=30.03.2025 02:00\r\n"
         "Ende-2035=28.10.2035 3:00\r\n"   // one-digit hour
         "Start-2030=xx.04.2030 01:30\r\n" // day no number, 31.04. does not exist
         "Start-2031=garbage\r\n"
         "Ende-2032=31.11.2032 25:61\r\n"
         "Start-2033=15.05.2033 04:45\r\n"
         "Start-2034=\r\n"
         "Ende-2040=29.02.2040 03:00\r\n",
         [](const AppState &s) {
             // Column year − 2023 means 2024 is column 1; row 1 is the day, 2 the month, 3 the
             // hour and 4 the minute, so Start-2025 "30.03.2025 02:00" gives 30 and 3 at column 2.
             auto start = [&s](int year, int k) { return int(s.Sommerstart[k][year - 2023]); };
             auto end = [&s](int year, int k) { return int(s.Sommerende[k][year - 2023]); };
             EXPECT_EQ(start(2025, 1), 30);
             EXPECT_EQ(start(2025, 2), 3);
             // A one-digit hour such as "3:00" is accepted: 28.10.2035 gives hour 3 and minute 0.
             EXPECT_EQ(end(2035, 1), 28);
             EXPECT_EQ(end(2035, 2), 10);
             EXPECT_EQ(end(2035, 3), 3);
             EXPECT_EQ(end(2035, 4), 0);
             // day 31 (the default) with month 4 is no date: the default date of the key
             EXPECT_EQ(start(2030, 1), 31);
             EXPECT_EQ(start(2030, 2), 3);
             // Only the date falls back: 31.03 comes from the key's default, while the time 01:30
             // from the text is still taken.
             EXPECT_EQ(start(2030, 3), 1);
             EXPECT_EQ(start(2030, 4), 30);
             // A text with no date at all gives the key's whole default, here 30.03 at hour 2.
             EXPECT_EQ(start(2031, 1), 30);
             EXPECT_EQ(start(2031, 2), 3);
             EXPECT_EQ(start(2031, 3), 2);
             EXPECT_EQ(end(2032, 1), 31);   // 31.11. does not exist: last Sunday of October
             EXPECT_EQ(end(2032, 2), 10);
             EXPECT_EQ(end(2032, 3), 3);    // 25 is no hour
             // Minute 61 is refused as well, so the minute is the default 0.
             EXPECT_EQ(end(2032, 4), 0);
             // A valid date and time is taken as written, even when it is not the usual change
             // date or hour.
             EXPECT_EQ(start(2033, 1), 15);
             EXPECT_EQ(start(2033, 2), 5);
             EXPECT_EQ(start(2033, 3), 4);
             EXPECT_EQ(start(2033, 4), 45);
             // An empty value counts as no date: the key's default day 26 applies.
             EXPECT_EQ(start(2034, 1), 26);
             EXPECT_EQ(end(2040, 1), 29);   // 2040 is a leap year
             EXPECT_EQ(end(2040, 2), 2);
             // A year absent from the file keeps its default, 27 as a fresh start writes it.
             EXPECT_EQ(start(2044, 1), 27);
         }},
        {"broken lines", "garbage before\n[View\nSplit=200\n=novalue\n[Start]\nDeutsch\n",
         [](const AppState &s) { EXPECT_TRUE(s.Sprache); }},
        {"Windows-1252 project path", QByteArray("[Start]\r\nProjektpfad=C:\\Projekte\\B\xFC" "ro.vlp\r\n"),
         [](const AppState &s) { EXPECT_EQ(s.Projektdatei, QStringLiteral("C:\\Projekte\\Büro.vlp")); }},
    };
    // A new TestHome per row keeps one row's file away from the next, and SCOPED_TRACE names the
    // row in any failure.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        test::TestHome home;
        readFrom(home, r.file);
        r.check(app());
    }
}

// Keys the program does not know must survive a save, and changed values must reach the file and
// read back the same.
TEST(Settings, WriteBackKeepsUnknownKeysAndChangedValues)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    // The text mixes a comment line, a lower-case section and key, an unknown key, a Servicecode,
    // an unknown section and a second user's keys.
    readFrom(home, "; comment of the technician\r\n"
                   "[view]\r\nsplit=200\r\nColour=blue\r\n"
                   "[Start]\r\nDeutsch=1\r\nServicecode=XYZ\r\n"
                   "[Extra]\r\nKey=Value\r\n"
                   "[PW]\r\nUser=2\r\nFRSC-13=Anna\r\nFRSE-13=50\r\n");
    app().Sprache = false;
    app().geometry.Split = 333;
    // Column 1 of the end days is 2024, so day 26 is written back as "26.10.2024 03:00", with
    // month and time taken from the state.
    app().Sommerende[1][1] = 26; // 2024
    app().Log_nr = 7;
    app().MidiPort = QStringLiteral("FLUID Synth:Synth input port 128:0");
    ASSERT_TRUE(saveSettings(path, app()));

    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // Unknown keys and a Servicecode already in the file are kept, unlike a fresh start, which
    // never writes the service code.
    EXPECT_EQ(ini.readString(QStringLiteral("View"), QStringLiteral("Colour")), QStringLiteral("blue"));
    EXPECT_EQ(ini.readString(QStringLiteral("Extra"), QStringLiteral("Key")), QStringLiteral("Value"));
    EXPECT_EQ(ini.readString(QStringLiteral("Start"), QStringLiteral("Servicecode")), QStringLiteral("XYZ"));
    // The lookup ignores case, so "View"/"Split" finds the key the file spelled "view"/"split".
    EXPECT_EQ(ini.readInteger(QStringLiteral("View"), QStringLiteral("Split"), 0), 333);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Start"), QStringLiteral("Deutsch"), true));
    EXPECT_EQ(ini.readString(QStringLiteral("Sommerzeit"), QStringLiteral("Ende-2024")), QStringLiteral("26.10.2024 03:00"));
    // User 2 lies within User=2, so its FRSC-13 and FRSE-13 keys are written back unchanged.
    EXPECT_EQ(ini.readString(QStringLiteral("PW"), QStringLiteral("FRSC-13")), QStringLiteral("Anna"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("PW"), QStringLiteral("FRSE-13"), 0), 50);
    // The comment line before the first section is kept in its place at the top.
    EXPECT_TRUE(readFile(path).startsWith("; comment of the technician"));
    // The key keeps the spelling it had in the file.
    EXPECT_TRUE(readFile(path).contains("split=333"));

    // Reading back gives the same state.
    const QString defaultsFile = app().defaultsFile;
    // Hauptpfad and defaultsFile are set again after resetApp, so the reload uses the same home
    // and the same defaults file as the first load.
    resetApp();
    app().Hauptpfad = home.path();
    app().defaultsFile = defaultsFile;
    applyStartDefaults(app());
    ASSERT_TRUE(loadSettings(path, app().defaultsFile, app()));
    EXPECT_EQ(app().geometry.Split, 333);
    EXPECT_EQ(app().Log_nr, 7);
    EXPECT_EQ(app().Sommerende[1][1], 26);
    EXPECT_EQ(app().MidiPort, QStringLiteral("FLUID Synth:Synth input port 128:0"));
    // The write code is held as bytes; the hex text written at a fresh start must give the same
    // bytes when read back.
    EXPECT_EQ(app().codes.writeCode, QByteArray::fromHex("564C4D57"));
}

// A window state of 2 is written as WV=1, and like a maximised window it writes no M0 geometry.
TEST(Settings, MaximisedWindowWritesNoPosition)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    readFrom(home, "");
    app().geometry.WV = 2;
    ASSERT_TRUE(saveSettings(path, app()));
    IniFile ini;
    // The load result is not asserted; if it failed, WV would read as the fallback -1 and the
    // check below would still fail.
    ini.load(path);
    EXPECT_EQ(ini.readInteger(QStringLiteral("View"), QStringLiteral("WV"), -1), 1);
    EXPECT_FALSE(ini.contains(QStringLiteral("View"), QStringLiteral("M0W")));
}

// With a directory where the settings file belongs, both reading and writing must fail while the
// start defaults stay.
TEST(Settings, UnreadableOrUnwritableFile)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    // A directory where the file should be: nothing can read or replace it.
    ASSERT_TRUE(QDir().mkpath(path));
    applyStartDefaults(app());
    // The failed load leaves the state untouched: language and tree width keep their start
    // defaults.
    EXPECT_FALSE(loadSettings(path, app().defaultsFile, app()));
    EXPECT_TRUE(app().Sprache);
    EXPECT_EQ(app().geometry.Split, kDefaultTreeWidth);
    // The save refuses to replace the directory, as the atomic write does for any directory in the
    // way.
    EXPECT_FALSE(saveSettings(path, app()));
    // Without an outcome argument the write message names write permissions in both languages.
    EXPECT_EQ(settingsWriteErrorText(true),
              QStringLiteral("Datei VelmoraConfig.ini konnte nicht geschrieben werden! Schreibrechte prüfen!"));
    EXPECT_EQ(settingsWriteErrorText(false),
              QStringLiteral("File VelmoraConfig.ini could not be written! Check write permissions!"));
    EXPECT_EQ(settingsReadErrorText(false), QStringLiteral("Reading of VelmoraConfig.ini not successful!"));
}

// Service mode is on only when the service file's [PW] Passwort equals the settings' Servicecode:
// names ignore case and blanks around the value are dropped, but the value itself must match
// exactly, an empty code never counts, and a missing section or file gives false.
TEST(Settings, ServiceMode)
{
    struct Row { const char *name; QByteArray serviceFile; const char *code; bool expected; };
    const Row rows[] = {
        {"matching code", "[PW]\r\nPasswort=SDV\r\n", "SDV", true},
        {"key case and blanks", "[pw]\r\npasswort = SDV \r\n", "SDV", true},
        {"other code", "[PW]\r\nPasswort=sdv\r\n", "SDV", false},
        {"empty code in file", "[PW]\r\nPasswort=\r\n", "", false},
        {"no section", "Passwort=SDV\r\n", "SDV", false},
        {"no file", QByteArray(), "SDV", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        test::TestHome home;
        const QString file = home.path() + QStringLiteral("CV3.ini");
        // A null array marks the row with no file; an empty but non-null array would still create
        // an empty file.
        if (!r.serviceFile.isNull())
            writeFile(file, r.serviceFile);
        // The settings file points Servicedatei at this row's file and sets the code to compare.
        readFrom(home, "[Start]\r\nServicedatei=" + file.toUtf8() + "\r\nServicecode=" + QByteArray(r.code) + "\r\n");
        EXPECT_EQ(readServiceMode(app()), r.expected);
    }
    // Without own keys the path and code come from the shipped defaults.
    test::TestHome home;
    // An empty settings file leaves the service path and code to the shipped defaults file.
    readFrom(home, "");
    EXPECT_EQ(app().Servicedatei, QStringLiteral("/etc/velmoraconfig/SEC/CV3.ini"));
    EXPECT_EQ(app().Servicecode, QStringLiteral("SDV"));
}

namespace {

// Nanoseconds per line of reading a settings file and writing it back at exit.
double nsPerLine(const test::TestHome &home, const QByteArray &content)
{
    // Each line ends in '\n', so CRLF lines are counted once; the total time is divided by this
    // count.
    const QString path = settingsFilePath(home.path());
    const qsizetype lines = content.count('\n');
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 5; ++run) { // the best of several: a busy spell falls on one
        // The file is written again before each run because the save at the end of a run can
        // change it, as with the stale user keys it removes.
        writeFile(path, content);
        QElapsedTimer t;
        t.start();
        // Applying defaults, loading and saving all fall inside the timed span, as they would at a
        // start and an exit.
        applyStartDefaults(app());
        EXPECT_TRUE(bool(loadSettings(path, app().defaultsFile, app())));
        EXPECT_TRUE(bool(saveSettings(path, app())));
        best = std::min(best, t.nsecsElapsed());
    }
    // Dividing by the line count lets the three inputs be compared per line even though their byte
    // sizes differ.
    return double(best) / double(lines);
}

} // namespace

// The same number of lines placed as keys of one section, as 30000 sections, or as stale user keys
// must cost about the same per line.
TEST(Settings, ManySectionsAndStaleUserKeysTakeLinearTime)
{
    test::TestHome home;
    // The same number of lines each: in one section, in as many sections, and as user
    // keys beyond the user count (all removed at exit).
    constexpr int kLines = 30000;
    // few is the baseline of 30000 keys in one section; sections holds 30000 empty sections, and
    // stale holds 20000 FRSC keys from FRSC-13 on, all beyond User=1.
    QByteArray few = "[Fremd]\r\n";
    QByteArray sections;
    QByteArray stale = "[PW]\r\nUser=1\r\n";
    for (int i = 0; i < kLines; ++i) {
        few += "Key" + QByteArray::number(i) + "=1\r\n";
        sections += "[S" + QByteArray::number(i) + "]\r\n";
        if (i < 20000)
            stale += "FRSC-" + QByteArray::number(13 + i) + "=x\r\n";
    }
    // The order matters: the stale run comes last, so the file it leaves is the one checked below.
    const double base = nsPerLine(home, few);
    const double manySections = nsPerLine(home, sections);
    const double staleKeys = nsPerLine(home, stale);
    // A margin for a busy machine; the quadratic handling was hundreds of times slower.
    EXPECT_LT(manySections, base * 10) << manySections << " vs " << base;
    // The stale keys are held to the same tenfold margin over the baseline.
    EXPECT_LT(staleKeys, base * 10) << staleKeys << " vs " << base;
    // The stale keys are gone, the unknown sections kept.
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath(home.path())));
    // The save dropped FRSC-13, the first user key beyond the single user.
    EXPECT_FALSE(ini.contains(QStringLiteral("PW"), QStringLiteral("FRSC-13")));
    // The many-sections file is read and saved once more so its sections can be checked after a
    // write.
    writeFile(settingsFilePath(home.path()), sections);
    applyStartDefaults(app());
    ASSERT_TRUE(bool(loadSettings(settingsFilePath(home.path()), app().defaultsFile, app())));
    ASSERT_TRUE(bool(saveSettings(settingsFilePath(home.path()), app())));
    ASSERT_TRUE(ini.load(settingsFilePath(home.path())));
    // More than 30000 sections remain: every S section plus the known ones the save adds.
    EXPECT_GT(ini.sections().size(), kLines);
    EXPECT_TRUE(ini.sections().contains(QStringLiteral("S29999")));
}

// One byte more than kMaxFileBytes would already exceed the limit; here the header adds several.
TEST(Settings, FileTooLargeIsRefusedWithAMessageAndKept)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    const QByteArray big = "[Start]\r\nDeutsch=0\r\nBig=" + QByteArray(IniFile::kMaxFileBytes, 'x') + "\r\n";
    writeFile(path, big);
    applyStartDefaults(app());
    const FileOutcome read = loadSettings(path, app().defaultsFile, app());
    EXPECT_EQ(read.failure, FileFailure::TooLarge);
    // Nothing of the oversized file is taken, so Deutsch=0 does not reach the state.
    EXPECT_TRUE(app().Sprache); // nothing of it was read
    EXPECT_TRUE(settingsReadErrorText(true, read).startsWith(QStringLiteral("VelmoraConfig.ini ist zu groß (")));
    EXPECT_TRUE(settingsReadErrorText(false, read).startsWith(QStringLiteral("VelmoraConfig.ini is too large (")));
    // The save fails as well, with a message naming the size, so the oversized file is not
    // replaced.
    const FileOutcome written = saveSettings(path, app());
    EXPECT_FALSE(bool(written));
    EXPECT_TRUE(settingsWriteErrorText(true, written).contains(QStringLiteral("zu groß")));
    // The file keeps its exact size, showing it was left as it was.
    EXPECT_EQ(readFile(path).size(), big.size());
}

// A missing defaults file is reported, and the codes it would supply are not written.
TEST(Settings, MissingDefaultsFileIsReportedAndNoCodesAreWritten)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    const QString shipped = app().defaultsFile;
    // A path in the test home that is never created.
    app().defaultsFile = home.path() + QStringLiteral("fehlt.ini");
    applyStartDefaults(app());
    // Loading the settings still succeeds; only the defaults are missing.
    ASSERT_TRUE(bool(loadSettings(path, app().defaultsFile, app())));
    EXPECT_FALSE(app().defaultsFileFound);
    // All four codes are listed as missing when the defaults file cannot be read.
    EXPECT_EQ(app().codes.missing.size(), 4);
    EXPECT_TRUE(defaultsMissingText(app(), true).contains(app().defaultsFile));
    EXPECT_TRUE(defaultsMissingText(app(), false).startsWith(QStringLiteral("The defaults file ")));
    ASSERT_TRUE(bool(saveSettings(path, app())));
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    // The [Codes] section holds no keys, so no code is written without its source.
    EXPECT_TRUE(ini.keys(QStringLiteral("Codes")).isEmpty());

    // With the defaults file back, its codes count again.
    app().defaultsFile = shipped;
    applyStartDefaults(app());
    ASSERT_TRUE(bool(loadSettings(path, app().defaultsFile, app())));
    EXPECT_TRUE(app().defaultsFileFound);
    EXPECT_TRUE(app().codes.missing.isEmpty());
    EXPECT_TRUE(defaultsMissingText(app(), true).isEmpty());
    IniFile defaults;
    ASSERT_TRUE(defaults.load(shipped));
    // The code read from the shipped file, turned back into upper-case hex, must equal the text in
    // that file.
    EXPECT_EQ(QString::fromLatin1(app().codes.writeCode.toHex().toUpper()),
              defaults.readString(QStringLiteral("Codes"), QStringLiteral("Schreibcode")));

    // A defaults file without one code: only that code is reported and left unwritten.
    const QString partial = home.path() + QStringLiteral("teil.ini");
    QByteArray text = readFile(shipped);
    // Renaming the key leaves the copy without DCFCode while every other code stays.
    text.replace("DCFCode", "Anderes");
    writeFile(partial, text);
    // The settings file from the previous save is removed so the check depends only on the partial
    // defaults file.
    QFile::remove(path);
    app().defaultsFile = partial;
    applyStartDefaults(app());
    ASSERT_TRUE(bool(loadSettings(path, app().defaultsFile, app())));
    // Only DCFCode is reported missing.
    EXPECT_EQ(app().codes.missing, QStringList{QStringLiteral("DCFCode")});
    EXPECT_TRUE(defaultsMissingText(app(), true).contains(QStringLiteral("DCFCode")));
    ASSERT_TRUE(bool(saveSettings(path, app())));
    ASSERT_TRUE(ini.load(path));
    EXPECT_TRUE(ini.contains(QStringLiteral("Codes"), QStringLiteral("Schreibcode")));
    EXPECT_FALSE(ini.contains(QStringLiteral("Codes"), QStringLiteral("DCFCode")));
}

// A link in place of the settings file is read through at load, but a save replaces the link
// itself.
TEST(Settings, LinkInPlaceOfTheFileIsReplacedNotFollowed)
{
    test::TestHome home;
    const QString path = settingsFilePath(home.path());
    const QString outside = home.path() + QStringLiteral("Export/ziel.ini");
    writeFile(outside, "[Start]\r\nDeutsch=0\r\n");
    ASSERT_TRUE(QFile::link(outside, path));
    applyStartDefaults(app());
    ASSERT_TRUE(bool(loadSettings(path, app().defaultsFile, app())));
    // Deutsch=0 from the link's target reached the state.
    EXPECT_FALSE(app().Sprache); // read through the link
    ASSERT_TRUE(bool(saveSettings(path, app())));
    // The target outside keeps its bytes, although the save wrote the same setting.
    EXPECT_EQ(readFile(outside), QByteArray("[Start]\r\nDeutsch=0\r\n"));
    // After the save the path holds a regular file with the saved settings.
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(readFile(path).contains("Deutsch=0"));
}
