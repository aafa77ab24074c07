// Layout of the KV16 page: the header and the five tabs. Repeated rows come from the
// field factory's column tables; everything else is placed here.
#include "pages/outputs/kv16page.h"

#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vc {

namespace {
// Sets the Qt object name from a Latin-1 C string and hands back the same pointer with its own
// type, so a widget can be created, named and stored in one expression. The later findChild
// lookups in this file depend on these names.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Builds a named, read-only value display. The minimum width of 60 keeps an empty value from
// collapsing its row, and mouse selection lets the user copy the shown text without being able to
// edit it.
QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = named(new QLabel(parent), name);
    l->setMinimumWidth(60);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A tab whose content scrolls when the page area is small.
QWidget *scrolled(QWidget *content)
{
    // Wraps a tab's content in a frameless QScrollArea that takes the content as its widget.
    // Because setWidgetResizable is true, the content stretches to fill the area, and scroll bars
    // appear only once the area is smaller than the content's minimum size.
    auto *area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}
} // namespace

// Fills the device group box from left to right. First comes the device-name editor, then the
// address caption and its value label, then a stretch, then the Receive, Compare and Send buttons.
// The stretch pushes the three buttons to the right edge, and each button is wired to its click
// handler.
void TFKV161::buildHeader()
{
    GBGeraet_KV16 = named(new QGroupBox(this), "GBGeraet_KV16");
    auto *row = new QHBoxLayout(GBGeraet_KV16);
    // The binding returns a reference into the record, so the same lambda serves both reading and
    // writing Geraetename_KV16. Input is capped at kKV16MaxNameLength, which is 29.
    TextField *name = fields().text(QStringLiteral("EName_KV16"), kKV16MaxNameLength,
                                    bindText([](TKV16 &r) -> QString & { return r.Geraetename_KV16; }));
    name->setMinimumWidth(220);
    row->addWidget(name);
    LAdr_KV16 = named(new QLabel(GBGeraet_KV16), "LAdr_KV16");
    caption(LAdr_KV16, "Adresse", "Address");
    LAdr2_KV16 = valueLabel("LAdr2_KV16", GBGeraet_KV16);
    row->addSpacing(12);
    row->addWidget(LAdr_KV16);
    row->addWidget(LAdr2_KV16);
    row->addStretch();
    BReceive_KV16 = named(new QPushButton(GBGeraet_KV16), "BReceive_KV16");
    BCompare_KV16 = named(new QPushButton(GBGeraet_KV16), "BCompare_KV16");
    BSend_KV16 = named(new QPushButton(GBGeraet_KV16), "BSend_KV16");
    caption(BReceive_KV16, "Empfangen", "Receive");
    caption(BCompare_KV16, "Vergleichen", "Compare");
    caption(BSend_KV16, "Senden", "Send");
    // The three buttons are added in the order Receive, Compare, Send, and each gets the same
    // minimum width of 100.
    for (QPushButton *b : {BReceive_KV16, BCompare_KV16, BSend_KV16}) {
        b->setMinimumWidth(100);
        row->addWidget(b);
    }
    connect(BReceive_KV16, &QPushButton::clicked, this, &TFKV161::BReceive_KV16Click);
    connect(BCompare_KV16, &QPushButton::clicked, this, &TFKV161::BCompare_KV16Click);
    connect(BSend_KV16, &QPushButton::clicked, this, &TFKV161::BSend_KV16Click);
}

