/*
 * Builds the GK3V page on the shared record page: settings, output assignment, service and factory
 * tabs. The assignment tab leads through four steps: division, key, speaker output and register.
 * Button handlers either change the selection held in the selected record and call
 * selectionChanged, or write the selected sound cell and call soundChanged, which also tells the
 * host the project changed. Both paths end in aktualisieren, which normalizes the selection and
 * repaints the buttons from the record. Keys sound through the MIDI preview with the up-down's
 * transpose, and release silences a held key.
 */
#include "pages/inputs/gk3vpage.h"

#include "pages/common/pagewidgets.h"
#include "shell/core/recorddefaults.h"
#include "shell/midi/midipreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

// Panel colours as the device family's forms give them ($BBGGRR).
constexpr quint32 kDivisionColour[kGK3VDivisions + 1] = {0, 0xF9F9F9, 0xE3E3E3, 0xC9C9C9, 0xA9A9A9};
constexpr quint32 kSelected = 0x00FF00;
constexpr quint32 kWhiteKey = 0xFFFFFF;
constexpr quint32 kPedalKey = 0x20B6EB;
constexpr quint32 kBlackKey = 0x000000;
constexpr quint32 kButtonFace = 0xFFFFFFFF; // not a colour: the style's own face

QColor fromBgr(quint32 bgr)
{
    // Red comes from the low byte and blue from the high one; e.g. 0xF9F9F9 gives QColor(249, 249,
    // 249).
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// aktualisieren subtracts this start, so the starting position shows a transpose of 0, and
// positions 0..100 give -12..88.
int upDownStart() { return 12; }

// The up-down is a vertical scroll bar, whose upper arrow lowers its value; the up-down's
// upper arrow raises the position, so the bar holds the position counted from its top end.
int barValue(const QScrollBar &bar, int position) { return bar.maximum() - position; }
// With the bar's maximum of 100, position 12 is stored as value 88 and read back as 100 - 88 = 12.
int upDownPosition(const QScrollBar &bar) { return bar.maximum() - bar.value(); }

} // namespace

TFGK3V1::TFGK3V1(QWidget *parent) : RecordPage<TGK3V>(gk3vDescription(), parent)
{
    setObjectName(QStringLiteral("FGK3V1"));
    // The record this page is created for is the tree's selection, not whatever record
    // was selected before: that one gets its selection brought into range.
    if (PageHost *host = pageHost())
        RecordTraits<TGK3V>::pool().knoten = host->selectedSiblingIndex();
    // The selection starts on division 1, note 1 and no output, so no sound cell is picked until
    // an output is clicked.
    if (TGK3V *r = selectedRecord()) {
        r->Manual_GK3V = 1;
        r->Ausgang_GK3V = 0;
        r->Note_GK3V = 1;
    }

    buildFrame();

    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Settings"},
                     {buildRegisterTab(), "TSReg", "Ausgangszuordnung", "Output assignment"},
                     {new QWidget, "TSCode", "Schaltcodes", "Switch Codes"},
                     {buildValuesTab(), "TSService", "Service", "Service"},
                     {buildFactoryTab(), "TSWerk", "Werksdaten", "Factory data", true}});
    // The header's, the service tab's and the factory tab's value labels are filled by the
    // shared refresh.
    const auto shown = [this](const char *name) { return findChild<QLabel *>(QLatin1String(name)); };
    // This runs after buildTabs, so findChild finds the labels the tab builders made. Serial and
    // board version each feed two labels, the settings tab's and the factory tab's.
    showsIdentity({{IdentityItem::Firmware, shown("LFirmware2_GK3V")},
                   {IdentityItem::Serial, shown("LSN1_GK3V")},
                   {IdentityItem::Serial, shown("LSN2_GK3V")},
                   {IdentityItem::BoardVersion, shown("LPCB1_GK3V")},
                   {IdentityItem::BoardVersion, shown("LBoardtext_GK3V")},
                   {IdentityItem::DeviceId, shown("LKennungtext_GK3V")}});
    showsCounters(shown("LPowerOn2"), shown("LBrownout2"), shown("LWatchdog2"), shown("LProz_ID2"));

    if (MidiPreview *midi = midiPreview())
        midi->SetCurrentInstrument(0);
    // The bar starts at value 0, and barValue gives 88, so valueChanged fires and runs the first
    // aktualisieren here, after every widget it touches exists.
    setUpDownPosition(upDownStart());
    retranslate();
}

