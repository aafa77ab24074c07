/*
 * Builds the JG1 adaptor's page on top of the shared clock page: the settings, NTP and service
 * tabs, the display of a record, and the frames only this adaptor uses. aktualisieren shows the
 * selected record; the constructor calls it, and so does each handler here that changes a record.
 * The runs gain three steps beyond the shared ones: the opening 63/245 exchange, which carries the
 * write code on a write, the extra subnet write, and the subnet read that comes just before the
 * closing step of a read. Replies outside the runs fill the target record directly. A changed
 * adaptor address leads, once the run has ended, to the offer to move the project's devices.
 */
#include "pages/clocks/jg1page.h"

#include "pages/clocks/clockpanels.h"
#include "pages/common/pcclockpanel.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/dsttableeditor.h"
#include "pages/clocks/clockcodecs.h"
#include "pages/common/core/pagelink.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/recorddefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vc {

// The network block is the one the clock page treats as the device's address block. The tabs are
// built before retranslate and aktualisieren, because both work on the widgets the tabs create.
TFJG11::TFJG11(QWidget *parent) : ClockPage<TJG1>(jg1Description(), jg1Protocol(), kJg1NetworkBlock, parent)
{
    setObjectName(QStringLiteral("FJG11"));
    PC1 = buildNetworkClockTabs();
    retranslate();
    aktualisieren();
}

