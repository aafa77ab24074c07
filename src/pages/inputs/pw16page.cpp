/*
 * Builds and refreshes the page of the PW16 input card. It has a settings tab, two tabs of sixteen
 * input rows whose editors come from the description's fields, a service tab and a factory tab.
 * The constructor looks up the field editors by their described names and keeps them in arrays.
 * With those arrays, aktualisieren colours each input's state panels and enables only the editors
 * its mode uses. Live values come from the extra 63/100 read step, the bus-test echo, or a 63/100
 * frame passed to handleReply, and Messwertlesen_PW16 decodes each one into the target record. Of
 * these three, only handleReply repaints the page. The mode lists are not described fields: the
 * page fills them on every retranslation and writes a chosen mode directly into the record.
 */
#include "pages/inputs/pw16page.h"

#include "pages/common/pagewidgets.h"
#include "pages/inputs/pw16sensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

// Green marks a closed switch or an input that is not blocked, red a blocked input. An empty
// string gives the default look.
const QString kGreen = QStringLiteral("background-color: #00ff00;");
const QString kRed = QStringLiteral("background-color: #ff0000;");

// Indexed by the mode byte 0..7. The first three are the measuring modes, which is why
// kPW16FirstSwitchingMode is 3.
const char *const kModesGerman[] = {"Thermometer KTY82-110",    "Thermometer PT1000",    "Ohmmeter",
                                    "Thermoschalter KTY82-110", "Thermoschalter PT1000", "Schwellwertschalter",
                                    "Schalter",                 "Taster"};
const char *const kModesEnglish[] = {"Thermometer KTY82-110",   "Thermometer PT1000",   "Resistor meter",
                                     "Thermo Switch KTY82-110", "Thermo Switch PT1000", "Level Switch",
                                     "Switch",                  "Button"};

// True for modes 0..2. A measuring input only reports a value, so its code, priority, release and
// thresholds are disabled.
bool measuringMode(const TPW16 &r, int n)
{
    return r.Betriebsart_PW16[size_t(n)] < kPW16FirstSwitchingMode;
}

// The unit is shown beside both thresholds: °C for the two thermo switches, R for the level
// switch, and nothing for the other modes.
QString unitLabel(const TPW16 &r, int n)
{
    switch (r.Betriebsart_PW16[size_t(n)]) {
    case pw16::ThermoSwitchKty:
    case pw16::ThermoSwitchPt1000: return QStringLiteral("°C");
    case pw16::LevelSwitch: return QStringLiteral("R");
    default: return QString();
    }
}
} // namespace

TFPW161::TFPW161(QWidget *parent) : RecordPage<TPW16>(pw16Description(), parent)
{
    setObjectName(QStringLiteral("FPW161"));
    buildFrame();
    // Factory controls exist only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Einstellungen"},
                     {buildInputsTab(), "TSEingang", "Option 1", "Option 1"},
                     {buildLevelsTab(), "TSThermo", "Option 2", "Option 2"},
                     {buildServiceTab(), "TSService", "Service", "Service"},
                     {buildFactoryPanel(nullptr), "TSWerk", "Werkseinstellungen", "Werkseinstellungen", true}});
    // Thresholds and offsets take up to five characters ("-25,5"), codes three.
    for (int n = 1; n <= kPW16Inputs; ++n) {
        // m_release is kept on its own so refreshInput can uncheck it. m_switching groups the five
        // editors that only a switching input uses.
        m_release[size_t(n)] = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBSperre%1").arg(n)));
        m_switching[size_t(n)] = {m_release[size_t(n)], editor(QStringLiteral("ECode%1").arg(n)),
                                  editor(QStringLiteral("EVorrang%1").arg(n)), editor(QStringLiteral("MEin%1").arg(n)),
                                  editor(QStringLiteral("MAus%1").arg(n))};
        for (const char *name : {"MEin%1", "MAus%1", "MKorr%1", "ECode%1", "EVorrang%1"}) {
            auto *e = qobject_cast<QLineEdit *>(editor(QString::fromLatin1(name).arg(n)));
            // Only the M names, the thresholds and the offset, are five-character fields. Codes
            // and priorities get three characters, enough for "255".
            const bool five = name[0] == 'M';
            e->setMaxLength(five ? 5 : 3);
            if (!five)
                e->setToolTip(QStringLiteral("0..255"));
            // The width fits one digit more than the length allows (6 or 4 digits), plus 14 pixels
            // for the frame.
            e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (five ? 6 : 4) + 14);
        }
    }
    // Sets the captions in the current language once every tab and editor exists.
    retranslate();
}