// Lays out four group boxes in a 2×2 grid: device type, monitoring, current address and changing
// the bus address. Row 2 and column 2 are empty and take all the stretch, so the boxes stay packed
// in the top-left corner.
QWidget *TFKV161::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    GBTyp = named(new QGroupBox(page), "GBTyp_KV16");
    caption(GBTyp, "Gerätetyp ", "Device type ");
    auto *typ = new QFormLayout(GBTyp);
    CBProtokoll_KV16 = named(new QComboBox(GBTyp), "CBProtokoll_KV16");
    CBProtokoll_KV16->setEnabled(false); // shown, not editable
    LBoardtext_KV16 = valueLabel("LBoardtext_KV16", GBTyp);
    LKennungtext_KV16 = valueLabel("LKennungtext_KV16", GBTyp);
    LFirmware2_KV16 = valueLabel("LFirmware2_KV16", GBTyp);
    LSN1_KV16 = valueLabel("LSN1_KV16", GBTyp);
    // Each form row gets a named caption label, parented to the form's own widget, followed by the
    // given field. The device-type form and the address form both use this helper.
    auto formRow = [&](QFormLayout *form, const char *name, const char *de, const char *en,
                       QWidget *field) {
        auto *l = named(new QLabel(form->parentWidget()), name);
        caption(l, de, en);
        form->addRow(l, field);
    };
    formRow(typ, "LProtokoll_KV16", "Protokoll", "Protocol", CBProtokoll_KV16);
    formRow(typ, "LBoard_KV16", "Board-Version:", "Board version:", LBoardtext_KV16);
    formRow(typ, "LKennung_KV16", "Kennung", "Device id", LKennungtext_KV16);
    formRow(typ, "LFirmware_KV16", "Firmware", "Firmware", LFirmware2_KV16);
    formRow(typ, "LSN_KV16", "Ger.-Nr.", "Ser. No.", LSN1_KV16);

    GBUeberwachung = named(new QGroupBox(page), "GBUeberwachung_KV16");
    caption(GBUeberwachung, "Überwachung ", "Monitoring ");
    auto *mon = new QGridLayout(GBUeberwachung);
    auto *lInterval = named(new QLabel(GBUeberwachung), "LIntervall_KV16");
    caption(lInterval, "Intervall", "Interval");
    // The interval editor writes Intervall_KV16 through a byte reference.
    EIntervall_KV16 = fields().number(QStringLiteral("EIntervall_KV16"), NumberRule{1, 255, 240, 0},
                                      bindByte([](TKV16 &r) -> quint8 & { return r.Intervall_KV16; }));
    // Monitoring off (255) shows an empty field; leaving it empty switches monitoring on.
    EIntervall_KV16->setFormatter([](int v) { return v == 255 ? QString() : QString::number(v); });
    // A raised, centred panel label spans all three columns of row 1, directly below the interval
    // row.
    PNORM_KV16 = named(new QLabel(GBUeberwachung), "PNORM_KV16");
    PNORM_KV16->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PNORM_KV16->setAlignment(Qt::AlignCenter);
    PNORM_KV16->setMinimumWidth(90);
    B_0828_Ein = named(new QPushButton(GBUeberwachung), "B_0828_Ein");
    B_0828_Aus = named(new QPushButton(GBUeberwachung), "B_0828_Aus");
    caption(B_0828_Ein, "Ein", "On");
    caption(B_0828_Aus, "Aus", "Off");
    connect(B_0828_Ein, &QPushButton::clicked, this, &TFKV161::B_0828_EinClick);
    connect(B_0828_Aus, &QPushButton::clicked, this, &TFKV161::B_0828_AusClick);
    // Row 0 holds the caption, the interval editor and the "min" unit in column 2. The On button
    // sits in row 2, column 0, and the Off button spans columns 1 and 2.
    mon->addWidget(lInterval, 0, 0);
    mon->addWidget(EIntervall_KV16, 0, 1);
    mon->addWidget(new QLabel(QStringLiteral("min"), GBUeberwachung), 0, 2);
    mon->addWidget(PNORM_KV16, 1, 0, 1, 3);
    mon->addWidget(B_0828_Ein, 2, 0);
    mon->addWidget(B_0828_Aus, 2, 1, 1, 2);

    GBAdresse = named(new QGroupBox(page), "GBAdresse_KV16");
    caption(GBAdresse, "aktuelle Adresseinstellungen ", "Actual address settings ");
    auto *adr = new QFormLayout(GBAdresse);
    formRow(adr, "LIP_KV16", "IP-Adresse", "IP address",
            fields().ip(QStringLiteral("E_IP_KV16"),
                        bindText([](TKV16 &r) -> QString & { return r.IP_KV16; })));
    // Port_KV16 is a 16-bit member, so it gets its own getter and setter instead of bindByte. With
    // no selected record the getter shows 0 and the setter drops the value. Otherwise the int is
    // narrowed with a quint16 cast.
    formRow(adr, "LPort_KV16", "Port", "Port",
            fields().number(QStringLiteral("E_Port_KV16"), kPortRule,
                            {[this] { const TKV16 *r = selectedRecord(); return r ? int(r->Port_KV16) : 0; },
                             [this](int v) { if (TKV16 *r = selectedRecord()) r->Port_KV16 = quint16(v); }}));
    // The current address is bound as a byte to Geradr_KV16. The 64 and 79 in its rule are the
    // same numbers given to VC_RECORD_TRAITS for TKV16.
    formRow(adr, "LAdr_alt_KV16", "Adresse aktuell", "Aktual address",
            fields().number(QStringLiteral("EAdr_alt_KV16"), NumberRule{64, 79, 64, 0},
                            bindByte([](TKV16 &r) -> quint8 & { return r.Geradr_KV16; })));

    GBAdrNeu = named(new QGroupBox(page), "GBAdrNeu_KV16");
    caption(GBAdrNeu, "Busadresse ändern ", "Change bus address ");
    auto *neu = new QHBoxLayout(GBAdrNeu);
    auto *lNeu = named(new QLabel(GBAdrNeu), "LAdr_neu_KV16");
    caption(lNeu, "Adresse neu", "New address");
    // The new address is a plain QLineEdit, not a field-factory editor, so it has no binding to
    // the record. It is right-aligned and fixed at 50 pixels wide.
    EAdr_neu_KV16 = named(new QLineEdit(GBAdrNeu), "EAdr_neu_KV16");
    EAdr_neu_KV16->setFixedWidth(50);
    EAdr_neu_KV16->setAlignment(Qt::AlignRight);
    BAdr_neu_KV16 = named(new QPushButton(GBAdrNeu), "BAdr_neu_KV16");
    caption(BAdr_neu_KV16, "Ändern", "Change");
    connect(BAdr_neu_KV16, &QPushButton::clicked, this, &TFKV161::BAdr_neu_KV16Click);
    neu->addWidget(lNeu);
    neu->addWidget(EAdr_neu_KV16);
    neu->addWidget(BAdr_neu_KV16);
    neu->addStretch();

    // Device type and monitoring fill row 0; the current address and the address change fill row
    // 1.
    grid->addWidget(GBTyp, 0, 0);
    grid->addWidget(GBUeberwachung, 0, 1);
    grid->addWidget(GBAdresse, 1, 0);
    grid->addWidget(GBAdrNeu, 1, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return scrolled(page);
}

