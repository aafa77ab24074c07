#pragma once
// The page of the KV16 relay time-switch module (TFKV161): edits one TKV16 record and
// reads, compares and writes the module's 28 memory blocks through the shared run
// engine; bus test, status polling, address change, factory data and the service
// outputs with the running light.

#include "pages/common/devicepage.h"
#include "pages/outputs/kv16blocks.h"

#include <array>
#include <tuple>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vc {

class WinTimer;

class TFKV161 : public DevicePage
{
    Q_OBJECT
public:
    static constexpr int kTypeCode = 160;

    explicit TFKV161(QWidget *parent = nullptr);
    ~TFKV161() override;

    void aktualisieren() override;
    void afterOpen() override;
    void retranslate() override;

    // ---- runs and single requests (button handlers) ----
    void BReceive_KV16Click();
    void BCompare_KV16Click();
    void BSend_KV16Click();
    void BBustest_EClick();
    void BBustest_AClick();
    void CBBustestMouseUp();
    void CBStatus_KV16MouseUp();
    void Timer_KV16Timer();
    void BAdr_neu_KV16Click();
    void BEmpfangen_KV16Click();
    void BDatenholen_KV16Click();
    void B_Setup_KV16Click();
    void BChangeB_KV16Click();
    void BChangeK_KV16Click();
    void BChangeS_KV16Click();
    void BloeschenClick();
    void BMAC_GatewayClick();
    void B_0828_EinClick();
    void B_0828_AusClick();
    void PC1MouseUp();

    // ---- service outputs and running light ----
    void PSClick(int n); // PS<n>Click
    void Serviceschalten();
    void Servicedurchlauf();
    void BSEinClick();
    void BSAusClick();
    void Timer2_KV16Timer();
    bool serviceOutputOn(int n) const;

    // ---- transfer routines ----
    void Senden_KV16() { Senden(); }
    void Datenempfang_KV16(const Type_RXData &rx) { Datenempfang(rx); }
    void Sendenausblenden_KV16() { Sendenausblenden(); }

    // ---- block routines: thin entry points over the block table, on RXData / TXData ----
    void Blocklesen0_KV16() { readBlockNr(0); }
    void Blocklesen1_KV16() { readBlockNr(1); }
    void Blocklesen2_KV16() { readBlockNr(2); }
    void Blocklesen3_KV16() { readBlockNr(3); }
    void Blocklesen4_KV16() { readBlockNr(4); }
    void Blockvergleichen0_KV16() { compareBlockNr(0); }
    void Blockvergleichen1_KV16() { compareBlockNr(1); }
    void Blockvergleichen2_KV16() { compareBlockNr(2); }
    void Blockvergleichen3_KV16() { compareBlockNr(3); }
    void Blockvergleichen4_KV16() { compareBlockNr(4); }
    void Blockschreiben0_KV16() { writeBlockNr(0); }
    void Blockschreiben1_KV16() { writeBlockNr(1); }
    void Blockschreiben2_KV16() { writeBlockNr(2); }
    void Blockschreiben3_KV16() { writeBlockNr(3); }
    void Blockschreiben4_KV16() { writeBlockNr(4); }
    void Schaltcodelesen_KV16() { readBlockNr(rxCode() - kKV16ReadBase, 5, 8); }
    void Schaltcodevergleichen_KV16() { compareBlockNr(rxCode() - kKV16ReadBase, 5, 8); }
    void Schaltcodeschreiben_KV16() { writeBlockNr(txCode() - kKV16WriteBase, 5, 8); }
    void Namelesen_KV16() { readBlockNr(kKV16NameBlock); }
    void Namevergleichen_KV16() { compareBlockNr(kKV16NameBlock); }
    void Nameschreiben_KV16() { writeBlockNr(kKV16NameBlock); }
    void Relaisnamelesen_KV16() { readBlockNr(rxCode() - kKV16ReadBase, 10, 25); }
    void Relaisnamevergleichen_KV16() { compareBlockNr(rxCode() - kKV16ReadBase, 10, 25); }
    void Relaisnameschreiben_KV16() { writeBlockNr(txCode() - kKV16WriteBase, 10, 25); }
    void Startlesen_KV16() { readBlockNr(26); }
    void Startvergleichen_KV16() { compareBlockNr(26); }
    void Startschreiben_KV16() { writeBlockNr(26); }
    void Endelesen_KV16() { readBlockNr(27); }
    void Endevergleichen_KV16() { compareBlockNr(27); }
    void Endeschreiben_KV16() { writeBlockNr(27); }

    // The recipes of the three runs (also used by the benchmark and tests).
    Recipe readRecipe(bool compare);
    Recipe writeRecipe();

    // Test hook: scales the page timers (1.0 = the described intervals).
    void setTimeScaleForTests(double factor);
    int timerTag() const { return m_timerTag; }

protected:
    RunBinding selectedTarget() const override;
    void handleReply(const Type_RXData &rx) override;
    void writeCompleted() override;
    void readCompleted() override;
    void stopPageTimers() override;
    int sendTimeconnectMs() const override { return 600; }

private:
    // Layout (kv16layout.cpp).
    void buildHeader();
    QWidget *buildSettingsTab();
    QWidget *buildOutputsTab();
    QWidget *buildCodesTab();
    QWidget *buildServiceTab();
    QWidget *buildFactoryTab();