QWidget *TFPW161::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    // The type box gets the serial, firmware and board-version rows and then the
    // destination-address editor. layOutModuleSettings places the box together with the
    // monitoring-interval editor.
    const TypeBox typ = buildTypeBox(page);
    addIdentityRows(typ.rows, {{IdentityItem::Serial, "LSN1_PW16", "LSN_PW16", "Geräte-Nr.:", "Serial No.:"},
                               {IdentityItem::Firmware, "LFirmware2_PW16", "LFirmware_PW16", "Firmware:", "Firmware:"},
                               {IdentityItem::BoardVersion, "LPCB1_PW16", "LPCB_PW16", "Board-Version:", "Board version:"}});
    captionRow(captions(), typ.rows, "LZieladr_PW16", "Zieladresse:", "Destination address:",
               editor(QStringLiteral("EZieladr_PW16")));

    layOutModuleSettings(grid, typ.box, editor(QStringLiteral("EIntervall_PW16")));
    return page;
}

QWidget *TFPW161::buildInputsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    auto head = [&](int column, const char *name, const char *de, const char *en) {
        columnHead(grid, captions(), column, name, de, en);
    };
    head(0, "LStatus1_PW16", "Status", "Status");
    head(1, "LName1_PW16", "Name", "Name");
    head(2, "LBetrieb_PW16", "Betriebsart", "Operation Mode");
    head(3, "LCode_PW16", "Ziel-Code", "Dest. Code");
    head(4, "LVorrang_PW16", "Priorität", "Priority");
    head(5, "LMess1_PW16", "Messwert", "Value");

    // Gives an empty text while no record is selected, so the value column stays blank.
    const auto live = [](int n) {
        const TPW16 *r = RecordAccess<TPW16>::selected();
        if (!r)
            return QString();
        // Service mode shows the raw values here.
        return app().TW_HS ? QString::number(r->Messwert_PW16[size_t(n)])
                           : pw16::liveText(r->Betriebsart_PW16[size_t(n)], r->Messwert_PW16[size_t(n)]);
    };
    // One row per input, starting at grid row 1, in columns 0..5. The LBetriebPlatz label only
    // reserves column 2; the loop below replaces it with the mode list.
    fields().buildRows(grid, 1, 0, 1, kPW16Inputs,
                       {ColumnDef::panel(QStringLiteral("P%1")), ColumnDef::editor(QStringLiteral("EIn%1")),
                        ColumnDef::label(QStringLiteral("LBetriebPlatz%1")), ColumnDef::editor(QStringLiteral("ECode%1")),
                        ColumnDef::editor(QStringLiteral("EVorrang%1")),
                        ColumnDef::label(QStringLiteral("L1Mess%1"), QString(), live)});
    for (int n = 1; n <= kPW16Inputs; ++n) {
        P[size_t(n)] = page->findChild<QLabel *>(QStringLiteral("P%1").arg(n));
        editor(QStringLiteral("EIn%1").arg(n))->setMinimumWidth(200);
        // The mode list sits in its row's third column.
        QWidget *place = page->findChild<QWidget *>(QStringLiteral("LBetriebPlatz%1").arg(n));
        // The placeholder is taken out of the layout before it is deleted, so the grid keeps no
        // item for a destroyed widget.
        grid->removeWidget(place);
        delete place;
        CBBetrieb[size_t(n)] = named(new QComboBox(page), QStringLiteral("CBBetrieb%1").arg(n));
        grid->addWidget(CBBetrieb[size_t(n)], n, 2);
        // activated is emitted only on a user's choice, not on setCurrentIndex. Showing a record's
        // mode therefore never writes it back.
        connect(CBBetrieb[size_t(n)], &QComboBox::activated, this, [this, n] { CBBetriebChange(n); });
    }
    finishInputGrid(grid, "BMess1", 5);
    return page;
}

