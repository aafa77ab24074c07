/*
 * Builds the QVx clock page on top of ClockPage<TPQVx> and keeps its controls in step with the
 * selected TPQVx record. The constructor builds the tabs, ties tab changes to the status polling,
 * then captions and fills the page. Control handlers write into the selected record and call
 * fieldCommitted, while aktualisieren lets refreshCommon run first and then shows the QVx-only
 * fields. Single requests go out through sendClockService, and BSyncClick clears the NTP fields
 * before starting a setup run. The status check box is unchecked on a tab change and by
 * stopPageTimers; while it is checked, setClockTime polls the status on each PC clock second.
 */
#include "pages/clocks/qvxpage.h"

#include "pages/clocks/clockpanels.h"
#include "pages/common/pcclockpanel.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/dsttableeditor.h"
#include "link/core/progressmodel.h"
#include "pages/clocks/clockcodecs.h"
#include "pages/common/core/pagelink.h"
#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

// The DCF output's blocking times after a time correction, 15 s per item; the last item
// stands for a time the list does not name.
const QStringList &blockingTimes()
{
    // The combo index is the stored value divided by 15: index 4 ("1:00min") is written as 60 and
    // read back as 60 / 15 = 4.
    static const QStringList items{QStringLiteral("-"),       QStringLiteral("0:15min"), QStringLiteral("0:30min"),
                                   QStringLiteral("0:45min"), QStringLiteral("1:00min"), QStringLiteral("1:15min"),
                                   QStringLiteral("1:30min"), QStringLiteral("1:45min"), QStringLiteral("2:00min"),
                                   QStringLiteral(" ")};
    return items;
}
} // namespace

TFNTP1::TFNTP1(QWidget *parent) : ClockPage<TPQVx>(qvxDescription(), qvxProtocol(), kQvxNetworkBlock, parent)
{
    setObjectName(QStringLiteral("FNTP1"));
    // PC1 must be set before the connect below, which reads it.
    PC1 = buildNetworkClockTabs();
    // A tab change ends the status polling.
    connect(PC1, &QTabWidget::currentChanged, this, [this] { statusPolling()->setChecked(false); });
    // Captions come first so the refresh fills controls that already carry their texts.
    retranslate();
    aktualisieren();
}

QWidget *TFNTP1::buildSettingsTab()
{
    const SettingsHead head = buildSettingsHead(
        "Device type ",
        {{"RB_QV1", 150, "QV1 - NTP-Konverter mit DCF-Ausgabe", "QV1 - NTP to DCF Converter"},
         {"RB_QV2", 151, "QV2 - NTP-Konverter mit DCF-Ausgabe und PoE", "QV2 - NTP to DCF Converter with PoE"},
         {"RB_QV3", 152, "QV3 - NTP-Hauptuhr mit DCF24-Treiberausgang", "QV3 - NTP Master Clock with DCF24 Power Out"}},
        "CBSystemzeit_QVx", "PC-Zeit zum QVx senden", "Send PC time to QVx");
    QWidget *page = head.page;
    QGridLayout *grid = head.grid;

    buildStatusDisplay(page, grid,
                       {"Systemzeit QVx ", "System time of QVx ", "Status vom QVx holen", "Take status of QVx",
                        "CBZeit", "Status jede Sekunde holen", "Take status every second"},
                       "letzte SNTP-Synchronisation ", [this] { BaktuellClick(); }, [this] { BDCFClick(); },
                       [this] { BSyncClick(); });
    grid->setColumnStretch(3, 1);
    return page;
}

QWidget *TFNTP1::buildNtpTab()
{
    const NtpTab t = ntpSheet(QStringLiteral("CB_Zeitzone"), &TPQVx::Zeitzone_QVx,
                                            QStringLiteral("E_Subnet_QVx"), QStringLiteral("E_IP_NTP"));
    CB_Zeitzone = t.zone;
    // The box shows the inverted state of "DCF output not inverted".
    CB_DCF_invers = named(new QCheckBox(t.page), QStringLiteral("CB_DCF_invers"));
    captions().add(CB_DCF_invers, "DCF-Ausgang invertieren", "Inverted DCF Out");
    connect(CB_DCF_invers, &QCheckBox::clicked, this, [this](bool checked) {
        if (TPQVx *r = selectedRecord()) {
            // Checked means inverted, so a checked box stores false in the "not inverted" option.
            r->Option_QVx[3] = !checked;
            fieldCommitted();
        }
    });
    t.options->insertRow(2, CB_DCF_invers);
    CBSperrzeit = recordCombo(QStringLiteral("CBSperrzeit"), blockingTimes(),
                              [](TPQVx &r, int i) { r.Sperrzeit_QVx = quint8(i * 15); });
    captionRow(captions(), t.options, "LSperrzeit", "Sperrzeit DCF-Ausgabe nach Zeitkorrektur",
               "Blocking time of DCF Out after time correction", CBSperrzeit);
    return t.page;
}

