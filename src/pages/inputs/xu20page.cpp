/*
 * Builds the XU20 LCD module's page on the shared record page from xu20Description(). It has a
 * settings tab, a functions tab with key, thermostat and LCD boxes, the bus-test sheet and a
 * factory tab. The editors come from the description by object name and only get German captions
 * and a place here. The widgets that are not described fields (the lamps, the lock box, the second
 * code's label) are kept as members. aktualisieren fills those members from the selected record,
 * then lets every described field refresh itself.
 */
#include "pages/inputs/xu20page.h"

#include "pages/inputs/keyfieldpanel.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

// The page's captions are German only.
QLabel *label(const char *name, const char *text, QWidget *parent)
{
    // Texts are read as UTF-8 because captions such as Mindestdrückdauer carry umlauts; the object
    // name is taken as Latin-1.
    return named(new QLabel(QString::fromUtf8(text), parent), QString::fromLatin1(name));
}

void setColour(QLabel *l, const char *colour)
{
    const QString style = QStringLiteral("background-color: %1;").arg(QLatin1String(colour));
    // The style sheet is set only when the colour changes, so a refresh that keeps the colour
    // leaves the label untouched.
    if (l->styleSheet() != style)
        l->setStyleSheet(style);
}
} // namespace

TFXU201::TFXU201(QWidget *parent) : RecordPage<TXU20>(xu20Description(), parent)
{
    setObjectName(QStringLiteral("FXU201"));
    buildFrame();
    // The factory panel is built before the tab list and goes in as the fourth tab, the entry with
    // the trailing true.
    QWidget *factory = buildFactoryPanel(nullptr);
    // Factory data only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Einstellungen"},
                     {buildFunctionsTab(), "TSFunktionen_XU20", "Funktionen", "Funktionen"},
                     {buildBusTestSheet(), "TSService", "Service", "Service"},
                     {factory, "TSWerk", "Werkseinstellungen", "Werkseinstellungen", true}});
    retranslate();
}

QWidget *TFXU201::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const TypeBox type = buildTypeBox(page);
    // m_type must exist before aktualisieren runs, because that method calls m_type->showValues on
    // every refresh.
    m_type = std::make_unique<KeyFieldTypeRows>(QStringLiteral("XU20"), type.rows);
    showsIdentity(m_type->identityLabels());

    auto *target = named(new QGroupBox(QStringLiteral("Ziel "), page), QStringLiteral("GBZiel_XU20"));
    auto *targetForm = new QFormLayout(target);
    targetForm->addRow(label("LZieladr_XU20", "Ziel-Adresse", target), editor(QStringLiteral("EZieladr_XU20")));
    // The cast expects the described beeper editor to be a check box; its text is set here, in
    // German only.
    auto *beeper = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBBeep_XU20")));
    beeper->setText(QStringLiteral("Beeper zur Fehlermeldung"));
    targetForm->addRow(beeper);

    layOutModuleSettings(grid, type.box, editor(QStringLiteral("EIntervall_XU20")), target);
    return page;
}