// Puts the refresh button in grid row 1, one column right of the live values. Stretch is added in
// the column after it and in the row after input 16.
void TFPW161::finishInputGrid(QGridLayout *grid, const char *refreshName, int column)
{
    // The refresh button beside the first live value: sixteen rows and their heads take
    // the whole height of a laptop's page area at larger fonts. The rows stay together
    // at the top.
    auto *refresh = named(new QPushButton(grid->parentWidget()), QString::fromLatin1(refreshName));
    captions().add(refresh, "aktualisieren", "actualizing");
    connect(refresh, &QPushButton::clicked, this, &TFPW161::BMess1Click);
    addSendingControl(refresh);
    grid->addWidget(refresh, 1, column + 1, Qt::AlignLeft | Qt::AlignTop);
    grid->setColumnStretch(column + 2, 1);
    grid->setRowStretch(kPW16Inputs + 1, 1);
}

QWidget *TFPW161::buildLevelsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    auto head = [&](int column, const char *name, const char *de, const char *en, int span = 1) {
        columnHead(grid, captions(), column, name, de, en, span);
    };
    head(0, "LStatus2_PW16", "Status", "Status");
    head(1, "LSperre_PW16", "Sperre", "Blocking");
    head(2, "LAktiv_PW16", "aktiv", "activ");
    head(4, "LEin_PW16", "Einschalten", "Switch On", 2);
    head(6, "LAus_PW16", "Ausschalten", "Switch Off", 2);
    head(8, "LKorr_PW16", "Offset", "Offset");
    head(9, "LMess2_PW16", "Messwert", "Value");

    // Each lambda reads the selected record when the label is refreshed, so the columns follow the
    // selection. Each gives an empty text when no record is selected.
    const auto record = [] { return RecordAccess<TPW16>::selected(); };
    const auto name = [record](int n) {
        const TPW16 *r = record();
        // Surrounding blanks of the stored name are trimmed for the label.
        return r ? r->Eingangsname_PW16[size_t(n)].trimmed() : QString();
    };
    const auto unit = [record](int n) {
        const TPW16 *r = record();
        return r ? unitLabel(*r, n) : QString();
    };
    const auto live = [record](int n) {
        const TPW16 *r = record();
        return r ? pw16::liveText(r->Betriebsart_PW16[size_t(n)], r->Messwert_PW16[size_t(n)]) : QString();
    };
    fields().buildRows(grid, 1, 0, 1, kPW16Inputs,
                       {ColumnDef::panel(QStringLiteral("P%1b")), ColumnDef::panel(QStringLiteral("PS%1")),
                        ColumnDef::editor(QStringLiteral("CBSperre%1")),
                        ColumnDef::label(QStringLiteral("LSperre%1"), QString(), name),
                        ColumnDef::editor(QStringLiteral("MEin%1")),
                        ColumnDef::label(QStringLiteral("LM%1E"), QString(), unit),
                        ColumnDef::editor(QStringLiteral("MAus%1")),
                        ColumnDef::label(QStringLiteral("LM%1A"), QString(), unit),
                        ColumnDef::editor(QStringLiteral("MKorr%1")),
                        ColumnDef::label(QStringLiteral("L2Mess%1"), QString(), live)});
    for (int n = 1; n <= kPW16Inputs; ++n) {
        Pb[size_t(n)] = page->findChild<QLabel *>(QStringLiteral("P%1b").arg(n));
        PS[size_t(n)] = page->findChild<QLabel *>(QStringLiteral("PS%1").arg(n));
        // Any text is cleared so that only the colour of the blocking panel carries meaning.
        PS[size_t(n)]->clear();
        page->findChild<QLabel *>(QStringLiteral("LSperre%1").arg(n))->setMinimumWidth(160);
    }
    finishInputGrid(grid, "BMess2", 9);
    return page;
}

QWidget *TFPW161::buildServiceTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    QGroupBox *busTest = buildBusTestPanel(page);
    // On this card the bus test also brings the live values.
    captions().add(busTest, "Bus-Test und Messwertaktualisierung", "Bus check and measuring value actualisation");
    col->addWidget(busTest);
    // Shown as on the card's service panel, withdrawn (see the description).
    auto *serviceMode = named(new QCheckBox(QStringLiteral("Servicemode"), page), QStringLiteral("CBServicemode_PW16"));
    auto *wipe = named(new QPushButton(page), QStringLiteral("BWerksreset_PW16"));
    // The caption is German in both languages.
    captions().add(wipe, "Löschen", "Löschen");
    auto *row = new QHBoxLayout;
    row->addWidget(serviceMode);
    row->addWidget(wipe);
    row->addStretch();
    col->addLayout(row);
    col->addStretch();
    return page;
}

