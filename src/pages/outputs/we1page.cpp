/*
 * Builds the WE1 cable checker's page and runs its cable test. The wiring tab holds fifty pin
 * editors in five groups of ten, whose visibility follows the record's pin count. The test recipe
 * drives each pin in turn, waits the test time, reads the inputs and hands the reply to
 * evaluatePin, storing the pin's colour in the target record's Farbe_WE1. Farbesetzen_WE1 mirrors
 * those colours onto the editors and caches the last style in m_shownColour. Result lines go to
 * the read-only MLog_WE1 status log.
 */
#include "pages/outputs/we1page.h"

#include "pages/outputs/we1cable.h"
#include "shell/core/pagehelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
// Index of the Belegung tab in the list passed to buildTabs; it must follow that list's order.
constexpr int kWiringTab = 1;

QString pinColourStyle(quint8 colour)
{
    switch (colour) {
    case PinOk: return QStringLiteral("background-color: #00ff00;");
    case PinOpen: return QStringLiteral("background-color: #ffbbbb;");
    case PinShort: return QStringLiteral("background-color: #ff4444;");
    // PinUntested gives an empty style sheet, which drops an earlier colour from the editor.
    default: return QString();
    }
}
} // namespace

TFWE11::TFWE11(QWidget *parent) : RecordPage<TWE1>(we1Description(), parent)
{
    setObjectName(QStringLiteral("FWE11"));
    buildFrame();

    auto *status = named(new QWidget, QStringLiteral("TSStatus_WE1"));
    MLog_WE1 = named(new QPlainTextEdit(status), QStringLiteral("MLog_WE1"));
    MLog_WE1->setReadOnly(true);
    MLog_WE1->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(status))->addWidget(MLog_WE1);
    QWidget *service = named(buildBusTestSheet(), QStringLiteral("TSService_WE1"));
    QWidget *factory = buildFactoryPanel(nullptr);
    factory->setObjectName(QStringLiteral("TSWerk_WE1"));
    // German only; factory data only in service mode; the page opens on the wiring.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), nullptr, "Einstellungen", "Einstellungen"},
                     {buildWiringTab(), nullptr, "Belegung", "Belegung"},
                     {status, nullptr, "Status", "Status"},
                     {new QWidget, nullptr, "Konfiguration", "Konfiguration"},
                     {service, nullptr, "Service", "Service"},
                     {factory, nullptr, "Werkseinstellungen", "Werkseinstellungen", true}},
                    false);
    PC1->setCurrentIndex(kWiringTab);

    retranslate();
}

QWidget *TFWE11::buildSettingsTab()
{
    auto *page = named(new QWidget, QStringLiteral("TSEinstellung_WE1"));
    auto *grid = new QGridLayout(page);
    const TypeBox typ = buildTypeBox(page);
    addIdentityRows(typ.rows, {{IdentityItem::Serial, "LSN1_WE1", "LSN_WE1", "Ger.-Nr.", "Ger.-Nr."},
                               {IdentityItem::Firmware, "LFirmware2_WE1", "LFirmware_WE1", "Firmware", "Firmware"},
                               {IdentityItem::BoardVersion, "LPCB1_WE1", "LPCB_WE1", "Board-Version:", "Board-Version:"},
                               {IdentityItem::DeviceId, "LKennungtext_WE1", "LKennung_WE1", "Kennung", "Kennung"}});
    layOutModuleSettings(grid, typ.box, nullptr);
    return page;
}

