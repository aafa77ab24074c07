#include "pages/clocks/zlxpage.h"

#include "pages/clocks/clockpanels.h"
#include "pages/common/pcclockpanel.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/dsttableeditor.h"
#include "pages/common/core/pagelink.h"
#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vc {

namespace {
enum Tab { kSettingsTab, kOptionsTab, kEventsTab, kModulesTab, kDstTab, kServiceTab, kFactoryTab };

const QColor kOnColour(0x00, 0xFF, 0x00);

// A label that acts on a click (the service switching panels).
class ClickPanel : public QLabel
{
public:
    ClickPanel(std::function<void()> onClick, QWidget *parent) : QLabel(parent), m_onClick(std::move(onClick))
    {
        setAutoFillBackground(true);
        setAlignment(Qt::AlignCenter);
        setFrameShape(QFrame::Panel);
        setMinimumSize(90, 28);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { m_onClick(); }

private:
    std::function<void()> m_onClick;
};

// The DCF output's blocking times after a time correction, 15 s per item.
const QStringList &blockingTimes()
{
    static const QStringList items{QStringLiteral(" 0:00min"), QStringLiteral(" 0:15min"), QStringLiteral(" 0:30min"),
                                   QStringLiteral(" 0:45min"), QStringLiteral(" 1:00min"), QStringLiteral(" 1:15min"),
                                   QStringLiteral(" 1:30min"), QStringLiteral(" 1:45min"), QStringLiteral(" 2:00min")};
    return items;
}

// The manual time corrections: item i is (i - 24) half hours, from -12:00h to +14:00h,
// then a blank item for a correction the list does not name.
constexpr int kNoCorrection = kZlxNoCorrection;
const QStringList &timeCorrections()
{
    static const QStringList items = [] {
        QStringList list;
        for (int i = 0; i <= 52; ++i) {
            const int minutes = (i - kNoCorrection) * 30;
            const QString hhmm = QStringLiteral("%1:%2h").arg(std::abs(minutes) / 60).arg(std::abs(minutes) % 60, 2, 10,
                                                                                          QLatin1Char('0'));
            if (minutes <= -600)
                list << QStringLiteral(" -") + hhmm;
            else if (minutes < 0)
                list << QStringLiteral("   -") + hhmm;
            else if (minutes == 0)
                list << QStringLiteral("    ") + hhmm;
            else if (minutes < 600)
                list << QStringLiteral("  +") + hhmm;
            else
                list << QStringLiteral("+") + hhmm;
        }
        list << QStringLiteral(" ");
        return list;
    }();
    return items;
}

bool panelOn(const QLabel *panel)
{
    return panel->palette().color(QPalette::Window) == kOnColour;
}

void setPanelOn(QLabel *panel, bool on)
{
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, on ? kOnColour : QLabel().palette().color(QPalette::Button));
    panel->setPalette(p);
}
} // namespace

TFZL41::TFZL41(QWidget *parent) : ClockPage<TPZLx>(zlxDescription(), zlxProtocol(), kZlxNetworkBlock, parent)
{
    setObjectName(QStringLiteral("FZL41"));
    // The event table is memory read (43) and written (53) by address: a reply naming
    // another address (a duplicate, a late one) is a stray, not an answer.
    setByteAddressed(true, 3);
    setByteAddressedCommands(43, 53);
    buildFrame();
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Settings"},
                     {buildOptionsTab(), "TSOption", "Optionen", "Options"},
                     {buildEventsTab(), "TSSchalt", "Schaltereignisse", "Switch events"},
                     {buildModulesTab(), "TSModul1", "Module", "Moduls"},
                     {buildDstEditor(), "TSUmstellung", "Sommerzeit-Tabelle", "Summertime table"},
                     {buildServiceTab(), "TSService", "Service", "Service", true},
                     {buildFactoryTab(), "TSWerk", "Werkseinstellungen", "Factory settings", true}});
    // Nothing is written to a clock of unknown model; the event controls act only on a
    // clock with the switching clock, by the rule the project file keeps events by.
    holdControlWhile(findChild<QWidget *>(QStringLiteral("BSend")), [this] { return writeHold(); });
    for (const char *name : {"BReceive_ZLx", "BCompare_ZLx", "BSend_ZLx", "BCheck", "CB_Event_ZLx"})
        holdControlWhile(findChild<QWidget *>(QString::fromLatin1(name)), [this] { return eventHold(); });
    // The switching options of a clock without the switching function are its model's.
    for (const char *name : {"CB_Event", "CB_Eventsperre"})
        holdControlWhile(editor(QString::fromLatin1(name)), [this] { return switchingOptionHold(); });
    retranslate();
    aktualisieren();
}

