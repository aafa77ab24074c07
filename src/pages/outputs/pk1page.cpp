/*
 * Builds the PK1 DALI light control's page from pk1Description. The settings tab shows the
 * record's serial and board version, a fixed firmware caption, the current power in a shown-only
 * edit and a PC clock panel whose send box is withdrawn. The options tab holds five withdrawn
 * checkboxes. The Status, DALI and Konfiguration tabs are bare widgets, and the bus test sheet and
 * factory panel come from the page core. The header's receive, compare and send overrides are
 * empty, so nothing here exchanges frames with the device.
 */
#include "pages/outputs/pk1page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

TFPK11::TFPK11(QWidget *parent) : RecordPage<TPK1>(pk1Description(), parent)
{
    setObjectName(QStringLiteral("FPK11"));
    buildFrame();

    // German only; factory controls only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), nullptr, "Einstellungen", "Einstellungen"},
                     {new QWidget, nullptr, "Status", "Status"},
                     {buildOptionsTab(), nullptr, "Optionen", "Optionen"},
                     {new QWidget, nullptr, "DALI", "DALI"},
                     {new QWidget, nullptr, "Konfiguration", "Konfiguration"},
                     {buildBusTestSheet(), nullptr, "Service", "Service"},
                     {buildFactoryPanel(nullptr), nullptr, "Werkseinstellungen", "Werkseinstellungen", true}},
                    false);
    retranslate();
}

QWidget *TFPK11::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const TypeBox typ = buildTypeBox(page);
    // The firmware the form names; the page reads none from the device.
    auto *firmware = named(new QLabel(QStringLiteral("PK1-X32-1.01"), typ.box), QStringLiteral("LFirmware2_PK1"));
    // Rows are added in this order so serial, firmware, board version and current power appear top
    // to bottom; the firmware row goes through captionRow because it is a fixed label, not an
    // identity item taken from the record.
    addIdentityRows(typ.rows, {{IdentityItem::Serial, "LSN1_PK1", "LSN_PK1", "Geräte-Nr.:", "Geräte-Nr.:"}});
    captionRow(captions(), typ.rows, "LFirmware_PK1", "Firmware:", "Firmware:", firmware);
    addIdentityRows(typ.rows,
                    {{IdentityItem::BoardVersion, "LPCB1_PK1", "LPCB_PK1", "Board-Version:", "Board-Version:"}});
    captionRow(captions(), typ.rows, "LGesPower_PK1", "aktuelle Leistung:", "aktuelle Leistung:",
               shownEdit(QStringLiteral("EGesPower_PK1"), typ.box));

    // The PK1 gets no PC time: its fields stay empty.
    auto *clock = new PcClockPanel({QStringLiteral("GBZeit_PK1"), QStringLiteral("EDatum_PK1"), QStringLiteral("EZeit_PK1"),
                                    QStringLiteral("EWochentag_PK1"), QStringLiteral("LDatum_PK1"),
                                    QStringLiteral("LZeit_PK1"), QStringLiteral("LWochentag_PK1")},
                                   captions(), page);
    // The send box is withdrawn so it cannot be ticked; the clock panel is still handed to
    // layOutModuleSettings so it takes its place in the grid.
    withdrawControl(clock->addSendBox(captions(), "CBSystemzeit_PK1", "Systemzeit zum PK1 senden",
                                      "Systemzeit zum PK1 senden"));
    layOutModuleSettings(grid, typ.box, editor(QStringLiteral("EIntervall_PK1")), clock);
    return page;
}

QWidget *TFPK11::buildOptionsTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    // The captions map in order to CBOption1_PK1 through CBOption5_PK1; the loop bound of 5 must
    // match this array's length.
    const char *options[] = {"RS-485 Busmodul", "WLAN-Modul", "Helligkeitssensor", "Bewegungssensor",
                             "Anwesenheitssensor"};
    for (int i = 0; i < 5; ++i)
        column->addWidget(withdrawn(
            named(new QCheckBox(QString::fromUtf8(options[i]), page), QStringLiteral("CBOption%1_PK1").arg(i + 1))));
    column->addStretch();
    return page;
}

} // namespace vc
