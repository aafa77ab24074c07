#pragma once
// The device-page pattern shared by every family page: the bus-link side (reply
// prologue and epilogue, Senden_<m>, Sendenausblenden_<m>), the run engine with its
// transfer flags and result report, the enabling of sending controls, Stop/Cancel and
// "my device is gone". A family page adds its memory tables, layout and the replies
// and buttons that are its own.

#include "link/core/linkclient.h"
#include "pages/common/devicepagebase.h"
#include "pages/common/fieldfactory.h"
#include "pages/common/runengine.h"

#include <QList>
#include <QPointer>

namespace vc {

struct LinkState;

class DevicePage : public DevicePageBase, public LinkClient, protected RunPort
{
    Q_OBJECT
public:
    DevicePage(int typeCode, QWidget *parent = nullptr);
    ~DevicePage() override;

    // DevicePageBase
    int typeCode() const override { return m_typeCode; }
    void deviceRemoved(int recordIndex) override;

    // LinkClient
    int familyCode() const override { return m_typeCode; }
    int deviceBusAddress() const override;
    void Datenempfang(const Type_RXData &rx) final;
    void Sendenausblenden() override;
    bool befehlsfolge() const override { return m_flags.Befehlsfolge; }
    void setBefehlsfolge(bool on) override;
    bool wiederholung() const override { return m_flags.Wiederholung; }
    void stopRun() override;

    const TransferFlags &flags() const { return m_flags; }
    // A Receive, Compare or Send run, including a write's wait for the automatic compare.
    bool runActive() const { return m_engine.isRunning() || m_continuing; }
    const RunEngine &engine() const { return m_engine; }

protected:
    // ---- what the family provides ----
    // Record index, IP, port and bus address of the selected device.
    virtual RunBinding selectedTarget() const = 0;
    // Replies outside a run (single requests, bus test, status, address change).
    virtual void handleReply(const Type_RXData &rx) = 0;
    // A write run completed (its last acknowledgement arrived).
    virtual void writeCompleted() {}
    // A read run completed without compare errors (firmware checks and the like).
    virtual void readCompleted() {}
    // Stop/Cancel and release: stop every page timer that sends.
    virtual void stopPageTimers() {}
    // Timeconnect interval armed with each send (1000 ms on most pages).
    virtual int sendTimeconnectMs() const { return 1000; }

    // ---- controls ----
    // Receive/Compare/Send and the like: enabled only while the link is idle and no run.
    void addTransferControl(QWidget *w);
    // Every other control that sends: disabled while a run is active.
    void addSendingControl(QWidget *w);

    // ---- sending ----
    LinkState &link() const;
    FrameBytes &tx() const;
    // Senden_<m>: TXData as prepared, to the run's device or else the selected one.
    void Senden();
    // A single request: no sequence; the caller has filled TXData.
    void sendSingle();
    // Starts a run on the selected device (or on the given binding: a run that follows
    // another, like the compare after a write). False when refused.
    bool startRun(Recipe recipe);
    bool startRun(Recipe recipe, const RunBinding &binding);
    // The run's device; the selected one while idle.
    RunBinding currentTarget() const;
    // Keeps the run active after its engine finished (a write waiting for its compare).
    void setRunContinuing(bool on) { m_continuing = on; }
    // The same, for a run that follows a single request (setup, then compare).
    void continueRunOn(const RunBinding &binding)
    {
        m_binding = binding;
        m_continuing = true;
    }
    // Ends the own run (Stop for this page only, device gone).
    void endOwnRun();
    // Compare steps append their lines here (sets Vergleichsfehler).
    void addCompareLines(const QStringList &lines);
    TransferFlags &runFlags() { return m_flags; }

    // ---- fields ----
    FieldFactory &fields() { return m_fields; }
    // After a field took its value: refresh, then mark the project changed.
    virtual void fieldCommitted();

    // ---- texts of the run report (the KV16 wording serves most pages) ----
    virtual QString compareErrorsHeader() const;
    virtual QString identicalText() const;

    QString tr2(const char *german, const char *english) const;

private:
    // Resend off, progress window hidden, link disconnected.
    void releaseLink();
    // RunPort
    FrameBytes &requestData() override;
    void sendRequest() override;
    void runStarted(const Recipe &recipe) override;
    void runEnded(RunKind kind, RunEnd end) override;

    int m_typeCode;
    TransferFlags m_flags;
    RunEngine m_engine;
    RunBinding m_binding;
    bool m_continuing = false;
    FieldFactory m_fields;
    QList<QPointer<QWidget>> m_transferControls;
    QList<QPointer<QWidget>> m_sendingControls;
};

} // namespace vc
