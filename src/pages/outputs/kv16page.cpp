#include "pages/outputs/kv16page.h"

#include "link/core/buslink.h"
#include "link/core/wintimer.h"
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/project.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vc {

namespace {
// KV16_Aktivseite: the last active tab, kept while the program runs (pages come and go).
int g_aktivseite = 0;

constexpr int kRateMs[] = {500, 400, 300, 200, 100, 50, 25};
} // namespace

TFKV161::TFKV161(QWidget *parent) : DevicePage(kTypeCode, parent)
{
    setObjectName(QStringLiteral("FKV161"));
    Timer_KV16 = new WinTimer(1000, this);
    Timer2_KV16 = new WinTimer(500, this);
    connect(Timer_KV16, &WinTimer::timeout, this, &TFKV161::Timer_KV16Timer);
    connect(Timer2_KV16, &WinTimer::timeout, this, &TFKV161::Timer2_KV16Timer);
    // Frames without a reply (factory data) leave the link connected until Timeconnect
    // elapses; the transfer buttons come back then.
    connect(&BusLink::instance(), &BusLink::connectedChanged, this, [this](bool connected) {
        if (!connected)
            Sendenausblenden();
    });

    auto *layout = new QVBoxLayout(this);
    buildHeader();
    layout->addWidget(GBGeraet_KV16);
    PC1 = new QTabWidget(this);
    PC1->setObjectName(QStringLiteral("PC1"));
    TSEinstellung = buildSettingsTab();
    TSOut = buildOutputsTab();
    TSCode = buildCodesTab();
    TSService = buildServiceTab();
    TSWerk = buildFactoryTab();
    PC1->addTab(TSEinstellung, QString());
    PC1->addTab(TSOut, QString());
    PC1->addTab(TSCode, QString());
    PC1->addTab(TSService, QString());
    PC1->addTab(TSWerk, QString());
    // The factory tab and the service outputs exist only in service mode.
    PC1->setTabVisible(4, app().TW_HS);
    GBTest->setVisible(app().TW_HS);
    connect(PC1, &QTabWidget::tabBarClicked, this, [this] { PC1MouseUp(); });
    connect(PC1, &QTabWidget::currentChanged, this, [this] { PC1MouseUp(); });
    layout->addWidget(PC1, 1);

    addTransferControl(BReceive_KV16);
    addTransferControl(BCompare_KV16);
    addTransferControl(BSend_KV16);
    addTransferControl(BAdr_neu_KV16);
    addTransferControl(BChangeK_KV16);
    addTransferControl(BChangeS_KV16);
    addTransferControl(BEmpfangen_KV16);
    addTransferControl(BDatenholen_KV16);
    for (QWidget *w : {static_cast<QWidget *>(BBustest_E), static_cast<QWidget *>(CBStatus_KV16),
                       static_cast<QWidget *>(BMAC_Gateway), static_cast<QWidget *>(B_Setup_KV16),
                       static_cast<QWidget *>(BChangeB_KV16), static_cast<QWidget *>(Bloeschen),
                       static_cast<QWidget *>(BSEin), static_cast<QWidget *>(BSAus)})
        addSendingControl(w);
    for (int n = 1; n <= 16; ++n)
        addSendingControl(PS[n]);

    CBRate_KV16->setCurrentIndex(3);
    retranslate();
    aktualisieren();
}

TFKV161::~TFKV161()
{
    Timer_KV16->setEnabled(false);
    Timer2_KV16->setEnabled(false);
}

TKV16 *TFKV161::selectedRecord() const
{
    auto &pool = project().pools.KV16;
    const int k = pool.knoten;
    if (k < 0 || k >= int(pool.records.size()))
        return nullptr;
    return &pool.records[size_t(k)];
}

TKV16 *TFKV161::targetRecord() const
{
    auto &pool = project().pools.KV16;
    const int k = currentTarget().recordIndex;
    if (k < 0 || k >= int(pool.records.size()))
        return nullptr;
    return &pool.records[size_t(k)];
}

RunBinding TFKV161::selectedTarget() const
{
    RunBinding b;
    const TKV16 *r = selectedRecord();
    if (!r)
        return b;
    b.recordIndex = project().pools.KV16.knoten;
    b.ip = r->IP_KV16;
    b.port = r->Port_KV16;
    b.busAddress = r->Geradr_KV16;
    return b;
}

IntBinding TFKV161::bindByte(std::function<quint8 &(TKV16 &)> ref)
{
    return {[this, ref] {
                TKV16 *r = selectedRecord();
                return r ? int(ref(*r)) : 0;
            },
            [this, ref](int v) {
                if (TKV16 *r = selectedRecord())
                    ref(*r) = quint8(v);
            }};
}

TextBinding TFKV161::bindText(std::function<QString &(TKV16 &)> ref)
{
    return {[this, ref] {
                TKV16 *r = selectedRecord();
                return r ? ref(*r) : QString();
            },
            [this, ref](const QString &v) {
                if (TKV16 *r = selectedRecord())
                    ref(*r) = v;
            }};
}

QString TFKV161::relayPrefix() const
{
    return app().Sprache ? QStringLiteral("Relais-") : QStringLiteral("Relay ");
}

void TFKV161::setPanelOn(QWidget *panel, bool on)
{
    // Restyling is costly; only a change of state restyles.
    if (!panel || (panel->property("on").isValid() && panel->property("on").toBool() == on))
        return;
    panel->setProperty("on", on);
    panel->setStyleSheet(on ? QStringLiteral("background-color: #00ff00;") : QString());
}

void TFKV161::afterOpen()
{
    if (const TKV16 *r = selectedRecord())
        EAdr_neu_KV16->setText(QString::number(r->Geradr_KV16));
}

void TFKV161::PC1MouseUp()
{
    g_aktivseite = PC1->currentIndex();
}

void TFKV161::aktualisieren()
{
    if (PageHost *host = pageHost()) {
        const QSize area = host->pageAreaSize();
        if (area.isValid() && !area.isEmpty())
            resize(area);
        GBGeraet_KV16->setTitle(host->selectedNodeText() + QLatin1Char(' '));
        project().pools.KV16.knoten = host->selectedSiblingIndex();
    }
    const QSignalBlocker tabs(PC1);
    if (g_aktivseite >= 0 && g_aktivseite < PC1->count() && PC1->isTabVisible(g_aktivseite))
        PC1->setCurrentIndex(g_aktivseite);
    const int rate = CBRate_KV16->currentIndex();
    if (rate >= 0 && rate < int(std::size(kRateMs)))
        Timer2_KV16->setInterval(kRateMs[rate]);
    LinkState &s = link();
    if (!runActive() && !s.Connected) {
        s.HDB2 = 0x59;
        s.HDB2_RF = quint8(s.HDB2 - 1);
        s.HDB1 = 0x4A;
    }
    if (LBS->text() == QLatin1String("0"))
        LBS->clear();

    TKV16 *r = selectedRecord();
    setEnabled(r != nullptr);
    if (!r)
        return;

    // Monitoring: the caption follows the stored value, then the value is normalised.
    PNORM_KV16->setText(r->Intervall_KV16 == 255 ? tr2("deaktiviert", "inactive")
                                                 : tr2("aktiviert", "active"));
    if (r->Intervall_KV16 == 0 || (r->Intervall_KV16 >= 241 && r->Intervall_KV16 <= 254))
        r->Intervall_KV16 = 240;
    const QString colour = r->Intervall_KV16 == 255 ? QStringLiteral("background-color: #ffbbbb;")
                                                    : QStringLiteral("background-color: #00ff00;");
    if (PNORM_KV16->styleSheet() != colour)
        PNORM_KV16->setStyleSheet(colour);
    {
        const QSignalBlocker block(CBProtokoll_KV16);
        CBProtokoll_KV16->setCurrentIndex(r->Protokoll_KV16 < CBProtokoll_KV16->count()
                                              ? r->Protokoll_KV16 : -1);
    }
    if (r->Geraetename_KV16.isEmpty())
        r->Geraetename_KV16 = QStringLiteral("Default");
    LAdr2_KV16->setText(QString::number(r->Geradr_KV16));

    const int hw = r->Kennung_HW_KV16;
    QString board;
    if (hw >= 11) {
        const QString digits = QString::number(hw);
        board = digits.left(1) + QLatin1Char('.') + digits.mid(1, 1);
    }
    LBoardtext_KV16->setText(board);
    LPCB1_KV16->setText(board);
    LKennungtext_KV16->setText(QString::number(r->Kennung_FW_KV16));
    LFirmware2_KV16->setText(r->Firmware_KV16);
    const QString serial = r->Seriennummer_KV16 == QLatin1String("9912999") ? QString()
                                                                             : r->Seriennummer_KV16;
    LSN1_KV16->setText(serial);
    LSN2_KV16->setText(serial);

    // Outputs of a bistable pair: the second output's controls go, except its end delay.
    for (int n = 1; n <= 8; ++n) {
        const bool hide = r->Bistabil_KV16[n];
        for (QWidget *w : fields().rowWidgets(2 * n)) {
            if (w->objectName().startsWith(QLatin1String("EEnd"), Qt::CaseInsensitive))
                continue;
            w->setVisible(!hide);
        }
    }
    for (int n = 1; n <= 16; ++n) {
        if (r->EndStunde_KV16[n] > 23) r->EndStunde_KV16[n] = 0;
        if (r->TagEndStunde_KV16[n] > 23) r->TagEndStunde_KV16[n] = 0;
        if (r->EndMinute_KV16[n] > 59) r->EndMinute_KV16[n] = 0;
        if (r->TagEndMinute_KV16[n] > 59) r->TagEndMinute_KV16[n] = 0;
        if (r->Start_KV16[n] > 254) r->Start_KV16[n] = 0;
        if (r->Ende_KV16[n] > 254) r->Ende_KV16[n] = 0;
        setPanelOn(P[n], r->Schalt_KV16[n]);
        setPanelOn(Pb[n], r->Schalt_KV16[n]);
    }
    auto counter = [](qint32 v) { return v == 22000 ? QString() : QString::number(v); };
    LPowerOn2->setText(counter(r->PowerOn_KV16));
    LBrownout2->setText(counter(r->BrownOut_KV16));
    LWatchdog2->setText(counter(r->Watchdog_KV16));
    LProz_ID2->setText(r->Proz_ID_KV16);

    fields().refreshAll();
}

void TFKV161::retranslate()
{
    PC1->setTabText(0, tr2("Einstellungen", "Settings"));
    PC1->setTabText(1, tr2("Schaltausgänge", "Switch Outputs"));
    PC1->setTabText(2, tr2("Schaltcodes", "Switch Codes"));
    PC1->setTabText(3, QStringLiteral("Service"));
    PC1->setTabText(4, tr2("Werksdaten", "Factory data"));
    for (const auto &[w, german, english] : std::as_const(m_captions)) {
        const QString text = tr2(german, english);
        if (auto *box = qobject_cast<QGroupBox *>(w))
            box->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(text);
    }
    const int rate = CBRate_KV16->currentIndex();
    {
        const QSignalBlocker block(CBProtokoll_KV16);
        const int protocol = CBProtokoll_KV16->currentIndex();
        CBProtokoll_KV16->clear();
        CBProtokoll_KV16->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("-"),
                                    QStringLiteral("VELMORA"), QStringLiteral("OMNIVAL")});
        CBProtokoll_KV16->setCurrentIndex(protocol);
    }
    CBRate_KV16->setCurrentIndex(rate);
}

void TFKV161::setTimeScaleForTests(double factor)
{
    Timer_KV16->setScale(factor);
    Timer2_KV16->setScale(factor);
}

} // namespace vc
