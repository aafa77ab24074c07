#include "pages/outputs/pk1page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

QPushButton *button(const char *name, const char *caption, QWidget *parent)
{
    return named(new QPushButton(QString::fromUtf8(caption), parent), QString::fromLatin1(name));
}

QLineEdit *shownEdit(const char *name, QWidget *parent)
{
    auto *e = named(new QLineEdit(parent), QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}
} // namespace

TFPK11::TFPK11(QWidget *parent) : RecordPage<TPK1>(pk1Description(), parent)
{
    setObjectName(QStringLiteral("FPK11"));
    buildFrame();

    // German only; factory controls only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), nullptr, "Einstellungen", "Einstellungen"},
                     {new QWidget, nullptr, "Status", "Status"},
                     {buildOptionsTab(), nullptr, "Optionen", "Optionen"},
                     {new QWidget, nullptr, "DALI", "DALI"},
                     {new QWidget, nullptr, "Konfiguration", "Konfiguration"},
                     {buildServiceTab(), nullptr, "Service", "Service"},
                     {buildFactoryTab(), nullptr, "Werkseinstellungen", "Werkseinstellungen", true}},
                    false);
    // The LAN access and the address are shown, not edited.
    for (const QString &name : {QStringLiteral("E_IP_PK1"), QStringLiteral("E_Port_PK1"), QStringLiteral("EAdr_PK1")}) {
        if (auto *e = qobject_cast<QLineEdit *>(editor(name)))
            e->setReadOnly(true);
    }
    retranslate();
}

QWidget *TFPK11::unavailable(QWidget *control)
{
    withdrawControl(control);
    return control;
}

QWidget *TFPK11::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    auto *typ = named(new QGroupBox(QStringLiteral("PK1 DALI Light Control"), page), QStringLiteral("GBTyp_PK1"));
    auto *form = new QFormLayout(typ);
    CBProtokoll_PK1 = named(new QComboBox(typ), QStringLiteral("CBProtokoll_PK1"));
    CBProtokoll_PK1->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("-"), QStringLiteral("VELMORA"),
                               QStringLiteral("OMNIVAL")});
    CBProtokoll_PK1->setEnabled(false);
    form->addRow(QStringLiteral("Firmware"), new QLabel(QStringLiteral("PK1-X32-1.01"), typ));
    form->addRow(QStringLiteral("Protokoll"), CBProtokoll_PK1);
    form->addRow(QStringLiteral("aktuelle Leistung:"), shownEdit("EGesPower_PK1", typ));
    grid->addWidget(typ, 0, 0);

    auto *monitoring = named(new QGroupBox(QStringLiteral("Überwachung"), page), QStringLiteral("GBUeberwachung_PK1"));
    auto *mrow = new QHBoxLayout(monitoring);
    mrow->addWidget(editor(QStringLiteral("EIntervall_PK1")));
    mrow->addWidget(new QLabel(QStringLiteral("min"), monitoring));
    mrow->addWidget(unavailable(button("BNorm_Ein_PK1", "Ein", monitoring)));
    mrow->addWidget(unavailable(button("BNorm_Aus_PK1", "Aus", monitoring)));
    grid->addWidget(monitoring, 0, 1);

    grid->addWidget(buildAddressPanel(page), 1, 0);
    auto *change = named(new QGroupBox(QStringLiteral("Busadresse ändern "), page), QStringLiteral("GBAdrNeu_PK1"));
    auto *crow = new QHBoxLayout(change);
    crow->addWidget(shownEdit("EAdr_neu_PK1", change));
    crow->addWidget(unavailable(button("BAdr_neu_PK1", "Ändern", change)));
    grid->addWidget(change, 1, 1);

    // The PK1 gets no PC time: its fields stay empty.
    auto *clock = new PcClockPanel({QStringLiteral("GBZeit_PK1"), QStringLiteral("EDatum_PK1"), QStringLiteral("EZeit_PK1"),
                                    QStringLiteral("EWochentag_PK1"), QStringLiteral("LDatum_PK1"),
                                    QStringLiteral("LZeit_PK1"), QStringLiteral("LWochentag_PK1")},
                                   captions(), page);
    unavailable(clock->addSendBox(captions(), "CBSystemzeit_PK1", "Systemzeit zum PK1 senden",
                                  "Systemzeit zum PK1 senden"));
    grid->addWidget(clock, 2, 0);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

QWidget *TFPK11::buildOptionsTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    const char *options[] = {"RS-485 Busmodul", "WLAN-Modul", "Helligkeitssensor", "Bewegungssensor",
                             "Anwesenheitssensor"};
    for (int i = 0; i < 5; ++i)
        column->addWidget(unavailable(
            named(new QCheckBox(QString::fromUtf8(options[i]), page), QStringLiteral("CBOption%1_PK1").arg(i + 1))));
    column->addStretch();
    return page;
}

QWidget *TFPK11::buildServiceTab()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *box = named(new QGroupBox(QStringLiteral("Bus-Test "), page), QStringLiteral("GBBustest_PK1"));
    auto *row = new QHBoxLayout(box);
    row->addWidget(unavailable(button("BBustest_E_PK1", "Ein", box)));
    row->addWidget(unavailable(button("BBustest_A_PK1", "Aus", box)));
    row->addWidget(unavailable(named(new QCheckBox(QStringLiteral("jede Sekunde"), box), QStringLiteral("CBBustest_PK1"))));
    row->addStretch();
    column->addWidget(box);
    column->addStretch();
    return page;
}

QWidget *TFPK11::buildFactoryTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    const char *counters[][2] = {{"RB1_PK1", "Power-On"}, {"RB2_PK1", "Brown-Out"}, {"RB3_PK1", "Watchdog"}};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(unavailable(named(new QRadioButton(QString::fromLatin1(counters[i][1]), page),
                                          QString::fromLatin1(counters[i][0]))),
                        i, 0);
    const char *changes[][2] = {{"EGeraetekennung_PK1", "BChangeK_PK1"}, {"E_SN_PK1", "BChangeS_PK1"},
                                {"EBoard_PK1", "BChangeP_PK1"}};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(shownEdit(changes[i][0], page), 3 + i, 0);
        grid->addWidget(unavailable(button(changes[i][1], "Ändern", page)), 3 + i, 1);
    }
    auto *row = new QHBoxLayout;
    row->addWidget(unavailable(button("BEmpfangen_PK1", "Empfangen", page)));
    row->addWidget(unavailable(button("BSetup_PK1", "Setup", page)));
    row->addWidget(unavailable(button("BDatenholen_PK1", "Daten holen", page)));
    row->addWidget(unavailable(button("Bloeschen_PK1", "Zähler zurücksetzen", page)));
    row->addStretch();
    grid->addLayout(row, 6, 0, 1, 3);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

void TFPK11::aktualisieren()
{
    if (!refreshCommon())
        return;
    TPK1 *r = selectedRecord();
    if (r->Geraetename_PK1.isEmpty())
        r->Geraetename_PK1 = QStringLiteral("Default");
    {
        const QSignalBlocker block(CBProtokoll_PK1);
        CBProtokoll_PK1->setCurrentIndex(r->Protokoll_PK1 < CBProtokoll_PK1->count() ? r->Protokoll_PK1 : -1);
    }
    fields().refreshAll();
}

void TFPK11::retranslate()
{
    RecordPage::retranslate();
    aktualisieren();
}

} // namespace vc