// Row 0 of the grid holds the headings. Rows 1 to 16 each hold one output, built by buildRows from
// the column definitions. Afterwards one bistable checkbox per output pair is placed in column 8.
QWidget *TFKV161::buildOutputsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    // Places a captioned heading in row 0. The delay heading spans three columns (5 to 7),
    // covering the start-delay editor, the "s" label and the end-delay editor.
    auto head = [&](int column, const char *name, const char *de, const char *en, int span = 1) {
        auto *l = named(new QLabel(page), name);
        caption(l, de, en);
        grid->addWidget(l, 0, column, 1, span);
    };
    head(1, "LName_KV16", "Name", "Name");
    head(2, "LEnde_KV16", "abschalten nach", "End delay");
    head(3, "LTag_KV16", "max. Tagesbetriebszeit", "max. daily operating time");
    head(4, "LRest_KV16", "Restzeit", "Remain");
    head(5, "LVerz_KV16", "Verzögerung in s", "Delay in s", 3);
    head(8, "LBistabil_KV16", "bistabil", "bistable");

    // Creates a Time column from four name patterns: the hour editor, the minute editor and their
    // two unit labels. The daily flag picks the TagEnd arrays instead of the End arrays. Each
    // binding captures the row number n by value, so every row writes to its own array index.
    auto time = [this](const char *h, const char *m, const char *uh, const char *um, bool daily) {
        ColumnDef c;
        c.type = ColumnType::Time;
        c.name = QString::fromLatin1(h);
        c.name2 = QString::fromLatin1(m);
        c.name3 = QString::fromLatin1(uh);
        c.name4 = QString::fromLatin1(um);
        c.hours = [this, daily](int n) {
            return bindByte([n, daily](TKV16 &r) -> quint8 & {
                return daily ? r.TagEndStunde_KV16[n] : r.EndStunde_KV16[n];
            });
        };
        c.minutes = [this, daily](int n) {
            return bindByte([n, daily](TKV16 &r) -> quint8 & {
                return daily ? r.TagEndMinute_KV16[n] : r.EndMinute_KV16[n];
            });
        };
        return c;
    };
    // Creates a numeric delay column. Start selects Start_KV16, otherwise Ende_KV16, indexed by
    // the row's output number.
    auto delay = [this](const char *name, bool start) {
        ColumnDef c;
        c.type = ColumnType::Number;
        c.name = QString::fromLatin1(name);
        c.rule = NumberRule{0, 254, 0, 0};
        c.number = [this, start](int n) {
            return bindByte([n, start](TKV16 &r) -> quint8 & {
                return start ? r.Start_KV16[n] : r.Ende_KV16[n];
            });
        };
        return c;
    };
    // The %1 in each column name becomes the output number, which is how the loop below finds, for
    // example, P5 for output 5.
    ColumnDef panel;
    panel.type = ColumnType::Panel;
    panel.name = QStringLiteral("P%1");
    ColumnDef name;
    name.type = ColumnType::Text;
    name.name = QStringLiteral("EOut%1");
    name.maxBytes = kKV16MaxNameLength;
    name.text = [this](int n) {
        return bindText([n](TKV16 &r) -> QString & { return r.Relaisname_KV16[n]; });
    };
    ColumnDef rest;
    rest.type = ColumnType::Label;
    rest.name = QStringLiteral("LStat%1");
    // The remaining-time label formats Restzeit_KV16[n] with MinToTime and adds " h". It shows an
    // empty string while no record is selected.
    rest.display = [this](int n) {
        const TKV16 *r = selectedRecord();
        return r ? MinToTime(r->Restzeit_KV16[n]) + QStringLiteral(" h") : QString();
    };
    ColumnDef seconds;
    seconds.type = ColumnType::Label;
    seconds.name = QStringLiteral("Ls%1");
    seconds.caption = QStringLiteral("s");

    // The column order here must match the heading columns above: panel 0, name 1, end time 2,
    // daily time 3, remaining time 4, start delay 5, "s" 6, end delay 7.
    fields().buildRows(grid, 1, 0, 1, 16,
                       {panel, name, time("EStu%1", "EMin%1", "Lh%1", "Lmin%1", false),
                        time("ETagStu%1", "ETagMin%1", "LTh%1", "LTmin%1", true), rest,
                        delay("EStart%1", true), seconds, delay("EEnd%1", false)});
    // Output 6's end-delay field carries its historical name.
    if (auto *e6 = page->findChild<QWidget *>(QStringLiteral("EEnd6")))
        e6->setObjectName(QStringLiteral("EEND6"));
    // The panels and remaining-time labels are fetched by name into P and LStat, indexed 1 to 16
    // with slot 0 unused. findChild returns null for a missing name, and the name editors are
    // widened to 200.
    for (int n = 1; n <= 16; ++n) {
        P[n] = page->findChild<QLabel *>(QStringLiteral("P%1").arg(n));
        LStat[n] = page->findChild<QLabel *>(QStringLiteral("LStat%1").arg(n));
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("EOut%1").arg(n)))
            e->setMinimumWidth(200);
    }
    // Bistable pairs: the box sits on the row of the pair's first output.
    for (int n = 1; n <= 8; ++n) {
        // A pair's checkbox reads as checked only when a record is selected and Bistabil_KV16[n]
        // is set. Unchecking it switches the pair's second output off and restores that output's
        // default name. For example, with n = 3, Schalt_KV16[6] becomes false and
        // Relaisname_KV16[6] becomes relayPrefix() followed by "6".
        CB[n] = fields().flag(QStringLiteral("CB%1").arg(n), QString(),
                              {[this, n] { const TKV16 *r = selectedRecord(); return r && r->Bistabil_KV16[n]; },
                               [this, n](bool on) {
                                   TKV16 *r = selectedRecord();
                                   if (!r)
                                       return;
                                   r->Bistabil_KV16[n] = on;
                                   if (!on) {
                                       r->Schalt_KV16[2 * n] = false;
                                       r->Relaisname_KV16[2 * n] = relayPrefix() + QString::number(2 * n);
                                   }
                               }});
        // Pair n occupies rows 2n−1 and 2n. So pair 1 spans the rows of outputs 1 and 2, and pair
        // 8 spans the rows of outputs 15 and 16.
        grid->addWidget(CB[n], 2 * n - 1, 8, 2, 1, Qt::AlignCenter);
    }
    // Column 9 and row 17 are past the last used cell and absorb any extra space.
    grid->setColumnStretch(9, 1);
    grid->setRowStretch(17, 1);
    return scrolled(page);
}

