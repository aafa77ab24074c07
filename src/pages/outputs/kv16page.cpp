/*
 * Runs the KV16 page. The constructor gives a ServiceOutputs helper hooks that gate, confirm, send
 * and show hand switching of 16 outputs, then builds the tabs and calls aktualisieren to fill
 * them. aktualisieren passes the running-light rate and the record selection to that helper, hides
 * the controls of bistable second outputs and colours the output panels from Schalt_KV16.
 * handleReply turns status replies into Schalt_KV16 and Restzeit_KV16 and repaints; service-switch
 * echoes go to the helper. Release and device removal pass through the helper, around the base
 * class.
 */
#include "pages/outputs/kv16page.h"


#include "link/core/wintimer.h"
#include "pages/common/core/pagelink.h"
#include "shell/core/pagehelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vc {

namespace {
// Indexed by CBRate_KV16's current index, in the same order as its items; for example, index 3
// gives 200 ms.
constexpr int kRateMs[] = {500, 400, 300, 200, 100, 50, 25};

} // namespace

// m_service is created before the tabs, because buildServiceTab connects buttons to it. Hand
// switching may start only with TW_HS set, no run active and a record selected.
TFKV161::TFKV161(QWidget *parent) : RecordPage<TKV16>(kv16Description(), parent)
{
    setObjectName(QStringLiteral("FKV161"));
    ServiceOutputs::Hooks hooks;
    hooks.mayStart = [this] { return app().TW_HS && !runActive() && selectedRecord(); };
    hooks.runActive = [this] { return runActive(); };
    hooks.selected = [this] { return selectedTarget(); };
    // Only a Yes answer counts as consent; any other result returns false.
    hooks.confirm = [this] {
        return dialogs().ask(DialogKind::Warning, QString(),
                             tr2("Möchten Sie die Ausgänge des Gerätes jetzt von Hand schalten? "
                                 "Angeschlossene Verbraucher werden dabei ein- und ausgeschaltet.",
                                 "Do you want to switch the outputs of the device by hand now? "
                                 "Connected loads will be switched on and off."),
                             btnYes | btnNo)
               == mrYes;
    };
    hooks.send = [this](const RunBinding &target, int n, bool on) { Serviceschalten(target, n, on); };
    hooks.show = [this](int n) { showServiceOutput(n); };
    // The helper manages 16 outputs and is parented to the page.
    m_service = new ServiceOutputs(16, std::move(hooks), this);

    buildFrame();
    // The factory tab and the service outputs exist only in service mode.
    PC1 = buildTabs(QStringLiteral("PC1"),
                    {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Settings"},
                     {buildOutputsTab(), "TSOut", "Schaltausgänge", "Switch Outputs"},
                     {buildCodesTab(), "TSCode", "Schaltcodes", "Switch Codes"},
                     {buildServiceTab(), "TSService", "Service", "Service"},
                     {buildFactoryPanel(nullptr), "TSWerk", "Werksdaten", "Factory data", true}});
    GBTest->setVisible(app().TW_HS);

    // Index 3 (200 ms) is set before aktualisieren, which reads the index and passes the matching
    // interval to m_service.
    CBRate_KV16->setCurrentIndex(3);
    retranslate();
    aktualisieren();
}

// Destruction goes through release, so the helper's release steps run here as well.
TFKV161::~TFKV161()
{
    release();
}

// The device-type box and its four identity rows come from shared helpers. The monitoring interval
// editor is looked up by name and handed to the common module-settings layout.
QWidget *TFKV161::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    const TypeBox typ = buildTypeBox(page);
    addIdentityRows(typ.rows, {{IdentityItem::BoardVersion, "LBoardtext_KV16", "LBoard_KV16", "Board-Version:", "Board version:"},
                               {IdentityItem::DeviceId, "LKennungtext_KV16", "LKennung_KV16", "Kennung", "Device id"},
                               {IdentityItem::Firmware, "LFirmware2_KV16", "LFirmware_KV16", "Firmware", "Firmware"},
                               {IdentityItem::Serial, "LSN1_KV16", "LSN_KV16", "Ger.-Nr.", "Ser. No."}});

    layOutModuleSettings(grid, typ.box, editor(QStringLiteral("EIntervall_KV16")));
    return page;
}

