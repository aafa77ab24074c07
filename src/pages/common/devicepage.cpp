#include "pages/common/devicepage.h"

#include "link/core/buslink.h"
#include "link/core/progressmodel.h"
#include "link/core/wintimer.h"
#include "pages/common/core/memorymap.h"
#include "pages/common/core/pagelink.h"
#include "pages/common/core/pageservices.h"
#include "pages/common/pagehost.h"
#include "pages/common/pcclockpanel.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

#include <QLineEdit>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vc {

namespace {
PageLink &pageLink()
{
    return PageLink::instance();
}
} // namespace

DevicePage::DevicePage(int typeCode, QWidget *parent)
    : DevicePageBase(parent)
    , m_typeCode(typeCode)
    , m_engine(m_flags, *this)
    , m_fields(this, [this] { fieldCommitted(); })
{
    m_busTestPace = new WinTimer(1000, this);
    m_pollTimer = new WinTimer(1000, this);
    connect(m_busTestPace, &WinTimer::timeout, this, [this] {
        m_busTestPace->setEnabled(false);
        // A run started since the echo ended the bus test.
        if (m_flags.Wiederholung && !runActive())
            busTestOn();
    });
    connect(m_pollTimer, &WinTimer::timeout, this, &DevicePage::pollTick);
    // Frames without a reply (factory data) leave the link connected until Timeconnect
    // elapses; the transfer buttons come back then.
    m_linkDown = connect(&BusLink::instance(), &BusLink::connectedChanged, this, [this](bool connected) {
        if (!connected)
            Sendenausblenden();
    });
    pageLink().registerPage(this);
}

DevicePage::~DevicePage()
{
    // The main window releases a page before it deletes it; this covers any other owner.
    // Nothing of the derived page may run from here on.
    m_released = true;
    QObject::disconnect(m_linkDown);
    if (runActive() || m_flags.Befehlsfolge || m_flags.Wiederholung) {
        m_engine.stop();
        m_flags.clearRunFlags();
        releaseLink();
    }
    pageLink().unregisterPage(this);
}

void DevicePage::release()
{
    if (m_released)
        return;
    // First cut every path into the page, then end what runs: the link's signals fire
    // while the run ends and must not reach a page that is about to go.
    holdRunTexts();
    m_released = true;
    QObject::disconnect(m_linkDown);
    pageLink().unregisterPage(this);
    const bool busy = runActive() || m_flags.Befehlsfolge || m_flags.Wiederholung;
    m_engine.stop();
    m_flags.clearRunFlags();
    m_busTestPace->setEnabled(false);
    m_pollTimer->setEnabled(false);
    stopPageTimers();
    if (busy)
        releaseLink();
}

void DevicePage::setTimeScaleForTests(double factor)
{
    m_timeScale = factor > 0 ? factor : 1.0;
    for (WinTimer *timer : findChildren<WinTimer *>())
        timer->setScale(m_timeScale);
}

bool DevicePage::busTestPacing() const
{
    return m_busTestPace->isEnabled();
}

FrameBytes &DevicePage::tx() const
{
    return pageLink().request();
}

int DevicePage::deviceBusAddress() const
{
    return currentTarget().busAddress;
}

RunBinding DevicePage::currentTarget() const
{
    if (m_engine.isRunning())
        return m_engine.binding();
    return selectedTarget();
}

void DevicePage::addTransferControl(QWidget *w)
{
    if (w)
        m_transferControls.append(w);
}

void DevicePage::addSendingControl(QWidget *w)
{
    if (w)
        m_sendingControls.append(w);
}

QList<QWidget *> DevicePage::controlsThatSend() const
{
    QList<QWidget *> out;
    for (const auto *list : {&m_transferControls, &m_sendingControls}) {
        for (const QPointer<QWidget> &w : *list) {
            if (w)
                out.append(w.data());
        }
    }
    return out;
}

void DevicePage::withdrawControl(QWidget *w)
{
    withdrawControl(w, m_services ? m_services->withdrawn.reason : MessageText{});
}