TFGK3V1::~TFGK3V1()
{
    release();
}

void TFGK3V1::release()
{
    // A key held while the page goes must not keep sounding.
    if (MidiPreview *midi = midiPreview())
        midi->allNotesOff();
    // Cleared so that a later mouse-up of that key sends no second NoteOff.
    m_soundingKey = 0;
    RecordPage::release();
}

QWidget *TFGK3V1::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->addWidget(buildAddressPanel(page));
    auto *info = new QGridLayout;
    auto row = [&](int r, const char *captionName, const char *de, const char *en, QWidget *value) {
        auto *caption = named(new QLabel(page), QLatin1String(captionName));
        captions().add(caption, de, en);
        info->addWidget(caption, r, 0);
        info->addWidget(value, r, 1);
    };
    // The protocol row takes row 0, so the row() captions start at 1.
    const ProtocolRow protocol = buildProtocolRow(page);
    info->addWidget(protocol.caption, 0, 0);
    info->addWidget(protocol.list, 0, 1);
    row(1, "LFirmware_GK3V", "Firmware", "Firmware", valueLabel(QStringLiteral("LFirmware2_GK3V"), page));
    row(2, "LSN_GK3V", "Seriennummer", "Serial number", valueLabel(QStringLiteral("LSN1_GK3V"), page));
    row(3, "LPCB_GK3V", "Board-Version", "Board version", valueLabel(QStringLiteral("LPCB1_GK3V"), page));
    // An empty stretching third column keeps the caption and value columns packed to the left.
    info->setColumnStretch(2, 1);
    col->addLayout(info);
    col->addStretch();
    return page;
}

