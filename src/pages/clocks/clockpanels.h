#pragma once
// Panels the clock pages share: the test time stamp (date and time typed by service staff,
// shown with their weekday, Unix and SNTP seconds and the control stamp converted back),
// sent by the page through its own request.

#include "pages/common/captions.h"
#include "pages/common/pagewidgets.h"
#include "pages/common/pcclockpanel.h"

#include <QDateTime>
#include <QGroupBox>
#include <functional>
#include <optional>

class QCheckBox;
class QCheckBox;
class QFormLayout;
class QGridLayout;
class QRadioButton;
class QHBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vc {



// A clock reading shown as weekday, date and time labels side by side ("EWochentag_QVx",
// "EDatum_QVx", "EZeit_QVx"); the labels go to *weekday, *date, *time.
QHBoxLayout *clockReading(QWidget *parent, const QString &suffix, QLabel **weekday, QLabel **date, QLabel **time);
// "unbekannt": a state the device has not reported, or a reading that names no time.
QString unknownText(bool german);

// The identity rows of a clock's type box: device id, firmware, serial number, board
// version and MAC address, each a value label under its described name.
struct ClockIdentityLabels {
    QLabel *deviceId = nullptr;
    QLabel *firmware = nullptr;
    QLabel *serial = nullptr;
    QLabel *board = nullptr;
    QLabel *mac = nullptr;
};
ClockIdentityLabels addClockIdentityRows(Captions &captions, QFormLayout *form, QWidget *parent);

// A model row of a clock's type box: the radio button (named `name`) and its caption on a
// label beside it that wraps when the column is narrow (a model's name may be longer than
// the rest of the box is wide); a click on the caption clicks the button.
QRadioButton *addClockModelRow(Captions &captions, QFormLayout *form, QWidget *parent, const QString &name,
                               const char *german, const char *english);

// "MAC-Adresse Standard-Gateway" (GBMAC_Gateway) with its value label (LMSG, to *value);
// *rows, when asked, is the box's form for rows of the page's own.
QGroupBox *gatewayMacPanel(Captions &captions, QWidget *parent, QLabel **value, QFormLayout **rows = nullptr);

// Shows list item `index`, or no item when the stored value lies beyond the list (a value
// the device sent that no item names is never shown as another one).
void showChoice(QComboBox *box, int index);

// "Status DCF-Ausgang" (GBDCF): the output's state (LStatusOut2, to *state) and the button
// that activates it at once (BDCF, to *activate, for the page to connect).
QGroupBox *dcfOutputPanel(Captions &captions, QWidget *parent, QLabel **state, QPushButton **activate);
// The DCF output state byte as shown: 0 active, 255 not read, else the seconds it stays
// off; above 120 (or once so) a short circuit, which *overcurrent keeps until it is active.
void showDcfOutputState(QLabel *label, int state, bool *overcurrent, bool german);

// "manuelle Synchronisation" (GB_manuell): the button that restarts the SNTP
// synchronisation (BSync, to *sync, for the page to connect) and its state panel (PSync).
QGroupBox *manualSyncPanel(Captions &captions, QWidget *parent, QPushButton **sync, QLabel **state);
// The state panel: "Synchronisation erfolgreich!" when the device clock agrees with the
// last SNTP time, "warte auf Synchronisation" while a manual synchronisation waits, else
// empty; a device clock the status named no time for is reported there.
enum class SyncState { None, Waiting, Synchronised, ClockUnknown };
void showSyncState(QLabel *state, SyncState sync, bool german);
// "Status Sommerzeit": 0 no summer time, 10 summer time (red), anything else unknown.
void showSummerTimeState(QLabel *label, int state, bool german);

// "Systemzeit <model>" (GBZeitdaten): the device clock the status reports (labels with
// the suffix, "_QVx"), the status button (Baktuell), the polling box (its own name) and
// the summer-time state (LSommerzeit).
struct ClockStatusBox {
    QGroupBox *box = nullptr;
    QFormLayout *rows = nullptr;
    QLabel *weekday = nullptr;
    QLabel *date = nullptr;
    QLabel *time = nullptr;
    QPushButton *take = nullptr;
    QCheckBox *poll = nullptr;
    QLabel *summerTime = nullptr;
};
struct ClockStatusTexts {
    const char *boxGerman, *boxEnglish, *takeGerman, *takeEnglish, *pollName, *pollGerman, *pollEnglish;
};
ClockStatusBox clockStatusBox(Captions &captions, QWidget *parent, const QString &suffix, const ClockStatusTexts &texts);

// "gewünschte neue Adresseinstellungen": the address and port a write moves the clock to.
QGroupBox *desiredAddressPanel(Captions &captions, QWidget *parent, QLineEdit *ip, QLineEdit *port);

// "Zähler": the counters a clock reports, one value label per row (under its described
// name), and the three radio buttons that choose the counter to clear.
struct ClockCounterRow {
    const char *name;
    const char *german;
    const char *english;
};
QGroupBox *clockCounterPanel(Captions &captions, QWidget *parent, std::initializer_list<ClockCounterRow> rows,
                             QList<QLabel *> *values, QList<QRadioButton *> *choice, QFormLayout **form);

// "Werksdaten": device id, serial number and board version typed by service staff, each
// with its "Ändern" button (for the page to connect), and the serial number and board
// version the device holds beside them. The page adds its own buttons below row 2.
struct ClockFactoryBox {
    QGroupBox *box = nullptr;
    QGridLayout *rows = nullptr;
    QLineEdit *deviceId = nullptr;
    QLineEdit *serial = nullptr;
    QLineEdit *board = nullptr;
    QPushButton *changeDeviceId = nullptr;
    QPushButton *changeSerial = nullptr;
    QPushButton *changeBoard = nullptr;
    QLabel *serialShown = nullptr;
    QLabel *boardShown = nullptr;
};
ClockFactoryBox clockFactoryBox(Captions &captions, QWidget *parent);

// "Systemzeit Computer" (GBUhrzeit): the PC's date, time and weekday (EDatum, EZeit,
// EWochentag, fed by the main window's clock once the page shows it) and the box that
// sends the PC time in the setup frame (named checkName).
PcClockPanel *pcTimeSendBox(Captions &captions, QWidget *parent, const char *checkName, const char *german,
                            const char *english, QCheckBox **send);
// The same with the group's and fields' own names (the master controls').
PcClockPanel *pcTimeSendBox(Captions &captions, QWidget *parent, const PcClockPanel::Names &names,
                            const char *checkName, const char *german, const char *english, QCheckBox **send);
// What the master controls' settings tab shares beside the type box: the address panel
// captioned for the LAN adapter and the PC clock box with its send box; the names are the
// family's.
struct MasterControlNames {
    PcClockPanel::Names clock;
    const char *sendName, *sendCaption;
};
PcClockPanel *masterControlPanels(Captions &captions, QWidget *parent, QGroupBox *address,
                                  const MasterControlNames &names, QCheckBox **send);

class ClockTimeStampPanel : public QGroupBox
{
    Q_OBJECT
public:
    // suffix names the fields ("QVx": EDatum_QVx_Test, ...); send gets the instant typed.
    ClockTimeStampPanel(const QString &suffix, Captions &captions, std::function<void(const QDateTime &)> send,
                        QWidget *parent = nullptr);

    // The typed date and time as one instant; nullopt when either is no valid entry.
    std::optional<QDateTime> instant() const;

    // Exit handlers of the two fields (also bound to leaving them and to Enter).
    void EDatum_TestExit();
    void EZeit_TestExit();
    // BZeitsenden: sends the stamp when date and time are valid.
    void BZeitsendenClick();

    QPushButton *sendButton() const { return m_send; }

private:
    void showConversions(const QDateTime &t);

    std::function<void(const QDateTime &)> m_sendFn;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_time = nullptr;
    QLabel *m_weekday = nullptr;
    QLabel *m_unix = nullptr;
    QLabel *m_ntp = nullptr;
    QLabel *m_back = nullptr;
    QPushButton *m_send = nullptr;
};

} // namespace vc