TFZL41::~TFZL41()
{
    // The grid's children go after this class: nothing they signal on the way may reach
    // the page (a current cell moving would open the calendar).
    SGEreignis->selectionModel()->disconnect(this);
    m_eventModel->setOnCommit({});
}

QWidget *TFZL41::buildSettingsTab()
{
    const SettingsHead head = buildSettingsHead(
        "Device typ ",
        {{"RB_ZL4", kZlxTypeZL4, "ZL4 - NTP/DCF-Schalt-Hauptuhr mit DCF24-Treiberausgabe",
          "ZL4 - NTP/DCF Switch Master Clock with DCF24 Power Out"},
         {"RB_ZL3", kZlxTypeZL3, "ZL3 - NTP/DCF-Hauptuhr mit DCF24-Treiberausgang",
          "ZL3 - NTP/DCF Master Clock with DCF24 Power Out"}},
        "CBSystemzeit_ZLx", "PC-Zeit zum ZLx senden", "Send PC time to ZL4");
    QWidget *page = head.page;
    QGridLayout *grid = head.grid;

    buildStatusDisplay(page, grid,
                       {"Systemzeit ZLx ", "System time of ZL4 ", "Status aus ZLx holen", "Take status of ZL4",
                        "CBZeit_ZLx", "Status alle 2s holen", "Take status every 2 seconds"},
                       "Letzte SNTP-Synchronisation ", [this] { BaktuellClick(); }, [this] { BDCFClick(); },
                       [this] { BSyncClick(); });
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget *TFZL41::buildOptionsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *options = named(new QGroupBox(page), QStringLiteral("GBOptionen"));
    auto *rows = new QFormLayout(options);
    const std::pair<const char *, std::pair<const char *, const char *>> flags[] = {
        {"CB_Autosommer", {"automatische Berechnung der Sommerzeit +1h", "Automatic calculation of summertime +1h"}},
        {"CB_plusStunde", {"ganzjährige Sommerzeit manuell +1h", "Whole year summertime manually +1h"}},
        {"CB_SNTP_sync", {"SNTP-Synchronisation", "SNTP Sync"}},
        {"CB_DCF_sync", {"DCF-Synchronisation", "DCF Sync"}},
        {"CB_DCF_Out", {"DCF-Ausgang dauerhaft deaktiviert", "DCF Out permanently deactivated"}},
        {"CB_Event", {"Schaltuhrfunktion", "Switching functions"}},
        {"CB_Eventsperre", {"alle Schaltereignisse gesperrt", "Block all events"}},
    };
    for (const auto &[name, text] : flags) {
        QWidget *w = editor(QString::fromLatin1(name));
        captions().add(w, text.first, text.second);
        rows->addRow(w);
    }
    CB_Zeitzone = recordCombo(QStringLiteral("CB_Zeitzone"), timeZoneCaptions(),
                        [](TPZLx &r, int i) { r.Zeitzone_ZLx = quint8(i); });
    captionRow(captions(), rows, "LZeitzone_NTP", "Zeitzone NTP:", "Time zone NTP:", CB_Zeitzone);
    CBKorrektur = recordCombo(QStringLiteral("CBKorrektur"), timeCorrections(),
                        [](TPZLx &r, int i) { r.Zeitkorrektur_ZLx = quint8(i); });
    captionRow(captions(), rows, "LKorrektur", "manuelle Uhrzeit-Korrektur:", "manually time adjustment:", CBKorrektur);
    CB_Sperrzeit_ZLx = recordCombo(QStringLiteral("CB_Sperrzeit_ZLx"), blockingTimes(),
                                   [](TPZLx &r, int i) { r.Sperrzeit_ZLx = quint8(i * 15); });
    QLabel *blocking = captionRow(captions(), rows, "LSperrzeit", "Sperrzeit DCF-Ausgang nach Zeitkorrektur",
                                  "Blocking time of DCF Output after time adjustment", CB_Sperrzeit_ZLx);
    captions().hint(blocking, "Bitte Status vom ZL4 holen", "Please take status at ZL4");
    CB_Ruhe = recordCombo(QStringLiteral("CB_Ruhe"), {}, [](TPZLx &r, int i) { r.Ruheansicht_ZLx = quint8(i); });
    LRuhe = captionRow(captions(), rows, "LRuhe", "Ansicht LCD", "View LCD", CB_Ruhe);
    grid->addWidget(options, 0, 0, 2, 1);

    auto *net = named(new QGroupBox(page), QStringLiteral("GBGateway"));
    captions().add(net, "Standard-Gateway ", "Default gateway ");
    auto *netRows = new QFormLayout(net);
    captionRow(captions(), netRows, "L_IP_Gateway", "IP-Adresse", "IP address", editor(QStringLiteral("E_IP_Gateway")));
    captionRow(captions(), netRows, "LSubnet", "Subnetzmaske:", "Subnet mask:", editor(QStringLiteral("E_Subnet_ZLx")));
    captionRow(captions(), netRows, "LZiel_IP", "Ziel-IP-Adresse", "Destination IP address",
               editor(QStringLiteral("E_IP_NTP")));
    grid->addWidget(net, 0, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget *TFZL41::buildModulesTab()
{
    auto *page = new QWidget;
    auto *line = new QHBoxLayout(page);
    for (int group = 0; group < 2; ++group) {
        auto *box = named(new QGroupBox(page), QStringLiteral("GBKV16%1_ZLx").arg(group + 1));
        captions().add(box, "KV16 Relaistreiber ", "KV16 Relay Driver ");
        auto *rows = new QFormLayout(box);
        auto *addressHead = named(new QLabel(box), QStringLiteral("LAdresse%1_ZLx").arg(group + 1));
        auto *activeHead = named(new QLabel(box), QStringLiteral("LAktiv%1_ZLx").arg(group + 1));
        captions().add(addressHead, "Adresse", "Address");
        captions().add(activeHead, "aktiv", "active");
        rows->addRow(addressHead, activeHead);
        for (int n = group * 8 + 1; n <= group * 8 + 8; ++n) {
            QWidget *w = editor(QStringLiteral("CBKV%1_ZLx").arg(n));
            auto *address = new QLabel(QString::number(n), box);
            rows->addRow(address, w);
        }
        line->addWidget(box);
    }
    line->addStretch(1);
    return page;
}

QWidget *TFZL41::buildServiceTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    struct Def {
        const char *name;
        const char *german;
        const char *english;
        int on;
        int off;
    };
    const Def defs[] = {{"PS_Licht", "LCD-Beleuchtung", "LCD Backlight", 1, 2},
                        {"PS_K1", "K1", "C1", 3, 4},
                        {"PS_K2", "K2", "C2", 5, 6},
                        {"PS_OK3", "OK3", "OC3", 7, 8},
                        {"PS_LED_rt", "LED rot", "LED red", 9, 10},
                        {"PS_LED_gb", "LED gelb", "LED yellow", 11, 12},
                        {"PS_Beep", "Beepertest", "Beep Check", 13, 13},
                        {"PS_LCD", "LCD-Modul", "LCD Module", 15, 16},
                        {"PS_DCF_Out", "DCF24-Ausgang", "DCF24 Output", 17, 18}};
    int i = 0;
    for (const Def &def : defs) {
        const QString name = QString::fromLatin1(def.name);
        auto *panel = named(new ClickPanel([this, name] { serviceSwitchClick(name); }, page), name);
        captions().add(panel, def.german, def.english);
        setPanelOn(panel, false);
        addSendingControl(panel);
        m_panels.insert(name, {panel, def.on, def.off});
        grid->addWidget(panel, i / 3, i % 3);
        ++i;
    }
    captions().hint(m_panels.value(QStringLiteral("PS_K1")).panel, "Relais-1", "Relay 1");
    captions().hint(m_panels.value(QStringLiteral("PS_K2")).panel, "Relais-2", "Relay 2");
    captions().hint(m_panels.value(QStringLiteral("PS_OK3")).panel, "Open-Kollektor-Ausgang-3", "Open Collektor Output 3");
    const int end = addGatewayBusTestSetup(page, grid, 4, 3, "B_SetupS", [this] { B_SetupClick(); });
    QGroupBox *monitoring = buildMonitoringPanel(page, editor(QStringLiteral("EIntervall_ZLx")));
    monitoring->setVisible(false);
    grid->addWidget(monitoring, end, 0, 1, 3);
    grid->setRowStretch(end + 1, 1);
    return page;
}

// The factory tab (service mode): the factory data and counter resets, the status and
// daylight-saving requests, the setup and the test time stamp.
QWidget *TFZL41::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *buttons = new QVBoxLayout;
    struct Button {
        const char *name;
        const char *german;
        const char *english;
        void (TFZL41::*handler)();
    };
    for (const Button &b : {Button{"B_Setup", "Setup", "Setup", &TFZL41::B_SetupClick},
                            Button{"BDatenholen", "Status holen", "Take status", &TFZL41::BaktuellClick},
                            Button{"BSommerzeitdaten", "Sommerzeit-Daten holen", "Take summertime data",
                                   &TFZL41::BSommerzeitdatenClick}}) {
        auto *button = named(new QPushButton(page), QString::fromLatin1(b.name));
        captions().add(button, b.german, b.english);
        connect(button, &QPushButton::clicked, this, b.handler);
        addTransferControl(button);
        buttons->addWidget(button, 0, Qt::AlignLeft);
    }
    grid->addLayout(buttons, 1, 0);
    grid->addWidget(buildFactoryPanel(page), 0, 0);
    m_stamp = new ClockTimeStampPanel(QStringLiteral("ZLx"), captions(),
                                      [this](const QDateTime &t) {
                                          if (const TPZLx *r = selectedRecord())
                                              sendClockTimeStamp(t, r->Zeitzone_ZLx);
                                      },
                                      page);
    addTransferControl(m_stamp->sendButton());
    grid->addWidget(m_stamp, 0, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TFZL41::retranslateTexts()
{
    const int ruhe = CB_Ruhe->currentIndex();
    CB_Ruhe->clear();
    CB_Ruhe->addItems({tr2("Uhrzeit + Wochentag", "Time + Weekday"), tr2("Uhrzeit + nächstes Ereignis", "Time + next event")});
    CB_Ruhe->setCurrentIndex(ruhe);
    m_eventModel->retranslate();
    ClockPage<TPZLx>::retranslateTexts();
}

void TFZL41::modelChosen(int typeId)
{
    if (TPZLx *r = selectedRecord()) {
        r->Kennung_FW_ZLx = quint8(typeId);
        noteZlxModel(*r, typeId);
        fieldCommitted();
    }
}

MessageText TFZL41::writeHold() const
{
    const TPZLx *r = selectedRecord();
    return r && zlxModelUnknown(*r) ? kZlxModelUnknownReason : MessageText{};
}

MessageText TFZL41::eventHold() const
{
    const TPZLx *r = selectedRecord();
    if (!r || zlxSwitchingClockUsable(*r))
        return {};
    return zlxModelUnknown(*r) ? kZlxModelUnknownReason : kZlxNoSwitchingClockReason;
}

MessageText TFZL41::switchingOptionHold() const
{
    const TPZLx *r = selectedRecord();
    if (!r || zlxModelUnknown(*r))
        return eventHold();
    if (!zlxWithoutSwitching(*r))
        return {};
    return r->Kennung_FW_ZLx == kZlxTypeZL3 ? kZlxNoSwitchingClockReason : kZlxFirstFirmwareReason;
}

// A device id written into the clock's factory memory is one of the family's: the model
// is known from then on.
void TFZL41::keepFactoryValue(FactoryItem item, const FactoryInput &input)
{
    ClockPage<TPZLx>::keepFactoryValue(item, input);
    if (TPZLx *r = targetRecord(); r && item == FactoryItem::DeviceId)
        noteZlxModel(*r, input.number);
}

void TFZL41::aktualisieren()
{
    if (showRecord())
        m_eventModel->refresh();
}

// The link going idle shows its state and what the run brought. The event table is
// filled once after an event read, however the read ended, never on a mere change of the
// link (a status poll every two seconds would redraw 252 rows).
void TFZL41::refreshAfterTransfer()
{
    if (!showRecord() || !m_eventsToShow || runActive())
        return;
    m_eventsToShow = false;
    m_eventModel->refresh();
}

bool TFZL41::showRecord()
{
    if (!refreshCommon())
        return false;
    TPZLx &r = *selectedRecord();
    // A clock without the switching clock (a ZL3), or of unknown model, shows no events,
    // relay drivers or outputs, by the rule the project file keeps them by.
    const bool noSwitchingClock = !zlxSwitchingClockUsable(r);
    // Its switching options are the fields' model rule (put right by refreshCommon); the
    // LCD's idle view of the next event goes with them.
    if (zlxWithoutSwitching(r))
        r.Ruheansicht_ZLx = 0;
    if (r.Zeitkorrektur_ZLx == 255)
        r.Zeitkorrektur_ZLx = kNoCorrection;
    // A clock of unknown model shows no model chosen.
    showModel(zlxModelUnknown(r) ? -1 : r.Kennung_FW_ZLx);
    editor(QStringLiteral("CB_plusStunde"))->setEnabled(!r.Option_ZLx[1]);
    PC1->setTabVisible(kEventsTab, !noSwitchingClock);
    PC1->setTabVisible(kModulesTab, !noSwitchingClock);
    for (const char *name : {"PS_K1", "PS_K2", "PS_OK3"})
        m_panels.value(QString::fromLatin1(name)).panel->setVisible(!noSwitchingClock);
    LRuhe->setVisible(!noSwitchingClock);
    CB_Ruhe->setVisible(!noSwitchingClock);
    CB_Zeitzone->setCurrentIndex(r.Zeitzone_ZLx < kTimeZones ? r.Zeitzone_ZLx : -1);
    showChoice(CBKorrektur, r.Zeitkorrektur_ZLx);
    showChoice(CB_Sperrzeit_ZLx, r.Sperrzeit_ZLx / 15);
    CB_Ruhe->setCurrentIndex(std::min<int>(r.Ruheansicht_ZLx, 1));
    // A manual synchronisation counts once the SNTP time moved on from the one before it.
    showStatusDisplay(r, &r.Ueberstrom_ZLx, &r.Syncstart_ZLx, r.Zeit_NTP != r.Zeit_NTP_alt);
    CB_Event_ZLx->setCurrentIndex(zlxEventCountValid(r.Events_ZLx) ? r.Events_ZLx / kZlxEventStep - 1 : -1);
    fields().refreshAll();
    return true;
}

QString TFZL41::modelText() const
{
    const TPZLx *r = targetRecord();
    return zlxModel(!r ? kZlxTypeZL4 : zlxModelUnknown(*r) ? 0 : r->Kennung_FW_ZLx);
}

// ---- runs ----

QVector<RunStep> TFZL41::startSteps(bool write)
{
    return {action(QStringLiteral("clear dates"),
                   [this] {
                       m_eventReport.clear();
                       m_unknownModelNamed = false;
                   }),
            openingStep(write)};
}

QVector<RunStep> TFZL41::afterReadBlockSteps(int block)
{
    if (block != kZlxIdentityBlock)
        return {};
    return {exchangeExpecting(
        QStringLiteral("98"), [this](FrameBytes &d) { buildIdentityRequest(d); }, 98, -1,
        [this](const Type_RXData &rx) {
            TPZLx *r = targetRecord();
            if (!r)
                return;
            if (runFlags().Vergleichsbit) {
                compareInto(zlxProtectedBlock(), rx.Data);
                readBlock(zlxProtectedKeptBlock(), *r, rx.Data);
            } else {
                // The type id is in the identity too: a refused one is named once.
                QStringList refused;
                readBlock(zlxProtectedBlock(), *r, rx.Data, &refused, app().Sprache);
                for (const QString &line : std::as_const(refused)) {
                    if (!runFlags().refusedValues.contains(line))
                        runFlags().refusedValues << line;
                }
            }
            noteDeviceTypeId(*r, rx.Data[kZlxProtectedTypePos]);
        })};
}

// The model the device's type id gives; a Compare names an id of neither model once, so a
// Send's read-back of such a clock never reports it identical.
void TFZL41::noteDeviceTypeId(TPZLx &r, int typeId)
{
    noteZlxModel(r, typeId);
    if (!runFlags().Vergleichsbit || zlxTypeIdKnown(typeId) || m_unknownModelNamed)
        return;
    m_unknownModelNamed = true;
    addCompareLines({formatMessage(kZlxModelUnknownLine, app().Sprache, typeId)});
}

// The protected memory, addresses 0..11, with the factory code; the code stays in this
// request only. "Empfangen" on the factory tab sends it alone.
void TFZL41::buildIdentityRequest(FrameBytes &d)
{
    d[1] = 98;
    fillData(d, 2, 32, 0);
    putBytes(d, 2, app().codes.factoryCode, 6);
    d[9] = 11;
}

void TFZL41::clockReply(const Type_RXData &rx)
{
    // Outside a run the reply reads: type id, serial number, board version, counters.
    if (rx.Data[1] != 98 || !targetRecord())
        return;
    readInto(zlxProtectedBlock(), rx.Data);
    noteZlxModel(*targetRecord(), rx.Data[kZlxProtectedTypePos]);
    showRecord();
}

void TFZL41::blockReplied(int block, const Type_RXData &rx)
{
    // The identity's device id is kept in a compare too, by its field's rule (a read took
    // it with the block).
    TPZLx *r = targetRecord();
    if (!r || block != kZlxIdentityBlock)
        return;
    if (runFlags().Vergleichsbit)
        readBlock(zlxIdentityKeptBlock(), *r, rx.Data);
    noteDeviceTypeId(*r, rx.Data[protocol().identityTypePos]);
}

QVector<RunStep> TFZL41::endReadSteps()
{
    return {closingStep()};
}

void TFZL41::buildSetupFrame(FrameBytes &d)
{
    d[1] = quint8(protocol().setupCode);
    d[2] = 62;
    // Nothing of the opening request (its write code) stays in the setup frame.
    fillData(d, 3, 32, 0);
    putPcTimeIfAsked(d);
}

// ---- service switching ----

void TFZL41::serviceSwitchClick(const QString &name)
{
    const auto it = m_panels.constFind(name);
    if (it == m_panels.constEnd() || runActive() || !selectedRecord())
        return;
    const bool on = panelOn(it->panel);
    FrameBytes &d = tx();
    d[1] = 63;
    d[2] = 20;
    d[3] = quint8(on ? it->off : it->on);
    fillData(d, 4, 32, 0);
    if (it->on != it->off)
        setPanelOn(it->panel, !on);
    runFlags().Befehlsfolge = false;
    Sendenausblenden();
    Senden();
}

void TFZL41::B_SetupClick()
{
    for (const ServicePanel &p : std::as_const(m_panels))
        setPanelOn(p.panel, false);
    sendClockService(227);
}

// The device restarts its SNTP synchronisation on the setup; the status polls fill the
// SNTP time again.
void TFZL41::BSyncClick()
{
    TPZLx *r = selectedRecord();
    if (!r || runActive())
        return;
    statusPolling()->setChecked(true);
    B_SetupClick();
    r->Wochentag_NTP.clear();
    r->Datum_NTP.clear();
    r->Zeit_NTP_alt = r->Zeit_NTP;
    r->Zeit_NTP.clear();
    r->Syncstart_ZLx = true;
}

void TFZL41::BaktuellClick()
{
    sendClockService(1);
}

void TFZL41::BDCFClick()
{
    sendDcfActivation();
}

void TFZL41::BSommerzeitdatenClick()
{
    sendClockService(4);
}

const ClockStatusMembers<TPZLx> *TFZL41::statusMembers() const
{
    static const ClockStatusMembers<TPZLx> members{
        &TPZLx::Wochentag_ZLx, &TPZLx::Datum_ZLx,         &TPZLx::Zeit_ZLx,        &TPZLx::Wochentag_NTP,
        &TPZLx::Datum_NTP,     &TPZLx::Zeit_NTP,          &TPZLx::DCFOut_ZLx,      &TPZLx::Sommerzeit_ZLx,
        &TPZLx::Sommerzeit_alt_ZLx, &TPZLx::PowerOn_ZLx,  &TPZLx::BrownOut_ZLx,    &TPZLx::Watchdog_ZLx,
        &TPZLx::NTP_Error_ZLx, &TPZLx::Proz_ID_ZLx,       &TPZLx::Proz_Rev_ZLx,    &TPZLx::MAC_Gateway,
        &TPZLx::clockUnknown,  &TPZLx::ntpUnknown};
    return &members;
}

// The device's status every two seconds of the PC clock while "Status alle 2s" is ticked.
void TFZL41::setClockTime(const QString &time)
{
    ClockPage<TPZLx>::setClockTime(time);
    pollStatusOnTick(time, statusPolling(), 2);
}

void TFZL41::stopPageTimers()
{
    statusPolling()->setChecked(false);
}

} // namespace vc