QWidget *TFGK3V1::buildRegisterTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);

    // Step 1: the division, each with its reset.
    auto *divisions = named(new QGroupBox(page), QStringLiteral("GBManual"));
    captions().add(divisions, "Manuale - Schritt-1 ", "Manuals - step 1 ");
    auto *divBox = new QVBoxLayout(divisions);
    auto *divRow = new QHBoxLayout;
    // Buttons sit at index d, 1..4, the same numbering as Manual_GK3V.
    for (int d = 1; d <= kGK3VDivisions; ++d) {
        PMan[d] = named(new QPushButton(divisions), QStringLiteral("PMan%1").arg(d));
        // Checkable only for the lowered look. A click toggles it, and the refresh reached through
        // PManClick sets each division's check from Manual_GK3V again.
        PMan[d]->setCheckable(true);
        // The division's own colour; the chosen one lowered.
        PMan[d]->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset #a0a0a0; "
                                              "padding: 3px; } QPushButton:checked { border: 2px inset #404040; "
                                              "font-weight: bold; }")
                                   .arg(fromBgr(kDivisionColour[d]).name()));
        PMan[d]->setMinimumWidth(90);
        connect(PMan[d], &QPushButton::clicked, this, [this, d] { PManClick(d); });
        auto *reset = named(new QPushButton(QStringLiteral("Reset"), divisions), QStringLiteral("BReset_M%1").arg(d));
        // As narrow as its caption when the row is short of room, not the style's least
        // width of a push button.
        reset->setMinimumWidth(reset->fontMetrics().horizontalAdvance(reset->text()) + 20);
        connect(reset, &QPushButton::clicked, this, [this, d] { BReset_MClick(d); });
        divRow->addWidget(PMan[d]);
        divRow->addWidget(reset);
        divRow->addSpacing(8);
    }
    auto *resetAll = named(new QPushButton(divisions), QStringLiteral("BReset_LS"));
    captions().add(resetAll, "alle Zuordnungen zurücksetzen", "reset all selections");
    connect(resetAll, &QPushButton::clicked, this, &TFGK3V1::BReset_LSClick);
    // On the row of the divisions: the tab fits a laptop's height.
    divRow->addWidget(resetAll);
    divRow->addStretch();
    divBox->addLayout(divRow);
    col->addWidget(divisions);

    // Step 2: the keyboard, white keys below, black keys above them; and the transpose.
    auto *notes = named(new QGroupBox(page), QStringLiteral("GBNoten"));
    captions().add(notes, "Noten - Schritt-2 ", "Notes - step 2 ");
    auto *noteRow = new QHBoxLayout(notes);
    // White keys side by side, the black keys over the gaps between them.
    constexpr int kWhiteWidth = 17, kWhiteHeight = 64, kBlackWidth = 11, kBlackHeight = 40;
    auto *keys = new QWidget(notes);
    keys->setObjectName(QStringLiteral("PKeys"));
    int white = 0;
    // The keyboard's width comes from its white keys: 61 keys from C hold 36 white ones, so the
    // widget is 36 * 17 + 1 = 613 pixels wide.
    for (int k = 1; k <= kGK3VNotes; ++k) {
        if (!isBlackKey(k))
            ++white;
    }
    keys->setFixedSize(white * kWhiteWidth + 1, kWhiteHeight);
    white = 0;
    QList<QPushButton *> blacks;
    for (int k = 1; k <= kGK3VNotes; ++k) {
        PN[k] = named(new QPushButton(keys), QStringLiteral("PN%1").arg(k));
        PN[k]->setFocusPolicy(Qt::NoFocus);
        if (isBlackKey(k)) {
            // A black key is centred on the boundary after the white keys placed so far; e.g. key
            // 2 follows one white key, so x = 17 - 5 = 12, spanning 12..22 across the edge at 17.
            PN[k]->setGeometry(white * kWhiteWidth - kBlackWidth / 2, 0, kBlackWidth, kBlackHeight);
            blacks.append(PN[k]);
        } else {
            // Each white key is one pixel wider than its spacing, so neighbours overlap by a
            // pixel; the container's extra pixel keeps the last key's edge inside.
            PN[k]->setGeometry(white * kWhiteWidth, 0, kWhiteWidth + 1, kWhiteHeight);
            ++white;
        }
        // Pressed and released, not clicked, so that a note sounds for as long as the key is held.
        connect(PN[k], &QPushButton::pressed, this, [this, k] { PNMouseDown(k); });
        connect(PN[k], &QPushButton::released, this, [this, k] { PNMouseUp(k); });
    }
    // Keys are created in keyboard order, so a later white key would cover the black key before
    // it; e.g. key 3's white key at x = 17 overlaps key 2's black key. Raising all black keys puts
    // them on top.
    for (QPushButton *b : blacks)
        b->raise();
    noteRow->addWidget(keys);
    auto *transpose = named(new QGroupBox(notes), QStringLiteral("GBTrans"));
    captions().add(transpose, "Transpose ", "Transpose ");
    auto *tRow = new QHBoxLayout(transpose);
    ETrans = named(new QLineEdit(transpose), QStringLiteral("ETrans"));
    // The transpose is shown here but changed only through the up-down.
    ETrans->setReadOnly(true);
    ETrans->setFixedWidth(40);
    UpDown1 = named(new QScrollBar(Qt::Vertical, transpose), QStringLiteral("UpDown1"));
    UpDown1->setRange(0, 100);
    UpDown1->setFixedHeight(36);
    // A scroll bar takes no focus of its own; the up-down is changed from the keyboard too.
    UpDown1->setFocusPolicy(Qt::StrongFocus);
    // Any change of value, whether from arrows, keys or setUpDownPosition, recomputes the
    // transpose and repaints the page.
    connect(UpDown1, &QScrollBar::valueChanged, this, [this] { aktualisieren(); });
    tRow->addWidget(ETrans);
    tRow->addWidget(UpDown1);
    noteRow->addWidget(transpose);
    noteRow->addStretch();
    col->addWidget(notes);

    // Step 3: the speaker output.
    auto *outputs = named(new QGroupBox(page), QStringLiteral("GB_Out"));
    captions().add(outputs, "Lautsprecherkanal ", "Speaker channel ");
    auto *outRow = new QHBoxLayout(outputs);
    for (int o = 1; o <= kGK3VOutputs; ++o) {
        P[o] = named(new QPushButton(QString::number(o), outputs), QStringLiteral("P%1").arg(o));
        P[o]->setFixedSize(34, 26);
        connect(P[o], &QPushButton::clicked, this, [this, o] { PClick(o); });
        outRow->addWidget(P[o]);
    }
    outRow->addStretch();
    col->addWidget(outputs);

    // Step 4: the register, with the names of the division's registers.
    auto *registers = named(new QGroupBox(page), QStringLiteral("GBRegister"));
    captions().add(registers, "Register - Schritt-4 ", "Registers - step 4 ");
    auto *regGrid = new QGridLayout(registers);
    for (int r = 1; r <= kGK3VRegisters; ++r) {
        PReg[r] = named(new QPushButton(QString::number(r), registers), QStringLiteral("PReg%1").arg(r));
        PReg[r]->setFixedWidth(34);
        connect(PReg[r], &QPushButton::clicked, this, [this, r] { PRegClick(r); });
        // The name editors are the description's EReg fields, whose slots follow the current
        // division.
        QWidget *name = editor(QStringLiteral("EReg%1").arg(r));
        // Four columns of four registers each.
        const int quarter = (r - 1) / 4;
        // For example, register 6 falls in quarter 1 and goes to row 1, with its button in column
        // 2 and its name in column 3.
        regGrid->addWidget(PReg[r], (r - 1) % 4, 2 * quarter);
        regGrid->addWidget(name, (r - 1) % 4, 2 * quarter + 1);
    }
    BReset_R0 = named(new QPushButton(QStringLiteral("Reset"), registers), QStringLiteral("BReset_R0"));
    connect(BReset_R0, &QPushButton::clicked, this, &TFGK3V1::BReset_R0Click);
    // Beside the registers, not below them: the tab fits a laptop's height.
    regGrid->addWidget(BReset_R0, 0, 8, Qt::AlignLeft);
    col->addWidget(registers);
    col->addStretch();
    return page;
}

