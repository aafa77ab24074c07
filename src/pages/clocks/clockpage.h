#pragma once
// The page of a network clock on the page core: a record page whose runs are the clock
// family's (no opening request; the memory blocks, then the eight daylight-saving rows),
// with the safe network-address change every clock shares. QVx, ZLx and JG1 declare
// their protocol (ClockProtocol), their memory map (identity, network block, name block
// ...) and the block that is the network block; the page adds its own steps through
// the hooks (QVx: the service identity after the identity, the firmware check at the end;
// JG1: the subnet after the rows).

#include "pages/clocks/clockpanels.h"
#include "pages/clocks/clocksheets.h"
#include "pages/clocks/clockprotocol.h"
#include "pages/clocks/clockstatus.h"
#include "pages/clocks/clockstatusdisplay.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/dsttableeditor.h"
#include "link/core/progressmodel.h"
#include "pages/common/recordpage.h"
#include "pages/clocks/clockcodecs.h"
#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <optional>

namespace vc {

template <typename R>
class ClockPage : public ClockSheets<R>
{
public:
    static constexpr int kSetupRequestFunction = 3;

    using Base = ClockSheets<R>;
    using Traits = RecordTraits<R>;

    ClockPage(const PageDescription<R> &description, const ClockProtocol &protocol, int networkBlock,
              QWidget *parent)
        : Base(description, parent), m_protocol(protocol), m_networkBlock(networkBlock)
    {
        const QString s = description.services.suffix;
        m_newIp = named(new QLineEdit(this), QStringLiteral("E_IP_%1_neu").arg(s));
        m_newIp->setMaxLength(15);
        m_newPort = named(new QLineEdit(this), QStringLiteral("E_Port_%1_neu").arg(s));
        m_newPort->setMaxLength(5);
        // The desired address follows the current one until the user types a desired one.
        for (QLineEdit *desired : {m_newIp, m_newPort})
            this->connect(desired, &QLineEdit::textEdited, this, [this] { m_desiredTyped = true; });
    }

    const ClockProtocol &protocol() const { return m_protocol; }
    // "aktuelle Adresseinstellungen" (GBIP) and "gewünschte neue Adresseinstellungen"
    // (GBIPneu) with the desired IP address and port.
    QGroupBox *buildCurrentAddressPanel(QWidget *parent)
    {
        QGroupBox *current = this->buildAddressPanel(parent);
        current->setObjectName(QStringLiteral("GBIP"));
        return current;
    }
    QGroupBox *buildDesiredAddressPanel(QWidget *parent)
    {
        return desiredAddressPanel(this->captions(), parent, m_newIp, m_newPort);
    }
    QLineEdit *newIpEdit() const { return m_newIp; }
    QLineEdit *newPortEdit() const { return m_newPort; }
    // The address the last write sent in its network block (none before one).
    const std::optional<NetworkAddress> &sentAddress() const { return m_sent; }

    // The frame and five tabs of a network clock (QVx, JG1): settings, NTP, the
    // daylight-saving table (an edit changes no record), service and, in service mode,
    // the factory data. The tabs' content comes from the hooks below.
    QTabWidget *buildNetworkClockTabs()
    {
        this->buildFrame();
        return this->buildTabs(QStringLiteral("PC1"),
                               {{buildSettingsTab(), "TSEinstellung", "Einstellungen", "Settings"},
                                {buildNtpTab(), "TSNTP", "NTP", "NTP"},
                                {buildDstEditor(), "TSUmstellung", "Sommerzeit-Tabelle", "Summertime table"},
                                {buildServiceTab(), "TSService", "Service", "Service"},
                                {buildFactoryTab(), "TSWerk", "Werkseinstellungen", "Factory settings", true}});
    }
    virtual QWidget *buildSettingsTab() { return new QWidget; }
    virtual QWidget *buildNtpTab() { return new QWidget; }
    virtual QWidget *buildServiceTab() { return new QWidget; }
    virtual QWidget *buildFactoryTab() { return new QWidget; }

