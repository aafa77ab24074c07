/*
 * Builds the HT4 page on the record-page core, with seven tabs whose device-facing controls are
 * passed through withdrawn. The receive, compare and send runs are empty overrides in the header.
 * The daylight-saving editor is its own tab page: an edit in it calls back into aktualisieren, and
 * afterOpen refreshes it. The NTP and participants tabs hold widgets that no record field or frame
 * feeds. retranslateTexts sets the participants headers by the interface language and passes
 * retranslation on to the table editor.
 */
#include "pages/clocks/ht4page.h"

#include "pages/common/gridfit.h"

#include "pages/clocks/clockpanels.h"
#include "pages/clocks/dsttableeditor.h"
#include "pages/common/pagewidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
// retranslateTexts indexes its two header arrays, seven entries each, by this count, so a change
// here needs both arrays changed.
constexpr int kParticipantColumns = 7;

} // namespace

TFHT41::TFHT41(QWidget *parent) : RecordPage<THT4>(ht4Description(), parent)
{
    setObjectName(QStringLiteral("FHT41"));
    buildFrame();
    // The daylight-saving table belongs to the settings; an edit changes no record. The
    // page is German only; factory controls exist only in service mode.
    m_dst = new DstTableEditor(captions(), [this] { aktualisieren(); },
                               {"Umstellung Sommerzeit ", "Umstellung Sommerzeit "});
    // m_dst must exist before this call because it is placed directly as a tab page. The
    // "Funktionen" tab is an empty widget.
    PC1_HT4 = buildTabs(QStringLiteral("PC1_HT4"),
                        {{buildSettingsTab(), "TSEinstellung_HT4", "Einstellungen", "Einstellungen"},
                         {m_dst, "TSUmstellung", "Zeitumstellung", "Zeitumstellung"},
                         {buildNtpTab(), "TSNTP", "NTP", "NTP"},
                         {buildParticipantsTab(), "TSSlave", "Teilnehmer", "Teilnehmer"},
                         {new QWidget, "TSFunktionen_HT4", "Funktionen", "Funktionen"},
                         {buildServiceTab(), "TSService_HT4", "Service", "Service"},
                         {buildFactoryPanel(nullptr), "TSWerk_HT4", "Werkseinstellungen", "Werkseinstellungen", true}});

    retranslate();
}

QWidget *TFHT41::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *info = new QWidget(page);
    auto *form = new QFormLayout(info);
    addIdentityRows(form, {{IdentityItem::Serial, "LSN1_HT4", "LSN_HT4", "Geräte-Nr.:", "Geräte-Nr.:"},
                           {IdentityItem::Firmware, "LFirmware2_HT4", "LFirmware_HT4", "Firmware:", "Firmware:"},
                           {IdentityItem::BoardVersion, "LPCB1_HT4", "LPCB_HT4", "Board-Version:", "Board-Version:"}});

    QGroupBox *monitoring = buildMonitoringPanel(page, editor(QStringLiteral("EIntervall_HT4")));
    // Unlike the HT2, the beeper checkbox is made here rather than taken from a described editor,
    // and it is withdrawn at once.
    auto *beep = named(new QCheckBox(monitoring), QStringLiteral("CBBeep_HT4"));
    captions().add(beep, "Beeper zur Fehlermeldung", "Beeper for error message");
    monitoring->layout()->addWidget(withdrawn(beep));

    QGroupBox *address = buildAddressPanel(page);
    PcClockPanel *time = masterControlPanels(
        captions(), page, address,
        {{QStringLiteral("GBSystemzeit_HT4"), QStringLiteral("EDatum_HT4"), QStringLiteral("EZeit_HT4"),
          QStringLiteral("EWochentag_HT4"), QStringLiteral("LDatum_HT4"), QStringLiteral("LZeit_HT4"),
          QStringLiteral("LWochentag_HT4")},
         "CBSystemzeit_HT4", "Systemzeit zum HT4 senden"},
        &CBSystemzeit_HT4);
    // CBSystemzeit_HT4 is only set inside masterControlPanels, so it can be withdrawn only after
    // that call.
    withdrawn(CBSystemzeit_HT4);
    showPcClock(time);

    // Three to a row: two rows fit a laptop's page area at larger fonts.
    panelRows(grid, 3, {info, monitoring, buildTypeBox(page).box, address, buildAddressChangePanel(page), time});
    return page;
}