QWidget *TFGK3V1::buildLabelTab(const std::initializer_list<LabelRow> &rows)
{
    // Caption and value label per row; the values come from the record at each refresh.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int r = 0;
    for (const LabelRow &row : rows) {
        auto *caption = named(new QLabel(page), QLatin1String(row.captionName));
        captions().add(caption, row.german, row.english);
        grid->addWidget(caption, r, 0);
        // Value labels get the names the constructor's shown() looks up.
        grid->addWidget(valueLabel(QLatin1String(row.valueName), page), r, 1);
        ++r;
    }
    grid->setColumnStretch(2, 1);
    // A stretching row after the last one keeps the rows at the top of the tab.
    grid->setRowStretch(r, 1);
    return page;
}

QWidget *TFGK3V1::buildValuesTab()
{
    return buildLabelTab({
        {"LPowerOn1", "Power-On-Resets", "Power on resets", "LPowerOn2"},
        {"LBrownout1", "Brown-Out-Resets", "Brown out resets", "LBrownout2"},
        {"LWatchdog1", "Watchdog-Resets", "Watchdog resets", "LWatchdog2"},
        {"LProz_ID1", "Prozessor-ID", "Processor ID", "LProz_ID2"},
    });
}

QWidget *TFGK3V1::buildFactoryTab()
{
    return buildLabelTab({
        {"LKennung_GK3V", "Gerätekennung", "Device ID", "LKennungtext_GK3V"},
        {"LSN_W_GK3V", "Seriennummer", "Serial number", "LSN2_GK3V"},
        {"LBoard_GK3V", "Board-Version", "Board version", "LBoardtext_GK3V"},
    });
}

void TFGK3V1::paint(QWidget *w, quint32 bgr)
{
    // Restyling is costly; only a change of colour restyles.
    auto it = m_painted.find(w);
    if (it != m_painted.end() && *it == bgr)
        return;
    // The cache is keyed by widget, so each button or editor keeps the last colour given to it.
    m_painted.insert(w, bgr);
    // kButtonFace clears the sheet, so the style's own face comes back.
    w->setStyleSheet(bgr == kButtonFace ? QString()
                                        : QStringLiteral("background-color: %1;").arg(fromBgr(bgr).name()));
}

