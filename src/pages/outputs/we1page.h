#pragma once
// The page of the WE1 cable checker (TFWE11): its description on the page core, its six
// tabs, and what only the WE1 has: the pin fields with their colours, and the cable test
// that drives pin after pin, waits the test time, reads the inputs and evaluates them
// against the wiring, with a log and a summary.

#include "pages/outputs/we1description.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace vc {

class TFWE11 : public RecordPage<TWE1>
{
    Q_OBJECT
public:
    explicit TFWE11(QWidget *parent = nullptr);

    void aktualisieren() override;

    // Handlers of the described controls.
    void B11Click();
    void BStart_WE1Click();
    void BStop_WE1Click();
    void BReset_WE1Click();

    // The cable test run: pin after pin up to the record's pin count.
    Recipe cableTestRecipe();
    QString logText() const;

private:
    QWidget *buildSettingsTab();
    QWidget *buildWiringTab();
    void Farbesetzen_WE1();
    void Kanalauswertung_WE1(const Type_RXData &rx);
    void appendLog(const QStringList &lines);

    QTabWidget *PC1 = nullptr;
    QPlainTextEdit *MLog_WE1 = nullptr;
    std::array<QGroupBox *, 6> GB{};    // GB1_WE1..GB5_WE1
    std::array<QLineEdit *, 51> M{};    // M1_WE1..M50_WE1
    std::array<QLabel *, 51> m_pinNumber{}; // the output number above each pin field
    std::array<quint8, 51> m_shownColour{};
    // Cable test state: the pin driven next, and the results of this test.
    int Kanal_WE1 = 1;
    int m_pinsOk = 0;
    int m_pinsFaulty = 0;
};

} // namespace vc