QWidget *TFWE11::buildWiringTab()
{
    auto *page = named(new QWidget, QStringLiteral("TSBelegung_WE1"));
    auto *column = new QVBoxLayout(page);
    for (int g = 1; g <= 5; ++g) {
        // GB, M and m_pinNumber are indexed from 1, with groups 1..5 and pins 1..50.
        GB[size_t(g)] = named(new QGroupBox(page), QStringLiteral("GB%1_WE1").arg(g));
        auto *grid = new QGridLayout(GB[size_t(g)]);
        grid->setVerticalSpacing(2);
        grid->addWidget(new QLabel(QStringLiteral("Ausgang"), GB[size_t(g)]), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("Eingang"), GB[size_t(g)]), 1, 0);
        for (int i = 1; i <= 10; ++i) {
            // Example: group 3, column 4 gives pin k = 24.
            const int k = (g - 1) * 10 + i;
            m_pinNumber[size_t(k)] = new QLabel(QString::number(k), GB[size_t(g)]);
            grid->addWidget(m_pinNumber[size_t(k)], 0, i, Qt::AlignCenter);
            // The editor is the project field M<k>_WE1 built from the description; the cast relies
            // on that field's editor being a QLineEdit.
            M[size_t(k)] = qobject_cast<QLineEdit *>(editor(QStringLiteral("M%1_WE1").arg(k)));
            M[size_t(k)]->setFixedWidth(34);
            grid->addWidget(M[size_t(k)], 1, i);
        }
        grid->setColumnStretch(11, 1);
        column->addWidget(GB[size_t(g)]);
    }

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Pins:"), page));
    row->addWidget(editor(QStringLiteral("EPins")));
    row->addWidget(editor(QStringLiteral("MZeit_WE1")));
    row->addWidget(new QLabel(QStringLiteral("ms"), page));
    // Each button is named, connected to its handler and added to the row; only Start is
    // registered as a transfer control.
    auto button = [&](const char *name, const char *caption, void (TFWE11::*handler)()) {
        auto *b = named(new QPushButton(QString::fromUtf8(caption), page), QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, handler);
        row->addWidget(b);
        return b;
    };
    button("B11", "Belegung 1:1", &TFWE11::B11Click);
    addTransferControl(button("BStart_WE1", "Start Test", &TFWE11::BStart_WE1Click));
    button("BStop_WE1", "Stopp Test", &TFWE11::BStop_WE1Click);
    button("BReset_WE1", "Reset", &TFWE11::BReset_WE1Click);
    row->addStretch();
    column->addLayout(row);
    column->addStretch();
    return page;
}

void TFWE11::aktualisieren()
{
    // The page continues only when refreshCommon succeeds; the selected record is then used
    // without a further check.
    if (!refreshCommon())
        return;
    const TWE1 *r = selectedRecord();
    // Pin fields follow the pin count: a group shows from its first pin on.
    const int pins = r->Maxpins_WE1;
    // Group 1 always shows. Example: with 23 pins, groups 2 and 3 show (first pins 11 and 21) and
    // groups 4 and 5 hide.
    for (int g = 2; g <= 5; ++g)
        GB[size_t(g)]->setVisible(pins >= (g - 1) * 10 + 1);
    for (int k = 2; k <= kWE1Pins; ++k) {
        // Pins 11, 21, 31 and 41 are skipped because their group's visibility covers them. With 23
        // pins, pins 24..30 hide inside a shown group 3.
        if (k % 10 != 1) {
            M[size_t(k)]->setVisible(pins >= k);
            m_pinNumber[size_t(k)]->setVisible(pins >= k);
        }
    }
    fields().refreshAll();
}

void TFWE11::B11Click()
{
    TWE1 *r = selectedRecord();
    if (!r)
        return;
    // Sets the straight-through wiring, output k to input k, then reports the edit through
    // fieldCommitted.
    for (int k = 1; k <= kWE1Pins; ++k)
        r->Belegung_WE1[size_t(k)] = quint8(k);
    fieldCommitted();
}

// ---- cable test ----

