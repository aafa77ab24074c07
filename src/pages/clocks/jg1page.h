#pragma once
// The page of the JG1 LAN adaptor (TFJG11, device type 96): the clock page with the JG1
// description and its five tabs, and what only the adaptor has: the run opening 63/245,
// the service identity in its runs, the subnet mask after the daylight-saving rows, the
// firmware check after a Receive without differences, the gateway data and counters in the bus-test echo,
// its factory writes, and the offer to move the project's devices with it when its own
// address changed (they are reached through it).

#include "pages/clocks/clockpage.h"
#include "pages/clocks/jg1description.h"
#include "pages/common/pagewidgets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace vc {

class TFJG11 : public ClockPage<TJG1>
{
    Q_OBJECT
public:
    explicit TFJG11(QWidget *parent = nullptr);

    void aktualisieren() override;

    // Handlers of the described controls.
    void B_SetupClick();

    // The setup frame a write starts with (public for the tests of its bytes).
    void buildSetupFrame(FrameBytes &d) override;

protected:
    void factoryAcknowledged(const Type_RXData &rx) override;
    QWidget *buildSettingsTab() override;
    QWidget *buildNtpTab() override;
    QWidget *buildServiceTab() override;
    QWidget *buildFactoryTab() override;
    QVector<RunStep> startSteps(bool write) override;
    QVector<RunStep> extraWriteSteps() override;
    QVector<RunStep> endReadSteps() override;
    void readCompleted() override;
    bool setupAfterEveryWrite() const override { return false; }
    void networkAddressAdopted(const NetworkAddress &before, const NetworkAddress &after) override;
    void busTestEcho(const Type_RXData &rx) override;
    void repairRecord(TJG1 &r) override;

private:
    void showFactoryValues(const TJG1 &r);
    void offerProjectMove(const NetworkAddress &before, const NetworkAddress &after);

    QTabWidget *PC1 = nullptr;
    QLabel *LSubnet = nullptr;
    QLabel *Panel_0828 = nullptr;
    QLabel *EIntervall_JG1 = nullptr;
    QLabel *LNTP_Error2 = nullptr;
    QLabel *LProz_Rev2 = nullptr;
    QComboBox *CB_Zeitzone_JG1 = nullptr;
    QList<QLabel *> m_counters;            // power-on, brown-out, watchdog, processor id
};

} // namespace vc