QWidget *TFJG11::buildSettingsTab()
{
    const SettingsHead head = buildSettingsHead(
        "Device typ ", {{"RB_JG1", 96, "JG1 - LAN-Adapter mit NTP", "JG1 - LAN Adaptor with NTP"}}, "CBSystemzeit_JG1",
        "Systemzeit zum JG1 senden", "Send system time to JG1");
    QWidget *page = head.page;
    QGridLayout *grid = head.grid;

    // The supervision shows the interval the device reports; it is set elsewhere.
    auto *supervision = named(new QGroupBox(page), QStringLiteral("GB_0828"));
    captions().add(supervision, "Überwachung ", "Monitoring ");
    auto *supervisionRows = new QFormLayout(supervision);
    // Auto-filled so the green or red background that aktualisieren sets paints the whole label.
    Panel_0828 = valueLabel(QStringLiteral("Panel_0828"), supervision);
    Panel_0828->setAutoFillBackground(true);
    EIntervall_JG1 = valueLabel(QStringLiteral("EIntervall_JG1"), supervision);
    supervisionRows->addRow(Panel_0828);
    captionRow(captions(), supervisionRows, "LIntervall", "Intervall", "Interval", EIntervall_JG1);
    grid->addWidget(supervision, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFJG11::buildNtpTab()
{
    // Only the zone combo and the subnet caption are kept as members; the sheet's other widgets
    // are reached through the field bindings.
    const NtpTab t = ntpSheet(QStringLiteral("CB_Zeitzone_JG1"), &TJG1::Zeitzone_JG1,
                                            QStringLiteral("E_Subnet_JG1"), QStringLiteral("E_IP_NTP_JG1"));
    CB_Zeitzone_JG1 = t.zone;
    LSubnet = t.subnetCaption;
    return t.page;
}

QWidget *TFJG11::buildServiceTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *serviceMode = editor(QStringLiteral("CB_Servicemode"));
    captions().add(serviceMode, "Servicemode", "Servicemode");
    grid->addWidget(serviceMode, 0, 0);
    QFormLayout *rows = nullptr;
    // The setup panel's rows are handed back in rows, and end is the first grid row below the
    // panel, which takes the stretch. The two status labels are parented to the widget that owns
    // those rows.
    const int end = addGatewayBusTestSetup(page, grid, 1, 1, "B_Setup", [this] { B_SetupClick(); }, &rows);
    LNTP_Error2 = valueLabel(QStringLiteral("LNTP_Error2"), rows->parentWidget());
    captionRow(captions(), rows, "LNTP_Error1", "NTP-Fehler:", "NTP errors:", LNTP_Error2);
    LProz_Rev2 = valueLabel(QStringLiteral("LProz_Rev2"), rows->parentWidget());
    captionRow(captions(), rows, "LProz_Rev1", "Prozessor-Revision:", "Processor revision:", LProz_Rev2);
    grid->setRowStretch(end, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

// ---- showing the record ----

// An empty gateway, time server or gateway MAC shows, and is kept as, its default.
void TFJG11::repairRecord(TJG1 &r)
{
    // trimmed() makes a value of only spaces count as empty too.
    if (r.IP_Gateway.trimmed().isEmpty())
        r.IP_Gateway = defaults::gatewayIp();
    if (r.IP_NTP_JG1.trimmed().isEmpty())
        r.IP_NTP_JG1 = defaults::ntpServerIp();
    if (r.MAC_Gateway.trimmed().isEmpty())
        r.MAC_Gateway = defaults::gatewayMac();
}

void TFJG11::aktualisieren()
{
    // refreshCommon is expected to return true only when a record is selected, so the dereference
    // below relies on it.
    if (!refreshCommon())
        return;
    TJG1 &r = *selectedRecord();
    showModel(r.Kennung_FW_JG1, 0); // the adaptor's one model
    // The manual +1 h box can't be changed while option 1 is set.
    editor(QStringLiteral("CB_plusStunde"))->setEnabled(!r.Option_JG1[1]);
    // A stored zone outside the table, such as kTimeZones itself, gives index -1, which leaves the
    // combo with no selection instead of showing a wrong zone.
    CB_Zeitzone_JG1->setCurrentIndex(r.Zeitzone_JG1 < kTimeZones ? r.Zeitzone_JG1 : -1);
    LNTP_Error2->setText(counterText(r.NTP_Error_JG1));
    LProz_Rev2->setText(r.Proz_Rev_JG1);
    const bool german = app().Sprache;
    // Any non-zero interval counts as active and always shows "1min": an interval of 5 shows the
    // same text as an interval of 1.
    if (r.Intervall_JG1 != 0) {
        Panel_0828->setText(german ? QStringLiteral("aktiv") : QStringLiteral("activ"));
        Panel_0828->setStyleSheet(QStringLiteral("background: #00FF00"));
        EIntervall_JG1->setText(QStringLiteral("1min"));
    } else {
        Panel_0828->setText(german ? QStringLiteral("inaktiv") : QStringLiteral("not activ"));
        Panel_0828->setStyleSheet(QStringLiteral("background: #FFBBBB"));
        EIntervall_JG1->setText(QStringLiteral("-"));
    }
    showFactoryValues(r);
    fields().refreshAll();
}

// ---- runs ----

void TFJG11::buildSetupFrame(FrameBytes &d)
{
    const TJG1 *r = targetRecord();
    // The zero fill runs before the interval byte is set, and the PC time is added last, so
    // neither is wiped by the fill. Without a target record the interval byte is sent as 0.
    d[1] = 56;
    fillData(d, 2, 32, 0);
    d[10] = 62;
    d[11] = r ? r->Intervall_JG1 : 0;
    putPcTimeIfAsked(d);
}

QVector<RunStep> TFJG11::startSteps(bool write)
{
    // A read sends the same frame with bytes 5..8 left at zero; only a write puts the four bytes
    // of the write code there. Either way the step waits for a reply of 63/245.
    return {exchangeExpecting(
        QStringLiteral("63/245"),
        [write](FrameBytes &d) {
            d[1] = 63;
            d[2] = 245;
            d[3] = 1;
            fillData(d, 4, 32, 0);
            if (write)
                putBytes(d, 5, app().codes.writeCode, 4);
        },
        63, 245)};
}

QVector<RunStep> TFJG11::extraWriteSteps()
{
    const MemoryBlock<TJG1> &subnet = jg1SubnetBlock();
    return {exchange(
        QStringLiteral("110"),
        [this, &subnet](FrameBytes &d) {
            // The command byte is taken from the subnet block's write code. Without a target
            // record the frame goes out with its data all zero.
            d[1] = quint8(subnet.at.writeCode);
            fillData(d, 2, 32, 0);
            if (const TJG1 *r = targetRecord())
                writeBlock(subnet, *r, d);
        },
        [&subnet](const Type_RXData &rx) {
            // Replies that don't answer the subnet write are ignored, so the step keeps waiting
            // for its own acknowledgement.
            return answersBlock(subnet.at, rx, true) ? StepReply::Next : StepReply::Ignore;
        })};
}

QVector<RunStep> TFJG11::endReadSteps()
{
    const MemoryBlock<TJG1> &subnet = jg1SubnetBlock();
    return {exchange(
                QStringLiteral("101"),
                [&subnet](FrameBytes &d) {
                    fillData(d, 2, 32, 0);
                    buildReadRequest(subnet.at, d);
                },
                [this, &subnet](const Type_RXData &rx) {
                    if (!answersBlock(subnet.at, rx, false))
                        return StepReply::Ignore;
                    // With the compare flag set, the mask is checked against the record instead of
                    // overwriting it. In both cases the step moves on to the closing step.
                    if (runFlags().Vergleichsbit)
                        compareInto(subnet, rx.Data);
                    else
                        readInto(subnet, rx.Data);
                    return StepReply::Next;
                }),
            closingStep()};
}

// A Receive that ends with the report of differences in the daylight-saving rows ends
// there: only one without differences checks the firmware.
void TFJG11::readCompleted()
{
    // The record is taken from the run's binding rather than from the current selection, so the
    // check applies to the device that was read even if the selection changed meanwhile.
    const TJG1 *r = RecordAccess<TJG1>::at(engine().binding().recordIndex);
    if (r && firmwareTooOld(r->Firmware_JG1))
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom JG1 zu alt, es wird mindestens Version JG1-X32A4-1.04 benötigt!",
                          "Firmware of JG1 too old, you need version >= JG1-X32A4-1.04!"),
                      btnOk);
}

// After the adaptor moved, the devices reached through it are reached at its new
// address: the project's records that still name the old one are offered the move.
void TFJG11::networkAddressAdopted(const NetworkAddress &before, const NetworkAddress &after)
{
    // Asked once the run has ended: a question open while the run's last reply is handled
    // would keep its request outstanding, and resent, for as long as the user reads.
    QTimer::singleShot(0, this, [this, before, after] { offerProjectMove(before, after); });
}

void TFJG11::offerProjectMove(const NetworkAddress &before, const NetworkAddress &after)
{
    // Nothing is asked when no record of the project is reached at the old address and port.
    const int reached = project().countReachedAt(before.ip, before.port);
    if (reached == 0)
        return;
    const QString text = tr2("%1 Geräte des Projekts werden über die alte Adresse %2 : %3 erreicht.\n"
                             "Sollen sie auf die neue Adresse %4 : %5 umgestellt werden?",
                             "%1 devices of the project are reached at the old address %2 : %3.\n"
                             "Do you wanna move them to the new address %4 : %5?")
                             .arg(reached)
                             .arg(before.ip)
                             .arg(before.port)
                             .arg(after.ip)
                             .arg(after.port);
    // Answering no leaves every record at the old address. Answering yes moves them all and marks
    // the project as changed.
    if (dialogs().ask(DialogKind::Question, QString(), text, btnYes | btnNo) != mrYes)
        return;
    project().moveReachedAt(before.ip, before.port, after.ip, after.port);
    if (PageHost *host = pageHost())
        host->Aenderung();
}

// ---- replies outside the runs ----

void TFJG11::busTestEcho(const Type_RXData &rx)
{
    TJG1 *r = targetRecord();
    if (!r)
        return;
    const auto &d = rx.Data;
    // The frame is read in fixed places: the MAC from Data[6] upward, then three counters stored
    // high byte first, so Data[12]=1 and Data[13]=44 give 300 power-on resets.
    r->MAC_Gateway = MacCodec<TJG1>::decode(d, 6, +1);
    r->PowerOn_JG1 = quint16(d[12] * 256 + d[13]);
    r->BrownOut_JG1 = quint16(d[14] * 256 + d[15]);
    r->Watchdog_JG1 = quint16(d[16] * 256 + d[17]);
    r->Proz_ID_JG1 = GetHexstring(d[18]) + GetHexstring(d[19]) + GetHexstring(d[20]);
    // The revision byte becomes a letter, 0 giving 'A' and 2 giving 'C'. Values above 25 are
    // clamped to 'Z'.
    r->Proz_Rev_JG1 = QString(QChar(QLatin1Char('A').unicode() + std::min<int>(d[21], 25)));
    r->NTP_Error_JG1 = d[22];
    aktualisieren();
}

// ---- single requests ----

void TFJG11::B_SetupClick()
{
    // Ignored while a run is busy, so the single frame never cuts into a run's exchange.
    if (runActive() || !selectedRecord())
        return;
    FrameBytes &d = tx();
    d[1] = 63;
    d[2] = 227;
    fillData(d, 3, 32, 0);
    sendSingle();
}

} // namespace vc