    // The upper part of the settings tab: the type group with the family's model buttons
    // above the identity rows, the current and desired address, and the PC clock with its
    // box that sends the PC time (sendName).
    struct SettingsHead {
        QWidget *page = nullptr;
        QGridLayout *grid = nullptr;
    };
    // A model of the type group: its radio button and the type id a click chooses.
    struct ClockModel {
        const char *name;
        int typeId;
        const char *german;
        const char *english;
    };
    SettingsHead buildSettingsHead(const char *typeEnglish, const QVector<ClockModel> &models, const char *sendName,
                                   const char *sendGerman, const char *sendEnglish)
    {
        SettingsHead h;
        h.page = new QWidget;
        h.grid = new QGridLayout(h.page);
        auto *typ = named(new QGroupBox(h.page), QStringLiteral("GBTyp"));
        this->captions().add(typ, "Gerätetyp ", typeEnglish);
        auto *typeRows = new QFormLayout(typ);
        for (const ClockModel &m : models) {
            QRadioButton *rb =
                addClockModelRow(this->captions(), typeRows, typ, QString::fromLatin1(m.name), m.german, m.english);
            this->connect(rb, &QRadioButton::clicked, this, [this, id = m.typeId] { modelChosen(id); });
            m_models.append({rb, m.typeId});
        }
        const ClockIdentityLabels id = addClockIdentityRows(this->captions(), typeRows, typ);
        this->showsIdentity({{DevicePage::IdentityItem::DeviceId, id.deviceId},
                             {DevicePage::IdentityItem::Firmware, id.firmware},
                             {DevicePage::IdentityItem::Serial, id.serial},
                             {DevicePage::IdentityItem::BoardVersion, id.board},
                             {DevicePage::IdentityItem::Mac, id.mac}});
        h.grid->addWidget(typ, 0, 0, 2, 1);
        h.grid->addWidget(buildCurrentAddressPanel(h.page), 0, 1);
        h.grid->addWidget(buildDesiredAddressPanel(h.page), 1, 1);
        PcClockPanel *pcTime = pcTimeSendBox(this->captions(), h.page, sendName, sendGerman, sendEnglish, &m_sendPcTime);
        this->showPcClock(pcTime);
        h.grid->addWidget(pcTime, 2, 0);
        return h;
    }
    // The service tab's shared part, one below the other from `row` over `columns` columns:
    // "MAC-Adresse Standard-Gateway" (LMSG, the record's gateway MAC at every refresh), the
    // bus test and the setup button (setupName). *rows: the gateway box's form, for the
    // page's own rows. Returns the next free row.
    int addGatewayBusTestSetup(QWidget *page, QGridLayout *grid, int row, int columns, const char *setupName,
                               std::function<void()> setup, QFormLayout **rows = nullptr)
    {
        grid->addWidget(gatewayMacPanel(this->captions(), page, &m_gatewayMac, rows), row++, 0, 1, columns);
        grid->addWidget(this->buildBusTestPanel(page), row++, 0, 1, columns);
        auto *button = named(new QPushButton(page), QString::fromLatin1(setupName));
        this->captions().add(button, "Setup", "Setup");
        this->connect(button, &QPushButton::clicked, this, std::move(setup));
        this->addTransferControl(button);
        grid->addWidget(button, row++, 0, Qt::AlignLeft);
        return row;
    }
    // The common part of the refresh, with the gateway's MAC once the record is repaired.
    bool refreshCommon()
    {
        if (!Base::refreshCommon())
            return false;
        repairRecord(*this->selectedRecord());
        if (m_gatewayMac)
            m_gatewayMac->setText(this->selectedRecord()->MAC_Gateway);
        return true;
    }

