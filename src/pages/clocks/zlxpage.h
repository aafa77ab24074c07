#pragma once
// The page of the ZLx master clocks (TFZL41, ZL3 and ZL4): the clock page with the ZLx
// description, runs opened with 63/245 and closed with 63/244, the protected-memory read
// after the identity, the setup frame with the PC time, options, served KV16 drivers and
// the service switching panels.

#include "pages/clocks/clockpage.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/clocks/zlxevents.h"
#include "pages/common/gridmodel.h"
#include "pages/common/pagewidgets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace vc {

class ClockTimeStampPanel;
class RecordGridModel;

class TFZL41 : public ClockPage<TPZLx>
{
    Q_OBJECT
public:
    explicit TFZL41(QWidget *parent = nullptr);
    ~TFZL41() override;

    void aktualisieren() override;
    void retranslateTexts() override;

    // Service switching: a click on panel `name` sends its on or off code.
    void serviceSwitchClick(const QString &name);
    void B_SetupClick();
    void BaktuellClick();
    void BSyncClick();
    void BDCFClick();
    void BSommerzeitdatenClick();
    void setClockTime(const QString &time) override;

    void buildSetupFrame(FrameBytes &d) override;
    QTabWidget *tabs() const { return PC1; }

    // The event table (tab "Schaltereignisse").
    void BReceive_ZLxClick();
    void BCompare_ZLxClick();
    void BSend_ZLxClick();
    void BCheckClick();
    QTableView *eventGrid() const { return SGEreignis; }
    ClockTimeStampPanel *timeStampPanel() const { return m_stamp; }
    RecordGridModel *eventModel() const { return m_eventModel; }
    // The calendar for the date cell (column 12 start, 13 end) of event row 1..252.
    void openCalendar(int event, int column);

protected:
    QVector<RunStep> startSteps(bool write) override;
    QVector<RunStep> afterReadBlockSteps(int block) override;
    void blockReplied(int block, const Type_RXData &rx) override;
    QVector<RunStep> endReadSteps() override;
    QString modelText() const override;
    void buildIdentityRequest(FrameBytes &d) override;
    void clockReply(const Type_RXData &rx) override;
    const ClockStatusMembers<TPZLx> *statusMembers() const override;
    void stopPageTimers() override;
    void modelChosen(int typeId) override;
    MessageText writeHold() const override;
    void keepFactoryValue(FactoryItem item, const FactoryInput &input) override;
    void refreshAfterTransfer() override;

private:
    // Every control but the event table; false when no record is selected.
    bool showRecord();
    QWidget *buildSettingsTab() override;
    QWidget *buildOptionsTab();
    QWidget *buildModulesTab();
    QWidget *buildServiceTab() override;
    QWidget *buildFactoryTab() override;
    QWidget *buildEventsTab();
    QVector<GridColumn> eventColumns();
    // Why the event controls cannot act on the record (empty: they can).
    MessageText eventHold() const;
    // Why the switching options (switching clock on, all events blocked) are the model's
    // (empty: the technician's).
    MessageText switchingOptionHold() const;
    // The event count of the record when it is one the device holds; else a message.
    std::optional<int> checkedEventCount();
    QVector<RunStep> eventReadSteps(int count);
    void noteDeviceTypeId(TPZLx &r, int typeId);
    Recipe eventRecipe(RunKind kind, int count);

    QTabWidget *PC1 = nullptr;
    QComboBox *CB_Zeitzone = nullptr;
    QComboBox *CBKorrektur = nullptr;
    QComboBox *CB_Sperrzeit_ZLx = nullptr;
    QComboBox *CB_Ruhe = nullptr;
    QLabel *LRuhe = nullptr;
    QTableView *SGEreignis = nullptr;
    RecordGridModel *m_eventModel = nullptr;
    QComboBox *CB_Event_ZLx = nullptr;
    ClockTimeStampPanel *m_stamp = nullptr;
    struct ServicePanel {
        QLabel *panel;
        int on;
        int off;
    };
    QHash<QString, ServicePanel> m_panels;
    // What the event read did not take as sent; its lists are reported at the end.
    ZlxEventReport m_eventReport;
    // An event read started since the event table was last filled.
    bool m_eventsToShow = false;
    // The run's Compare named the device's type id as of neither model.
    bool m_unknownModelNamed = false;
};

} // namespace vc