// The HT4's network settings: no record field holds them and no frame carries them.
QWidget *TFHT41::buildNtpTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // Makes a named, captioned group box, appends it to the column in call order and returns a
    // form layout inside it.
    auto group = [&](const char *name, const char *german, const char *english) {
        auto *box = named(new QGroupBox(page), QString::fromLatin1(name));
        captions().add(box, german, english);
        column->addWidget(box);
        return new QFormLayout(box);
    };
    // Adds a withdrawn 150-pixel line edit with a captioned row and returns the edit, so the
    // caller can hide its row.
    auto field = [&](QFormLayout *form, const char *captionName, const char *german, const char *english,
                     const char *name) {
        auto *e = named(new QLineEdit(page), QString::fromLatin1(name));
        e->setFixedWidth(150);
        captionRow(captions(), form, captionName, german, english, withdrawn(e));
        return e;
    };
    QFormLayout *gateway = group("GBGateway_HT4", "Standard-Gateway ", "Default gateway ");
    field(gateway, "LGateway_HT4", "Gateway", "Gateway", "E_Gateway_HT4");
    QLineEdit *subnet = field(gateway, "LSubnet_HT4", "Subnetzmaske", "Subnet mask", "E_Subnet_HT4");
    // The subnet row is built, captioned and withdrawn like the others, but hidden.
    gateway->setRowVisible(subnet, false);
    QFormLayout *ntp = group("GBNTP_HT4", "NTP-Server ", "NTP server ");
    field(ntp, "LNTP_HT4", "IP-Adresse", "IP address", "E_NTP_HT4");
    QFormLayout *options = group("GBOptionen_HT4", "Optionen ", "Options ");
    auto *sync = named(new QCheckBox(page), QStringLiteral("CBNTP_HT4"));
    captions().add(sync, "Zeit vom NTP-Server holen", "Take time from NTP server");
    options->addRow(withdrawn(sync));
    QFormLayout *zone = group("GBZeitzone_HT4", "Zeitzone ", "Time zone ");
    field(zone, "LZeitzone_HT4", "UTC +/- Stunden", "UTC +/- hours", "E_Zeitzone_HT4");
    column->addStretch();
    return page;
}

// The participants grid: the columns of a lamp list. The HT4's lamp data cannot be read
// from the device, so the grid has no rows.
QWidget *TFHT41::buildParticipantsTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The grid starts and stays with zero rows; only its seven columns exist.
    SG1 = named(new QTableWidget(0, kParticipantColumns, page), QStringLiteral("SG1"));
    // Cells cannot be edited.
    SG1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG1->verticalHeader()->hide();
    SG1->setColumnWidth(0, 40);
    for (int c = 1; c < kParticipantColumns; ++c)
        SG1->setColumnWidth(c, 80);
    fitColumnsToTexts(SG1);
    column->addWidget(SG1);
    return page;
}

QWidget *TFHT41::buildServiceTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addWidget(buildBusTestPanel(page));
    auto *serviceMode = named(new QCheckBox(page), QStringLiteral("CBServicemode_HT4"));
    captions().add(serviceMode, "Servicemode", "Servicemode");
    column->addWidget(withdrawn(serviceMode));
    column->addStretch();
    return page;
}

void TFHT41::afterOpen()
{
    // The core's afterOpen runs first; then the table is reloaded.
    RecordPage::afterOpen();
    // Another page may have changed the table since this one was made.
    m_dst->refresh();
}

void TFHT41::aktualisieren()
{
    // If refreshCommon fails, the fields keep their previous contents.
    if (!refreshCommon())
        return;
    fields().refreshAll();
}

void TFHT41::retranslateTexts()
{
    const char *const german[] = {"ID", "Nr.", "Adresse", "Name", "Helligkeit", "Lichtfarbe", "Verbrauch"};
    const char *const english[] = {"ID", "No.", "Address", "Name", "Brightness", "Light colour", "Consumption"};
    QStringList heads;
    for (int c = 0; c < kParticipantColumns; ++c)
        heads << QString::fromUtf8(app().Sprache ? german[c] : english[c]);
    SG1->setHorizontalHeaderLabels(heads);
    // The daylight-saving editor retranslates its own texts.
    m_dst->retranslate();
}

} // namespace vc