QWidget *TFKV161::buildOutputsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    // Unlike the layout file's version, headings are registered through captions() instead of
    // caption.
    auto head = [&](int column, const char *name, const char *de, const char *en, int span = 1) {
        auto *l = named(new QLabel(page), QString::fromLatin1(name));
        captions().add(l, de, en);
        grid->addWidget(l, 0, column, 1, span);
    };
    head(1, "LName_KV16", "Name", "Name");
    head(2, "LEnde_KV16", "abschalten nach", "End delay");
    head(3, "LTag_KV16", "max. Tagesbetriebszeit", "max. daily operating time");
    head(4, "LRest_KV16", "Restzeit", "Remain");
    head(5, "LVerz_KV16", "Verzögerung in s", "Delay in s", 3);
    head(8, "LBistabil_KV16", "bistabil", "bistable");

    const auto rest = [this](int n) {
        const TKV16 *r = selectedRecord();
        return r ? MinToTime(r->Restzeit_KV16[n]) + QStringLiteral(" h") : QString();
    };
    // The columns name editors instead of creating bindings here.
    fields().buildRows(grid, 1, 0, 1, 16,
                       {ColumnDef::panel(QStringLiteral("P%1")), ColumnDef::editor(QStringLiteral("EOut%1")),
                        ColumnDef::editor(QStringLiteral("EStu%1")), ColumnDef::editor(QStringLiteral("ETagStu%1")),
                        ColumnDef::label(QStringLiteral("LStat%1"), QString(), rest),
                        ColumnDef::editor(QStringLiteral("EStart%1")),
                        ColumnDef::label(QStringLiteral("Ls%1"), QStringLiteral("s")),
                        ColumnDef::editor(QStringLiteral("EEnd%1"))});
    // EEND6 is placed explicitly in row 6, column 7: the end-delay cell of output 6.
    grid->addWidget(editor(QStringLiteral("EEND6")), 6, 7);
    for (int n = 1; n <= 16; ++n) {
        P[n] = page->findChild<QLabel *>(QStringLiteral("P%1").arg(n));
        editor(QStringLiteral("EOut%1").arg(n))->setMinimumWidth(200);
    }
    // Bistable pairs: the box sits on the row of the pair's first output.
    for (int n = 1; n <= 8; ++n)
        grid->addWidget(editor(QStringLiteral("CB%1").arg(n)), 2 * n - 1, 8, 2, 1, Qt::AlignCenter);
    grid->setColumnStretch(9, 1);
    grid->setRowStretch(17, 1);
    return page;
}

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
        auto *l = named(new QLabel(page), QString::fromLatin1(heads[k][0]));
        captions().add(l, heads[k][1], heads[k][2]);
        grid->addWidget(l, 0, 2 + k);
    }
    // Row name patterns are followed by four code columns, EC%2 plus k for k from 1 to 4.
    QVector<ColumnDef> columns{ColumnDef::panel(QStringLiteral("P%1b")), ColumnDef::editor(QStringLiteral("EOut%1b"))};
    for (int k = 1; k <= 4; ++k)
        columns.append(ColumnDef::editor(QStringLiteral("EC%2") + QString::number(k)));
    fields().buildRows(grid, 1, 0, 1, 16, columns);
    for (int n = 1; n <= 16; ++n) {
        Pb[n] = page->findChild<QLabel *>(QStringLiteral("P%1b").arg(n));
        editor(QStringLiteral("EOut%1b").arg(n))->setMinimumWidth(200);
    }
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(17, 1);
    return page;
}

