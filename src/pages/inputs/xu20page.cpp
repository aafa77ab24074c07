#include "pages/inputs/xu20page.h"

#include "pages/inputs/ty4description.h"
#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
// XU20_Aktivseite: the last active tab, kept while the program runs.
int g_aktivseite = 0;

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = named(new QLabel(parent), name);
    l->setMinimumWidth(60);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QWidget *sheet(QWidget *content, const char *name)
{
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// The page's captions are German only.
QLabel *label(const char *name, const char *text, QWidget *parent)
{
    return named(new QLabel(QString::fromUtf8(text), parent), QString::fromLatin1(name));
}

QLabel *lamp(const char *name, QWidget *parent)
{
    auto *l = named(new QLabel(parent), QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Panel | QFrame::Raised);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(50);
    return l;
}

void setColour(QLabel *l, const QString &colour)
{
    const QString style = colour.isEmpty() ? QString() : QStringLiteral("background-color: %1;").arg(colour);
    if (l->styleSheet() != style)
        l->setStyleSheet(style);
}
} // namespace

TFXU201::TFXU201(QWidget *parent) : RecordPage<TXU20>(xu20Description(), parent)
{
    setObjectName(QStringLiteral("FXU201"));
    auto *layout = new QVBoxLayout(this);
    m_header = buildHeaderPanel(editor(QStringLiteral("EName_XU20")));
    layout->addWidget(m_header);
    PC1 = named(new QTabWidget(this), QStringLiteral("PC1"));
    PC1->addTab(sheet(buildSettingsTab(), "TSEinstellung"), QStringLiteral("Einstellungen"));
    PC1->addTab(sheet(buildFunctionsTab(), "TSFunktionen_XU20"), QStringLiteral("Funktionen"));
    PC1->addTab(sheet(buildServiceTab(), "TSService"), QStringLiteral("Service"));
    QWidget *factory = buildFactoryPanel(nullptr);
    LPCB2_XU20 = factory->findChild<QLabel *>(QStringLiteral("LPCB2_XU20"));
    PC1->addTab(sheet(factory, "TSWerk"), QStringLiteral("Werkseinstellungen"));
    // Factory data only in service mode.
    PC1->setTabVisible(3, app().TW_HS);
    connect(PC1, &QTabWidget::tabBarClicked, this, [this] { PC1MouseUp(); });
    connect(PC1, &QTabWidget::currentChanged, this, [this] { PC1MouseUp(); });
    layout->addWidget(PC1, 1);
    retranslate();
}

