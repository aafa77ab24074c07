#pragma once
// Program-wide state of the shell: language, service mode, program home, user table,
// log options, daylight-saving table and the access codes. One instance, owned here;
// the settings file fills it at start and writes it back at exit.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace vc {

struct AccessCodes {
    QByteArray writeCode;   // 4 bytes after 63/245 of a write run
    QByteArray factoryCode; // 6 bytes after command 99
    QByteArray serviceCode; // 7 bytes after the service commands
    QByteArray dcfCode;     // 2 bytes of the DCF frames
    // [Codes] keys found in neither the settings file nor the defaults file: their bytes
    // are zeros, and they are never written back.
    QStringList missing;
};

// The main window's size on a first start. With its frame and title bar it fits the area a
// 1366x768 screen leaves beside a task bar (nearly its whole width: the widest pages need
// it at 11 pt), and every page shows whole in it.
constexpr int kDefaultMainWidth = 1340;
constexpr int kDefaultMainHeight = 680;
// The project tree's width on a first start: the longest group name shows whole at the
// usual desktop fonts up to 11 pt, also beside the tree's scroll bar when the node IDs
// under it (service mode) leave it short of height. A fixed number, so the stored width
// is the same on every PC whatever its font.
constexpr int kDefaultTreeWidth = 270;

struct WindowGeometry {
    int WV = 0;
    int M0W = kDefaultMainWidth, M0H = kDefaultMainHeight, M0L = 195, M0T = 150;
    int Split = kDefaultTreeWidth;
    bool placed = false; // M0L and M0T came from the settings file (else the window opens centred)
    int M1W = 816, M1L = 242, M1H = 558, M1T = 111;
    int KAW = 729, KAL = 198, KAH = 585, KAT = 114; // event calendar
};

struct AppState {
    // [Start] and program home
    QString Hauptpfad;          // program home, with a trailing '/'
    QString defaultsFile;       // defaults shipped beside the program (codes, initial password)
    bool defaultsFileFound = true; // set when the settings are read
    bool Sprache = true;        // true = German
    bool TW_HS = false;         // service mode
    QString HSPasswort;         // code read from the service file (never shown)
    QString Servicedatei = QStringLiteral("/etc/velmoraconfig/SEC/CV3.ini");
    QString Servicecode;        // expected service code, from the defaults file
    int Lastuser = 1;
    QString Lastpath;
    QString Lastfilename;
    QString Projektdatei;
    bool Assistent = true;
    int Assistent_Textnummer = 0;        // current tip, 0 = none
    std::array<QString, 6> Assistent_Text; // tips 1..5, cleared by a new project
    int Druckauftragsnummer = 0;         // print job to start, 0 = none
    int MyAddress = 254;        // the PC's own bus address, 253..255
    std::array<bool, 17> Profiloption{}; // 1-based
    QString Heute;

    // [PW] user table. Passwortarray holds the stored form (hash or old scrambled text);
    // storedPasswords what the settings file held under FRSD-n when it was read or last
    // written, so the exit writes only the passwords that changed.
    int Benutzerzahl = 1;
    QStringList Benutzerarray{QStringLiteral("Administrator")};
    QStringList Passwortarray{QString()};
    QStringList storedPasswords{QString()};
    QVector<int> Benutzerrechte{100};
    bool Passwortflag = true;
    QString Benutzername = QStringLiteral("Administrator");
    int Rechte = 0;
    bool Loginflag = false;
    QString InitialPasswort;    // initial administrator password, from the defaults file
    QString IP_Standard;        // default gateway read at login

    // [COM]
    std::array<bool, 65> Comarray{}; // 1-based

    // [MIDI] output port of the preview; empty: the first one that is not a "Through" port
    QString MidiPort;

    // [Logfile]
    bool Log_aktiv = false;
    bool Log_Fehler = false;
    bool Log_Address = false;
    bool Log_Daten = false;
    bool Log_CRC = false;
    bool Log_Eepradr = false;
    int Log_nr = 0;

    // [Sommerzeit]: [1..4][1..21] = day, month, hour, minute for the years 2024..2044
    std::array<std::array<quint8, 22>, 5> Sommerstart{};
    std::array<std::array<quint8, 22>, 5> Sommerende{};

    // [View]
    WindowGeometry geometry;

    // [Codes]
    AccessCodes codes;

    // exit path
    bool Endeflag = false;
    bool Schnellschliessen = false;
    bool schliessen = false;

    // Picks the text for the current language.
    QString tr(const QString &german, const QString &english) const
    {
        return Sprache ? german : english;
    }
};

// The one instance. Tests reset it with resetApp().
AppState &app();
void resetApp();

} // namespace vc