QWidget *TFKV161::buildServiceTab()
{
    auto *page = new QWidget;
    auto *col = new QVBoxLayout(page);
    col->addWidget(buildBusTestPanel(page));

    // GBTest is set here so the constructor can show or hide the group by TW_HS.
    auto *box = named(new QGroupBox(page), QStringLiteral("GBTest"));
    captions().add(box, "Ausgänge schalten", "Switch Outputs ");
    GBTest = box;
    auto *test = new QGridLayout(box);
    for (int n = 1; n <= 16; ++n) {
        PS[n] = named(new QPushButton(QString::number(n), box), QStringLiteral("PS%1").arg(n));
        PS[n]->setFixedSize(40, 30);
        test->addWidget(PS[n], (n - 1) / 8, (n - 1) % 8);
        // A button click goes to the helper, which runs the hooks from the constructor to gate,
        // confirm and send.
        connect(PS[n], &QPushButton::clicked, this, [this, n] { m_service->click(n); });
        addSendingControl(PS[n]);
    }
    auto *on = named(new QPushButton(box), QStringLiteral("BSEin"));
    auto *off = named(new QPushButton(box), QStringLiteral("BSAus"));
    captions().add(on, "Dauer-Ein", "Permanent on");
    captions().add(off, "Aus", "Off");
    CBRate_KV16 = named(new QComboBox(box), QStringLiteral("CBRate_KV16"));
    CBRate_KV16->addItems({QStringLiteral("500ms"), QStringLiteral("400ms"), QStringLiteral("300ms"),
                           QStringLiteral("200ms"), QStringLiteral("100ms"), QStringLiteral("  50ms"),
                           QStringLiteral("  25ms")});
    // The running-light controls get a row of their own so the output buttons stay an
    // even grid.
    on->setMinimumWidth(120);
    auto *light = new QHBoxLayout;
    light->addWidget(on);
    light->addWidget(off);
    light->addWidget(CBRate_KV16);
    light->addStretch();
    test->addLayout(light, 2, 0, 1, 9);
    test->setColumnStretch(8, 1);
    // Permanent-on goes straight to the helper's running light.
    connect(on, &QPushButton::clicked, m_service, &ServiceOutputs::startLight);
    // Switching off asks nothing: it is the safe direction.
    connect(off, &QPushButton::clicked, this, [this] {
        // These are the same three conditions as the mayStart hook, but without the confirmation
        // question.
        if (app().TW_HS && !runActive() && selectedRecord())
            m_service->switchAllOff();
    });
    addSendingControl(on);
    addSendingControl(off);
    col->addWidget(box);
    col->addStretch();
    return page;
}

// m_lit holds the panels currently lit. A null panel, or a call whose state matches membership in
// m_lit, returns at once. For example, calling on = true for a panel already in m_lit changes
// nothing.
void TFKV161::setPanelOn(QWidget *panel, bool on)
{
    // Restyling is costly; only a change of state restyles.
    if (!panel || m_lit.contains(panel) == on)
        return;
    if (on)
        m_lit.insert(panel);
    else
        m_lit.remove(panel);
    panel->setStyleSheet(on ? QStringLiteral("background-color: #00ff00;") : QString());
}

// restoreTab and the rate come first. recordSelected runs even when refreshCommon reports nothing
// shown, so the helper always learns the current selection. The record is read only after that
// check.
void TFKV161::aktualisieren()
{
    restoreTab();
    const int rate = CBRate_KV16->currentIndex();
    if (rate >= 0 && rate < int(std::size(kRateMs)))
        m_service->setLightInterval(kRateMs[rate]);
    const bool shown = refreshCommon();
    // Another device: what was switched on the last one goes off, and switching this one
    // by hand is asked again.
    m_service->recordSelected(RecordAccess<TKV16>::selectedIndex());
    if (!shown)
        return;
    TKV16 *r = selectedRecord();

    // Outputs of a bistable pair: the second output's controls go, except its end delay.
    for (int n = 1; n <= 8; ++n) {
        const bool hide = r->Bistabil_KV16[n];
        for (QWidget *w : fields().rowWidgets(2 * n)) {
            if (!w->objectName().startsWith(QLatin1String("EEnd"), Qt::CaseInsensitive))
                w->setVisible(!hide);
        }
    }
    // Both tabs' panels for an output follow the same Schalt_KV16 value.
    for (int n = 1; n <= 16; ++n) {
        setPanelOn(P[n], r->Schalt_KV16[n]);
        setPanelOn(Pb[n], r->Schalt_KV16[n]);
    }
    fields().refreshAll();
}

void TFKV161::retranslateTexts()
{
    const int rate = CBRate_KV16->currentIndex();
    CBRate_KV16->setCurrentIndex(rate);
}