// Headings sit in columns 2 to 5. Each of the 16 rows holds a panel, the output name and four
// switch-code editors.
QWidget *TFKV161::buildCodesTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    static const char *const heads[4][3] = {
        {"LCode1_KV16", "Schaltcode-1", "Switch Code 1"},
        {"LCode2_KV16", "Schaltcode-2", "Switch Code 2"},
        {"LCode3_KV16", "Schaltcode-3", "Switch Code 3"},
        {"LCode4_KV16", "Schaltcode-4", "Switch Code 4"},
    };
    for (int k = 0; k < 4; ++k) {
        auto *l = named(new QLabel(page), heads[k][0]);
        caption(l, heads[k][1], heads[k][2]);
        grid->addWidget(l, 0, 2 + k);
    }
    ColumnDef panel;
    panel.type = ColumnType::Panel;
    panel.name = QStringLiteral("P%1b");
    ColumnDef name;
    name.type = ColumnType::Text;
    name.name = QStringLiteral("EOut%1b");
    name.readOnly = true;
    // The text binding has only a getter; its setter is empty. The name therefore mirrors
    // Relaisname_KV16 as edited on the outputs tab and cannot be changed here.
    name.text = [this](int n) {
        return TextBinding{[this, n] { const TKV16 *r = selectedRecord(); return r ? r->Relaisname_KV16[n] : QString(); },
                           {}};
    };
    QVector<ColumnDef> columns{panel, name};
    for (int k = 1; k <= 4; ++k) {
        ColumnDef code;
        code.type = ColumnType::Number;
        code.name = QStringLiteral("EC%2") + QString::number(k);
        code.rule = kByteRule;
        // Code column k binds the byte Code_KV16[n][k], with k running from 1 to 4.
        code.number = [this, k](int n) {
            return bindByte([n, k](TKV16 &r) -> quint8 & { return r.Code_KV16[n][k]; });
        };
        columns.append(code);
    }
    fields().buildRows(grid, 1, 0, 1, 16, columns);
    // The panels of this tab go into Pb, in parallel with P on the outputs tab, so both can be
    // coloured from the same output state.
    for (int n = 1; n <= 16; ++n) {
        Pb[n] = page->findChild<QLabel *>(QStringLiteral("P%1b").arg(n));
        if (auto *e = page->findChild<QLineEdit *>(QStringLiteral("EOut%1b").arg(n)))
            e->setMinimumWidth(200);
    }
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(17, 1);
    return scrolled(page);
}

