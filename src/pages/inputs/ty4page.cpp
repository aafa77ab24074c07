#include "pages/inputs/ty4page.h"

#include "shell/core/pagehelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
// TY4_Aktivseite: the last active tab, kept while the program runs (pages come and go).
int g_aktivseite = 0;

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = named(new QLabel(parent), name);
    l->setMinimumWidth(60);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A tab sheet whose content scrolls when the page area is small; the sheet carries the
// described name.
QWidget *sheet(QWidget *content, const char *name)
{
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

// Captions the TY4 page shows in German only.
QLabel *germanLabel(const char *name, const char *text, QWidget *parent)
{
    auto *l = named(new QLabel(QString::fromUtf8(text), parent), QString::fromLatin1(name));
    return l;
}
} // namespace

TFTY41::TFTY41(QWidget *parent) : RecordPage<TTY4>(ty4Description(), parent)
{
    setObjectName(QStringLiteral("FTY41"));
    auto *layout = new QVBoxLayout(this);
    m_header = buildHeaderPanel(editor(QStringLiteral("EName_TY4")));
    layout->addWidget(m_header);
    PC1 = named(new QTabWidget(this), QStringLiteral("PC1"));
    PC1->addTab(sheet(buildSettingsTab(), "TSEinstellung"), QStringLiteral("Einstellungen"));
    PC1->addTab(sheet(buildKeysTab(), "TSFunktionen"), QStringLiteral("Funktionen"));
    PC1->addTab(sheet(buildServiceTab(), "TSService"), QStringLiteral("Service"));
    PC1->addTab(sheet(buildFactoryTab(), "TSWerk"), QStringLiteral("Werkseinstellungen"));
    // Factory data only in service mode.
    PC1->setTabVisible(3, app().TW_HS);
    connect(PC1, &QTabWidget::tabBarClicked, this, [this] { PC1MouseUp(); });
    connect(PC1, &QTabWidget::currentChanged, this, [this] { PC1MouseUp(); });
    layout->addWidget(PC1, 1);
    retranslate();
}

QWidget *TFTY41::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *typ = named(new QGroupBox(QStringLiteral("Gerätetyp "), page), QStringLiteral("GBTyp_TY4"));
    auto *form = new QFormLayout(typ);
    CBProtokoll_TY4 = named(new QComboBox(typ), QStringLiteral("CBProtokoll_TY4"));
    CBProtokoll_TY4->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                               QStringLiteral("OMNIVAL")});
    CBProtokoll_TY4->setEnabled(false); // shown, not editable
    LPCB1_TY4 = valueLabel(QStringLiteral("LPCB1_TY4"), typ);
    LKennungtext_TY4 = valueLabel(QStringLiteral("LKennungtext_TY4"), typ);
    LFirmware2_TY4 = valueLabel(QStringLiteral("LFirmware2_TY4"), typ);
    LSN1_TY4 = valueLabel(QStringLiteral("LSN1_TY4"), typ);
    LThermo2_TY4 = valueLabel(QStringLiteral("LThermo2_TY4"), typ);
    form->addRow(germanLabel("LProtokoll_TY4", "Protokoll", typ), CBProtokoll_TY4);
    form->addRow(germanLabel("LPCB_TY4", "Board-Version:", typ), LPCB1_TY4);
    form->addRow(germanLabel("LKennung_TY4", "Kennung", typ), LKennungtext_TY4);
    form->addRow(germanLabel("LFirmware_TY4", "Firmware", typ), LFirmware2_TY4);
    form->addRow(germanLabel("LSN_TY4", "Ger.-Nr.", typ), LSN1_TY4);
    form->addRow(germanLabel("LThermo_TY4", "Raumtemperatur", typ), LThermo2_TY4);

    auto *keys = named(new QGroupBox(QStringLiteral("Tasten "), page), QStringLiteral("GBTasten_TY4"));
    auto *keyForm = new QFormLayout(keys);
    keyForm->addRow(germanLabel("LZieladr_TY4", "Ziel-Adresse", keys), editor(QStringLiteral("EZieladr_TY4")));
    QWidget *beeper = editor(QStringLiteral("CBBeep_TY4"));
    captions().add(beeper, "Beeper zur Fehlermeldung", "Beeper for errors messages");
    keyForm->addRow(beeper);

    grid->addWidget(typ, 0, 0);
    grid->addWidget(buildMonitoringPanel(page, editor(QStringLiteral("EIntervall_TY4"))), 0, 1);
    grid->addWidget(buildAddressPanel(page), 1, 0);
    grid->addWidget(buildAddressChangePanel(page), 1, 1);
    grid->addWidget(keys, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFTY41::buildKeysTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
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
        qobject_cast<QCheckBox *>(night)->setText(QStringLiteral("Nachtlicht"));
        form->addWidget(night, 5, 1);
        T[n] = named(new QLabel(box), QStringLiteral("T%1").arg(n));
        T[n]->setFrameStyle(QFrame::Panel | QFrame::Raised);
        T[n]->setAlignment(Qt::AlignCenter);
        T[n]->setMinimumWidth(50);
        form->addWidget(T[n], 0, 2);
        editor(QStringLiteral("ETaste%1_TY4").arg(n))->setMinimumWidth(160);
        grid->addWidget(box, (n - 1) / 2, (n - 1) % 2);
    }
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFTY41::buildServiceTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->addWidget(buildBusTestPanel(page));
    col->addStretch();
    return page;
}