    // The model buttons show the record's type id; an id no button names checks model
    // `otherwise` (-1: none).
    void showModel(int typeId, int otherwise = -1)
    {
        int shown = otherwise;
        for (int i = 0; i < m_models.size(); ++i) {
            if (m_models[i].second == typeId)
                shown = i;
        }
        // An exclusive radio button is unchecked only with its exclusiveness off.
        for (int i = 0; i < m_models.size(); ++i) {
            QRadioButton *rb = m_models[i].first;
            rb->setAutoExclusive(false);
            rb->setChecked(i == shown);
            rb->setAutoExclusive(true);
        }
    }
    // Values a damaged record may hold, repaired when the record is shown.
    virtual void repairRecord(R &) {}
    // A click on a model button (nothing where the family has one model).
    virtual void modelChosen(int /*typeId*/) {}
    // Why nothing may be written to the selected device now (empty: it may).
    virtual MessageText writeHold() const { return {}; }
    // The PC time in a frame when the box asks for it (taken now, when the frame is
    // built); else 99 in its minute byte.
    void putPcTimeIfAsked(FrameBytes &d, int first = 20)
    {
        if (m_sendPcTime && m_sendPcTime->isChecked())
            putPcTime(d, first, QDateTime::currentDateTime());
        else
            d[first + 5] = 99;
    }
    QCheckBox *sendPcTimeBox() const { return m_sendPcTime; }

    // The status display of QVx and ZLx (ClockStatusDisplay), filled from statusMembers.
    void buildStatusDisplay(QWidget *page, QGridLayout *grid, const ClockStatusTexts &texts, const char *syncGerman,
                            std::function<void()> take, std::function<void()> dcf, std::function<void()> sync)
    {
        m_statusDisplay.build(this->captions(), page, grid, QString::fromLatin1(Traits::suffix), texts, syncGerman,
                              {std::move(take), std::move(dcf), std::move(sync),
                               [this](QWidget *w) { this->addTransferControl(w); }});
    }
    void showStatusDisplay(R &r, bool *overcurrent, bool *syncStart, bool moved = true)
    {
        const ClockStatusMembers<R> &m = *statusMembers();
        m_statusDisplay.show({r.*m.weekday, r.*m.date, r.*m.time, r.*m.ntpWeekday, r.*m.ntpDate, r.*m.ntpTime,
                              r.*m.summerTime, r.*m.dcfOut, r.*m.clockUnknown, r.*m.ntpUnknown},
                             moved, overcurrent, syncStart, app().Sprache);
    }
    QCheckBox *statusPolling() const { return m_statusDisplay.polling(); }
    // A factory acknowledgement (63/8) with function 3 asks for the setup: answered at
    // once with 63/227/0 while no run uses the link. False for other functions.
    bool answerSetupRequest(const FrameBytes &d)
    {
        if (d[10] != kSetupRequestFunction)
            return false;
        if (!this->runActive()) {
            FrameBytes &t = this->tx();
            t[1] = 63;
            t[2] = 227;
            fillData(t, 3, 32, 0);
            this->Senden();
        }
        return true;
    }

    // A factory acknowledgement (63/8) of the type id (function 1) or the serial number
    // (function 2): the record keeps what the device acknowledged. False for others.
    bool keepAcknowledgedIdentity(const FrameBytes &d)
    {
        R *r = this->targetRecord();
        if (!r)
            return false;
        if (d[10] == 1)
            r->*Traits::deviceId = d[11];
        else if (d[10] == 2)
            r->*Traits::serial = GetSeriennummer(d[11], d[12], d[14], d[13]);
        else
            return false;
        return true;
    }

    // The clocks read their identity block (42) in their runs, by the memory map; outside
    // them only the factory report is stored.
    void storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout) override
    {
        if (layout.request == this->services()->factoryIdentity.request)
            Base::storeIdentityReply(rx, layout);
    }

    // The daylight-saving table of the page's summertime tab.
    DstTableEditor *buildDstEditor()
    {
        m_dst = new DstTableEditor(this->captions(), [this] { this->aktualisieren(); });
        return m_dst;
    }
    DstTableEditor *dstEditor() const { return m_dst; }

    void retranslateTexts() override
    {
        if (m_dst)
            m_dst->retranslate();
    }

    // The desired-address fields start with the record's address; another page may have
    // changed the daylight-saving table since this one was made.
    void afterOpen() override
    {
        Base::afterOpen();
        // Selecting the device ends the status polling.
        if (statusPolling())
            statusPolling()->setChecked(false);
        if (m_dst)
            m_dst->refresh();
        m_desiredTyped = false;
        followCurrentAddress();
    }

    // A corrected current address (a new device is reached where it is) is no wish to
    // move the device: the desired fields take it unless the user typed a desired one.
    void fieldCommitted() override
    {
        followCurrentAddress();
        Base::fieldCommitted();
    }