// ---- handlers ----

void TFGK3V1::PManClick(int division)
{
    TGK3V *r = selectedRecord();
    if (!r || division < 1 || division > kGK3VDivisions)
        return;
    r->Manual_GK3V = quint8(division);
    // Only the selection changes, so the project is not marked as changed.
    selectionChanged();
}

bool TFGK3V1::keyPlayable(int key) const
{
    const TGK3V *r = selectedRecord();
    if (!r || key < 1 || key > kGK3VNotes)
        return false;
    // The pedal has no keys outside its range.
    return r->Manual_GK3V != kGK3VPedal || (key >= kGK3VPedalLow && key <= kGK3VPedalHigh);
}

void TFGK3V1::PNMouseDown(int key)
{
    if (!keyPlayable(key))
        return;
    // keyPlayable has already checked that a record is selected, so this dereference has a record.
    selectedRecord()->Note_GK3V = quint8(key);
    selectionChanged();
    MidiPreview *midi = midiPreview();
    if (!midi)
        return;
    // Only one key sounds at a time. E.g. pressing key 5 while key 3 still sounds first sends
    // NoteOff for key 3, then NoteOn for key 5.
    if (m_soundingKey != 0)
        midi->NoteOff(noteForKey(m_transpose, m_soundingKey), 127);
    m_soundingKey = key;
    midi->NoteOn(noteForKey(m_transpose, key), 127);
}

void TFGK3V1::PNMouseUp(int key)
{
    // Only the sounding key stops. Releasing a key that was refused, or already replaced by
    // another press, does nothing.
    if (key != m_soundingKey || key == 0)
        return;
    m_soundingKey = 0;
    if (MidiPreview *midi = midiPreview())
        midi->NoteOff(noteForKey(m_transpose, key), 127);
}

void TFGK3V1::PClick(int output)
{
    TGK3V *r = selectedRecord();
    if (!r || output < 1 || output > kGK3VOutputs)
        return;
    r->Ausgang_GK3V = quint8(output);
    selectionChanged();
}

void TFGK3V1::PRegClick(int reg)
{
    TGK3V *r = selectedRecord();
    // selectedCell normalizes the selection before it picks the cell.
    quint8 *cell = r ? selectedCell(*r) : nullptr;
    if (!cell || reg < 1 || reg > kGK3VRegisters)
        return; // no output chosen: there is no cell to set
    *cell = quint8(reg);
    // Writing a cell changes the project, so soundChanged also notifies the host.
    soundChanged();
}

void TFGK3V1::BReset_R0Click()
{
    TGK3V *r = selectedRecord();
    quint8 *cell = r ? selectedCell(*r) : nullptr;
    if (!cell)
        return;
    *cell = 0;
    soundChanged();
}

void TFGK3V1::BReset_MClick(int division)
{
    if (!selectedRecord() || division < 1 || division > kGK3VDivisions)
        return;
    QString text;
    if (division == kGK3VPedal) {
        text = tr2("Möchten Sie wirklich alle Ausgangszuordnungen der Einzelnoten aller Register des Pedals jetzt "
                   "zurücksetzen?",
                   "Do you realy want reseting all output selections of single notes each registers of Pedal now?");
    } else {
        // When Sprache is set, the German question is shown; the division number is put into
        // either text.
        text = app().Sprache
                   ? QStringLiteral("Möchten Sie wirklich alle Ausgangszuordnungen der Einzelnoten aller Register "
                                    "von Manual-%1 jetzt zurücksetzen?")
                         .arg(division)
                   : QStringLiteral("Do you realy want reseting all output selections of single notes each "
                                    "registers of Manual %1 now?")
                         .arg(division);
    }
    if (dialogs().ask(DialogKind::Question, QString(), text, btnYes | btnNo) != mrYes)
        return;
    TGK3V *r = selectedRecord(); // the dialog may have outlived a record change
    if (!r)
        return;
    // Clears every cell under Sound_GK3V[division], for all notes and outputs of that division.
    for (auto &note : r->Sound_GK3V[size_t(division)])
        note.fill(0);
    soundChanged();
}

