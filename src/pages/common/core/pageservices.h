#pragma once
// Which shared services a family switches on, with its data: bus range, frame layouts,
// factory ranges, counters to reset, monitoring values, status requests to poll, and
// the object names of the panels' controls (they follow `_<suffix>` unless a family's
// described names differ).

#include "pages/common/core/deviceservices.h"
#include "pages/common/core/factorywrites.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vc {

struct PanelNames {
    QString header, name, addressCaption, address, receive, compare, send;
    QString addressGroup, ipCaption, ip, portCaption, port, currentCaption, current;
    QString changeGroup, newAddressCaption, newAddress, changeAddress;
    QString busTestGroup, busTestOn, busTestOff, busTestEverySecond, hoursCaption, hours, readHours, polling;
    QString monitoringGroup, monitoringCaption, monitoringState, monitoringOn, monitoringOff;
    QString boardCaption, board, changeBoard, boardShown, idCaption, deviceId, changeId, serialCaption,
        serial, changeSerial, serialShown, resetCounter, processorCaption, processorId, identity, counters, setup;
    QString powerOn, brownOut, watchdog;
    QString typeGroup, typeButton, protocolCaption, protocol; // protocol empty: no protocol list
    QString deviceIdShown; // the device id beside its field (empty: not shown)
    QString processorRevision; // a processor-revision row the device never fills (empty: none)

    // The factory panel's row captions, German and English.
    struct Caption {
        const char *de;
        const char *en;
    };
    Caption boardText{"Board-Version:", "Board version:"};
    Caption idText{"Kennung", "Device id"};
    Caption serialText{"Ger.-Nr.", "Ser. No."};
    Caption processorText{"Prozessor-ID", "Processor id"};
    Caption processorRevisionText{"Prozessor-Revision:", "Processor revision:"};

    // The names every family builds from its suffix (suffix "X": "BReceive_X", ...).
    static PanelNames forSuffix(const QString &suffix);
    // The first output modules' names: bus test, hours, "Daten lesen", monitoring
    // buttons, counter reset, counters and processor id without the suffix, and the
    // setup button "B_Setup_<suffix>".
    static PanelNames forOutputModule(const QString &suffix);

    // The later modules' names: the current address EAdr_<suffix>
    // and the board version's field, button and display E_Board_, BChangeP_, LPCB2_<suffix>.
    void useModuleNames(const QString &suffix);
    // The counters and processor id without the suffix (LPowerOn2, ..., LProz_ID2).
    void useUnsuffixedCounters();
    // The monitoring panel as the later modules name it: PNorm_, BNorm_Ein_, BNorm_Aus_<suffix>.
    void useNormMonitoringNames(const QString &suffix);
    // A bus-test group whose echo carries no operating hours.
    void dropOperatingHours();
};

// The reset counters as words 0..1, 2..3 and 4..5 of the protected memory (Power-On,
// Brown-Out, Watchdog), chosen by the three radio buttons named.
QVector<CounterReset> wordResets(const char *first = "RB1", const char *second = "RB2", const char *third = "RB3");

// The bus-test panel's captions, German and English: its group, the box that repeats
// the test and the operating-hours label.
struct BusTestTexts {
    const char *group[2] = {"Bus-Test", "Bus check"};
    const char *everySecond[2] = {"jede Sekunde", "every second"};
    const char *hours[2] = {"Betriebsstunden seit Reset", "Operating hours since reset"};
};

// The device-type box: the family's one model as a fixed, checked radio button (none
// where model is null) and the protocol list the device reports, shown and never edited
// (its items are the values of the record's protocol byte, by index).
struct DeviceTypeData {
    const char *model = nullptr;
    PanelNames::Caption group{"Gerätetyp ", "Device type "};
    PanelNames::Caption protocolCaption{"Protokoll", "Protocol"};
    QStringList protocols{QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                          QStringLiteral("OMNIVAL")};

    // The box of a page whose own captions are German in both languages.
    static DeviceTypeData germanOnly(const char *model = nullptr)
    {
        DeviceTypeData d;
        d.model = model;
        d.group = {"Gerätetyp ", "Gerätetyp "};
        d.protocolCaption = {"Protokoll", "Protokoll"};
        return d;
    }
};

// Controls that cannot do anything on a family: disabled for good, their tooltip says
// why in the current language. Named controls are found once the page is built; a page
// may withdraw controls it builds itself with the same reason.
struct WithdrawnControls {
    QStringList names;
    MessageText reason;
};

// How a family's bus test goes on after "Ein"; the frame, "Aus" (which also unticks the
// repeat box) and the one-second pace of the repeat box are the same for every family.
struct BusTestRule {
    // The device's echo sends the next frame: at once, or a second later while the repeat
    // box is ticked. Off where the page evaluates no reply: each "Ein" sends one frame.
    bool echoSendsNext = true;
    // Releasing the mouse on the repeat box ends a running test as "Aus" does; where this
    // is off the box is only read at the next echo.
    bool boxEndsTest = false;
};

struct PageServices {
    // Address change, bus test, the identity with the serial number first and factory
    // data: what the later bus modules have.
    void useModuleServices();
    // A family whose page only shows its device: every control of the shared panels that
    // would send or change the record is withdrawn for `reason` (with those the family
    // named before), the fields that would take a value for them too; the others only show.
    void showOnly(const MessageText &reason);

    QString suffix;
    PanelNames names;
    int busMin = 0;
    int busMax = 255;
    bool addressChange = false;
    AddressChangeData address;
    bool busTest = false;
    BusTestTexts busTestTexts;
    BusTestRule busTestRule;
    bool readHours = false;          // "Daten lesen": a bus frame with zero filler
    QVector<int> pollSubcodes;       // 63/<sub> requests polled in turn, one a second
    IdentityLayout identity;
    CounterLayout counters;
    FactoryWrites factoryWrites;
    QVector<CounterReset> resets;
    // "Empfangen" on the factory tab asks for the factory report (63/7) instead of the
    // identity.
    bool serviceFactory = false;
    // The factory report 63/7 the family's devices send (request 0: none).
    IdentityLayout factoryIdentity{0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Selecting the device leaves its box that sends the PC time as it was (else the box
    // starts unticked).
    bool selectionKeepsPcTime = false;
    // How the identity shows: the board-version shape, the firmware that shows empty.
    IdentityDisplay identityDisplay;
    bool monitoring = false;
    int monitoringOnValue = 240;
    int monitoringOffValue = 255;
    DeviceTypeData type;
    WithdrawnControls withdrawn;
    // Controls withdrawn for a reason of their own, one group per reason.
    QVector<WithdrawnControls> alsoWithdrawn;
    // Fields of the shared panels whose value would go nowhere: shown read-only.
    QStringList shownFields;
};

} // namespace vc