    Recipe clockReadRecipe(bool compare)
    {
        const QString name = this->targetName();
        Recipe recipe;
        recipe.kind = compare ? RunKind::Compare : RunKind::Read;
        recipe.caption = compare ? this->tr2("Daten aus ", m_protocol.compareCaptionEnglish) + name
                                       + this->tr2(" vergleichen", "")
                                 : this->tr2("Daten von ", "Receiving data at ") + name + this->tr2(" empfangen", "");
        recipe.steps = clockReadSteps();
        recipe.progressMaximum = exchangeCount(recipe.steps);
        return recipe;
    }

    Recipe clockWriteRecipe()
    {
        Recipe recipe;
        recipe.kind = RunKind::Write;
        recipe.caption = this->tr2("Daten in ", m_protocol.writeCaptionEnglish) + this->targetName()
                         + this->tr2(" schreiben", "");
        const MemoryMap<R> &memory = *this->description().memory;
        recipe.steps.append(startSteps(true));
        recipe.steps.append(exchange(
            QString::number(m_protocol.setupCode), [this](FrameBytes &d) { buildSetupFrame(d); },
            [code = m_protocol.setupCode](const Type_RXData &rx) {
                return rx.Data[1] == code ? StepReply::Next : StepReply::Ignore;
            }));
        // Writable blocks before the network block go out first (the ZLx's settings).
        for (int i = 0; i < m_networkBlock; ++i)
            recipe.steps.append(blockWriteSteps(memory.at(i)));
        recipe.steps.append(networkWriteSteps());
        for (int i = m_networkBlock + 1; i < memory.size(); ++i)
            recipe.steps.append(blockWriteSteps(memory.at(i)));
        for (int row = 1; row <= kDstRows; ++row) {
            recipe.steps.append(exchange(
                QString::number(m_protocol.dstWriteFirst + row - 1),
                [this, row](FrameBytes &d) { buildDstWrite(d, m_protocol, row, app().Sommerstart, app().Sommerende); },
                [this, row](const Type_RXData &rx) {
                    return dstWriteRow(m_protocol, rx.Data[1]) == row ? StepReply::Next : StepReply::Ignore;
                }));
        }
        recipe.steps.append(extraWriteSteps());
        // A paced network block's acknowledgement is a reply of the run as well.
        recipe.progressMaximum = exchangeCount(recipe.steps) + (m_protocol.networkPaceMs > 0 ? 1 : 0);
        recipe.steps.append(waitFor(QStringLiteral("compare delay"), m_protocol.compareDelayMs));
        recipe.steps.append(follow(RunKind::Compare, [this] { return clockReadRecipe(true).caption; },
                                   exchangeCount(clockReadSteps()), [this] {
                                       QVector<RunStep> steps = clockReadSteps();
                                       steps.append(setupWithNewAddressSteps());
                                       return steps;
                                   }));
        return recipe;
    }

    // A table row typed but not yet left is part of what a run compares or sends.
    void receive() override
    {
        commitDstEditor();
        startClockRun(false);
    }
    void compare() override
    {
        commitDstEditor();
        startClockRun(true);
    }

