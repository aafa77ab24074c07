#pragma once
// The page of the KV16 relay time-switch module (TFKV161): its description on the page
// core, its five tabs, and what only the KV16 has: the outputs and codes tabs with the
// bistable pairs, the live output states (63/100, 63/101), the firmware check after a
// read, and the service outputs with the running light.

#include "pages/common/serviceoutputs.h"
#include "pages/outputs/kv16description.h"

#include <QSet>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace vc {

class TFKV161 : public RecordPage<TKV16>
{
    Q_OBJECT
public:
    explicit TFKV161(QWidget *parent = nullptr);
    ~TFKV161() override;

    void aktualisieren() override;
    void retranslateTexts() override;

    // Service outputs and running light (service mode only).
    const ServiceOutputs &serviceOutputs() const { return *m_service; }
    ServiceOutputs &serviceOutputs() { return *m_service; }

    void release() override;
    void deviceRemoved(int recordIndex) override;

protected:
    void handleReply(const Type_RXData &rx) override;
    void readCompleted() override;
    void stopPageTimers() override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildOutputsTab();
    QWidget *buildCodesTab();
    QWidget *buildServiceTab();
    void setPanelOn(QWidget *panel, bool on);
    // 63/70 with the service code: output n on or off (255: every output off).
    void Serviceschalten(const RunBinding &target, int n, bool on);
    void showServiceOutput(int n);

    QTabWidget *PC1 = nullptr;
    std::array<QLabel *, 17> P{};  // P1..P16
    std::array<QLabel *, 17> Pb{}; // P1b..P16b
    QWidget *GBTest = nullptr;
    std::array<QPushButton *, 17> PS{};
    QComboBox *CBRate_KV16 = nullptr;
    ServiceOutputs *m_service = nullptr;
    std::array<QString, 17> m_serviceStyle; // what each PS button shows, so only changes restyle
    QSet<QWidget *> m_lit; // lamps and service buttons shown as on
};

} // namespace vc
