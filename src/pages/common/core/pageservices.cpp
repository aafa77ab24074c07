/*
 * Builds the object names by which a device page finds the controls of its shared panels, and
 * fills a family's PageServices. forSuffix gives the base set, each name ending in "_<suffix>".
 * The use… and drop… methods then change single groups of names in place, so they must run after
 * forSuffix (or forOutputModule) and before anything copies the names. showOnly reads the finished
 * names and resets, so it comes after all of them.
 */
#include "pages/common/core/pageservices.h"

namespace vc {

// Each name is a fixed base plus "_" and the suffix, e.g. suffix "X" gives receive "BReceive_X"
// and setup "BSetup_X". deviceIdShown and processorRevision are not set here and stay empty.
PanelNames PanelNames::forSuffix(const QString &suffix)
{
    const QString s = QLatin1Char('_') + suffix;
    PanelNames n;
    n.header = QStringLiteral("GBGeraet") + s;
    n.name = QStringLiteral("EName") + s;
    n.addressCaption = QStringLiteral("LAdr") + s;
    n.address = QStringLiteral("LAdr2") + s;
    n.receive = QStringLiteral("BReceive") + s;
    n.compare = QStringLiteral("BCompare") + s;
    n.send = QStringLiteral("BSend") + s;
    n.addressGroup = QStringLiteral("GBAdresse") + s;
    n.ipCaption = QStringLiteral("LIP") + s;
    n.ip = QStringLiteral("E_IP") + s;
    n.portCaption = QStringLiteral("LPort") + s;
    n.port = QStringLiteral("E_Port") + s;
    n.currentCaption = QStringLiteral("LAdr_alt") + s;
    n.current = QStringLiteral("EAdr_alt") + s;
    n.changeGroup = QStringLiteral("GBAdrNeu") + s;
    n.newAddressCaption = QStringLiteral("LAdr_neu") + s;
    n.newAddress = QStringLiteral("EAdr_neu") + s;
    n.changeAddress = QStringLiteral("BAdr_neu") + s;
    n.busTestGroup = QStringLiteral("GBBustest") + s;
    n.busTestOn = QStringLiteral("BBustest_E") + s;
    n.busTestOff = QStringLiteral("BBustest_A") + s;
    n.busTestEverySecond = QStringLiteral("CBBustest") + s;
    n.hoursCaption = QStringLiteral("LBetriebsstunden") + s;
    n.hours = QStringLiteral("LBS") + s;
    n.readHours = QStringLiteral("BMAC_Gateway") + s;
    n.polling = QStringLiteral("CBStatus") + s;
    n.monitoringGroup = QStringLiteral("GBUeberwachung") + s;
    n.monitoringCaption = QStringLiteral("LIntervall") + s;
    n.monitoringState = QStringLiteral("PNORM") + s;
    n.monitoringOn = QStringLiteral("B_Ueberwachung_Ein") + s;
    n.monitoringOff = QStringLiteral("B_Ueberwachung_Aus") + s;
    n.boardCaption = QStringLiteral("LBoardW") + s;
    n.board = QStringLiteral("EBoard") + s;
    n.changeBoard = QStringLiteral("BChangeB") + s;
    n.boardShown = QStringLiteral("LPCB1") + s;
    n.idCaption = QStringLiteral("LKennungW") + s;
    n.deviceId = QStringLiteral("EGeraetekennung") + s;
    n.changeId = QStringLiteral("BChangeK") + s;
    n.serialCaption = QStringLiteral("LSNW") + s;
    n.serial = QStringLiteral("E_SN") + s;
    n.changeSerial = QStringLiteral("BChangeS") + s;
    n.serialShown = QStringLiteral("LSN2") + s;
    n.resetCounter = QStringLiteral("Bloeschen") + s;
    n.processorCaption = QStringLiteral("LProz_ID") + s;
    n.processorId = QStringLiteral("LProz_ID2") + s;
    n.identity = QStringLiteral("BEmpfangen") + s;
    n.counters = QStringLiteral("BDatenholen") + s;
    n.setup = QStringLiteral("BSetup") + s;
    n.powerOn = QStringLiteral("LPowerOn2") + s;
    n.brownOut = QStringLiteral("LBrownout2") + s;
    n.watchdog = QStringLiteral("LWatchdog2") + s;
    n.typeGroup = QStringLiteral("GBTyp") + s;
    n.typeButton = QStringLiteral("RBTyp") + s;
    n.protocolCaption = QStringLiteral("LProtokoll") + s;
    n.protocol = QStringLiteral("CBProtokoll") + s;
    return n;
}

// Rebuilds only these four names from the suffix passed; every other name keeps what forSuffix
// gave it.
void PanelNames::useModuleNames(const QString &suffix)
{
    const QString s = QLatin1Char('_') + suffix;
    current = QStringLiteral("EAdr") + s;
    board = QStringLiteral("E_Board") + s;
    changeBoard = QStringLiteral("BChangeP") + s;
    boardShown = QStringLiteral("LPCB2") + s;
}

// The same bases forSuffix uses, without the "_<suffix>" tail.
void PanelNames::useUnsuffixedCounters()
{
    processorId = QStringLiteral("LProz_ID2");
    powerOn = QStringLiteral("LPowerOn2");
    brownOut = QStringLiteral("LBrownout2");
    watchdog = QStringLiteral("LWatchdog2");
}

// Only the state display and the two buttons change; the group and caption keep their forSuffix
// names.
void PanelNames::useNormMonitoringNames(const QString &suffix)
{
    const QString s = QLatin1Char('_') + suffix;
    monitoringState = QStringLiteral("PNorm") + s;
    monitoringOn = QStringLiteral("BNorm_Ein") + s;
    monitoringOff = QStringLiteral("BNorm_Aus") + s;
}

// Both names become empty; the other bus-test names are left as they were.
void PanelNames::dropOperatingHours()
{
    hours.clear();
    hoursCaption.clear();
}

// Each entry joins a radio-button object name, its caption and a pair of protected-memory words.
// The defaults give RB1 for words 0..1, RB2 for words 2..3 and RB3 for words 4..5.
QVector<CounterReset> wordResets(const char *first, const char *second, const char *third)
{
    return {{first, "Power-On", FactoryFrame::memory(0, 1)},
            {second, "Brown-Out", FactoryFrame::memory(2, 3)},
            {third, "Watchdog", FactoryFrame::memory(4, 5)}};
}

// Sets only these three members; the address range, texts and other services keep their values.
void PageServices::useModuleServices()
{
    addressChange = true;
    busTest = true;
    identity = IdentityLayout::serialFirst();
}

// Appends to withdrawn.names, so controls the family withdrew before stay withdrawn. newAddress,
// board, deviceId and serial are both withdrawn and listed as shown fields.
void PageServices::showOnly(const MessageText &reason)
{
    const PanelNames &n = names;
    withdrawn.names += {n.receive,       n.compare,   n.send,     n.changeAddress, n.monitoringOn,
                        n.monitoringOff, n.busTestOn, n.busTestOff, n.busTestEverySecond, n.readHours,
                        n.polling,       n.changeBoard, n.changeId, n.changeSerial, n.identity,
                        n.setup,         n.counters,  n.resetCounter, n.newAddress, n.board,
                        n.deviceId,      n.serial};
    // The radio buttons of the resets set at this point are withdrawn as well; resets added after
    // this call are not.
    for (const CounterReset &c : std::as_const(resets))
        withdrawn.names << QString::fromLatin1(c.objectName);
    // Plain assignment: any shown fields set before are replaced, not extended.
    shownFields = {n.ip, n.port, n.current, n.newAddress, n.board, n.deviceId, n.serial};
    withdrawn.reason = reason;
}

// Starts from the suffixed set and then swaps several names for forms without the suffix. setup
// becomes "B_Setup_<suffix>", so suffix "X" gives "B_Setup_X" where forSuffix gave "BSetup_X".
PanelNames PanelNames::forOutputModule(const QString &suffix)
{
    PanelNames n = forSuffix(suffix);
    n.busTestOn = QStringLiteral("BBustest_E");
    n.busTestOff = QStringLiteral("BBustest_A");
    n.busTestEverySecond = QStringLiteral("CBBustest");
    n.hours = QStringLiteral("LBS");
    n.readHours = QStringLiteral("BMAC_Gateway");
    n.monitoringOn = QStringLiteral("B_0828_Ein");
    n.monitoringOff = QStringLiteral("B_0828_Aus");
    n.resetCounter = QStringLiteral("Bloeschen");
    n.processorId = QStringLiteral("LProz_ID2");
    n.setup = QStringLiteral("B_Setup_") + suffix;
    n.powerOn = QStringLiteral("LPowerOn2");
    n.brownOut = QStringLiteral("LBrownout2");
    n.watchdog = QStringLiteral("LWatchdog2");
    return n;
}

} // namespace vc