    // Records: the selected one (edits, display) and the one a run or reply acts on.
    TKV16 *selectedRecord() const;
    TKV16 *targetRecord() const;
    IntBinding bindByte(std::function<quint8 &(TKV16 &)> ref);
    TextBinding bindText(std::function<QString &(TKV16 &)> ref);

    // Entry points: block b (checked against first..last) on RXData / TXData.
    void readBlockNr(int b, int first = 0, int last = kKV16BlockCount - 1);
    void compareBlockNr(int b, int first = 0, int last = kKV16BlockCount - 1);
    void writeBlockNr(int b, int first = 0, int last = kKV16BlockCount - 1);
    // The table routines the runs use.
    void readBlockData(int b, const FrameBytes &data);
    void compareBlockData(int b, const FrameBytes &data);
    void writeBlockData(int b, FrameBytes &data);
    int rxCode() const;
    int txCode() const;
    void storeIdentity(const Type_RXData &rx);
    void startCompare(const RunBinding &binding);
    void armTimer(int intervalMs, int tag);
    void sendFactory(int first, int last, const QList<quint8> &values, bool keepRange = false);
    bool confirmFactoryWrite();
    void setPanelOn(QWidget *panel, bool on);
    QString relayPrefix() const;

    // Header
    QGroupBox *GBGeraet_KV16 = nullptr;
    QLabel *LAdr_KV16 = nullptr;
    QLabel *LAdr2_KV16 = nullptr;
    QPushButton *BReceive_KV16 = nullptr;
    QPushButton *BCompare_KV16 = nullptr;
    QPushButton *BSend_KV16 = nullptr;
    QTabWidget *PC1 = nullptr;
    QWidget *TSEinstellung = nullptr;
    QWidget *TSOut = nullptr;
    QWidget *TSCode = nullptr;
    QWidget *TSService = nullptr;
    QWidget *TSWerk = nullptr;

    // Settings tab
    QGroupBox *GBTyp = nullptr;
    QGroupBox *GBUeberwachung = nullptr;
    QGroupBox *GBAdresse = nullptr;
    QGroupBox *GBAdrNeu = nullptr;
    QComboBox *CBProtokoll_KV16 = nullptr;
    QLabel *LBoardtext_KV16 = nullptr;
    QLabel *LKennungtext_KV16 = nullptr;
    QLabel *LFirmware2_KV16 = nullptr;
    QLabel *LSN1_KV16 = nullptr;
    NumberField *EIntervall_KV16 = nullptr;
    QLabel *PNORM_KV16 = nullptr;
    QPushButton *B_0828_Ein = nullptr;
    QPushButton *B_0828_Aus = nullptr;
    QLineEdit *EAdr_neu_KV16 = nullptr;
    QPushButton *BAdr_neu_KV16 = nullptr;
    std::array<FlagField *, 9> CB{};            // CB1..CB8 (bistable pairs)

    // Outputs and codes tabs
    std::array<QLabel *, 17> P{};               // P1..P16
    std::array<QLabel *, 17> Pb{};              // P1b..P16b
    std::array<QLabel *, 17> LStat{};

    // Service tab
    QGroupBox *GBBustest = nullptr;
    QPushButton *BBustest_E = nullptr;
    QPushButton *BBustest_A = nullptr;
    QCheckBox *CBBustest = nullptr;
    QCheckBox *CBStatus_KV16 = nullptr;
    QLabel *LBS = nullptr;
    QLabel *LBetriebsstunden = nullptr;
    QPushButton *BMAC_Gateway = nullptr;
    QGroupBox *GBTest = nullptr;
    std::array<QPushButton *, 17> PS{};
    QPushButton *BSEin = nullptr;
    QPushButton *BSAus = nullptr;
    QComboBox *CBRate_KV16 = nullptr;

    // Factory tab
    QLineEdit *EBoard_KV16 = nullptr;
    QLineEdit *EGeraetekennung_KV16 = nullptr;
    QLineEdit *E_SN_KV16 = nullptr;
    QPushButton *BChangeB_KV16 = nullptr;
    QPushButton *BChangeK_KV16 = nullptr;
    QPushButton *BChangeS_KV16 = nullptr;
    QRadioButton *RB1 = nullptr;
    QRadioButton *RB2 = nullptr;
    QRadioButton *RB3 = nullptr;
    QPushButton *Bloeschen = nullptr;
    QPushButton *BEmpfangen_KV16 = nullptr;
    QPushButton *BDatenholen_KV16 = nullptr;
    QPushButton *B_Setup_KV16 = nullptr;
    QLabel *LPCB1_KV16 = nullptr;
    QLabel *LSN2_KV16 = nullptr;
    QLabel *LPowerOn2 = nullptr;
    QLabel *LBrownout2 = nullptr;
    QLabel *LWatchdog2 = nullptr;
    QLabel *LProz_ID2 = nullptr;

    void caption(QWidget *w, const char *german, const char *english)
    {
        m_captions.append({w, german, english});
    }
    // Captions set by retranslate: widget -> (German, English).
    QList<std::tuple<QWidget *, const char *, const char *>> m_captions;

    WinTimer *Timer_KV16 = nullptr;
    WinTimer *Timer2_KV16 = nullptr;
    int m_timerTag = 0;
    int m_timer2Tag = 0;
};

} // namespace vc
