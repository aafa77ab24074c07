#pragma once
// The device-page pattern shared by every family page: the link side (reply prologue
// and epilogue, Senden_<m>, Sendenausblenden_<m>), the run engine with its transfer
// flags and result report, the enabling of sending controls, Stop/Cancel, release and
// "my device is gone", and the shared services (bus test, status polling, address
// change, identity, counters, setup, factory data, monitoring) with their panels. The
// record-typed half is RecordPage<R>; a family page adds its description, its layout
// and what is really its own.

#include "link/core/linkclient.h"
#include "pages/common/captions.h"
#include "pages/common/core/deviceservices.h"
#include "pages/common/core/runengine.h"
#include "pages/common/devicepagebase.h"
#include "pages/common/fieldfactory.h"
#include "pages/common/pagewidgets.h"
#include "pages/common/pcclockpanel.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vc {

class WinTimer;
struct PageServices;

class DevicePage : public DevicePageBase, public LinkClient, protected RunPort
{
    Q_OBJECT
public:
    DevicePage(int typeCode, QWidget *parent = nullptr);
    ~DevicePage() override;

    // DevicePageBase
    int typeCode() const override { return m_typeCode; }
    void deviceRemoved(int recordIndex) override;
    void release() override;
    void holdTextsForSave() override;
    void retranslate() override;
    // The PC clock goes to the page's clock panel, where it has one.
    void setClockTime(const QString &time) override;
    void setClockDate(const QString &weekday, const QString &date) override;

    // LinkClient
    int familyCode() const override { return m_typeCode; }
    int deviceBusAddress() const override;
    void Datenempfang(const Type_RXData &rx) final;
    void Sendenausblenden() override;
    bool befehlsfolge() const override { return m_flags.Befehlsfolge; }
    void setBefehlsfolge(bool on) override;
    bool wiederholung() const override { return m_flags.Wiederholung; }
    bool answersRequest(const Type_RXData &rx, const Type_TXData &tx) const override;
    void stopRun() override;

    // What a label of the identity shows, and labels with what they show.
    enum class IdentityItem { BoardVersion, DeviceId, Firmware, Serial, Mac };
    using IdentityLabels = QList<std::pair<IdentityItem, QLabel *>>;

    const TransferFlags &flags() const { return m_flags; }
    // A Receive, Compare or Send run, including a write's wait for its compare.
    bool runActive() const { return m_engine.isRunning(); }
    const RunEngine &engine() const { return m_engine; }
    // The next bus-test frame waits for its second ("jede Sekunde").
    bool busTestPacing() const;
    // Test hook: scales the page's waits and timers (1.0 = the described intervals).
    void setTimeScaleForTests(double factor);
    // Every control of the page that sends (the transfer controls first), in the order
    // the page built them.
    QList<QWidget *> controlsThatSend() const;

    // ---- the three runs (header buttons) ----
    virtual void receive() = 0;
    virtual void compare() = 0;
    virtual void send() = 0;

