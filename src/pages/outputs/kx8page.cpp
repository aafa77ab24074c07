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
    // The interval belongs to block 0, which is never written while its layout is unknown:
    // its controls say so instead of editing a value that never reaches the module.
    if (auto *interval = findChild<QLineEdit *>(QStringLiteral("EIntervall_KX8"))) {
        interval->setReadOnly(true);
        interval->setToolTip(sendWithheldText());
    }

    retranslate();
}

QWidget *TFKX81::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const TypeBox typ = buildTypeBox(page);
    QFormLayout *form = typ.rows;
    LPCB1_KX8 = named(new QLabel(typ.box), QStringLiteral("LPCB1_KX8"));
    LKennungtext_KX8 = named(new QLabel(typ.box), QStringLiteral("LKennungtext_KX8"));
    LFirmware2_KX8 = named(new QLabel(typ.box), QStringLiteral("LFirmware2_KX8"));
    LSN1_KX8 = named(new QLabel(typ.box), QStringLiteral("LSN1_KX8"));
    form->addRow(QStringLiteral("Board-Version:"), LPCB1_KX8);
    form->addRow(QStringLiteral("Kennung"), LKennungtext_KX8);
    form->addRow(QStringLiteral("Firmware"), LFirmware2_KX8);
    form->addRow(QStringLiteral("Ger.-Nr."), LSN1_KX8);
    showsIdentity({{IdentityItem::BoardVersion, LPCB1_KX8},
                   {IdentityItem::DeviceId, LKennungtext_KX8},
                   {IdentityItem::Firmware, LFirmware2_KX8},
                   {IdentityItem::Serial, LSN1_KX8}});

    layOutModuleSettings(grid, typ.box, editor(QStringLiteral("EIntervall_KX8")));
    return page;
}

QString TFKX81::sendWithheldText() const
{
    return formatMessage(services()->withdrawn.reason, app().Sprache);
}

void TFKX81::send()
{
    dialogs().message(sendWithheldText());
}

void TFKX81::aktualisieren()
{
    if (!refreshCommon())
        return;
    TKX8 *r = selectedRecord();
    if (r->Geraetename_KX8.isEmpty())
        r->Geraetename_KX8 = QStringLiteral("Default");
    fields().refreshAll();
}

void TFKX81::retranslate()
{
    RecordPage::retranslate();
    aktualisieren();
}

void TFKX81::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    const TKX8 *r = RecordAccess<TKX8>::at(engine().binding().recordIndex);
    if (r && firmwareTooOld(r->Firmware_KX8)) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom KX8 zu alt, bitte die Firmware des Gerätes aktualisieren!",
                          "Firmware of KX8 too old, please update the firmware of the device!"),
                      btnOk);
    }
}

} // namespace vc