void DevicePage::withdrawControl(QWidget *w, const MessageText &reason)
{
    if (!w)
        return;
    m_transferControls.removeAll(QPointer<QWidget>(w));
    m_sendingControls.removeAll(QPointer<QWidget>(w));
    auto kept = std::find_if(m_withdrawnControls.begin(), m_withdrawnControls.end(),
                             [w](const auto &entry) { return entry.first == w; });
    if (kept == m_withdrawnControls.end())
        m_withdrawnControls.append({w, reason});
    else
        kept->second = reason;
    w->setEnabled(false);
    w->setToolTip(formatMessage(reason, app().Sprache));
}

bool DevicePage::answersRequest(const Type_RXData &rx, const Type_TXData &tx) const
{
    if (!LinkClient::answersRequest(rx, tx))
        return false;
    // Byte-addressed memory: the reply must name the address asked for. An earlier
    // reply again (a duplicate, a late one) is a stray the link only shows. A device that
    // keeps naming another address would have the request resent forever: past the
    // limit its replies go to the run, which ends with the unexpected-reply message.
    if (m_engine.isRunning() && (rx.Data[1] == m_byteReadCommand || rx.Data[1] == m_byteWriteCommand) && m_byteAddressed) {
        if (sameMemoryAddress(rx, tx, m_byteAddressPos)) {
            m_wrongAddressReplies = 0;
            return true;
        }
        return ++m_wrongAddressReplies > RunEngine::kMaxIgnoredReplies;
    }
    return true;
}

void DevicePage::Datenempfang(const Type_RXData &rx)
{
    if (m_released)
        return;
    pageLink().replyReceived();
    // A text a reply brought that the project file would cut is made holdable: a run's
    // replies when the run ends, however it ends (holdRunTexts), any other reply at once.
    const bool runReply = m_engine.isRunning() && !m_engine.isWaiting();
    if (runReply) {
        m_runTextsPending = true;
        m_engine.handleReply(rx);
    } else if (!sharedReply(rx)) {
        handleReply(rx);
    }
    if (!runReply && !m_released) {
        const QStringList held = holdDeviceTexts(currentTarget().recordIndex);
        if (m_engine.isRunning() && m_engine.kind() == RunKind::Read)
            m_flags.refusedValues << held;
    }

    // Epilogue: a running sequence sends what the step left in the request (the next
    // one, or the unchanged one when the reply was not the awaited one).
    if (m_flags.Befehlsfolge) {
        Senden();
    } else {
        // Going down re-enables the buttons and refreshes the page (Sendenausblenden,
        // through the link's signal); an already idle link says nothing, so it is done here.
        const bool wasConnected = pageLink().connected();
        pageLink().disconnect();
        if (!wasConnected)
            Sendenausblenden();
    }
}

void DevicePage::Sendenausblenden()
{
    if (m_released)
        return;
    updateSendingControls();
    pageLink().clearResendCount();
    if (!pageLink().connected())
        refreshAfterTransfer();
}

void DevicePage::updateSendingControls()
{
    const bool run = runActive();
    const bool connected = pageLink().connected();
    QSet<const QWidget *> held;
    for (const HeldControl &h : std::as_const(m_heldControls)) {
        if (!h.widget)
            continue;
        const MessageText reason = h.reason();
        h.widget->setToolTip(reason.isEmpty() ? h.ownToolTip : formatMessage(reason, app().Sprache));
        if (!reason.isEmpty())
            held.insert(h.widget.data());
    }
    QSet<const QWidget *> listed;
    for (const QPointer<QWidget> &w : std::as_const(m_transferControls)) {
        if (w) {
            w->setEnabled(!connected && !run && !held.contains(w.data()));
            listed.insert(w.data());
        }
    }
    for (const QPointer<QWidget> &w : std::as_const(m_sendingControls)) {
        if (w) {
            w->setEnabled(!run && !held.contains(w.data()));
            listed.insert(w.data());
        }
    }
    for (const HeldControl &h : std::as_const(m_heldControls)) {
        if (h.widget && !listed.contains(h.widget.data()))
            h.widget->setEnabled(!held.contains(h.widget.data()));
    }
}

void DevicePage::holdControlWhile(QWidget *w, std::function<MessageText()> reason)
{
    if (w)
        m_heldControls.append({w, std::move(reason), w->toolTip()});
}

void DevicePage::updateHeldControls()
{
    if (!m_heldControls.isEmpty())
        updateSendingControls();
}