    // ---- shared services (handlers of the panels' controls) ----
    void busTestOn();
    void busTestOff();
    void readOperatingHours();
    void statusPollingClicked();
    void changeAddress();
    void requestIdentity();
    void requestCounters();
    void requestSetup();
    void changeBoardVersion();
    void changeDeviceId();
    void changeSerialNumber();
    void resetCounter();
    void factoryReset();
    void monitoringOn();
    void monitoringOff();

protected:
    // ---- what the record page provides ----
    virtual RunBinding selectedTarget() const = 0;
    virtual RunBinding boundTarget() const { return currentTarget(); }
    // Replies outside a run that no shared service takes.
    virtual void handleReply(const Type_RXData &) {}
    // The echo of a bus test or refresh (63/0), before the test goes on; some families
    // carry live values in it.
    virtual void busTestEcho(const Type_RXData &) {}
    // A read run completed without compare errors (firmware checks and the like).
    virtual void readCompleted() {}
    // A transfer ended (the link went idle, a reply outside a run stored its values): the
    // page shows what it left in the record and which controls can send again. A page
    // with a table that only its own runs fill leaves the table to them.
    virtual void refreshAfterTransfer() { aktualisieren(); }
    // Stop/Cancel and release: stop the family's own timers that send.
    virtual void stopPageTimers() {}
    // After a reply is stored: the texts of the record at recordIndex that the project file
    // could not hold as they stand, made holdable; one report line each.
    virtual QStringList holdDeviceTexts(int /*recordIndex*/) { return {}; }
    QStringList holdRunTexts();
    // The identity request of "Empfangen" on the factory tab; a family that reads its
    // identity some other way (the ZLx's protected memory) builds its own.
    virtual void buildIdentityRequest(FrameBytes &d);
    virtual void storeIdentityReply(const Type_RXData &, const IdentityLayout &) {}
    // The factory report (63/7) where the family has one: stored when it carries values.
    // False for any other reply.
    bool takeFactoryReport(const Type_RXData &rx);
    // A factory write went out: the record keeps what was sent (board version, device
    // id: input.number; serial number: input.bytes year, month, number high, number low).
    enum class FactoryItem { BoardVersion, DeviceId, SerialNumber, Counter };
    virtual void keepFactoryValue(FactoryItem, const FactoryInput &) {}
    virtual bool storeCountersReply(const Type_RXData &) { return false; }
    virtual bool storeAddress(int) { return false; }
    virtual void setMonitoring(int) {}
    virtual int currentBusAddress() const { return 0; }
    // The compare that follows a write or a setup acknowledgement.
    virtual Recipe compareRecipe() { return {}; }

    // ---- services switched on by the family ----
    void setServices(const PageServices *services) { m_services = services; }
    const PageServices *services() const { return m_services; }
    QWidget *buildHeaderPanel(QWidget *nameEditor);
    // The page's frame: a column with the device header (around the name editor) on top;
    // the tabs buildTabs makes go below it.
    void buildFrame(QWidget *nameEditor);
    QWidget *header() const { return m_header; }
    QGroupBox *buildAddressChangePanel(QWidget *parent);
    QGroupBox *buildBusTestPanel(QWidget *parent);
    // A service tab that holds the bus test alone.
    QWidget *buildBusTestSheet();
    QGroupBox *buildMonitoringPanel(QWidget *parent, QWidget *intervalEditor);
    QWidget *buildFactoryPanel(QWidget *parent);
    // The device-type box: the family's model button and protocol row (its data); the
    // page adds its own rows (identity and the like) to `rows`.
    struct TypeBox {
        QGroupBox *box;
        QFormLayout *rows;
    };
    TypeBox buildTypeBox(QWidget *parent);
    // The protocol list with its caption, for a page that places them itself. Shown and
    // never edited: the refresh selects the record's protocol.
    struct ProtocolRow {
        QLabel *caption;
        QComboBox *list;
    };
    ProtocolRow buildProtocolRow(QWidget *parent);
    // Selects the protocol item of that index; none when the value names no item.
    void showProtocol(int index);
    // The edits the factory buttons take their values from, on a page that builds its own
    // factory box.
    void useFactoryEdits(QLineEdit *board, QLineEdit *deviceId, QLineEdit *serial);
    // The radio buttons that choose the counter a reset clears, in the order of the
    // family's resets, on a page that builds its own counter box.
    void useCounterChoice(QList<QRadioButton *> choice) { m_counterChoice = std::move(choice); }
    // The new-address field of the address-change panel.
    void setNewAddressText(const QString &text);
    // The device's identity as the record holds it.
    struct IdentityValues {
        int boardVersion = 0;
        int deviceId = 0;
        QString firmware;
        QString serial;
        QString mac;
    };
    // `label` shows `item` of the identity, by the family's identity rules, at every
    // refresh (the panels' labels are registered by the panels).
    void showsIdentity(IdentityItem item, QLabel *label);
    void showsIdentity(const IdentityLabels &labels)
    {
        for (const auto &[item, label] : labels)
            showsIdentity(item, label);
    }
    // Labels of a page's own that show the reset counters and the processor id, filled by
    // the shared refresh like the factory panel's.
    void showsCounters(QLabel *powerOn, QLabel *brownOut, QLabel *watchdog, QLabel *processorId);
    // A captioned row of the identity: the value label (its described name) beside its
    // caption, shown by the family's identity rules at every refresh.
    struct IdentityRow {
        IdentityItem item;
        const char *value;
        const char *caption;
        const char *german;
        const char *english;
    };
    void addIdentityRows(QFormLayout *form, std::initializer_list<IdentityRow> rows);
    // Shows the values the panels derive from the record.
    void refreshPanels(const IdentityValues &identity, qint32 powerOn, qint32 brownOut, qint32 watchdog,
                       const QString &processorId, int monitoring, int busAddress);


