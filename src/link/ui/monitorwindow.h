#pragma once
// The bus monitor window (TForm_Main, always on top): the packet grids, the send panel for
// a single frame by hand, the text pane and the log options. A view over PacketMonitor,
// which keeps watching the link and logging while this window is hidden.

#include <QWidget>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace vc {

class PacketMonitor;

class TForm_Main : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Main(PacketMonitor &monitor, QWidget *parent = nullptr);
    // Over the program's monitor (PacketMonitor::instance()).
    explicit TForm_Main(QWidget *parent = nullptr);
    ~TForm_Main() override;

    PacketMonitor &monitor() { return m_monitor; }

    // Log options into the check boxes and fields, captions by language, the protocol
    // entry by HDB2. Pages reach it through PacketMonitor::aktualisieren().
    void aktualisieren();
    // The main window's monitor button: shown, restored, destination = geradrsend.
    void showMonitor();
    // Presets each time the window comes up.
    void FormActivate();

    // Handlers, public so the shell and tests can run them like a click.
    void But_SendClick();
    void But_DatFillClick();
    void RB_AddNoneClick();
    void RB_AddValClick();
    void RB_AddBCastClick();
    void RB_MyAdValClick();
    void RB_MyAdNoneClick();
    void RB_FillRNDClick();
    void RB_FillValClick();
    void Combo_NumBytesChange();
    void CB_ProtokollChange();
    void Edit_SendAddExit();
    void Edit_MyAddExit();
    void E_SADExit();
    void E_DADExit();
    void Edit_maxlogExit();
    void B_logresetClick();
    void BReset1Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *buildSendPage();
    QWidget *buildStatisticsPage();
    QTableView *makePacketGrid(const QString &name, QAbstractItemModel *model);
    void layoutDataGrid();
    int selectedByteCount() const;
    void syncCounters();
    void syncConnection();
    // "Paket senden" only while there is a device to send to; else disabled with the reason.
    void syncSendButton();
    bool storeGeometry(); // false outside the normal window state
    void optionClicked(QCheckBox *box, bool checked);

    PacketMonitor &m_monitor;
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    QGroupBox *GroupBox11, *GroupBox12, *GroupBox13, *GroupBox6, *GroupBox10, *GroupBox5;
    QGroupBox *GroupBox7, *GroupBox8, *GB_Protokoll, *GB_IP;
    QTableView *Grid_MyPackets, *Grid_SPYPackets;
    QRadioButton *RB_AddNone, *RB_AddVal, *RB_AddBCast, *RB_MyAdNone, *RB_MyAdVal;
    QRadioButton *RB_FillRND, *RB_FillVal;
    QLineEdit *Edit_SendAdd, *Edit_MyAdd, *Edit_FillVal, *E_IP;
    QComboBox *Combo_NumBytes, *CB_Protokoll;
    QTableWidget *Grid_Data;
    QLabel *Label17;
    QPushButton *But_DatFill, *But_Send, *BReset1, *B_logreset;
    QCheckBox *CB_CommandBit;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;
    QListView *Memo1;
    QCheckBox *CB_logfile, *CB_Fehler1, *CB_Adr1, *CB_Daten, *CB_CRC, *CB_Eepradr, *CB_Status;
    QCheckBox *CB_Roh, *CBPaket, *CB_Adressfilter;
    QLineEdit *E_SAD, *E_DAD, *Edit_maxlog;
    QLabel *Label_maxlog, *LPaketlaenge;
    QStatusBar *StatusBar1;
};

} // namespace vc
