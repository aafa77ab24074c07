#pragma once
// The page of the KV16 relay time-switch module (TFKV161): its description on the page
// core, its five tabs, and what only the KV16 has: the outputs and codes tabs with the
// bistable pairs, the live output states (63/100, 63/101), the firmware check after a
// read, and the service outputs with the running light.

#include "pages/outputs/kv16description.h"

#include <QSet>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vc {

class WinTimer;

class TFKV161 : public RecordPage<TKV16>
{
    Q_OBJECT
public:
    explicit TFKV161(QWidget *parent = nullptr);
    ~TFKV161() override;

    void aktualisieren() override;
    void retranslate() override;

    // Handlers of the described controls.

    // Service outputs and running light (service mode only). Switching by hand asks once
    // after the page opens (and again for another device); Stop, Cancel, another record,
    // a deleted device and the page's release stop the light and switch every output off.
    void PSClick(int n); // PS<n>Click
    void BSEinClick();
    void BSAusClick();
    void Timer2_KV16Timer();
    // The state last sent for output n (what its next click toggles).
    bool serviceOutputOn(int n) const;
    // Sent, the device's echo not seen yet.
    bool serviceOutputPending(int n) const;
    bool runningLightOn() const;

    void release() override;
    void deviceRemoved(int recordIndex) override;

protected:
    void handleReply(const Type_RXData &rx) override;
    void readCompleted() override;
    void blockRead(const MemoryBlock<TKV16> &block) override;
    void stopPageTimers() override;
    void setMonitoring(int value) override;
    int monitoringValue(const TKV16 &r) const override { return r.Intervall_KV16; }

private:
    QWidget *buildSettingsTab();
    QWidget *buildOutputsTab();
    QWidget *buildCodesTab();
    QWidget *buildServiceTab();
    void Serviceschalten();
    void Servicedurchlauf();
    void setPanelOn(QWidget *panel, bool on);
    bool confirmServiceSwitching();
    void switchOutput(int n);
    // Light off, every output off on the device the outputs were switched on.
    void switchAllOff();
    void showServiceOutput(int n);
    void serviceEcho(const Type_RXData &rx);

    QWidget *m_header = nullptr;
    QTabWidget *PC1 = nullptr;
    QComboBox *CBProtokoll_KV16 = nullptr;
    QLabel *LBoardtext_KV16 = nullptr;
    QLabel *LKennungtext_KV16 = nullptr;
    QLabel *LFirmware2_KV16 = nullptr;
    QLabel *LSN1_KV16 = nullptr;
    std::array<QLabel *, 17> P{};  // P1..P16
    std::array<QLabel *, 17> Pb{}; // P1b..P16b
    QWidget *GBTest = nullptr;
    std::array<QPushButton *, 17> PS{};
    QComboBox *CBRate_KV16 = nullptr;
    WinTimer *Timer2_KV16 = nullptr;
    int m_timer2Tag = 0;
    std::array<bool, 17> m_serviceOn{};
    std::array<bool, 17> m_servicePending{};
    std::array<QString, 17> m_serviceStyle; // what each PS button shows, so only changes restyle
    bool m_serviceActive = false;  // switched since the last all-off
    bool m_serviceAsked = false;   // the technician agreed to switch this device by hand
    bool m_releasing = false;
    RunBinding m_serviceTarget;    // the device the outputs are switched on
    int m_lastRecord = -1;
    QSet<QWidget *> m_lit; // lamps and service buttons shown as on
};

} // namespace vc
