#pragma once
// The page of the PW16 input card (TFPW161): its description on the page core, its five
// tabs, and what only the PW16 has: the operating mode of each input deciding how its
// thresholds are typed and its live value is shown, the live values themselves (read
// after a Receive, with every bus-test echo and on "aktualisieren").

#include "pages/inputs/pw16description.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QTabWidget;

namespace vc {

class TFPW161 : public RecordPage<TPW16>
{
    Q_OBJECT
public:
    explicit TFPW161(QWidget *parent = nullptr);

    void aktualisieren() override;
    void retranslateTexts() override;

    // Handlers of the described controls.
    void BReceive_PW16Click() { receive(); }
    void BCompare_PW16Click() { compare(); }
    void BSend_PW16Click() { send(); }
    void BMess1Click();
    void CBBetriebChange(int n);
    void Datenempfang_PW16(const Type_RXData &rx) { Datenempfang(rx); }

protected:
    void handleReply(const Type_RXData &rx) override;
    void busTestEcho(const Type_RXData &rx) override;
    QVector<RunStep> extraReadSteps() override;

private:
    QWidget *buildSettingsTab();
    QWidget *buildInputsTab();
    QWidget *buildLevelsTab();
    QWidget *buildServiceTab();
    void finishInputGrid(QGridLayout *grid, const char *refreshName, int column);
    void refreshInput(const TPW16 &r, int n);
    void setColour(QWidget *w, const QString &colour);

    QTabWidget *PC1 = nullptr;
    std::array<QComboBox *, 17> CBBetrieb{};
    std::array<QLabel *, 17> P{};  // switch state, "Option 1"
    std::array<QLabel *, 17> Pb{}; // the same, "Option 2"
    std::array<QLabel *, 17> PS{}; // blocking state
    std::array<QCheckBox *, 17> m_release{};                 // CBSperre<n>
    std::array<std::array<QWidget *, 5>, 17> m_switching{}; // fields of a switching input
};

} // namespace vc
