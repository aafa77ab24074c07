#pragma once
// The page of the QVx network clocks (TFNTP1, device types 150..152): the clock page with
// the QVx description, its five tabs, and what only the QVx has: the service identity
// (63/7) in its runs, the status reply (63/1) with the device clock, the DCF output state
// and the SNTP synchronisation, the firmware check, the setup frame with the PC time.

#include "pages/clocks/clockpage.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/common/pagewidgets.h"

#include <QHash>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vc {

class ClockTimeStampPanel;

class TFNTP1 : public ClockPage<TPQVx>
{
    Q_OBJECT
public:
    explicit TFNTP1(QWidget *parent = nullptr);

    void aktualisieren() override;
    void setClockTime(const QString &time) override;

    // Handlers of the described controls.
    void BaktuellClick();
    void BSyncClick();
    void BDCFClick();
    void B_SetupClick();
    void BSommerzeitdatenClick();
    ClockTimeStampPanel *timeStampPanel() const { return m_stamp; }

    // The setup frame a write starts with (public for the tests of its bytes).
    void buildSetupFrame(FrameBytes &d) override;

protected:
    void factoryAcknowledged(const Type_RXData &rx) override;
    QVector<RunStep> endReadSteps() override;
    QString modelText() const override;
    const ClockStatusMembers<TPQVx> *statusMembers() const override;
    void modelChosen(int typeId) override;
    void stopPageTimers() override;
    QWidget *buildSettingsTab() override;
    QWidget *buildNtpTab() override;
    QWidget *buildServiceTab() override;
    QWidget *buildFactoryTab() override;

private:
    void showFactoryValues(const TPQVx &r);

    QTabWidget *PC1 = nullptr;
    QCheckBox *CB_DCF_invers = nullptr;
    QComboBox *CB_Zeitzone = nullptr;
    QComboBox *CBSperrzeit = nullptr;
    ClockTimeStampPanel *m_stamp = nullptr;
    QHash<QString, QLabel *> m_counters;
};

} // namespace vc
