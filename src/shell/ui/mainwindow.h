#pragma once
// The main window: menus and toolbar, the project tree on the left, the page of the
// selected device on the right, the status bar, the transmit/receive lamps, the Stop
// panel and the PC clock that feeds the open clock page. It reads the settings file
// when it is created and writes it back when it is destroyed.

#include "pages/common/pagehost.h"
#include "shell/core/projectcommands.h"
#include "pages/common/devicepagebase.h"
#include "shell/ui/loginhost.h"

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QStackedLayout;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vc {


class TFmain1 : public QMainWindow, public PageHost, public LoginHost, public ProjectCommandsHost
{
    Q_OBJECT
public:
    explicit TFmain1(QWidget *parent = nullptr);
    ~TFmain1() override;

    static TFmain1 *instance(); // Fmain1; null while no main window exists

    // The other forms of the program, created after the main window.
    void setLoginForm(QWidget *form) { m_loginForm = form; }
    void setPasswordForm(QWidget *form) { m_passwordForm = form; }
    void setMonitorWindow(QWidget *form) { m_monitor = form; }
    void setCalendarForm(QWidget *form) { m_calendar = form; }
    void setMidiForm(QWidget *form) { m_midi = form; }

    // ---- start-up, shut-down, language ----
    void FormCreate();
    void FormDestroy(); // settings written back, network listing deleted; runs once
    bool OnCloseQuery();
    void beenden();
    void Beenden1Click();
    void Sprachwahl();
    void DEClick();
    void ENClick();
    void Splitter1Moved();

    // ---- tree and pages ----
    void TV1_aktualisieren(); // rebuild the tree from the project
    void Knotenwechsel();
    void TV1Click(); // a click on the selected node: ID labels, then Knotenwechsel
    void AddUnitClick();
    void NameUnitClick();
    void DelUnitClick();
    void aktualisieren();
    void PStopClick();
    void SBSnap1Click();
    void SBCodeClick();
    void SBAssistentMouseUp();
    // ---- small dialogs (each made on first use, gone when closed) ----
    void MinfoClick();
    void COMPORTSClick();
    void MProfilClick();
    // Shows the current tip when there is one.
    void Assistentzeigen();
    void closeAssistant();
    // Starts the print job app().Druckauftragsnummer in the print-job window.
    void Drucken();
    // The print menu entry: the test page.
    void Drucken1Click();
    // Wave sounds: an audio output is there; plays a file without waiting.
    bool Soundkarte() const;
    void abspielen(const QString &waveFile);
    void Zeitaktualisieren();
    // A self-closing message; returns the dialog's result.
    int TimeMessage(const QString &text, int kind, int buttons, int timeoutMs, int resultOnTimeout);

    // Project commands (New, Open, Save, Save as) of the toolbar and the project menu.
    void SBNeuClick();
    void SBOeffnenClick();
    void SBSaveClick();
    void Speichernunter1Click();
    ProjectCommands &commands() { return *m_commands; }

    // Selects the node with this ID (as a click would) and dispatches; false when absent.
    bool selectNode(int id);
    int Knoten() const { return m_Knoten; }
    bool Hauptebene() const { return m_Hauptebene; }
    DevicePageBase *openPage() const { return m_page; }
    QString statusText(int panel) const;
    // The PC clock tick; tests pass the time.
    void Timer1Timer();
    void clockTick(const QDateTime &now);
    void Timer_ComTimer();
    // Releases the open device page (deleted at once, so no late reply can reach it).
    void releasePage();

    // ---- PageHost ----
    QString selectedNodeText() const override;
    int selectedSiblingIndex() const override;
    QSize pageAreaSize() const override;
    void Aenderung() override;
    void setStatusText(int panel, const QString &text) override;
    void Kalenderoeffnen() override;
    void noaenderung();

    // ---- LoginHost ----
    void enableMainWindow(bool on) override;
    void runNewProject() override;
    void setEditMenuEnabled(bool on) override;
    void setPasswordMenuEnabled(bool on) override;
    void setStatusPanel(int panel, const QString &text) override { setStatusText(panel, text); }
    void closeMainWindow() override;
    void refresh() override { aktualisieren(); }
    void showAssistant() override;

    // ---- ProjectCommandsHost ----
    void setCaption(const QString &caption) override { setWindowTitle(caption); }
    void refreshTree() override { TV1_aktualisieren(); }
    void releasePages() override { releasePage(); }
    void setSaveActions(bool saveEnabled, bool saveAsEnabled) override;
    void refreshMainWindow() override { aktualisieren(); }
    void newProjectStarted() override;
    void setBusy(bool busy) override;
    void beforeSave() override
    {
        if (m_page)
            m_page->holdTextsForSave();
    }

signals:
    // The window closed (the close query said yes); the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildCentral();
    void buildStatusBar();
    void connectLink();
    void applyGeometry();
    void storeGeometry();
    void fillIdLabels();
    void treeKeyUp(int key);
    void showPopup(const QPoint &pos);
    void itemRenamed(QTreeWidgetItem *item);
    void updateConnection(bool connected);
    void lampOn(QLabel *lamp, const QColor &colour, bool transmit);
    void showFrontPage();
    void zeitaktualisieren(const QDate &today);
    QTreeWidgetItem *itemForId(int id) const;
    int nodeIdOf(const QTreeWidgetItem *item) const;
    int codeOf(int id) const;

    std::unique_ptr<ProjectCommands> m_commands;
    int m_Knoten = -1;
    bool m_Hauptebene = true;
    bool m_destroyed = false;
    bool m_rebuilding = false;
    bool m_pressOnCurrent = false;
    QDateTime m_lastDateMinute;

    // menus and actions by object name
    QHash<QString, QAction *> m_actions;
    QMenu *m_PM1 = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QToolButton *> m_buttons;
    QLabel *m_PTX_LED = nullptr;
    QLabel *m_PRX_LED = nullptr;
    QPushButton *m_PStop = nullptr;

    QSplitter *m_Splitter1 = nullptr;
    QTreeWidget *m_TV1 = nullptr;
    QWidget *m_Panel1 = nullptr;
    QStackedLayout *m_pageStack = nullptr;
    QWidget *m_frontPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_idStrip = nullptr;
    QHash<QString, QLabel *> m_labels;
    QList<QLabel *> m_statusPanels;

    QPointer<DevicePageBase> m_page;
    QPointer<QWidget> m_loginForm;
    std::unique_ptr<QWidget> m_ownedLogin; // when the main window had to create it
    QPointer<QWidget> m_passwordForm;
    QPointer<QWidget> m_userEditor;
    QPointer<QWidget> m_monitor;
    QPointer<QWidget> m_calendar;
    QPointer<QWidget> m_midi;
    QPointer<QWidget> m_info;
    QPointer<QWidget> m_com;
    QPointer<QWidget> m_profil;
    QPointer<QWidget> m_assistent;
    QPointer<QWidget> m_drucken;
    class WaveSound *m_sound = nullptr;

    QTimer m_Timer1;
    QTimer m_Timer_Com;
};

} // namespace vc