    // Senden: one confirmation of the overwrite, then (when the address changes) one of
    // the old and new address and port; any No cancels. The desired address is checked
    // before anything goes out.
    void send() override
    {
        const R *r = this->selectedRecord();
        if (this->runActive() || !r || !writeHold().isEmpty())
            return;
        commitDstEditor();
        if (dialogs().ask(DialogKind::Warning, QString(),
                          this->tr2("Möchten Sie den Speicher des Gerätes überschreiben und das Gerät neu starten?",
                                    m_protocol.overwriteQuestionEnglish),
                          btnYes | btnCancel)
            != mrYes)
            return;
        const std::optional<NetworkAddress> desired = checkedNetworkAddress(m_newIp->text(), m_newPort->text());
        if (!desired) {
            dialogs().ask(DialogKind::Error, QString(),
                          this->tr2("Die gewünschte IP-Adresse oder der Port ist ungültig (Port 1 bis 65535)!",
                                    "The desired IP address or port is not valid (port 1 to 65535)!"),
                          btnOk);
            return;
        }
        const NetworkAddress current{QString(r->*Traits::ip).trimmed(), quint16(r->*Traits::port)};
        const bool addressChange = !(*desired == current);
        if (addressChange) {
            const QString text =
                this->tr2("Möchten Sie die Netzwerkadresse des Gerätes ändern?",
                          "Do you wanna change the network address of the device?")
                + QStringLiteral("\n\n") + this->tr2("alt: ", "old: ") + current.ip + QStringLiteral(" : ")
                + QString::number(current.port) + QLatin1Char('\n') + this->tr2("neu: ", "new: ") + desired->ip
                + QStringLiteral(" : ") + QString::number(desired->port);
            if (!dialogs().confirmMove(text))
                return;
        }
        m_desired = *desired;
        m_addressChange = addressChange;
        m_sent.reset();
        this->startRun(clockWriteRecipe());
    }

protected:
    // The frame a write starts with (the device prepares for the blocks that follow).
    virtual void buildSetupFrame(FrameBytes &d) = 0;
    // Steps after the read of block i (the QVx reads its service identity after 42).
    virtual QVector<RunStep> afterReadBlockSteps(int block)
    {
        if (block != m_protocol.identityBlock)
            return {};
        return {exchangeExpecting(
            QStringLiteral("63/7"), [](FrameBytes &d) { buildServiceRead(d, app().codes.serviceCode); }, 63, 7,
            [this](const Type_RXData &rx) { this->takeFactoryReport(rx); })};
    }
    // Block i was read or compared (values the page keeps either way).
    virtual void blockReplied(int block, const Type_RXData &rx)
    {
        // The device type is taken in a compare as well.
        if (block == m_protocol.identityBlock) {
            if (R *r = this->targetRecord())
                r->*Traits::deviceId = rx.Data[m_protocol.identityTypePos];
        }
    }
    // Steps after the rows of a write and of a read (JG1: the subnet), and at a read's end.
    virtual QVector<RunStep> extraWriteSteps() { return {}; }
    virtual QVector<RunStep> endReadSteps() { return {}; }
    // Steps every run starts with (JG1 and ZLx: the run opening 63/245, with the write
    // code in a write).
    virtual QVector<RunStep> startSteps(bool /*write*/) { return {}; }
    // The record took the address its device confirmed (before: the one it had).
    virtual void networkAddressAdopted(const NetworkAddress & /*before*/, const NetworkAddress & /*after*/) {}
    // The setup that restarts the device follows every confirmed write (QVx), or only a
    // write that changes the device's address (JG1).
    virtual bool setupAfterEveryWrite() const { return true; }
    // The model text the address lines name ("QV1").
    virtual QString modelText() const { return QString::fromLatin1(Traits::suffix); }
    // A reply outside the page's runs that no shared service took: the factory
    // acknowledgement (63/8) goes to factoryAcknowledged.
    virtual void clockReply(const Type_RXData &rx)
    {
        if (rx.Data[1] == 63 && rx.Data[2] == 8)
            factoryAcknowledged(rx);
    }
    virtual void factoryAcknowledged(const Type_RXData &) {}

    // The members the status reply (63/1) fills; none for a clock without one.
    virtual const ClockStatusMembers<R> *statusMembers() const { return nullptr; }
    bool storeCountersReply(const Type_RXData &rx) override
    {
        const ClockStatusMembers<R> *members = statusMembers();
        if (!members)
            return Base::storeCountersReply(rx);
        R *r = this->targetRecord();
        if (!r)
            return false;
        storeClockStatus(*r, rx.Data, *members);
        return true;
    }

    // The bus test's echo (63/0): the gateway's MAC address and the DCF output state.
    void busTestEcho(const Type_RXData &rx) override
    {
        const ClockStatusMembers<R> *members = statusMembers();
        R *r = this->targetRecord();
        if (!members || !r)
            return;
        r->*members->gatewayMac = MacCodec<R>::decode(rx.Data, 6, +1);
        r->*members->dcfOut = rx.Data[12];
    }