    // The page's tab widget (named `name`) with its sheets: captions follow the language,
    // service-only sheets show in service mode only, and the family's last tab
    // (`remembered` unless null, kept while the program runs) comes back with restoreTab().
    QTabWidget *buildTabs(const QString &name, RememberedTab *remembered, const QVector<TabSheet> &sheets);
    void restoreTab() const;

    // The panel the main window's clock feeds (PcClockPanel).
    void showPcClock(PcClockPanel *panel) { m_pcClock = panel; }
    // The device was selected: its box that sends the PC time starts unticked, where the
    // family says so.
    void uncheckPcTimeOnSelection();

    // ---- controls ----
    // Receive/Compare/Send and the like: enabled only while the link is idle and no run.
    void addTransferControl(QWidget *w);
    // Every other control that sends: disabled while a run is active.
    void addSendingControl(QWidget *w);
    // A control that cannot do anything on this family: disabled for good, its tooltip
    // the reason (by default the family's, PageServices::withdrawn) in the current
    // language, also after a language switch.
    void withdrawControl(QWidget *w);
    void withdrawControl(QWidget *w, const MessageText &reason);
    // A control held back while the record's state forbids what it does (a write to a
    // clock of unknown model): disabled, its tooltip the reason `reason` gives in the
    // current language; once that is empty again the control follows its own rule (the
    // link's state for a transfer or sending control) and gets its own tooltip back.
    void holdControlWhile(QWidget *w, std::function<MessageText()> reason);
    // The held controls follow the record as it is now (the refresh calls this).
    void updateHeldControls();
    // The same for a control the page builds itself, handed on to its layout.
    template <typename W>
    W *withdrawn(W *w)
    {
        withdrawControl(w);
        return w;
    }

    // ---- sending ----
    FrameBytes &tx() const;
    // Senden_<m>: the request as prepared, to the run's device or else the selected one.
    void Senden(int timeconnectMs = -1);
    // A single request: no sequence; the caller has filled the request.
    void sendSingle();
    bool startRun(Recipe recipe);
    bool startRun(Recipe recipe, const RunBinding &binding);
    // The run's device; the selected one while idle.
    RunBinding currentTarget() const;
    // Ends the own run (device gone).
    void endOwnRun();
    void addCompareLines(const QStringList &lines);
    TransferFlags &runFlags() { return m_flags; }
    // Steps every write ends with: setup text, 2 s, the compare on the same device.
    QVector<RunStep> setupThenCompareSteps();
    // The progress window's setup label: the device restarts with what it was sent.
    void showSetupLabel();
    // A new caption for the progress window of the running run; the gauge goes on.
    void showRunCaption(const QString &caption);
    // Timeconnect interval armed with each send (1000 ms on most pages).
    void setSendTimeconnectMs(int ms) { m_timeconnectMs = ms; }
    // Memory read and written by byte address: a reply must name the address asked for
    // (at Data[addressPos..addressPos + 1]).
    void setByteAddressed(bool on, int addressPos = 3)
    {
        m_byteAddressed = on;
        m_byteAddressPos = addressPos;
    }
    // The read and write commands of that memory (1 and 10 on most families).
    void setByteAddressedCommands(int readCommand, int writeCommand)
    {
        m_byteReadCommand = readCommand;
        m_byteWriteCommand = writeCommand;
    }

