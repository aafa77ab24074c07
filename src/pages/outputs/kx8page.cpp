/*
 * Builds the KX8 output module's page on the shared record page core from kx8Description: a
 * settings tab with identity rows and the interval editor, the bus test sheet and a factory panel.
 * Send is replaced by a message carrying the withdrawn reason from the description's services.
 * After a read, the page warns when the firmware of the record just read is too old.
 */
#include "pages/outputs/kx8page.h"

#include "shell/core/pagehelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

TFKX81::TFKX81(QWidget *parent) : RecordPage<TKX8>(kx8Description(), parent)
{
    setObjectName(QStringLiteral("FKX81"));
    buildFrame();

    // German only; factory data only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), nullptr, "Einstellungen", "Einstellungen"},
                     {buildBusTestSheet(), nullptr, "Service", "Service"},
                     {buildFactoryPanel(nullptr), nullptr, "Werkseinstellungen", "Werkseinstellungen", true}},
                    false);
    retranslate();
}

QWidget *TFKX81::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const TypeBox typ = buildTypeBox(page);
    addIdentityRows(typ.rows, {{IdentityItem::BoardVersion, "LPCB1_KX8", "LPCB_KX8", "Board-Version:", "Board-Version:"},
                               {IdentityItem::Firmware, "LFirmware2_KX8", "LFirmware_KX8", "Firmware", "Firmware"},
                               {IdentityItem::Serial, "LSN1_KX8", "LSN_KX8", "Ger.-Nr.", "Ger.-Nr."}});

    // The interval editor is the description's project field EIntervall_KX8, which the services
    // list as shown only and withdraw together with the monitoring buttons.
    layOutModuleSettings(grid, typ.box, editor(QStringLiteral("EIntervall_KX8")));
    return page;
}

QString TFKX81::sendWithheldText() const
{
    // The reason is the bilingual pair set in the description's withdrawn entry; app().Sprache
    // picks which half is shown.
    return formatMessage(services()->withdrawn.reason, app().Sprache);
}

void TFKX81::send()
{
    dialogs().message(sendWithheldText());
}

void TFKX81::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    const TKX8 *r = RecordAccess<TKX8>::at(engine().binding().recordIndex);
    // A record that is no longer found gives a null pointer and skips the check without a warning.
    if (r && firmwareTooOld(r->Firmware_KX8)) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom KX8 zu alt, bitte die Firmware des Gerätes aktualisieren!",
                          "Firmware of KX8 too old, please update the firmware of the device!"),
                      btnOk);
    }
}

} // namespace vc