// Stacks two groups in one column. The bus-test group holds on/off buttons, a per-second checkbox,
// the operating-hours value with a read button and a status checkbox. The output-switching group
// holds 16 buttons and the running-light row.
QWidget *TFKV161::buildServiceTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);

    GBBustest = named(new QGroupBox(page), "GBBustest_KV16");
    caption(GBBustest, "Bus-Test", "Bus check");
    auto *bus = new QGridLayout(GBBustest);
    BBustest_E = named(new QPushButton(GBBustest), "BBustest_E");
    BBustest_A = named(new QPushButton(GBBustest), "BBustest_A");
    caption(BBustest_E, "Ein", "On");
    caption(BBustest_A, "Aus", "Off");
    CBBustest = named(new QCheckBox(GBBustest), "CBBustest");
    caption(CBBustest, "jede Sekunde", "every second");
    LBetriebsstunden = named(new QLabel(GBBustest), "LBetriebsstunden_KV16");
    caption(LBetriebsstunden, "Betriebsstunden seit Reset", "Operating hours since reset");
    LBS = valueLabel("LBS", GBBustest);
    LBS->setMinimumWidth(120);
    BMAC_Gateway = named(new QPushButton(GBBustest), "BMAC_Gateway");
    caption(BMAC_Gateway, "Daten lesen", "Read data");
    CBStatus_KV16 = named(new QCheckBox(GBBustest), "CBStatus_KV16");
    caption(CBStatus_KV16, "Status jede Sekunde lesen", "Read status every second");
    bus->addWidget(BBustest_E, 0, 0);
    bus->addWidget(BBustest_A, 0, 1);
    bus->addWidget(CBBustest, 0, 2);
    bus->addWidget(LBetriebsstunden, 1, 0, 1, 2);
    bus->addWidget(LBS, 1, 2);
    bus->addWidget(BMAC_Gateway, 1, 3);
    bus->addWidget(CBStatus_KV16, 2, 0, 1, 3);
    bus->setColumnStretch(4, 1);
    connect(BBustest_E, &QPushButton::clicked, this, &TFKV161::BBustest_EClick);
    connect(BBustest_A, &QPushButton::clicked, this, &TFKV161::BBustest_AClick);
    connect(CBBustest, &QCheckBox::clicked, this, &TFKV161::CBBustestMouseUp);
    connect(CBStatus_KV16, &QCheckBox::clicked, this, &TFKV161::CBStatus_KV16MouseUp);
    connect(BMAC_Gateway, &QPushButton::clicked, this, &TFKV161::BMAC_GatewayClick);

    GBTest = named(new QGroupBox(page), "GBTest");
    caption(GBTest, "Ausgänge schalten", "Switch Outputs ");
    auto *test = new QGridLayout(GBTest);
    // Button n sits at row (n−1)/8, column (n−1)%8: for example, n = 9 lands in row 1, column 0,
    // and n = 16 in row 1, column 7. The lambda forwards the button's number to PSClick.
    for (int n = 1; n <= 16; ++n) {
        PS[n] = new QPushButton(QString::number(n), GBTest);
        PS[n]->setObjectName(QStringLiteral("PS%1").arg(n));
        PS[n]->setFixedSize(40, 30);
        PS[n]->setProperty("on", false);
        test->addWidget(PS[n], (n - 1) / 8, (n - 1) % 8);
        connect(PS[n], &QPushButton::clicked, this, [this, n] { PSClick(n); });
    }
    BSEin = named(new QPushButton(GBTest), "BSEin");
    BSAus = named(new QPushButton(GBTest), "BSAus");
    caption(BSEin, "Dauer-Ein", "Permanent on");
    caption(BSAus, "Aus", "Off");
    CBRate_KV16 = named(new QComboBox(GBTest), "CBRate_KV16");
    // The entries are listed in the same order as kRateMs in kv16page.cpp, so the combo box's
    // current index selects the running-light interval in milliseconds.
    CBRate_KV16->addItems({QStringLiteral("500ms"), QStringLiteral("400ms"), QStringLiteral("300ms"),
                           QStringLiteral("200ms"), QStringLiteral("100ms"), QStringLiteral("  50ms"),
                           QStringLiteral("  25ms")});
    // The running-light controls get a row of their own so the output buttons stay an
    // even grid.
    BSEin->setMinimumWidth(120);
    auto *light = new QHBoxLayout;
    light->addWidget(BSEin);
    light->addWidget(BSAus);
    light->addWidget(CBRate_KV16);
    light->addStretch();
    // The light row sits in row 2 and spans nine columns. The stretch on column 8 keeps the output
    // buttons at their fixed size.
    test->addLayout(light, 2, 0, 1, 9);
    test->setColumnStretch(8, 1);
    connect(BSEin, &QPushButton::clicked, this, &TFKV161::BSEinClick);
    connect(BSAus, &QPushButton::clicked, this, &TFKV161::BSAusClick);

    col->addWidget(GBBustest);
    col->addWidget(GBTest);
    col->addStretch();
    return scrolled(page);
}