QWidget *TFNTP1::buildServiceTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const int end = addGatewayBusTestSetup(page, grid, 0, 1, "BSetup", [this] { B_SetupClick(); });
    grid->setRowStretch(end, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// ---- showing the record ----

void TFNTP1::aktualisieren()
{
    // A QV3 drives its output never inverted: the refresh puts a typed or loaded option
    // right (the field's model rule), and the project knows it changed.
    const bool notInverted = selectedRecord() && selectedRecord()->Option_QVx[3];
    // The record is dereferenced only after refreshCommon returned true.
    if (!refreshCommon())
        return;
    TPQVx &r = *selectedRecord();
    // If the option differs from its earlier value, the project is marked changed through the page
    // host.
    if (r.Option_QVx[3] != notInverted) {
        if (PageHost *host = pageHost())
            host->Aenderung();
    }
    showModel(r.Kennung_FW_QVx);
    // A QV3 cannot have its output inverted, so the box is disabled for it.
    CB_DCF_invers->setEnabled(r.Kennung_FW_QVx != kQvxTypeQV3);
    CB_DCF_invers->setChecked(!r.Option_QVx[3]);
    // The +1 hour box can be edited only while option 1 is clear.
    editor(QStringLiteral("CB_plusStunde"))->setEnabled(!r.Option_QVx[1]);
    // A zone past the table gives index -1, which leaves the combo with no selection.
    CB_Zeitzone->setCurrentIndex(r.Zeitzone_QVx < kTimeZones ? r.Zeitzone_QVx : -1);
    // Integer division: 30 shows "0:30min" (index 2), and an off-step value such as 20 shows index
    // 1.
    showChoice(CBSperrzeit, r.Sperrzeit_QVx / 15);
    showStatusDisplay(r, &r.Ueberstrom_QVx, &r.Syncstart_QVx);
    showFactoryValues(r);
    fields().refreshAll();
}

void TFNTP1::modelChosen(int typeId)
{
    if (TPQVx *r = selectedRecord()) {
        // The new type id is stored first, so the refresh applies that model's rules, such as the
        // QV3 check box lock.
        r->Kennung_FW_QVx = quint8(typeId);
        aktualisieren();
    }
}

QString TFNTP1::modelText() const
{
    const TPQVx *r = targetRecord();
    // With no target record, the model text is the one for id 0.
    return qvxModel(r ? r->Kennung_FW_QVx : 0);
}

// ---- runs ----

void TFNTP1::buildSetupFrame(FrameBytes &d)
{
    const TPQVx *r = targetRecord();
    d[1] = 56;
    // The body is zeroed first, so the bytes set below are the only nonzero ones apart from the PC
    // time.
    fillData(d, 2, 32, 0);
    // Without a target record, the blocking time and the interval are sent as 0.
    d[9] = r ? r->Sperrzeit_QVx : 0;
    d[10] = 62;
    d[11] = r ? r->Intervall_QVx : 0;
    putPcTimeIfAsked(d);
}

QVector<RunStep> TFNTP1::endReadSteps()
{
    return {action(QStringLiteral("firmware check"), [this] {
        const TPQVx *r = targetRecord();
        // The warning appears only when a target record exists and its firmware fails the version
        // check.
        if (r && qvxFirmwareTooOld(r->Firmware_QVx))
            dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                          tr2("Firmware vom QVx zu alt, es wird mindestens Version QVx-X32A4-1.12 benötigt!",
                              "Firmware of QVx too old, you need version >= QVx-X32A4-1.12!"),
                          btnOk);
    })};
}

// ---- replies outside the runs ----

const ClockStatusMembers<TPQVx> *TFNTP1::statusMembers() const
{
    // Built once and shared by every instance, so the returned pointer stays valid.
    static const ClockStatusMembers<TPQVx> members{
        &TPQVx::Wochentag_QVx, &TPQVx::Datum_QVx,        &TPQVx::Zeit_QVx,        &TPQVx::Wochentag_NTP,
        &TPQVx::Datum_NTP,     &TPQVx::Zeit_NTP,         &TPQVx::DCFOut_QVx,      &TPQVx::Sommerzeit_QVx,
        &TPQVx::Sommerzeit_alt_QVx, &TPQVx::PowerOn_QVx, &TPQVx::BrownOut_QVx,    &TPQVx::Watchdog_QVx,
        &TPQVx::NTP_Error_QVx, &TPQVx::Proz_ID_QVx,      &TPQVx::Proz_Rev_QVx,    &TPQVx::MAC_Gateway,
        &TPQVx::clockUnknown,  &TPQVx::ntpUnknown};
    return &members;
}

void TFNTP1::stopPageTimers()
{
    statusPolling()->setChecked(false);
}

// ---- single requests ----

void TFNTP1::BaktuellClick()
{
    sendClockService(1, false);
}

void TFNTP1::BSommerzeitdatenClick()
{
    sendClockService(4, false);
}

void TFNTP1::B_SetupClick()
{
    sendClockService(227, false);
}

void TFNTP1::BDCFClick()
{
    sendDcfActivation();
}

void TFNTP1::BSyncClick()
{
    TPQVx *r = selectedRecord();
    // Nothing happens without a selected record or while a run is active.
    if (!r || runActive())
        return;
    // Polling is switched on so the replies that follow show the new synchronisation.
    statusPolling()->setChecked(true);
    // The old NTP time is cleared so that only a time from a later reply is shown.
    r->Wochentag_NTP.clear();
    r->Datum_NTP.clear();
    r->Zeit_NTP.clear();
    // The flag is set before the setup request goes out.
    r->Syncstart_QVx = true;
    B_SetupClick();
}

// ---- the PC clock ----

void TFNTP1::setClockTime(const QString &time)
{
    // The base class handles the time first, then the status poll follows the same tick.
    ClockPage<TPQVx>::setClockTime(time);
    // "Status jede Sekunde": the status follows the PC clock's second.
    pollStatusOnTick(time, statusPolling(), 1);
}

} // namespace vc