    // Builds the "Werksdaten" box into m_factory; its buttons are the shared factory writes.
    QGroupBox *buildClockFactoryBox(QWidget *parent)
    {
        m_factory = clockFactoryBox(this->captions(), parent);
        this->showsIdentity(DevicePage::IdentityItem::Serial, m_factory.serialShown);
        this->showsIdentity(DevicePage::IdentityItem::BoardVersion, m_factory.boardShown);
        this->useFactoryEdits(m_factory.board, m_factory.deviceId, m_factory.serial);
        this->connect(m_factory.changeDeviceId, &QPushButton::clicked, this, &DevicePage::changeDeviceId);
        this->connect(m_factory.changeSerial, &QPushButton::clicked, this, &DevicePage::changeSerialNumber);
        this->connect(m_factory.changeBoard, &QPushButton::clicked, this, &DevicePage::changeBoardVersion);
        // The factory writes follow one rule: enabled only while the link is idle.
        for (QPushButton *b : {m_factory.changeDeviceId, m_factory.changeSerial, m_factory.changeBoard})
            this->addTransferControl(b);
        return m_factory.box;
    }
    ClockFactoryBox m_factory;
    ClockStatusDisplay m_statusDisplay;

    // A single request 63/sub outside the runs, with the service code in Data[3..9] when
    // asked (status 1, daylight-saving data 4, gateway data 0 ...).
    void sendClockService(int sub, bool withCode = false, int timeconnectMs = -1)
    {
        if (this->runActive() || !this->selectedRecord())
            return;
        FrameBytes &d = this->tx();
        d[1] = 63;
        d[2] = quint8(sub);
        fillData(d, 3, 32, 0);
        if (withCode)
            putBytes(d, 3, app().codes.serviceCode, 7);
        this->runFlags().Befehlsfolge = false;
        this->Sendenausblenden();
        this->Senden(timeconnectMs);
    }
    // The test time stamp 63/6 of an instant typed by service staff, in the clock's zone.
    void sendClockTimeStamp(const QDateTime &instant, int zone)
    {
        if (this->runActive() || !this->selectedRecord())
            return;
        buildTimeStamp(this->tx(), instant, zone);
        this->sendSingle();
    }
    // BDCF: the DCF output is activated at once (63/9 with the DCF code).
    void sendDcfActivation()
    {
        if (this->runActive() || !this->selectedRecord())
            return;
        FrameBytes &d = this->tx();
        d[1] = 63;
        d[2] = 9;
        fillData(d, 3, 32, 0);
        putBytes(d, 3, app().codes.dcfCode, 2);
        this->runFlags().Befehlsfolge = false;
        this->Sendenausblenden();
        this->Senden(0);
    }
    // Status polling on the PC clock's tick ("hh:mm:ss"): while `poll` is ticked, a status
    // request every `everySeconds` seconds, when nothing else uses the link.
    void pollStatusOnTick(const QString &time, const QCheckBox *poll, int everySeconds)
    {
        if (!poll || !poll->isChecked() || this->runActive() || PageLink::instance().connected())
            return;
        bool ok = false;
        const int second = time.section(QLatin1Char(':'), 2, 2).toInt(&ok);
        if (ok && second % everySeconds == 0)
            sendClockService(1);
    }

    Recipe compareRecipe() override { return clockReadRecipe(true); }

    void handleReply(const Type_RXData &rx) override
    {
        // The network block's acknowledgement arrives while the write waits for it.
        const MemoryMap<R> &memory = *this->description().memory;
        if (this->runActive() && this->engine().kind() == RunKind::Write
            && rx.Data[1] == memory.at(m_networkBlock).at.writeCode) {
            m_networkAcked = true;
            return;
        }
        // The device activated its DCF output at once.
        if (statusMembers() && rx.Data[1] == 63 && rx.Data[2] == 9) {
            if (R *r = this->targetRecord()) {
                r->*statusMembers()->dcfOut = 0;
                this->aktualisieren();
            }
            return;
        }
        clockReply(rx);
    }