QWidget *TFTY41::buildFactoryTab()
{
    QWidget *page = buildFactoryPanel(nullptr);
    LPCB2_TY4 = page->findChild<QLabel *>(QStringLiteral("LPCB2_TY4"));
    return page;
}

void TFTY41::afterOpen()
{
    if (const TTY4 *r = selectedRecord())
        findChild<QLineEdit *>(QStringLiteral("EAdr_neu_TY4"))->setText(QString::number(r->Geradr_TY4));
}

void TFTY41::PC1MouseUp()
{
    g_aktivseite = PC1->currentIndex();
}

void TFTY41::aktualisieren()
{
    {
        const QSignalBlocker tabs(PC1);
        if (g_aktivseite >= 0 && g_aktivseite < PC1->count() && PC1->isTabVisible(g_aktivseite))
            PC1->setCurrentIndex(g_aktivseite);
    }
    if (!refreshCommon(m_header))
        return;
    TTY4 *r = selectedRecord();
    if (r->Port_TY4 == 0)
        r->Port_TY4 = 2004;
    if (r->IP_TY4.isEmpty())
        r->IP_TY4 = QStringLiteral("192.168.0.240");
    if (r->Kennung_HW_TY4 == 255)
        r->Kennung_HW_TY4 = 11;
    // An interval of 0 was never set; 241..254 are kept as they came (they are not
    // silently made 240).
    if (r->Intervall_TY4 == 0)
        r->Intervall_TY4 = 240;
    {
        const QSignalBlocker block(CBProtokoll_TY4);
        CBProtokoll_TY4->setCurrentIndex(r->Protokoll_TY4 < CBProtokoll_TY4->count() ? r->Protokoll_TY4 : -1);
    }
    const QString board = ty4BoardVersionText(r->Kennung_HW_TY4);
    LPCB1_TY4->setText(board);
    if (LPCB2_TY4)
        LPCB2_TY4->setText(board);
    LSN1_TY4->setText(serialText(r->Seriennummer_TY4));
    LKennungtext_TY4->setText(QString::number(r->Kennung_FW_TY4));
    LFirmware2_TY4->setText(r->Firmware_TY4);
    LThermo2_TY4->setText(r->Thermo_TY4);
    for (int n = 1; n <= 4; ++n) {
        const bool on = r->Schaltzustand_TY4[n];
        const QString text = on ? tr2("Ein", "On") : tr2("Aus", "Off");
        if (T[n]->text() != text)
            T[n]->setText(text);
        const QString style = on ? QStringLiteral("background-color: #00ff00;") : QString();
        if (T[n]->styleSheet() != style)
            T[n]->setStyleSheet(style);
    }
    fields().refreshAll();
}

void TFTY41::retranslate()
{
    RecordPage::retranslate();
    for (int n = 1; n <= 4; ++n)
        editor(QStringLiteral("EDruck%1_TY4").arg(n))->setToolTip(tr2("in 100ms-Schritten", "Steps of 100ms"));
    for (int n = 1; n <= 4; ++n) {
        editor(QStringLiteral("ECode%1_TY4").arg(n))->setToolTip(QStringLiteral("0..255"));
        editor(QStringLiteral("EVorrang%1_TY4").arg(n))->setToolTip(QStringLiteral("0..255"));
    }
    // Texts derived from the record follow the language too.
    aktualisieren();
}

// ---- replies and run ends of the TY4 ----

void TFTY41::storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout)
{
    RecordPage::storeIdentityReply(rx, layout);
    // The identity reply also carries the room temperature in tenths of a degree.
    if (TTY4 *r = targetRecord(); r && rx.Data[1] == layout.request && layout.request == 42)
        r->Thermo_TY4 = ty4Temperature(rx.Data[8] * 256 + rx.Data[9]);
}

void TFTY41::blockRead(const MemoryBlock<TTY4> &block)
{
    if (&block != &ty4MemoryMap().at(kTY4NameBlock))
        return;
    if (PageHost *host = pageHost())
        host->setStatusText(1, targetRecord()->Geraetename_TY4);
}

void TFTY41::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    const TTY4 *r = RecordAccess<TTY4>::at(engine().binding().recordIndex);
    if (r && firmwareTooOld(r->Firmware_TY4)) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom TY4 zu alt, es wird mindestens Version TY4-M168-1.01 benötigt!",
                          "Firmware of TY4 too old, you need version >= TY4-M168-1.01!"),
                      btnOk);
    }
}

void TFTY41::setMonitoring(int value)
{
    if (TTY4 *r = selectedRecord())
        r->Intervall_TY4 = quint8(value);
}

} // namespace vc