// Three identity values (board version, device id, serial number) each get an editor and a Change
// button. Below them come three reset-cause radio buttons with value labels, a counter-reset
// button, the processor id and a bottom row of three buttons. Column 4 and row 8 take the stretch.
QWidget *TFKV161::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    // Creates a "Change" button and connects it to the given member handler, so the three identity
    // rows differ only in their name and handler.
    auto change = [&](const char *name, void (TFKV161::*handler)()) {
        auto *b = named(new QPushButton(page), name);
        caption(b, "Ändern", "Change");
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    auto label = [&](const char *name, const char *de, const char *en) {
        auto *l = named(new QLabel(page), name);
        caption(l, de, en);
        return l;
    };
    EBoard_KV16 = named(new QLineEdit(page), "EBoard_KV16");
    EGeraetekennung_KV16 = named(new QLineEdit(page), "EGeraetekennung_KV16");
    E_SN_KV16 = named(new QLineEdit(page), "E_SN_KV16");
    for (QLineEdit *e : {EBoard_KV16, EGeraetekennung_KV16, E_SN_KV16})
        e->setFixedWidth(80);
    // The three editors are fixed at 80 pixels, and the serial number accepts at most 7
    // characters.
    E_SN_KV16->setMaxLength(7);
    BChangeB_KV16 = change("BChangeB_KV16", &TFKV161::BChangeB_KV16Click);
    BChangeK_KV16 = change("BChangeK_KV16", &TFKV161::BChangeK_KV16Click);
    BChangeS_KV16 = change("BChangeS_KV16", &TFKV161::BChangeS_KV16Click);
    LPCB1_KV16 = valueLabel("LPCB1_KV16", page);
    LSN2_KV16 = valueLabel("LSN2_KV16", page);
    grid->addWidget(label("LBoardW_KV16", "Board-Version:", "Board version:"), 0, 0);
    grid->addWidget(EBoard_KV16, 0, 1);
    grid->addWidget(BChangeB_KV16, 0, 2);
    grid->addWidget(LPCB1_KV16, 0, 3);
    grid->addWidget(label("LKennungW_KV16", "Kennung", "Device id"), 1, 0);
    grid->addWidget(EGeraetekennung_KV16, 1, 1);
    grid->addWidget(BChangeK_KV16, 1, 2);
    grid->addWidget(label("LSNW_KV16", "Ger.-Nr.", "Ser. No."), 2, 0);
    grid->addWidget(E_SN_KV16, 2, 1);
    grid->addWidget(BChangeS_KV16, 2, 2);
    grid->addWidget(LSN2_KV16, 2, 3);

    // The reset causes are labelled with fixed English text and are not passed through caption.
    RB1 = named(new QRadioButton(QStringLiteral("Power-On"), page), "RB1");
    RB2 = named(new QRadioButton(QStringLiteral("Brown-Out"), page), "RB2");
    RB3 = named(new QRadioButton(QStringLiteral("Watchdog"), page), "RB3");
    LPowerOn2 = valueLabel("LPowerOn2", page);
    LBrownout2 = valueLabel("LBrownout2", page);
    LWatchdog2 = valueLabel("LWatchdog2", page);
    LProz_ID2 = valueLabel("LProz_ID2", page);
    grid->addWidget(RB1, 3, 0);
    grid->addWidget(LPowerOn2, 3, 1);
    grid->addWidget(RB2, 4, 0);
    grid->addWidget(LBrownout2, 4, 1);
    grid->addWidget(RB3, 5, 0);
    grid->addWidget(LWatchdog2, 5, 1);
    Bloeschen = named(new QPushButton(page), "Bloeschen");
    caption(Bloeschen, "Zähler zurücksetzen", "Reset counter");
    connect(Bloeschen, &QPushButton::clicked, this, &TFKV161::BloeschenClick);
    grid->addWidget(Bloeschen, 4, 2, 1, 2);
    grid->addWidget(label("LProz_ID_KV16", "Prozessor-ID", "Processor id"), 6, 0);
    grid->addWidget(LProz_ID2, 6, 1);

    // The button row spans grid columns 0 to 3 in row 7, below the processor id.
    auto *buttons = new QHBoxLayout;
    BEmpfangen_KV16 = named(new QPushButton(page), "BEmpfangen_KV16");
    BDatenholen_KV16 = named(new QPushButton(page), "BDatenholen_KV16");
    B_Setup_KV16 = named(new QPushButton(QStringLiteral("Setup"), page), "B_Setup_KV16");
    caption(BEmpfangen_KV16, "Empfangen", "Receive");
    caption(BDatenholen_KV16, "Daten holen", "Get data");
    connect(BEmpfangen_KV16, &QPushButton::clicked, this, &TFKV161::BEmpfangen_KV16Click);
    connect(BDatenholen_KV16, &QPushButton::clicked, this, &TFKV161::BDatenholen_KV16Click);
    connect(B_Setup_KV16, &QPushButton::clicked, this, &TFKV161::B_Setup_KV16Click);
    buttons->addWidget(BEmpfangen_KV16);
    buttons->addWidget(BDatenholen_KV16);
    buttons->addWidget(B_Setup_KV16);
    buttons->addStretch();
    grid->addLayout(buttons, 7, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(8, 1);
    return scrolled(page);
}

} // namespace vc