void DevicePage::setBefehlsfolge(bool on)
{
    m_flags.Befehlsfolge = on;
    if (!on && m_engine.isRunning()) {
        holdRunTexts();
        m_engine.stop();
    }
}

// Checking every text of the record after each reply would cost a run of hundreds of replies
// (a ZLx holds 252 event names) more than its exchanges; the texts are checked once instead.
QStringList DevicePage::holdRunTexts()
{
    if (!m_runTextsPending)
        return {};
    m_runTextsPending = false;
    return holdDeviceTexts(m_engine.binding().recordIndex);
}

void DevicePage::holdTextsForSave()
{
    if (m_released)
        return;
    // The read's report still names them, as it names those of a reply outside a run.
    const QStringList held = holdRunTexts();
    if (m_engine.isRunning() && m_engine.kind() == RunKind::Read)
        m_flags.refusedValues << held;
}

void DevicePage::stopRun()
{
    holdRunTexts();
    m_engine.stop();
    m_flags.clearRunFlags();
    m_busTestPace->setEnabled(false);
    m_pollTimer->setEnabled(false);
    if (m_polling)
        m_polling->setChecked(false);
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
    pageLink().stopResend();
    pageLink().progress().hide();
    pageLink().disconnect();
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
        m_engine.rebind(bound);
    }
}

void DevicePage::Senden(int timeconnectMs)
{
    pageLink().send(m_typeCode, currentTarget(), timeconnectMs < 0 ? m_timeconnectMs : timeconnectMs);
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
    if (m_released || m_engine.isRunning() || binding.recordIndex < 0)
        return false;
    // A run ends a running bus test: its echoes would otherwise mix into the run.
    m_busTestPace->setEnabled(false);
    m_wrongAddressReplies = 0;
    return m_engine.start(std::move(recipe), binding);
}

void DevicePage::addCompareLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    m_flags.Fehlerarray.append(lines);
    m_flags.Vergleichsfehler = true;
}

void DevicePage::showSetupLabel()
{
    pageLink().progress().showSetup(
        tr2("Gerätesetup wird ausgeführt, bitte warten.", "Setup of device will executed, please wait."));
}

void DevicePage::showRunCaption(const QString &caption)
{
    pageLink().progress().setCaption(caption);
}

QVector<RunStep> DevicePage::setupThenCompareSteps()
{
    return {action(QStringLiteral("setup text"), [this] { showSetupLabel(); }),
            waitFor(QStringLiteral("setup"), 2000),
            follow(RunKind::Compare, [this] { return compareRecipe().caption; }, compareRecipe().progressMaximum,
                   [this] { return compareRecipe().steps; })};
}

void DevicePage::fieldCommitted()
{
    aktualisieren();
    if (PageHost *host = pageHost())
        host->Aenderung();
}

void DevicePage::uncheckPcTimeOnSelection()
{
    if (m_pcClock && m_pcClock->sendBox() && !(m_services && m_services->selectionKeepsPcTime))
        m_pcClock->sendBox()->setChecked(false);
}

void DevicePage::setClockTime(const QString &time)
{
    if (m_pcClock)
        m_pcClock->setTime(time);
}

void DevicePage::setClockDate(const QString &weekday, const QString &date)
{
    if (m_pcClock)
        m_pcClock->setDate(weekday, date);
}

void DevicePage::buildFrame(QWidget *nameEditor)
{
    auto *column = new QVBoxLayout(this);
    // The page fills the page area; a narrow rim leaves the room to the tabs.
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    m_header = buildHeaderPanel(nameEditor);
    column->addWidget(m_header);
}

QTabWidget *DevicePage::buildTabs(const QString &name, RememberedTab *remembered, const QVector<TabSheet> &sheets)
{
    m_tabs = named(new QTabWidget(this), name);
    for (const TabSheet &t : sheets) {
        QWidget *sheet = t.name ? tabSheet(t.content, t.name) : t.content;
        const int index = m_tabs->addTab(sheet, QString::fromUtf8(app().Sprache ? t.german : t.english));
        m_captions.add(sheet, t.german, t.english);
        if (t.serviceOnly)
            m_tabs->setTabVisible(index, app().TW_HS);
    }
    m_rememberedTab = remembered;
    if (remembered)
        remembered->track(m_tabs);
    if (auto *column = qobject_cast<QVBoxLayout *>(layout()))
        column->addWidget(m_tabs, 1);
    return m_tabs;
}