Recipe TFWE11::cableTestRecipe()
{
    const TWE1 *r = selectedRecord();
    // Clamping keeps the test valid when a record holds 0 or out-of-range values for pins or time;
    // without a record, the test uses 1 pin and 500 ms.
    const int pins = r ? std::clamp(int(r->Maxpins_WE1), 1, kWE1Pins) : 1;
    const int testMs = r ? std::clamp(int(r->Testzeit_WE1), 10, 2000) : 500;
    Recipe recipe;
    recipe.kind = RunKind::Read;
    recipe.caption = tr2("Kabeltest ", "Cable test ") + (r ? r->Geraetename_WE1.trimmed() : QString());
    // Two progress units per pin, for example 20 for 10 pins.
    recipe.progressMaximum = 2 * pins;
    recipe.steps.append(action(QStringLiteral("clear"), [this, pins] {
        // Resets the channel counter and tallies and marks only the pins under test as untested,
        // so a repeated run starts from clean colours.
        Kanal_WE1 = 1;
        m_pinsOk = 0;
        m_pinsFaulty = 0;
        if (TWE1 *t = targetRecord()) {
            for (int k = 1; k <= pins; ++k)
                t->Farbe_WE1[size_t(k)] = PinUntested;
        }
        Farbesetzen_WE1();
    }));
    // One pin: drive it, let the cable settle for the test time, read the inputs.
    const QVector<RunStep> pin = {
        exchangeExpecting(QStringLiteral("64"),
                          [this](FrameBytes &d) { buildDriveFrame(d, app().codes.writeCode, Kanal_WE1); }, 64),
        waitFor(QStringLiteral("test time"), testMs),
        exchange(QStringLiteral("68"), [](FrameBytes &d) { buildReadInputsFrame(d, app().codes.writeCode); },
                 [this](const Type_RXData &rx) {
                     // A reply of another command, or one without the write code's echo, is
                     // ignored, so the step keeps waiting for its own reply.
                     if (rx.Data[1] != 68 || !carriesCodeEcho(rx.Data, app().codes.writeCode))
                         return StepReply::Ignore;
                     Kanalauswertung_WE1(rx);
                     return StepReply::Next;
                 }),
        action(QStringLiteral("next pin"), [this] { ++Kanal_WE1; }),
    };
    // The loop runs while Kanal_WE1 stays within the pin count; the next-pin step advances it
    // after each evaluation.
    recipe.steps.append(repeat(QStringLiteral("pin"), pins, [this, pins] { return Kanal_WE1 <= pins; }, pin));
    recipe.steps.append(action(QStringLiteral("summary"), [this] {
        appendLog({tr2("Kabeltest beendet: %1 o.k., %2 fehlerhaft", "Cable test finished: %1 o.k., %2 faulty")
                       .arg(m_pinsOk)
                       .arg(m_pinsFaulty)});
    }));
    return recipe;
}

void TFWE11::BStart_WE1Click()
{
    // A click while a run is active, or with no record selected, has no effect.
    if (runActive() || !selectedRecord())
        return;
    startRun(cableTestRecipe());
}

void TFWE11::BStop_WE1Click()
{
    endOwnRun();
}

void TFWE11::BReset_WE1Click()
{
    // Clears all 50 colours, not only the tested pins; Farbesetzen_WE1 then restyles the editors
    // whose colour changed, and the log is emptied.
    if (TWE1 *r = selectedRecord()) {
        for (int k = 1; k <= kWE1Pins; ++k)
            r->Farbe_WE1[size_t(k)] = PinUntested;
    }
    Farbesetzen_WE1();
    MLog_WE1->clear();
}

void TFWE11::Kanalauswertung_WE1(const Type_RXData &rx)
{
    TWE1 *r = targetRecord();
    if (!r)
        return;
    const PinResult result = evaluatePin(rx.Data, r->Maxpins_WE1, r->Belegung_WE1, app().Sprache);
    // An invalid pin number only adds its log line; no colour or tally changes.
    if (result.valid) {
        r->Farbe_WE1[size_t(result.pin)] = result.colour;
        // Open and short both count as faulty in the summary.
        ++(result.colour == PinOk ? m_pinsOk : m_pinsFaulty);
    }
    appendLog(result.log);
    Farbesetzen_WE1();
}

void TFWE11::Farbesetzen_WE1()
{
    const TWE1 *r = targetRecord();
    if (!r)
        return;
    for (int k = 1; k <= kWE1Pins; ++k) {
        const quint8 colour = r->Farbe_WE1[size_t(k)];
        // Restyling is costly; only a change restyles. Values without a colour leave it.
        if (colour > PinShort || colour == m_shownColour[size_t(k)])
            continue;
        m_shownColour[size_t(k)] = colour;
        M[size_t(k)]->setStyleSheet(pinColourStyle(colour));
    }
}

void TFWE11::appendLog(const QStringList &lines)
{
    for (const QString &line : lines)
        MLog_WE1->appendPlainText(line);
}

QString TFWE11::logText() const
{
    return MLog_WE1->toPlainText();
}

} // namespace vc
