#include "pages/common/devicepage.h"

#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

namespace vc {

DevicePage::DevicePage(int typeCode, QWidget *parent)
    : DevicePageBase(parent)
    , m_typeCode(typeCode)
    , m_engine(m_flags, *this)
    , m_fields(this, [this] { fieldCommitted(); })
{
    BusLink::instance().registerPage(this);
}

DevicePage::~DevicePage()
{
    if (runActive() || m_flags.Befehlsfolge || m_flags.Wiederholung) {
        // The page goes while its run is under way: nothing may resend for it any more.
        // (Not stopRun: its page timers are gone with the derived page already.)
        m_engine.stop();
        m_flags.clearRunFlags();
        m_continuing = false;
        releaseLink();
    }
    BusLink::instance().unregisterPage(this);
}

LinkState &DevicePage::link() const
{
    return BusLink::instance().state();
}

FrameBytes &DevicePage::tx() const
{
    return link().TXData.Data;
}

int DevicePage::deviceBusAddress() const
{
    return currentTarget().busAddress;
}

RunBinding DevicePage::currentTarget() const
{
    if (m_engine.isRunning())
        return m_engine.binding();
    if (m_continuing)
        return m_binding;
    return selectedTarget();
}

void DevicePage::addTransferControl(QWidget *w)
{
    m_transferControls.append(w);
}

void DevicePage::addSendingControl(QWidget *w)
{
    m_sendingControls.append(w);
}

void DevicePage::Datenempfang(const Type_RXData &rx)
{
    BusLink &bus = BusLink::instance();
    LinkState &s = link();
    bus.setTimeconnectInterval(1000);
    s.Sendewiederholung = 0;
    s.TXData.DestAdd = s.geradrsend;

    if (m_engine.isRunning())
        m_engine.handleReply(rx);
    else
        handleReply(rx);

    // Epilogue: a running sequence sends what the step left in TXData (the next request,
    // or the unchanged one when the reply was not the awaited one).
    if (m_flags.Befehlsfolge) {
        Senden();
    } else {
        bus.COMdisconnect();
        Sendenausblenden();
    }
}

void DevicePage::Sendenausblenden()
{
    LinkState &s = link();
    const bool run = runActive();
    for (const QPointer<QWidget> &w : std::as_const(m_transferControls)) {
        if (w)
            w->setEnabled(!s.Connected && !run);
    }
    for (const QPointer<QWidget> &w : std::as_const(m_sendingControls)) {
        if (w)
            w->setEnabled(!run);
    }
    s.Sendewiederholung = 0;
    if (!s.Connected)
        aktualisieren();
}

void DevicePage::setBefehlsfolge(bool on)
{
    m_flags.Befehlsfolge = on;
    if (!on && m_engine.isRunning())
        m_engine.stop();
}

void DevicePage::stopRun()
{
    m_engine.stop();
    m_flags.clearRunFlags();
    m_continuing = false;
    stopPageTimers();
}

void DevicePage::endOwnRun()
{
    stopRun();
    releaseLink();
    Sendenausblenden();
}

void DevicePage::releaseLink()
{
    BusLink &bus = BusLink::instance();
    bus.disableRepeatTimer();
    bus.progress().hide();
    bus.COMdisconnect();
}

void DevicePage::deviceRemoved(int recordIndex)
{
    if (!runActive())
        return;
    RunBinding bound = currentTarget();
    if (recordIndex == bound.recordIndex) {
        endOwnRun();
        return;
    }
    if (recordIndex < bound.recordIndex) {
        --bound.recordIndex;
        m_binding = bound;
        m_engine.rebind(bound);
    }
}

void DevicePage::Senden()
{
    BusLink &bus = BusLink::instance();
    LinkState &s = link();
    const RunBinding target = currentTarget();
    s.Sendekennung = m_typeCode;
    s.Sende_IP = target.ip;
    s.IP_Address = target.ip;
    s.Sende_Port = target.port;
    s.Port = target.port;
    bus.COMConnect();
    s.geradrsend = target.busAddress;
    s.geradr = target.busAddress;
    s.TXData.DestAdd = target.busAddress;
    s.Connected = true;
    bus.armTimeconnect(sendTimeconnectMs());
    s.HDB2 = 0x59;
    s.HDB2_RF = quint8(s.HDB2 - 1);
    s.HDB1 = 0x4A;
    s.TXData.NumOfDataBytes = 32;
    PacketMonitor::instance().aktualisieren(); // the monitor shows the protocol just set
    bus.Senden();
}

void DevicePage::sendSingle()
{
    m_flags.Befehlsfolge = false;
    Sendenausblenden();
    Senden();
}

bool DevicePage::startRun(Recipe recipe)
{
    if (runActive())
        return false;
    return startRun(std::move(recipe), selectedTarget());
}

bool DevicePage::startRun(Recipe recipe, const RunBinding &binding)
{
    if (m_engine.isRunning() || binding.recordIndex < 0)
        return false;
    m_continuing = false;
    m_binding = binding;
    return m_engine.start(std::move(recipe), binding);
}

void DevicePage::addCompareLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    m_flags.Fehlerarray.append(lines);
    m_flags.Vergleichsfehler = true;
}

void DevicePage::fieldCommitted()
{
    aktualisieren();
    if (PageHost *host = pageHost())
        host->Aenderung();
}

QString DevicePage::compareErrorsHeader() const
{
    return tr2("Vergleichsfehler aufgetreten: ", "Compare errors: ");
}

QString DevicePage::identicalText() const
{
    return tr2("Projektdaten und Gerätdaten identisch.", "Project data and device data identical.");
}

QString DevicePage::tr2(const char *german, const char *english) const
{
    return QString::fromUtf8(app().Sprache ? german : english);
}

FrameBytes &DevicePage::requestData()
{
    return tx();
}

void DevicePage::sendRequest()
{
    Senden();
}

void DevicePage::runStarted(const Recipe &recipe)
{
    BusLink::instance().progress().start(recipe.caption, recipe.progressMaximum);
    Sendenausblenden();
}

void DevicePage::runEnded(RunKind kind, RunEnd end)
{
    BusLink &bus = BusLink::instance();
    if (end == RunEnd::Failed) {
        bus.disableRepeatTimer();
        bus.progress().hide();
        m_flags.clearRunFlags();
        dialogs().beep();
        dialogs().ask(DialogKind::Error, QString(),
                      tr2("Unerwartete Antwort des Gerätes, Sendung abgebrochen!",
                          "Unexpected reply of device, data transfer breaked!"),
                      btnYes);
        return;
    }
    if (kind == RunKind::Write) {
        writeCompleted();
        return;
    }
    bus.disableRepeatTimer();
    bus.progress().hide();
    if (m_flags.Vergleichsfehler) {
        dialogs().beep();
        QString text = compareErrorsHeader() + QStringLiteral("\n\n");
        for (const QString &line : std::as_const(m_flags.Fehlerarray))
            text += line + QLatin1Char('\n');
        m_flags.Fehlerarray.clear();
        m_flags.Vergleichsfehler = false;
        dialogs().ask(DialogKind::Error, QString(), text, btnYes);
    } else if (m_flags.Vergleichsbit) {
        dialogs().ask(DialogKind::Information, QStringLiteral("Info"), identicalText(), btnOk);
    } else {
        readCompleted();
    }
}

} // namespace vc