    // The network block's request: the block's fields, the desired address, and Data[3..11]
    // cleared so nothing of the setup frame reaches the device's memory.
    void buildNetworkWrite(FrameBytes &d)
    {
        const MemoryBlock<R> &block = this->description().memory->at(m_networkBlock);
        d[1] = quint8(block.at.writeCode);
        fillData(d, 3, 11, 0);
        if (const R *r = this->targetRecord())
            writeBlock(block, *r, d);
        putNetworkAddress(d, m_protocol, m_desired);
        m_sent = m_desired;
    }

private:
    void commitDstEditor()
    {
        if (m_dst)
            m_dst->commitOpenEditor();
    }

    QVector<RunStep> blockWriteSteps(const MemoryBlock<R> &block)
    {
        if (block.at.writeCode <= 0)
            return {};
        return {exchange(
            block.label,
            [this, &block](FrameBytes &d) {
                d[1] = quint8(block.at.writeCode);
                if (const R *r = this->targetRecord())
                    writeBlock(block, *r, d);
            },
            [&block](const Type_RXData &rx) {
                return answersBlock(block.at, rx, true) ? StepReply::Next : StepReply::Ignore;
            })};
    }

    void startClockRun(bool compare)
    {
        const R *r = this->selectedRecord();
        if (this->runActive() || !r)
            return;
        // Compared with the device's address: the desired one (after a write the device
        // holds it until its setup), the record's while the fields hold no address.
        m_desired = checkedNetworkAddress(m_newIp->text(), m_newPort->text())
                        .value_or(NetworkAddress{QString(r->*Traits::ip).trimmed(), quint16(r->*Traits::port)});
        this->startRun(clockReadRecipe(compare));
    }

    QVector<RunStep> clockReadSteps()
    {
        QVector<RunStep> steps = startSteps(false);
        const MemoryMap<R> &memory = *this->description().memory;
        for (int i = 0; i < memory.size(); ++i) {
            const MemoryBlock<R> &block = memory.at(i);
            steps.append(exchange(
                block.label,
                [&block](FrameBytes &d) {
                    fillData(d, 2, 32, 0);
                    buildReadRequest(block.at, d);
                },
                [this, &block, i](const Type_RXData &rx) {
                    if (!answersBlock(block.at, rx, false))
                        return StepReply::Ignore;
                    if (this->runFlags().Vergleichsbit)
                        this->compareInto(block, rx.Data);
                    else
                        this->readInto(block, rx.Data);
                    if (i == m_networkBlock && this->runFlags().Vergleichsbit)
                        compareDeviceAddress(rx.Data);
                    blockReplied(i, rx);
                    return StepReply::Next;
                }));
            steps.append(afterReadBlockSteps(i));
        }
        for (int row = 1; row <= kDstRows; ++row) {
            // The PC's table is the master copy: a Receive compares the rows as well.
            steps.append(exchange(
                QString::number(m_protocol.dstReadFirst + row - 1),
                [this, row](FrameBytes &d) { buildDstRead(d, m_protocol, row); },
                [this, row](const Type_RXData &rx) {
                    if (dstReadRow(m_protocol, rx.Data[1]) != row)
                        return StepReply::Ignore;
                    this->addCompareLines(compareDstRow(rx.Data, row, app().Sommerstart, app().Sommerende, app().Sprache));
                    return StepReply::Next;
                }));
        }
        steps.append(endReadSteps());
        return steps;
    }

    void compareDeviceAddress(const FrameBytes &d)
    {
        const NetworkAddress device = networkAddressOf(d, m_protocol);
        QStringList lines;
        if (device.ip != m_desired.ip)
            lines << this->tr2("- IP-Adresse ", "- IP Address of ") + modelText() + this->tr2(" unterschiedlich!", " different!");
        if (device.port != m_desired.port)
            lines << this->tr2("- Port ", "- Port of ") + modelText() + this->tr2(" unterschiedlich!", " different!");
        this->addCompareLines(lines);
    }