void DevicePage::restoreTab() const
{
    if (m_tabs && m_rememberedTab)
        m_rememberedTab->restore(m_tabs);
}

void DevicePage::retranslate()
{
    m_captions.apply();
    // The family's withdrawn controls exist once the page is built; their reason follows
    // the language.
    if (m_services) {
        auto collect = [this](const WithdrawnControls &group) {
            for (const QString &name : group.names) {
                QWidget *w = findChild<QWidget *>(name);
                const bool known = std::any_of(m_withdrawnControls.cbegin(), m_withdrawnControls.cend(),
                                               [w](const auto &entry) { return entry.first == w; });
                if (w && !known)
                    m_withdrawnControls.append({w, group.reason});
            }
        };
        collect(m_services->withdrawn);
        for (const WithdrawnControls &group : m_services->alsoWithdrawn)
            collect(group);
        for (const QString &name : m_services->shownFields) {
            if (auto *field = findChild<QLineEdit *>(name))
                field->setReadOnly(true);
        }
    }
    for (const auto &[w, reason] : QList(m_withdrawnControls)) {
        if (w)
            withdrawControl(w, reason);
    }
}

QString DevicePage::tr2(const char *german, const char *english) const
{
    return QString::fromUtf8(app().Sprache ? german : english);
}

// ---- RunPort ----

FrameBytes &DevicePage::requestData()
{
    return tx();
}

void DevicePage::sendRequest()
{
    Senden();
}

void DevicePage::runStarted(RunKind, const QString &caption, int gaugeMaximum)
{
    pageLink().progress().start(caption, gaugeMaximum);
    // The record is unchanged by a start: the controls follow, the fields need no refresh.
    updateSendingControls();
}

void DevicePage::setGaugeMaximum(int maximum)
{
    pageLink().progress().setMaximum(maximum);
}

void DevicePage::schedule(int ms, std::function<void()> fn)
{
    QTimer::singleShot(std::max(1, int(ms * m_timeScale)), this, std::move(fn));
}

void DevicePage::runWaiting()
{
    pageLink().stopResend();
}

void DevicePage::runEnded(RunKind kind, RunEnd end)
{
    pageLink().stopResend();
    pageLink().progress().hide();
    const QStringList heldTexts = holdRunTexts();
    if (end == RunEnd::Failed) {
        m_flags.clearRunFlags();
        dialogs().beep();
        dialogs().ask(DialogKind::Error, QString(),
                      tr2("Unerwartete Antwort des Gerätes, Sendung abgebrochen!",
                          "Unexpected reply of device, data transfer breaked!"),
                      btnYes);
        return;
    }
    // Values the device sent outside their range were not kept, values the record puts right
    // (an interval, a blank name, a ';' the project file cannot hold) were kept changed: the
    // read says which, so a Compare right after it can say "identical" without hiding anything.
    if (kind == RunKind::Read)
        m_flags.refusedValues << heldTexts;
    if (kind == RunKind::Read && !m_flags.refusedValues.isEmpty()) {
        const QString text = tr2("Nicht jeder Wert vom Gerät wurde so übernommen, wie er kam: ",
                                 "Not every value of the device was taken as it came: ")
                             + QStringLiteral("\n\n") + m_flags.refusedValues.join(QLatin1Char('\n'));
        m_flags.refusedValues.clear();
        dialogs().ask(DialogKind::Warning, QString(), text, btnOk);
    }
    if (m_flags.Vergleichsfehler) {
        dialogs().beep();
        QString text = tr2("Vergleichsfehler aufgetreten: ", "Compare errors: ") + QStringLiteral("\n\n");
        for (const QString &line : std::as_const(m_flags.Fehlerarray))
            text += line + QLatin1Char('\n');
        m_flags.Fehlerarray.clear();
        m_flags.Vergleichsfehler = false;
        dialogs().ask(DialogKind::Error, QString(), text, btnYes);
    } else if (kind == RunKind::Compare) {
        dialogs().ask(DialogKind::Information, QStringLiteral("Info"),
                      tr2("Projektdaten und Gerätdaten identisch.", "Project data and device data identical."),
                      btnOk);
    } else if (kind == RunKind::Read) {
        readCompleted();
    }
}

} // namespace vc
