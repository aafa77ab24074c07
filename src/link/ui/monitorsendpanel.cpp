#include "link/ui/monitorwindow.h"

#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "link/ui/monitornumbers.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableWidget>

#include <algorithm>
#include <optional>

// The send panel of the bus monitor: one frame by hand, to the device the page that sent
// last talks to.

namespace vc {

namespace {

// Device type codes whose selected record the monitor's own send goes to.
constexpr int kSendFamilies[] = {96, 121, 122, 150, 153, 160, 161, 162, 163, 164, 165, 171, 172};
// Families whose command sequence the monitor's own send ends (XU20 and KX8 are not among them).
constexpr int kStopFamilies[] = {161, 162, 171, 164, 121, 122, 150, 96, 160, 153, 172};

// Where a frame sent by hand goes: the selected record of the family whose page sent
// last. None before a page has talked to a device, or once that family has no record.
std::optional<LinkAddress> sendTarget()
{
    const int code = linkState().Sendekennung;
    if (std::find(std::begin(kSendFamilies), std::end(kSendFamilies), code) == std::end(kSendFamilies))
        return std::nullopt;
    const std::optional<Family> family = familyByTypeCode(code);
    return family ? project().selectedLinkAddress(*family) : std::nullopt;
}

QString noTargetText()
{
    return app().tr(QStringLiteral("Noch kein Ziel: Das Paket geht an das Gerät, mit dem eine Geräteseite "
                                   "zuletzt gesprochen hat. Erst auf einer Geräteseite senden oder empfangen."),
                    QStringLiteral("No destination yet: the packet goes to the device a device page talked "
                                   "to last. Send or receive on a device page first."));
}

} // namespace

void TForm_Main::RB_AddNoneClick()
{
    // No destination chosen: the last destination stays, but never as a broadcast.
    linkState().Rundfunkflag = false;
}

void TForm_Main::RB_AddValClick()
{
    if (RB_MyAdNone->isChecked()) {
        // A destination needs an own address as well.
        RB_MyAdVal->setChecked(true);
        RB_MyAdValClick();
    }
    Edit_SendAdd->setEnabled(true);
    Edit_SendAdd->setText(QStringLiteral("25"));
    linkState().Rundfunkflag = false;
}

void TForm_Main::RB_AddBCastClick()
{
    if (RB_MyAdNone->isChecked()) {
        RB_MyAdVal->setChecked(true);
        RB_MyAdValClick();
    }
    Edit_SendAdd->setText(QStringLiteral("0"));
    Edit_SendAdd->setEnabled(false);
    linkState().Rundfunkflag = true;
}

void TForm_Main::RB_MyAdValClick()
{
    Edit_MyAdd->setEnabled(true);
    if (RB_AddNone->isChecked()) {
        RB_AddVal->setChecked(true);
        RB_AddValClick();
    }
}

void TForm_Main::RB_MyAdNoneClick()
{
    Edit_MyAdd->setEnabled(false);
    RB_AddNone->setChecked(true);
    RB_AddNoneClick();
}

void TForm_Main::RB_FillRNDClick()
{
    Edit_FillVal->setEnabled(false);
}

void TForm_Main::RB_FillValClick()
{
    Edit_FillVal->setEnabled(true);
}

void TForm_Main::But_DatFillClick()
{
    const int n = selectedByteCount();
    const bool random = RB_FillRND->isChecked();
    int value = 0;
    if (!random) {
        value = std::clamp(typedNumber(Edit_FillVal->text()).value_or(0), 0, 255);
        Edit_FillVal->setText(QString::number(value));
    }
    for (int k = 1; k <= n; ++k) {
        const int v = random ? int(QRandomGenerator::global()->bounded(256)) : value;
        Grid_Data->setItem(1, k, new QTableWidgetItem(QString::number(v)));
    }
}

void TForm_Main::CB_ProtokollChange()
{
    static const int hdb2[] = {0x51, 0x59, 0x5D};
    const int index = CB_Protokoll->currentIndex();
    if (index < 0 || index > 2)
        return;
    LinkState &s = linkState();
    s.HDB2 = hdb2[index];
    s.HDB2_RF = quint8(s.HDB2 - 1);
    BusLink::instance().Comanzeigen();
}

void TForm_Main::Edit_SendAddExit()
{
    const int address = typedNumberIn(Edit_SendAdd->text(), 0, 255, 25);
    linkState().geradrsend = address;
    Edit_SendAdd->setText(QString::number(address));
}

void TForm_Main::Edit_MyAddExit()
{
    const int address = typedNumberIn(Edit_MyAdd->text(), 253, 255, 255);
    app().MyAddress = address;
    Edit_MyAdd->setText(QString::number(address));
}

void TForm_Main::syncSendButton()
{
    // Without a destination the send has nowhere to go (its IP field only shows one).
    const bool canSend = sendTarget() || linkState().Connected;
    But_Send->setEnabled(canSend);
    But_Send->setToolTip(canSend ? QString() : noTargetText());
}

void TForm_Main::But_SendClick()
{
    BusLink &link = BusLink::instance();
    LinkState &s = link.state();

    // The frame goes where the page that sent last talks to: its selected record.
    if (const std::optional<LinkAddress> target = sendTarget()) {
        // The reply comes from where the frame goes: the receive filter and the
        // connection text follow the target, or a reply from a device selected since
        // the page's last send would be dropped unseen.
        s.Sende_IP = target->ip;
        s.IP_Address = target->ip;
        s.Sende_Port = target->port;
        s.Port = target->port;
        if (LinkClient *page = link.openPage(s.Sendekennung))
            page->setBefehlsfolge(false);
        link.COMConnect();
    }

    if (RB_AddVal->isChecked()) {
        s.TXData.DestAdd = typedNumberIn(Edit_SendAdd->text(), 0, 255, 1);
        Edit_SendAdd->setText(QString::number(s.TXData.DestAdd));
    }

    const int n = selectedByteCount();
    s.TXData.NumOfDataBytes = qint16(n);
    for (int k = 1; k <= n; ++k) {
        QTableWidgetItem *cell = Grid_Data->item(1, k);
        const int value = std::clamp(typedNumber(cell ? cell->text() : QString()).value_or(0), 0, 255);
        s.TXData.Data[k] = quint8(value);
        Grid_Data->setItem(1, k, new QTableWidgetItem(QString::number(value)));
    }

    for (int family : kStopFamilies) {
        if (LinkClient *page = link.openPage(family))
            page->setBefehlsfolge(false);
    }

    E_IP->setText(s.Sende_IP);
    if (s.Connected) {
        // Broadcast and the command bit are this send's own choice; the next page
        // request goes to its device without them.
        s.Rundfunkflag = RB_AddBCast->isChecked();
        link.Senden(s.Rundfunkflag, CB_CommandBit->isChecked());
    } else {
        // Reached only when the button's state lagged behind (the device deleted since):
        // nothing went out, and the technician is told why.
        dialogs().message(noTargetText());
    }
    syncSendButton();
}

} // namespace vc