void TFGK3V1::BReset_LSClick()
{
    if (!selectedRecord())
        return;
    if (dialogs().ask(DialogKind::Question, QString(),
                      tr2("Möchten Sie wirklich alle Ausgangszuordnungen der Einzelnoten aller Register aller "
                          "Manuale jetzt zurücksetzen?",
                          "Do you realy want reseting all output selections of single notes each registers of all "
                          "manuals now?"),
                      btnYes | btnNo)
        != mrYes)
        return;
    TGK3V *r = selectedRecord();
    if (!r)
        return;
    // The loop walks the whole sound array, so every division's cells are cleared.
    for (auto &division : r->Sound_GK3V) {
        for (auto &note : division)
            note.fill(0);
    }
    soundChanged();
}

void TFGK3V1::setUpDownPosition(int position)
{
    UpDown1->setValue(barValue(*UpDown1, position)); // refreshes through its signal
}

void TFGK3V1::selectionChanged()
{
    // Choosing a division, note or output is no change of the project.
    aktualisieren();
}

void TFGK3V1::soundChanged()
{
    // Unlike selectionChanged, this also calls Aenderung on the host when there is one.
    aktualisieren();
    if (PageHost *host = pageHost())
        host->Aenderung();
}

// ---- refresh ----

void TFGK3V1::aktualisieren()
{
    restoreTab();
    // For example, value 88 gives position 12 and a transpose of 0, while value 78 gives position
    // 22 and a transpose of 10.
    m_transpose = upDownPosition(*UpDown1) - upDownStart();
    ETrans->setText(QString::number(m_transpose));
    // The transpose is shown even when refreshCommon returns false; the repaint that needs the
    // record is then skipped.
    if (!refreshCommon())
        return;
    TGK3V *r = selectedRecord();
    // Normalizing writes back into the record, so an out-of-range selection is corrected in the
    // record itself.
    normalizeSelection(*r);

    const int division = r->Manual_GK3V;
    const bool pedal = division == kGK3VPedal;
    for (int d = 1; d <= kGK3VDivisions; ++d)
        PMan[d]->setChecked(d == division); // the chosen division lowered
    for (int o = 1; o <= kGK3VOutputs; ++o)
        paint(P[o], o == r->Ausgang_GK3V ? kSelected : kButtonFace);
    // The cell is null while no output is chosen; the register buttons and their reset are then
    // disabled.
    const quint8 *cell = selectedCell(*r);
    for (int reg = 1; reg <= kGK3VRegisters; ++reg) {
        paint(PReg[reg], cell && *cell == reg ? kSelected : kButtonFace);
        // Without an output there is no cell a register could be set in.
        PReg[reg]->setEnabled(cell != nullptr);
        // The name editors take the division's colour, showing whose register names they edit.
        paint(editor(QStringLiteral("EReg%1").arg(reg)), kDivisionColour[division]);
    }
    BReset_R0->setEnabled(cell != nullptr);
    for (int k = 1; k <= kGK3VNotes; ++k) {
        const bool inPedal = k >= kGK3VPedalLow && k <= kGK3VPedalHigh;
        // On the pedal, only keys 12..44 are shown, the same range keyPlayable allows.
        PN[k]->setVisible(!pedal || inPedal);
        // Black keys stay black; white keys take the pedal colour on the pedal, and the selected
        // note overrides both.
        quint32 colour = isBlackKey(k) ? kBlackKey : (pedal ? kPedalKey : kWhiteKey);
        if (k == r->Note_GK3V)
            colour = kSelected;
        paint(PN[k], colour);
    }

    // Runs after normalizeSelection, so the EReg editors reload the names of a division that is in
    // range.
    fields().refreshAll();
}

void TFGK3V1::retranslateTexts()
{
    for (int d = 1; d <= kGK3VDivisions; ++d) {
        // Division 4 is labelled Pedal in both languages; the others are numbered manuals.
        PMan[d]->setText(d == kGK3VPedal ? QStringLiteral("Pedal") : QStringLiteral("Manual %1").arg(d));
    }
}

} // namespace vc