// ---- replies and run ends of the KV16 ----

void TFKV161::handleReply(const Type_RXData &rx)
{
    // Live output states: a set bit means off; remaining times as big-endian words.
    if (rx.Data[1] == 63 && rx.Data[2] == 70) {
        // A 63/70 reply matches the frame Serviceschalten sends, so it only acknowledges the
        // helper.
        m_service->acknowledged();
        return;
    }
    TKV16 *r = targetRecord();
    // Code 100 carries the remaining times of outputs 1 to 8, and code 101 those of outputs 9 to
    // 16. Both carry all 16 output states.
    if (!r || rx.Data[1] != 63 || (rx.Data[2] != 100 && rx.Data[2] != 101))
        return;
    for (int n = 1; n <= 8; ++n) {
        // A set bit means off. For example, Data[3] = 0xFE sets bit 0, so output 1 is off and
        // outputs 2 to 8 are on.
        r->Schalt_KV16[n] = (rx.Data[3] & (1 << (n - 1))) == 0;
        r->Schalt_KV16[n + 8] = (rx.Data[4] & (1 << (n - 1))) == 0;
    }
    const int first = rx.Data[2] == 100 ? 1 : 9;
    for (int j = 0; j < 8; ++j)
        r->Restzeit_KV16[first + j] = quint16(rx.Data[5 + 2 * j] * 256 + rx.Data[6 + 2 * j]);
    aktualisieren();
}

void TFKV161::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    const TKV16 *r = RecordAccess<TKV16>::at(engine().binding().recordIndex);
    if (!r)
        return;
    bool ok = false;
    // The two characters at position 12 of Firmware_KV16 are parsed. Only values 1 to 3 warn; a
    // non-numeric value, 0 or 4 and above passes silently. For example, "03" gives 3 and a
    // warning.
    const int v = r->Firmware_KV16.mid(12, 2).toInt(&ok);
    if (ok && v > 0 && v < 4) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom KV16 zu alt, es wird mindestens Version KV16-M168-1.01 benötigt!",
                          "Firmware of KV16 too old, you need version >= KV16-M168-1.01!"),
                      btnOk);
    }
}

// ---- service outputs and running light ----

void TFKV161::Serviceschalten(const RunBinding &target, int n, bool on)
{
    FrameBytes &d = tx();
    // Frame layout: bytes 1–2 are 63/70, bytes 3–9 are the 7-byte service code, byte 10 is the
    // output number, and byte 11 is 10 for on or 0 for off.
    d[1] = 63;
    d[2] = 70;
    putBytes(d, 3, app().codes.serviceCode, 7);
    d[10] = quint8(n);
    d[11] = on ? 10 : 0;
    runFlags().Vergleichsbit = false;
    runFlags().Befehlsfolge = false;
    Sendenausblenden();
    // A negative recordIndex falls back to the currently selected target.
    PageLink::instance().send(kTypeCode, target.recordIndex >= 0 ? target : selectedTarget(),
                              description().sendTimeconnectMs);
}

void TFKV161::showServiceOutput(int n)
{
    // Pending (yellow) until the device's echo, then green for on.
    const QString style = m_service->isPending(n) ? QStringLiteral("background-color: #ffff00;")
                          : m_service->isOn(n)    ? QStringLiteral("background-color: #00ff00;")
                                                  : QString();
    // The last style is cached per output, so repeated calls with the same state skip
    // setStyleSheet.
    if (style == m_serviceStyle[size_t(n)])
        return;
    m_serviceStyle[size_t(n)] = style;
    PS[n]->setStyleSheet(style);
}

void TFKV161::stopPageTimers()
{
    m_service->stopped();
}

void TFKV161::release()
{
    // beginRelease runs before the base release, and its result decides whether all outputs are
    // switched off once the base release has finished.
    const bool switched = m_service->beginRelease();
    RecordPage::release();
    if (switched)
        m_service->switchAllOff();
}

void TFKV161::deviceRemoved(int recordIndex)
{
    // The helper learns of the removal before the base class handles it.
    m_service->deviceRemoved(recordIndex);
    RecordPage::deviceRemoved(recordIndex);
}

} // namespace vc
