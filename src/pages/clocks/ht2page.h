#pragma once
// The page of the HT2 master control (TFHT21): its description on the page core, its
// six tabs (settings, the supervised PW16/KV16 and KX8 modules, the 16 timed events as a
// record grid, service, factory data), and what only the HT2 has: the start frame of a
// write with the optional PC time, the firmware line of a compare, and the PC clock shown.
// Its own texts are German in both languages; the shared panels and the beeper caption
// follow the interface language.

#include "pages/clocks/ht2description.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace vc {

class RecordGridModel;

class TFHT21 : public RecordPage<THT2>
{
    Q_OBJECT
public:
    explicit TFHT21(QWidget *parent = nullptr);

    void aktualisieren() override;
    void retranslateTexts() override;
    // The main window's PC clock.

    void BReceive_HT2Click() { receive(); }
    void BCompare_HT2Click() { compare(); }
    void BSend_HT2Click() { send(); }
    void Datenempfang_HT2(const Type_RXData &rx) { Datenempfang(rx); }

    RecordGridModel *eventModel() const { return m_events; }

protected:
    QVector<RunStep> extraWriteSteps() override;
    void storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout) override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildModuleTab(const QVector<QPair<const char *, int>> &groups);
    QWidget *buildEventsTab();

    QTabWidget *PC1_HT2 = nullptr;
    QCheckBox *CBSystemzeit_HT2 = nullptr;
    RecordGridModel *m_events = nullptr;
    QTableView *m_eventGrid = nullptr;
};

} // namespace vc