// A null widget is skipped.
void TFPW161::setColour(QWidget *w, const QString &colour)
{
    // Restyling is costly; only a change restyles.
    if (w && w->styleSheet() != colour)
        w->setStyleSheet(colour);
}

void TFPW161::aktualisieren()
{
    restoreTab();
    if (!refreshCommon())
        return;
    const TPW16 *r = selectedRecord();
    // The field editors refresh first. Then each input's mode list, panels and enabled editors
    // follow the mode of the selected record.
    fields().refreshAll();
    for (int n = 1; n <= kPW16Inputs; ++n)
        refreshInput(*r, n);
}

void TFPW161::refreshInput(const TPW16 &r, int n)
{
    const size_t i = size_t(n);
    {
        const QSignalBlocker block(CBBetrieb[i]);
        // A mode above 7 has no list entry and shows no selection (-1). The blocker keeps the
        // index change from reaching any handler.
        CBBetrieb[i]->setCurrentIndex(r.Betriebsart_PW16[i] <= 7 ? r.Betriebsart_PW16[i] : -1);
    }
    const bool switching = !measuringMode(r, n);
    // P and Pb turn green only for a switching input whose switch bit is set. PS is plain for a
    // measuring input, red when the input is blocked and green otherwise.
    const QString state = switching && r.Schalt_PW16[i] ? kGreen : QString();
    setColour(P[i], state);
    setColour(Pb[i], state);
    setColour(PS[i], !switching ? QString() : (r.Sperre_PW16[i] ? kRed : kGreen));
    // For example, an input in mode 1 (PT1000 thermometer) disables its release, code, priority
    // and both thresholds, while its offset stays editable.
    for (QWidget *field : m_switching[i])
        field->setEnabled(switching);
    // A measuring input shows its release unchecked; the stored value stays.
    if (!switching && m_release[i]->isChecked())
        m_release[i]->setChecked(false);
}

// Clearing the items would lose the selection, so the index is saved and set back with signals
// blocked. This works only while both name tables keep eight entries in the same order.
void TFPW161::retranslateTexts()
{
    for (int n = 1; n <= kPW16Inputs; ++n) {
        QComboBox *box = CBBetrieb[size_t(n)];
        const QSignalBlocker block(box);
        const int mode = box->currentIndex();
        box->clear();
        for (int m = 0; m < 8; ++m)
            box->addItem(QString::fromUtf8(app().Sprache ? kModesGerman[m] : kModesEnglish[m]));
        box->setCurrentIndex(mode);
    }
}

// Does nothing when no record is selected or the index is outside 0..7, for example -1 for an
// empty list.
void TFPW161::CBBetriebChange(int n)
{
    TPW16 *r = selectedRecord();
    const int mode = CBBetrieb[size_t(n)]->currentIndex();
    if (!r || mode < 0 || mode > 7)
        return;
    r->Betriebsart_PW16[size_t(n)] = quint8(mode);
    fieldCommitted();
}

void TFPW161::BMess1Click()
{
    // The refresh is a bus test with zero filler; its echo carries the live values.
    runFlags().Wiederholung = false;
    readOperatingHours();
}

// ---- replies of the PW16 ----

QVector<RunStep> TFPW161::extraReadSteps()
{
    // Adds one step to a Receive: a 63/100 request with zero filler. The live values of its 63/100
    // reply go into the record being read.
    return {exchangeExpecting(
        QStringLiteral("63/100"),
        [](FrameBytes &d) {
            d[1] = 63;
            d[2] = 100;
            fillData(d, 3, 32, 0);
        },
        63, 100,
        [this](const Type_RXData &rx) {
            if (TPW16 *r = targetRecord())
                Messwertlesen_PW16(*r, rx);
        })};
}

// The echo has the same layout as a 63/100 reply, so it is decoded the same way, but the page is
// not repainted here.
void TFPW161::busTestEcho(const Type_RXData &rx)
{
    if (TPW16 *r = targetRecord())
        Messwertlesen_PW16(*r, rx);
}

// Ignores every frame other than 63/100, and any frame while there is no target record. A decoded
// reply repaints the whole page.
void TFPW161::handleReply(const Type_RXData &rx)
{
    TPW16 *r = targetRecord();
    if (!r || rx.Data[1] != 63 || rx.Data[2] != 100)
        return;
    Messwertlesen_PW16(*r, rx);
    aktualisieren();
}

} // namespace vc
