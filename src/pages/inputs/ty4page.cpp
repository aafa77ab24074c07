/*
 * Builds the TY4 button field's page on the shared record page from ty4Description(). The
 * constructor lays out the frame, then four tabs, then the texts. The build functions take each
 * described editor by its object name and place it. aktualisieren shows the selected record's type
 * rows, the four key lamps and every field. Two reply hooks extend the page core: the identity
 * reply also carries the room temperature, and the end of a read checks the device's firmware.
 */
#include "pages/inputs/ty4page.h"

#include "pages/inputs/keyfieldpanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

// retranslate runs once at the end, after every tab has created the editors whose tooltips
// retranslateTexts looks up by name.
TFTY41::TFTY41(QWidget *parent) : RecordPage<TTY4>(ty4Description(), parent)
{
    setObjectName(QStringLiteral("FTY41"));
    buildFrame();
    // Factory data only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Einstellungen"},
                     {buildKeysTab(), "TSFunktionen", "Funktionen", "Funktionen"},
                     {buildBusTestSheet(), "TSService", "Service", "Service"},
                     {buildFactoryTab(), "TSWerk", "Werkseinstellungen", "Werkseinstellungen", true}});
    retranslate();
}

QWidget *TFTY41::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // The type box rows go to KeyFieldTypeRows, which aktualisieren fills from the record on each
    // refresh; its identity labels are registered with the page core through showsIdentity.
    const TypeBox type = buildTypeBox(page);
    m_type = std::make_unique<KeyFieldTypeRows>(QStringLiteral("TY4"), type.rows);
    showsIdentity(m_type->identityLabels());

    auto *keys = named(new QGroupBox(QStringLiteral("Tasten "), page), QStringLiteral("GBTasten_TY4"));
    auto *keyForm = new QFormLayout(keys);
    keyForm->addRow(named(new QLabel(QStringLiteral("Ziel-Adresse"), keys), QStringLiteral("LZieladr_TY4")),
                    editor(QStringLiteral("EZieladr_TY4")));
    QWidget *beeper = editor(QStringLiteral("CBBeep_TY4"));
    // The beeper's text comes from the two-language caption list rather than from a fixed string.
    captions().add(beeper, "Beeper zur Fehlermeldung", "Beeper for errors messages");
    keyForm->addRow(beeper);

    layOutModuleSettings(grid, type.box, editor(QStringLiteral("EIntervall_TY4")), keys);
    return page;
}

QWidget *TFTY41::buildKeysTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Keys 1..4 fill a two-by-two grid at row (n-1)/2 and column (n-1)%2, so key 3 sits at row 1,
    // column 0.
    for (int n = 1; n <= 4; ++n) {
        auto *box = named(new QGroupBox(QStringLiteral("Taste %1 ").arg(n), page), QStringLiteral("GBTaste%1_TY4").arg(n));
        auto *form = new QGridLayout(box);
        auto row = [&](int r, const QString &labelName, const char *caption, const QString &editorName) {
            form->addWidget(named(new QLabel(QString::fromUtf8(caption), box), labelName), r, 0);
            form->addWidget(editor(editorName), r, 1);
        };
        row(0, QStringLiteral("LTaste%1_TY4").arg(n), "Name", QStringLiteral("ETaste%1_TY4").arg(n));
        row(1, QStringLiteral("LDruck%1_TY4").arg(n), "Mindestdrückdauer in ms", QStringLiteral("EDruck%1_TY4").arg(n));
        row(2, QStringLiteral("LBeep%1_TY4").arg(n), "Beepdauer in ms", QStringLiteral("EBeep%1_TY4").arg(n));
        row(3, QStringLiteral("LCode%1_TY4").arg(n), "Ziel-Code", QStringLiteral("ECode%1_TY4").arg(n));
        auto *priority = named(new QLabel(box), QStringLiteral("LVorrang%1_TY4").arg(n));
        captions().add(priority, "Bus-Priorität", "Bus Priority");
        form->addWidget(priority, 4, 0);
        form->addWidget(editor(QStringLiteral("EVorrang%1_TY4").arg(n)), 4, 1);
        auto *bistable = editor(QStringLiteral("CB%1_TY4").arg(n));
        captions().add(bistable, "bistabil", "bistable");
        form->addWidget(bistable, 5, 0);
        auto *night = editor(QStringLiteral("CBNacht%1").arg(n));
        // The night-light box gets a fixed German text directly, unlike the captioned controls;
        // the cast expects the described editor to be a check box.
        qobject_cast<QCheckBox *>(night)->setText(QStringLiteral("Nachtlicht"));
        form->addWidget(night, 5, 1);
        // T has five slots so that keys can index it 1..4; slot 0 stays null.
        T[n] = stateLamp(QStringLiteral("T%1").arg(n), box);
        form->addWidget(T[n], 0, 2);
        editor(QStringLiteral("ETaste%1_TY4").arg(n))->setMinimumWidth(160);
        grid->addWidget(box, (n - 1) / 2, (n - 1) % 2);
    }
    // Row 2 and column 2 are empty and take the stretch, which keeps the four boxes packed at the
    // top left.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFTY41::buildFactoryTab()
{
    return buildFactoryPanel(nullptr);
}

void TFTY41::aktualisieren()
{
    // If refreshCommon declines, the method stops before selectedRecord() is read.
    restoreTab();
    if (!refreshCommon())
        return;
    TTY4 *r = selectedRecord();
    m_type->showValues(r->Thermo_TY4);
    for (int n = 1; n <= 4; ++n)
        showSwitchState(T[n], r->Schaltzustand_TY4[n], app().Sprache);
    fields().refreshAll();
}

void TFTY41::retranslateTexts()
{
    // Only the press-time hint differs by language; the code and priority hints show the same byte
    // range in both.
    for (int n = 1; n <= 4; ++n)
        editor(QStringLiteral("EDruck%1_TY4").arg(n))->setToolTip(tr2("in 100ms-Schritten", "Steps of 100ms"));
    for (int n = 1; n <= 4; ++n) {
        editor(QStringLiteral("ECode%1_TY4").arg(n))->setToolTip(QStringLiteral("0..255"));
        editor(QStringLiteral("EVorrang%1_TY4").arg(n))->setToolTip(QStringLiteral("0..255"));
    }
}

// ---- replies and run ends of the TY4 ----

void TFTY41::storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout)
{
    // The page core stores the reply first. The temperature is taken only when the reply answers
    // the layout's request and that request is 42. Data[8] is the high byte and Data[9] the low
    // one: 0 and 215 give 215 tenths, which ty4Temperature shows as 21,5°C.
    RecordPage::storeIdentityReply(rx, layout);
    // The identity reply also carries the room temperature in tenths of a degree.
    if (TTY4 *r = targetRecord(); r && rx.Data[1] == layout.request && layout.request == 42)
        r->Thermo_TY4 = ty4Temperature(rx.Data[8] * 256 + rx.Data[9]);
}

void TFTY41::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    const TTY4 *r = RecordAccess<TTY4>::at(engine().binding().recordIndex);
    // No warning is shown when no record sits at the bound index; otherwise firmwareTooOld judges
    // Firmware_TY4, and a warning with a single OK button follows.
    if (r && firmwareTooOld(r->Firmware_TY4)) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom TY4 zu alt, es wird mindestens Version TY4-M168-1.01 benötigt!",
                          "Firmware of TY4 too old, you need version >= TY4-M168-1.01!"),
                      btnOk);
    }
}

} // namespace vc