    // The network block after the setup frame. A device that restarts on the setup frame
    // takes it only once it is ready again: paced, bounded, acknowledged while the run
    // waits, and a device that never confirms ends the write with a message. One that
    // needs no pace (0) gets it on the previous reply, resent by the link like every
    // other request of the run.
    QVector<RunStep> networkWriteSteps()
    {
        const int pace = m_protocol.networkPaceMs;
        const int writeCode = this->description().memory->at(m_networkBlock).at.writeCode;
        if (pace <= 0)
            return {action(QStringLiteral("network reset"), [this] { m_networkAcked = false; }),
                    exchange(
                        this->description().memory->at(m_networkBlock).label,
                        [this](FrameBytes &d) { buildNetworkWrite(d); },
                        [this, writeCode](const Type_RXData &rx) {
                            if (rx.Data[1] != writeCode)
                                return StepReply::Ignore;
                            m_networkAcked = true;
                            return StepReply::Next;
                        })};
        return {action(QStringLiteral("network reset"), [this] { m_networkAcked = false; }),
                waitFor(QStringLiteral("network pace"), pace),
                repeat(QStringLiteral("network block"), m_protocol.networkTries, [this] { return !m_networkAcked; },
                       {action(QStringLiteral("send network block"),
                               [this] {
                                   buildNetworkWrite(this->tx());
                                   this->Senden();
                               }),
                        waitFor(QStringLiteral("network pace"), pace)}),
                when(QStringLiteral("network unconfirmed"), [this] { return !m_networkAcked; },
                     {action(QStringLiteral("network failed"), [this] {
                         this->endOwnRun();
                         dialogs().beep();
                         dialogs().ask(DialogKind::Error, QString(),
                                       this->tr2("Das Gerät hat die Netzwerkeinstellungen nicht bestätigt, "
                                                 "Sendung abgebrochen!",
                                                 "The device did not confirm the network settings, "
                                                 "data transfer breaked!"),
                                       btnOk);
                     })})};
    }

    // After a write's compare found no difference: the setup that restarts the device
    // with the address sent, which the record then takes. Only a run that sent the network
    // block gets here, so a Compare of its own never moves the device.
    QVector<RunStep> setupWithNewAddressSteps()
    {
        return {when(QStringLiteral("identical"), [this] {
                         return !this->runFlags().Vergleichsfehler && m_networkAcked && m_sent
                                && (setupAfterEveryWrite() || m_addressChange);
                     },
                     {gauge(exchangeCount(clockReadSteps()) + 1),
                      exchange(
                          QStringLiteral("63/227"),
                          [restart = m_protocol.setupRestartByte](FrameBytes &d) {
                              d[1] = 63;
                              d[2] = 227;
                              d[3] = restart;
                              fillData(d, 4, 32, 0);
                          },
                          [this](const Type_RXData &rx) {
                              if (rx.Data[1] != 63 || rx.Data[2] != 227)
                                  return StepReply::Ignore;
                              if (rx.Data[3] == m_protocol.setupRestartByte)
                                  adoptSentAddress();
                              return StepReply::Next;
                          })})};
    }

    void adoptSentAddress()
    {
        R *r = this->targetRecord();
        if (!r || !m_sent)
            return;
        this->showSetupLabel();
        const NetworkAddress before{QString(r->*Traits::ip).trimmed(), quint16(r->*Traits::port)};
        r->*Traits::ip = m_sent->ip;
        r->*Traits::port = m_sent->port;
        m_desiredTyped = false;
        followCurrentAddress();
        if (PageHost *host = pageHost())
            host->Aenderung();
        if (!(before == *m_sent))
            networkAddressAdopted(before, *m_sent);
    }

    void followCurrentAddress()
    {
        const R *r = this->selectedRecord();
        if (m_desiredTyped || !r)
            return;
        m_newIp->setText(QString(r->*Traits::ip).trimmed());
        m_newPort->setText(QString::number(r->*Traits::port));
    }

    ClockProtocol m_protocol;
    int m_networkBlock;
    bool m_desiredTyped = false; // the user typed into a desired-address field
    QLineEdit *m_newIp = nullptr;
    QLineEdit *m_newPort = nullptr;
    NetworkAddress m_desired;
    std::optional<NetworkAddress> m_sent;
    bool m_networkAcked = false;
    bool m_addressChange = false; // the write sends another address than the record's
    DstTableEditor *m_dst = nullptr;
    QCheckBox *m_sendPcTime = nullptr;
    QLabel *m_gatewayMac = nullptr;
    QList<std::pair<QRadioButton *, int>> m_models;
};

} // namespace vc
