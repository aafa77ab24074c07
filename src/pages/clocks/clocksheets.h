#pragma once
// The sheets every network clock page builds alike on its record: lists whose choice the
// record takes, and the NTP tab (default gateway, subnet mask in service mode, options
// with the time zone, NTP server).

#include "pages/clocks/clockpanels.h"
#include "pages/clocks/clockprotocol.h"
#include "pages/clocks/clocktime.h"
#include "pages/common/recordpage.h"
#include "shell/core/pagehelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

namespace vc {

template <typename R>
class ClockSheets : public RecordPage<R>
{
public:
    using RecordPage<R>::RecordPage;

    // A list whose choice the record takes (store); then the page refreshes and the
    // project is marked changed.
    QComboBox *recordCombo(const QString &name, const QStringList &items, std::function<void(R &, int)> store,
                           QWidget *parent = nullptr)
    {
        auto *box = named(new QComboBox(parent), name);
        box->addItems(items);
        this->connect(box, &QComboBox::activated, this, [this, store = std::move(store)](int index) {
            if (R *r = this->selectedRecord()) {
                store(*r, index);
                this->fieldCommitted();
            }
        });
        return box;
    }

    // The NTP tab's content (TSNTP): the default gateway with the button that takes the PC's and,
    // in service mode only, the subnet mask; the options (daylight saving, the time zone
    // list `zoneName`; a page adds its own rows); the NTP server.
    struct NtpTab {
        QWidget *page = nullptr;
        QFormLayout *options = nullptr;
        QComboBox *zone = nullptr;
        QLabel *subnetCaption = nullptr;
    };
    NtpTab ntpSheet(const QString &zoneName, quint8 R::*zone, const QString &subnetEditor, const QString &ntpEditor)
    {
        NtpTab t;
        Captions &c = this->captions();
        t.page = new QWidget;
        auto *grid = new QGridLayout(t.page);
        auto *gateway = named(new QGroupBox(t.page), QStringLiteral("GBGateway"));
        c.add(gateway, "Standard-Gateway ", "Default gateway ");
        auto *gatewayRows = new QFormLayout(gateway);
        captionRow(c, gatewayRows, "L_IP_Gateway", "IP-Adresse", "IP address",
                   this->editor(QStringLiteral("E_IP_Gateway")));
        auto *fetch = named(new QPushButton(gateway), QStringLiteral("B_IP_Gateway"));
        c.add(fetch, "IP-Adresse vom Standard-Gateway holen", "Take IP address of default gateway");
        this->connect(fetch, &QPushButton::clicked, this, [this] { B_IP_GatewayClick(); });
        gatewayRows->addRow(fetch);
        QWidget *subnet = this->editor(subnetEditor);
        t.subnetCaption = captionRow(c, gatewayRows, "LSubnet", "Subnetzmaske:", "Subnet mask:", subnet);
        t.subnetCaption->setVisible(app().TW_HS);
        subnet->setVisible(app().TW_HS);
        grid->addWidget(gateway, 0, 0);

        auto *options = named(new QGroupBox(t.page), QStringLiteral("GBOption"));
        c.add(options, "Optionen ", "Options ");
        t.options = new QFormLayout(options);
        QWidget *autoSummer = this->editor(QStringLiteral("CB_Autosommer"));
        c.add(autoSummer, "automatische Berechnung der Sommerzeit +1h", "Automatic calculation of summertime +1h");
        t.options->addRow(autoSummer);
        QWidget *plusHour = this->editor(QStringLiteral("CB_plusStunde"));
        c.add(plusHour, "ganzjährige Sommerzeit manuell +1h", "Whole year summertime manually +1h");
        t.options->addRow(plusHour);
        t.zone = recordCombo(zoneName, timeZoneCaptions(), [zone](R &r, int i) { r.*zone = quint8(i); }, options);
        captionRow(c, t.options, "LZeitzone", "Zeitzone:", "Time zone:", t.zone);
        grid->addWidget(options, 0, 1, 2, 1);

        auto *ntp = named(new QGroupBox(t.page), QStringLiteral("GBNTP"));
        c.add(ntp, "NTP-Server ", "NTP server ");
        auto *ntpRows = new QFormLayout(ntp);
        captionRow(c, ntpRows, "LZiel_IP", "Ziel-IP-Adresse", "Destination IP address", this->editor(ntpEditor));
        grid->addWidget(ntp, 1, 0);
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(2, 1);
        return t;
    }

    // "IP-Adresse vom Standard-Gateway holen": the PC's default gateway.
    void B_IP_GatewayClick()
    {
        if (R *r = this->selectedRecord()) {
            r->IP_Gateway = IP_to_array(app().IP_Standard).value_or(QStringLiteral("0.0.0.0"));
            this->fieldCommitted();
        }
    }

};

} // namespace vc