    // ---- fields ----
    FieldFactory &fields() { return m_fields; }
    Captions &captions() { return m_captions; }
    // After a field took its value: refresh, then mark the project changed.
    virtual void fieldCommitted();

    QString tr2(const char *german, const char *english) const;

private:
    bool sharedReply(const Type_RXData &rx);
    void updateSendingControls();
    // The one way a factory write goes out: service mode, idle, a selected device and a
    // Yes to the family's question; the record follows where the family says so.
    bool sendFactory(FactoryItem item, const FactoryFrame &frame, const FactoryInput &input);
    // A typed value: refused with its message (nothing sent, nothing changed), or sent.
    void sendTypedFactory(FactoryItem item, const FactoryFrame &frame, const FactoryInput &input);
    void sendFactoryNumber(FactoryItem item, const QLineEdit *edit, const FactoryItemRule &rule);
    void releaseLink();
    // "Aus" without touching the repeat box.
    void endBusTest();
    void pollTick();
    // RunPort
    FrameBytes &requestData() override;
    void sendRequest() override;
    void runStarted(RunKind kind, const QString &caption, int gaugeMaximum) override;
    void setGaugeMaximum(int maximum) override;
    void schedule(int ms, std::function<void()> fn) override;
    void runWaiting() override;
    void runEnded(RunKind kind, RunEnd end) override;

    int m_typeCode;
    int m_timeconnectMs = 1000;
    double m_timeScale = 1.0;
    bool m_released = false;
    // A run's replies brought texts that are checked once the run ends (holdRunTexts).
    bool m_runTextsPending = false;
    bool m_byteAddressed = false;
    int m_byteAddressPos = 3;
    int m_byteReadCommand = 1;
    int m_byteWriteCommand = 10;
    TransferFlags m_flags;
    RunEngine m_engine;
    FieldFactory m_fields;
    Captions m_captions;
    const PageServices *m_services = nullptr;
    QPointer<PcClockPanel> m_pcClock;
    QWidget *m_header = nullptr;
    QPointer<QTabWidget> m_tabs;
    RememberedTab *m_rememberedTab = nullptr;
    QMetaObject::Connection m_linkDown;
    QList<QPointer<QWidget>> m_transferControls;
    QList<QPointer<QWidget>> m_sendingControls;
    QList<std::pair<QPointer<QWidget>, MessageText>> m_withdrawnControls;
    struct HeldControl {
        QPointer<QWidget> widget;
        std::function<MessageText()> reason;
        QString ownToolTip;
    };
    QList<HeldControl> m_heldControls;
    WinTimer *m_busTestPace = nullptr;
    WinTimer *m_pollTimer = nullptr;
    int m_pollIndex = 0;
    // Byte-addressed replies in a row that named another address than the one asked for.
    mutable int m_wrongAddressReplies = 0;

    // Panels
    QLabel *m_addressLabel = nullptr;      // LAdr2_<m>
    QLineEdit *m_newAddress = nullptr;     // EAdr_neu_<m>
    QCheckBox *m_busTestEverySecond = nullptr;
    QCheckBox *m_polling = nullptr;
    QLabel *m_operatingHours = nullptr;    // LBS
    QLabel *m_monitoringState = nullptr;   // PNORM_<m>
    QLineEdit *m_boardEdit = nullptr;
    QLineEdit *m_deviceIdEdit = nullptr;
    QLineEdit *m_serialEdit = nullptr;
    QList<QRadioButton *> m_counterChoice;
    QComboBox *m_protocol = nullptr;       // CBProtokoll_<m>
    QHash<QString, QLabel *> m_shown;      // value labels by role
    QList<std::pair<IdentityItem, QPointer<QLabel>>> m_identityLabels;
};

} // namespace vc