QWidget *TFXU201::buildFunctionsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *key = named(new QGroupBox(QStringLiteral("Taste "), page), QStringLiteral("GBTaste1_XU20"));
    auto *keyGrid = new QGridLayout(key);
    // The helper captures this so it can call editor(); it puts a label in column 0 and that
    // label's editor in column 1 of the given grid.
    auto row = [this](QGridLayout *g, int r, QLabel *l, const char *editorName) {
        g->addWidget(l, r, 0);
        g->addWidget(editor(QString::fromLatin1(editorName)), r, 1);
    };
    row(keyGrid, 0, label("LTaste1_XU20", "Name", key), "ETaste1_XU20");
    row(keyGrid, 1, label("LDruck1_XU20", "Mindestdrückdauer in ms", key), "EDruck1_XU20");
    row(keyGrid, 2, label("LBeep1_XU20", "Beepdauer in ms", key), "EBeep1_XU20");
    row(keyGrid, 3, label("LCode1_XU20", "Ziel-Code", key), "ECode1_XU20");
    row(keyGrid, 4, label("LVorrang1_XU20", "Bus-Priorität", key), "EVorrang1_XU20");
    auto *bistable = qobject_cast<QCheckBox *>(editor(QStringLiteral("CB1_XU20")));
    bistable->setText(QStringLiteral("bistabil"));
    auto *night = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBNacht1")));
    night->setText(QStringLiteral("Nachtlicht"));
    keyGrid->addWidget(bistable, 5, 0);
    keyGrid->addWidget(night, 5, 1);
    T1 = stateLamp(QStringLiteral("T1"), key);
    keyGrid->addWidget(T1, 0, 2);
    editor(QStringLiteral("ETaste1_XU20"))->setMinimumWidth(180);

    auto *thermo = named(new QGroupBox(QStringLiteral("Thermostat "), page), QStringLiteral("GBThermostat_XU20"));
    auto *thermoGrid = new QGridLayout(thermo);
    // Both boxes edit Internsensor_XU20, the external one through its negation, so after a refresh
    // exactly one of them is checked.
    auto *intern = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBIntern1")));
    intern->setText(QStringLiteral("Sensor intern"));
    auto *extern_ = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBextern1")));
    extern_->setText(QStringLiteral("Sensor extern"));
    thermoGrid->addWidget(intern, 0, 0);
    thermoGrid->addWidget(extern_, 0, 1);
    row(thermoGrid, 1, label("LSchwelle1", "Schaltschwelle", thermo), "ESchwelle1");
    row(thermoGrid, 2, label("LHysterese1", "Hysterese", thermo), "EHysterese1");
    row(thermoGrid, 3, label("LKorr1", "Korrektur", thermo), "EKorr1");
    row(thermoGrid, 4, label("LCode2_XU20", "Ziel-Code", thermo), "ECode2_XU20");
    // Kept as a member so that aktualisieren can hide this label together with its editor.
    LCode3_XU20 = label("LCode3_XU20", "Ziel-Code 2", thermo);
    row(thermoGrid, 5, LCode3_XU20, "ECode3_XU20");
    row(thermoGrid, 6, label("LVorrang2_XU20", "Bus-Priorität", thermo), "EVorrang2_XU20");
    CBSperre1 = named(new QCheckBox(QStringLiteral("aktiv"), thermo), QStringLiteral("CBSperre1"));
    CBSperre1->setEnabled(false); // shown only
    thermoGrid->addWidget(label("LSperre1", "Sperre", thermo), 7, 0);
    thermoGrid->addWidget(CBSperre1, 7, 1);
    // P1 sits beside the sensor boxes and shows the thermostat output; PS1 sits on the lock row
    // and shows the lock colour.
    P1 = stateLamp(QStringLiteral("P1"), thermo);
    PS1 = stateLamp(QStringLiteral("PS1"), thermo);
    thermoGrid->addWidget(P1, 0, 2);
    thermoGrid->addWidget(PS1, 7, 2);
    editor(QStringLiteral("EHysterese1"))->setToolTip(QStringLiteral("0..10,0°C"));
    editor(QStringLiteral("EKorr1"))->setToolTip(QStringLiteral("-125..+125"));
    editor(QStringLiteral("ESchwelle1"))->setToolTip(QStringLiteral("0..150°C"));

    auto *lcd = named(new QGroupBox(QStringLiteral("LCD "), page), QStringLiteral("GBLCD_XU20"));
    auto *lcdRow = new QHBoxLayout(lcd);
    lcdRow->addWidget(label("LZeile1_XU20", "LCD-Anzeige Zeile 1:", lcd));
    lcdRow->addWidget(editor(QStringLiteral("EZeile1_XU20")));
    lcdRow->addStretch();

    grid->addWidget(key, 0, 0);
    // The thermostat box spans both rows of column 1, while the key and LCD boxes stack in column
    // 0.
    grid->addWidget(thermo, 0, 1, 2, 1);
    grid->addWidget(lcd, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

void TFXU201::aktualisieren()
{
    restoreTab();
    if (!refreshCommon())
        return;
    TXU20 *r = selectedRecord();
    m_type->showValues(r->Thermo_XU20);
    // The key lamp follows Schalt1_XU20 and the page language.
    showSwitchState(T1, r->Schalt1_XU20, app().Sprache);
    // The thermostat output's lamp says its state in words too, as the key's lamp does:
    // a green or grey field without a caption read as a button that does nothing.
    showSwitchState(P1, r->Schalt2_XU20, app().Sprache);
    // Red while Sperre_XU20 is set, green otherwise; the disabled lock box beside it mirrors
    // Freigabe_XU20.
    setColour(PS1, r->Sperre_XU20 ? "#ff0000" : "#00ff00");
    CBSperre1->setChecked(r->Freigabe_XU20);
    // The second thermostat code belongs to the external sensor.
    editor(QStringLiteral("ECode3_XU20"))->setVisible(!r->Internsensor_XU20);
    // The label follows the same condition as its editor, so the two appear and vanish together.
    LCode3_XU20->setVisible(!r->Internsensor_XU20);
    // The hand-set widgets are filled first; the described fields refresh last.
    fields().refreshAll();
}

} // namespace vc