QWidget *TFXU201::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *typ = named(new QGroupBox(QStringLiteral("Gerätetyp "), page), QStringLiteral("GBTyp_XU20"));
    auto *form = new QFormLayout(typ);
    CBProtokoll_XU20 = named(new QComboBox(typ), QStringLiteral("CBProtokoll_XU20"));
    CBProtokoll_XU20->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                                QStringLiteral("OMNIVAL")});
    CBProtokoll_XU20->setEnabled(false); // shown, not editable
    LPCB1_XU20 = valueLabel(QStringLiteral("LPCB1_XU20"), typ);
    LKennungtext_XU20 = valueLabel(QStringLiteral("LKennungtext_XU20"), typ);
    LFirmware2_XU20 = valueLabel(QStringLiteral("LFirmware2_XU20"), typ);
    LSN1_XU20 = valueLabel(QStringLiteral("LSN1_XU20"), typ);
    LThermo2_XU20 = valueLabel(QStringLiteral("LThermo2_XU20"), typ);
    form->addRow(label("LProtokoll_XU20", "Protokoll", typ), CBProtokoll_XU20);
    form->addRow(label("LPCB_XU20", "Board-Version:", typ), LPCB1_XU20);
    form->addRow(label("LKennung_XU20", "Kennung", typ), LKennungtext_XU20);
    form->addRow(label("LFirmware_XU20", "Firmware", typ), LFirmware2_XU20);
    form->addRow(label("LSN_XU20", "Ger.-Nr.", typ), LSN1_XU20);
    form->addRow(label("LThermo_XU20", "Raumtemperatur", typ), LThermo2_XU20);

    auto *target = named(new QGroupBox(QStringLiteral("Ziel "), page), QStringLiteral("GBZiel_XU20"));
    auto *targetForm = new QFormLayout(target);
    targetForm->addRow(label("LZieladr_XU20", "Ziel-Adresse", target), editor(QStringLiteral("EZieladr_XU20")));
    auto *beeper = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBBeep_XU20")));
    beeper->setText(QStringLiteral("Beeper zur Fehlermeldung"));
    targetForm->addRow(beeper);

    grid->addWidget(typ, 0, 0);
    grid->addWidget(buildMonitoringPanel(page, editor(QStringLiteral("EIntervall_XU20"))), 0, 1);
    grid->addWidget(buildAddressPanel(page), 1, 0);
    grid->addWidget(buildAddressChangePanel(page), 1, 1);
    grid->addWidget(target, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFXU201::buildFunctionsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *key = named(new QGroupBox(QStringLiteral("Taste "), page), QStringLiteral("GBTaste1_XU20"));
    auto *keyGrid = new QGridLayout(key);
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
    T1 = lamp("T1", key);
    keyGrid->addWidget(T1, 0, 2);
    editor(QStringLiteral("ETaste1_XU20"))->setMinimumWidth(180);

    auto *thermo = named(new QGroupBox(QStringLiteral("Thermostat "), page), QStringLiteral("GBThermostat_XU20"));
    auto *thermoGrid = new QGridLayout(thermo);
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
    LCode3_XU20 = label("LCode3_XU20", "Ziel-Code 2", thermo);
    row(thermoGrid, 5, LCode3_XU20, "ECode3_XU20");
    row(thermoGrid, 6, label("LVorrang2_XU20", "Bus-Priorität", thermo), "EVorrang2_XU20");
    CBSperre1 = named(new QCheckBox(QStringLiteral("aktiv"), thermo), QStringLiteral("CBSperre1"));
    CBSperre1->setEnabled(false); // shown only
    thermoGrid->addWidget(label("LSperre1", "Sperre", thermo), 7, 0);
    thermoGrid->addWidget(CBSperre1, 7, 1);
    P1 = lamp("P1", thermo);
    PS1 = lamp("PS1", thermo);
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
    grid->addWidget(thermo, 0, 1, 2, 1);
    grid->addWidget(lcd, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFXU201::buildServiceTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->addWidget(buildBusTestPanel(page));
    col->addStretch();
    return page;
}

void TFXU201::afterOpen()
{
    if (const TXU20 *r = selectedRecord())
        findChild<QLineEdit *>(QStringLiteral("EAdr_neu_XU20"))->setText(QString::number(r->Geradr_XU20));
}

void TFXU201::PC1MouseUp()
{
    g_aktivseite = PC1->currentIndex();
}

void TFXU201::aktualisieren()
{
    {
        const QSignalBlocker tabs(PC1);
        if (g_aktivseite >= 0 && g_aktivseite < PC1->count() && PC1->isTabVisible(g_aktivseite))
            PC1->setCurrentIndex(g_aktivseite);
    }
    if (!refreshCommon(m_header))
        return;
    TXU20 *r = selectedRecord();
    if (r->Port_XU20 == 0)
        r->Port_XU20 = 2004;
    if (r->IP_XU20.isEmpty())
        r->IP_XU20 = QStringLiteral("192.168.0.240");
    if (r->Kennung_HW_XU20 == 255)
        r->Kennung_HW_XU20 = 11;
    // An interval of 0 was never set; 241..254 are kept as they came.
    if (r->Intervall_XU20 == 0)
        r->Intervall_XU20 = 240;
    {
        const QSignalBlocker block(CBProtokoll_XU20);
        CBProtokoll_XU20->setCurrentIndex(r->Protokoll_XU20 < CBProtokoll_XU20->count() ? r->Protokoll_XU20 : -1);
    }
    const QString board = ty4BoardVersionText(r->Kennung_HW_XU20);
    LPCB1_XU20->setText(board);
    if (LPCB2_XU20)
        LPCB2_XU20->setText(board);
    LSN1_XU20->setText(serialText(r->Seriennummer_XU20));
    LKennungtext_XU20->setText(QString::number(r->Kennung_FW_XU20));
    LFirmware2_XU20->setText(r->Firmware_XU20);
    LThermo2_XU20->setText(r->Thermo_XU20);
    const QString keyState = r->Schalt1_XU20 ? tr2("Ein", "On") : tr2("Aus", "Off");
    if (T1->text() != keyState)
        T1->setText(keyState);
    setColour(T1, r->Schalt1_XU20 ? QStringLiteral("#00ff00") : QString());
    setColour(P1, r->Schalt2_XU20 ? QStringLiteral("#00ff00") : QString());
    setColour(PS1, r->Sperre_XU20 ? QStringLiteral("#ff0000") : QStringLiteral("#00ff00"));
    CBSperre1->setChecked(r->Freigabe_XU20);
    // The second thermostat code belongs to the external sensor.
    editor(QStringLiteral("ECode3_XU20"))->setVisible(!r->Internsensor_XU20);
    LCode3_XU20->setVisible(!r->Internsensor_XU20);
    fields().refreshAll();
}

void TFXU201::retranslate()
{
    RecordPage::retranslate();
    aktualisieren();
}

void TFXU201::setMonitoring(int value)
{
    if (TXU20 *r = selectedRecord())
        r->Intervall_XU20 = quint8(value);
}

// ---- runs ----

Recipe TFXU201::unsupportedRecipe(RunKind kind)
{
    const QString name = targetName();
    Recipe recipe;
    recipe.kind = kind;
    switch (kind) {
    case RunKind::Read: recipe.caption = tr2("Daten von ", "Receiving data at ") + name + tr2(" empfangen", ""); break;
    case RunKind::Compare: recipe.caption = tr2("Daten aus ", "Comparing data with ") + name + tr2(" vergleichen", ""); break;
    case RunKind::Write: recipe.caption = tr2("Daten in ", "Writing data to ") + name + tr2(" schreiben", ""); break;
    }
    // The module answers the opening and nothing of its memory: the run ends there.
    recipe.steps.append(openingStep(kind == RunKind::Write, [this](const Type_RXData &) {
        endOwnRun();
        dialogs().ask(DialogKind::Information, QStringLiteral("Info"),
                      tr2("Diese Funktion wird von diesem Gerät nicht unterstützt.",
                          "This function is not supported by this device."),
                      btnOk);
    }));
    recipe.progressMaximum = 1;
    return recipe;
}

void TFXU201::receive()
{
    if (!runActive() && selectedRecord())
        startRun(unsupportedRecipe(RunKind::Read));
}

void TFXU201::compare()
{
    if (!runActive() && selectedRecord())
        startRun(unsupportedRecipe(RunKind::Compare));
}

void TFXU201::send()
{
    // Nothing is written, so there is nothing to confirm.
    if (!runActive() && selectedRecord())
        startRun(unsupportedRecipe(RunKind::Write));
}

} // namespace vc
