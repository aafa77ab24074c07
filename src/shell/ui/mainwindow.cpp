/*
 * Builds the program's main window, the hub the other forms talk to. It holds a menu bar and a
 * tool bar whose entries are kept by object name in m_menus, m_actions, m_buttons and m_labels, a
 * splitter with the device tree and the service ID strip on the left and a stacked page area on
 * the right, and six status panels. Widgets are built first; then FormCreate loads the settings
 * and applies language and geometry, and only after that is the window made page host and linked
 * to BusLink. Sprachwahl relabels everything from kCaptions, and FormDestroy stores the geometry
 * and writes the settings once. A one-second timer drives the clock, and a 50 ms timer turns the
 * TXD and RXD lamps off.
 */
#include "shell/ui/mainwindow.h"

#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitorwindow.h"
#include "link/ui/windowplace.h"
#include "pages/common/devicepagebase.h"
#include "shell/core/appstate.h"
#include "shell/core/confbin.h"
#include "shell/core/dialogservice.h"
#include "shell/core/families.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/programhome.h"
#include "shell/core/projectfile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"
#include "shell/ui/appicon.h"
#include "shell/ui/kalenderform.h"
#include "shell/ui/loginform.h"
#include "shell/ui/qtstandardtexts.h"
#include "shell/ui/usereditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vc {

namespace {

// The answer of instance(): set by the constructor, and cleared by the destructor only while it
// still points at that window.
TFmain1 *g_instance = nullptr;

// Kind chooses the map a caption's name is looked up in, and whether the text becomes a menu
// title, an action text, a label text or a tooltip.
enum class Kind { Menu, Action, Label, Hint };

// Every caption the language switch sets, German and English. Texts are the program's
// own, spellings included.
struct Caption {
    const char *name;
    Kind kind;
    const char *de;
    const char *en;
};

// A name may appear under two kinds: MHilfe sets the action's text and also its tooltip. Names
// with no matching widget are skipped by Sprachwahl without notice.
const Caption kCaptions[] = {
    {"LFront", Kind::Label, "Konfigurationssoftware für", "Configuration Tool for"},
    {"LPW16", Kind::Label, "PW16 Analog-Eingangsmodul für HT2", "PW16 Analog Input Module for HT2"},
    {"LTY4", Kind::Label, "TY4 Tastenfeld", "TY4 Button Field"},
    {"LWE1", Kind::Label, "WE1 Kabelprüfgerät", "WE1 Cable Checker"},
    {"LXU20", Kind::Label, "XU20 LCD-Tastenmodul", "XU20 LCD Button Field"},
    {"LHT2", Kind::Label, "HT2 Master Controller", "HT2 Master Control"},
    {"LHT4", Kind::Label, "HT4 Master Controller", "HT4 Master Control"},
    {"LJG1", Kind::Label, "JG1 LAN zu RS485 Konverter", "JG1 LAN to RS485 Converter"},
    {"LQVx", Kind::Label, "QV1 und QV2 NTP-Konverter ab Firmware QVx-X32A4-2.01",
     "QV1 and QV2 NPT Converters >= Firmware QVx-X32A-2.01"},
    {"LQV3", Kind::Label, "QV3 NTP-Hautuhr ab Firmware QVx-X32A4-2.01",
     "QV3 SNTP Master Clock >= Firmware QVx-X32A-2.01"},
    {"LGK3V", Kind::Label, "GK3V Sampling-Modul", "GK3V Sampling Module"},
    {"LZL3", Kind::Label, "ZL3 NTP/DCF Hauptuhr", "ZL3 NTP Master Clock"},
    {"LZL4", Kind::Label, "ZL4 NTP/DCF Hauptuhr mit Schaltfunktion", "ZL4 NTP Master Clock with Switch Function"},
    {"LKV16", Kind::Label, "KV16 Relaistreibermodul", "KV16 Relay Driver Module"},
    {"Datei1", Kind::Menu, "&Projekt", "&Project"},
    {"Neu1", Kind::Action, "Neu", "New"},
    {"ffnen1", Kind::Action, "Öffnen", "Open"},
    {"Speichern1", Kind::Action, "Speichern", "Save"},
    {"Speichernunter1", Kind::Action, "Speichern unter", "Save as"},
    {"Drucken1", Kind::Action, "Drucken", "Print"},
    {"Beenden1", Kind::Action, "Beenden", "Exit"},
    {"Bearbeiten1", Kind::Menu, "Bearbeiten", "Edit"},
    {"Einstellungen1", Kind::Menu, "Einstellungen", "Settings"},
    {"Sprache1", Kind::Menu, "Sprache", "Language"},
    {"DE", Kind::Action, "Deutsch", "German"},
    {"EN", Kind::Action, "Englisch", "English"},
    {"SBAssistent", Kind::Hint, "Assistent mit Bedienhinweisen aktivieren", "Activating assistent with user hints"},
    {"Passwortneu", Kind::Action, "Passwort ändern", "Change Password"},
    {"MOption1", Kind::Menu, "weitere Optionen", "further Options"},
    {"MBenutzer1", Kind::Action, "Benutzerverwaltung", "User Management"},
    {"MProfil", Kind::Action, "Profil-Optionen", "Profile Options"},
    {"Servicemenue", Kind::Menu, "Werkzeuge", "Tools"},
    {"MMonitor1", Kind::Action, "Monitor", "View"},
    {"Hilfe", Kind::Menu, "Hilfe", "Help"},
    {"MHilfe", Kind::Action, "Hilfe", "Help"},
    {"SBNeu", Kind::Hint, "Neues Projekt", "New Project"},
    {"SBOeffnen", Kind::Hint, "Projekt öffnen", "Open project"},
    {"SBSave", Kind::Hint, "Projekt speichern", "Save project"},
    // Nothing describes a help to open: the help button and entry are disabled and say so.
    {"SBHelp", Kind::Hint, "Hilfe: ohne Funktion, für dieses Programm gibt es keine Hilfe",
     "Help: no function, there is no help for this program"},
    {"MHilfe", Kind::Hint, "Hilfe: ohne Funktion, für dieses Programm gibt es keine Hilfe",
     "Help: no function, there is no help for this program"},
    {"SBinfo", Kind::Hint, "Info", "Info"},
    {"AddUnit", Kind::Action, "Gerät neu [F3]", "Device new [F3]"},
    {"NameUnit", Kind::Action, "Umbenennen [F2]", "Rename [F2]"},
    {"DelUnit", Kind::Action, "Löschen", "Erase"},
    // Entries whose texts the program adds itself.
    {"MLogin", Kind::Action, "Anmelden", "Log in"},
    {"COMPORTS", Kind::Action, "COM-Schnittstellen", "COM Ports"},
    {"Minfo", Kind::Action, "Info", "Info"},
    {"SBSnap1", Kind::Hint, "Monitor öffnen", "Open monitor"},
    {"SBVerbinden", Kind::Hint, "Verbinden", "Connect"},
    {"SBTrennen", Kind::Hint, "Trennen", "Disconnect"},
    {"SBCode", Kind::Hint, "Anmelden", "Log in"},
    {"PStop", Kind::Hint, "Laufende Übertragung anhalten", "Stop the running transfer"},
};

// Pages that show the PC clock: JG1, HT2, HT4, QVx (150..152) and ZLx.
bool isClockCode(int code)
{
    // Codes 96, 121 and 122, and 150 to 153 inclusive: 153 counts as a clock page, 154 does not.
    return code == 96 || code == 121 || code == 122 || (code >= 150 && code <= 153);
}

constexpr int kIdRole = Qt::UserRole;
// Minimum widths of status panels 0 to 5, in pixels; panel 5 also takes the leftover width.
constexpr int kStatusWidths[6] = {120, 150, 80, 80, 400, 50};

// %1 takes the background rule; an empty argument gives the unlit lamp.
const QString kLampStyle = QStringLiteral("QLabel { border: 1px solid palette(mid); padding: 1px 4px; %1 }");

} // namespace

TFmain1 *TFmain1::instance()
{
    return g_instance;
}

TFmain1::TFmain1(QWidget *parent) : QMainWindow(parent)
{
    // From here on instance() answers this window, including for the code that runs during the
    // rest of construction.
    g_instance = this;
    setObjectName(QStringLiteral("Fmain1"));
    // ProjectCommands exists before the title, menus and FormCreate; Sprachwahl later calls its
    // retranslateCaption.
    m_commands = std::make_unique<ProjectCommands>(*this);
    setWindowTitle(Kopfzeile());
    setWindowIcon(appIcon());
    buildMenus();
    buildToolbar();
    buildCentral();
    buildStatusBar();

    m_Timer1.setInterval(1000);
    connect(&m_Timer1, &QTimer::timeout, this, &TFmain1::Timer1Timer);
    m_Timer_Com.setInterval(50);
    connect(&m_Timer_Com, &QTimer::timeout, this, &TFmain1::Timer_ComTimer);

    // FormCreate needs the finished widgets, such as m_idStrip and the caption maps. It runs
    // before the window becomes page host and before the link signals are connected; the clock
    // timer starts last.
    FormCreate();
    setPageHost(this);
    connectLink();
    m_Timer1.start();
}

TFmain1::~TFmain1()
{
    // FormDestroy guards itself with m_destroyed, so a call made before the destructor is not
    // repeated here.
    FormDestroy();
    releasePage();
    // The page host is cleared only if it is still this window.
    if (pageHost() == this)
        setPageHost(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

// ---------------------------------------------------------------- construction

void TFmain1::buildMenus()
{
    // A menu with a parent becomes a submenu, one without goes onto the menu bar. Each menu is
    // stored by name; a repeated name would replace the earlier map entry.
    auto menu = [this](QMenu *parentMenu, const char *name) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString()) : menuBar()->addMenu(QString());
        m->setObjectName(QLatin1String(name));
        m_menus.insert(QLatin1String(name), m);
        return m;
    };
    // A null slot leaves the action unconnected, for entries wired with a lambda afterwards or
    // left without a function.
    auto action = [this](QMenu *m, const char *name, void (TFmain1::*slot)()) {
        QAction *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        if (m)
            m->addAction(a);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        m_actions.insert(QLatin1String(name), a);
        return a;
    };

    QMenu *datei = menu(nullptr, "Datei1");
    action(datei, "Neu1", &TFmain1::SBNeuClick);
    action(datei, "ffnen1", &TFmain1::SBOeffnenClick);
    // Save starts disabled here and in the tool bar.
    action(datei, "Speichern1", &TFmain1::SBSaveClick)->setEnabled(false);
    action(datei, "Speichernunter1", &TFmain1::Speichernunter1Click);
    datei->addSeparator();
    action(datei, "Drucken1", &TFmain1::Drucken1Click);
    datei->addSeparator();
    action(datei, "Beenden1", &TFmain1::Beenden1Click);

    QMenu *bearbeiten = menu(nullptr, "Bearbeiten1");
    action(bearbeiten, "MBenutzer1", nullptr);
    connect(m_actions.value(QStringLiteral("MBenutzer1")), &QAction::triggered, this, [this] {
        // Rights value 100 is the same test aktualisieren uses to enable this entry.
        if (app().Rechte != 100)
            return; // checked again here: the menu state alone is no permission
        // One editor: a second one would still list users the first has deleted and act
        // on whoever now sits at their rows.
        if (!m_userEditor)
            m_userEditor = new TFBenutzer1(this, this);
        m_userEditor->show();
        m_userEditor->raise();
        m_userEditor->activateWindow();
    });

    QMenu *einstellungen = menu(nullptr, "Einstellungen1");
    QMenu *sprache = menu(einstellungen, "Sprache1");
    QAction *de = action(sprache, "DE", &TFmain1::DEClick);
    QAction *en = action(sprache, "EN", &TFmain1::ENClick);
    de->setCheckable(true);
    en->setCheckable(true);
    einstellungen->addSeparator();
    action(einstellungen, "Passwortneu", nullptr);
    connect(m_actions.value(QStringLiteral("Passwortneu")), &QAction::triggered, this, [this] {
        // The entry does nothing until a password form has been set.
        if (m_passwordForm) {
            m_passwordForm->show();
            m_passwordForm->raise();
            m_passwordForm->activateWindow();
        }
    });
    action(einstellungen, "MLogin", &TFmain1::SBCodeClick);
    einstellungen->addSeparator();
    QMenu *optionen = menu(einstellungen, "MOption1");
    action(optionen, "MProfil", &TFmain1::MProfilClick);
    action(optionen, "COMPORTS", &TFmain1::COMPORTSClick);

    QMenu *werkzeuge = menu(nullptr, "Servicemenue");
    action(werkzeuge, "MMonitor1", &TFmain1::SBSnap1Click);
    // The MIDI entry is hidden and has a fixed text, not one from kCaptions; it shows m_midi only
    // when one is set.
    QAction *midi = action(werkzeuge, "MIDI", nullptr);
    midi->setText(QStringLiteral("MIDI"));
    midi->setVisible(false);
    connect(midi, &QAction::triggered, this, [this] {
        if (m_midi)
            m_midi->show();
    });

    QMenu *hilfe = menu(nullptr, "Hilfe");
    hilfe->setToolTipsVisible(true); // the disabled help entry says why
    action(hilfe, "MHilfe", nullptr)->setEnabled(false);
    action(hilfe, "Minfo", &TFmain1::MinfoClick);

    // Popup of the tree, opened by the right mouse button.
    m_PM1 = new QMenu(this);
    m_PM1->setObjectName(QStringLiteral("PM1"));
    action(m_PM1, "AddUnit", &TFmain1::AddUnitClick);
    action(m_PM1, "NameUnit", &TFmain1::NameUnitClick);
    action(m_PM1, "DelUnit", &TFmain1::DelUnitClick);
}

void TFmain1::buildToolbar()
{
    QToolBar *bar = addToolBar(QStringLiteral("ToolBar1"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(22, 22));
    // Each button gets a standard style icon and is stored by name in m_buttons, where the
    // tooltip, state and link code find it.
    auto button = [this, bar](const char *name, QStyle::StandardPixmap icon, void (TFmain1::*slot)()) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        if (slot)
            connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        m_buttons.insert(QLatin1String(name), b);
        return b;
    };
    button("SBNeu", QStyle::SP_FileIcon, &TFmain1::SBNeuClick);
    button("SBOeffnen", QStyle::SP_DialogOpenButton, &TFmain1::SBOeffnenClick);
    button("SBSave", QStyle::SP_DialogSaveButton, &TFmain1::SBSaveClick)->setEnabled(false);
    bar->addSeparator();
    button("SBSnap1", QStyle::SP_ComputerIcon, &TFmain1::SBSnap1Click);
    // Connect and disconnect only show the link state; clicking them does nothing.
    button("SBVerbinden", QStyle::SP_DriveNetIcon, nullptr);
    button("SBTrennen", QStyle::SP_BrowserStop, nullptr)->setEnabled(false);
    bar->addSeparator();
    button("SBCode", QStyle::SP_DialogApplyButton, &TFmain1::SBCodeClick);
    // Text beside the icon, because aktualisieren writes the on/off state of the assistant into
    // this button's text.
    QToolButton *assistent = button("SBAssistent", QStyle::SP_MessageBoxInformation, nullptr);
    assistent->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(assistent, &QToolButton::clicked, this, &TFmain1::SBAssistentMouseUp);
    button("SBHelp", QStyle::SP_MessageBoxQuestion, nullptr)->setEnabled(false);
    button("SBinfo", QStyle::SP_FileDialogInfoView, &TFmain1::MinfoClick);

    // The expanding spacer pushes the lamps and Stop to the right end of the bar.
    auto *spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);

    auto lamp = [bar](const char *name, const char *text) {
        auto *l = new QLabel(QLatin1String(text), bar);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumWidth(40);
        l->setStyleSheet(kLampStyle.arg(QString()));
        bar->addWidget(l);
        return l;
    };
    m_PTX_LED = lamp("PTX_LED", "TXD");
    auto *gap = new QWidget(bar);
    gap->setFixedWidth(4);
    bar->addWidget(gap);
    m_PRX_LED = lamp("PRX_LED", "RXD");
    auto *gap2 = new QWidget(bar);
    gap2->setFixedWidth(8);
    bar->addWidget(gap2);

    m_PStop = new QPushButton(QStringLiteral("Stop"), bar);
    m_PStop->setObjectName(QStringLiteral("PStop"));
    m_PStop->setMinimumWidth(64);
    connect(m_PStop, &QPushButton::clicked, this, &TFmain1::PStopClick);
    bar->addWidget(m_PStop);
}

void TFmain1::buildCentral()
{
    m_Splitter1 = new QSplitter(Qt::Horizontal, this);
    m_Splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_Splitter1->setChildrenCollapsible(false);

    // The tree column: the tree, and under it (service mode) the selected node's IDs, so
    // that the page keeps the whole height of the page area in either mode.
    auto *left = new QWidget(m_Splitter1);
    left->setMinimumWidth(100);
    left->setMaximumWidth(400);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    m_TV1 = new QTreeWidget(left);
    m_TV1->setObjectName(QStringLiteral("TV1"));
    m_TV1->setHeaderHidden(true);
    m_TV1->setColumnCount(1);
    leftLayout->addWidget(m_TV1, 1);
    m_TV1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long names scroll instead of being cut off.
    m_TV1->setTextElideMode(Qt::ElideNone);
    m_TV1->header()->setStretchLastSection(false);
    m_TV1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_TV1->setMouseTracking(true); // highlights the node under the mouse
    m_TV1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_TV1->installEventFilter(this);
    m_TV1->viewport()->installEventFilter(this);
    connect(m_TV1, &QTreeWidget::currentItemChanged, this, [this] {
        // While m_rebuilding is set, selection and rename signals are ignored, so refilling the
        // tree neither changes the page nor renames a node.
        if (!m_rebuilding) {
            if (QTreeWidgetItem *item = m_TV1->currentItem())
                item->setExpanded(true); // a selected node opens
            fillIdLabels();
            Knotenwechsel();
        }
    });
    connect(m_TV1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_rebuilding)
            itemRenamed(item);
    });
    connect(m_TV1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // TV1Click runs only for a click flagged as a press on the node that was already current;
        // the flag is consumed by every click.
        const bool again = m_pressOnCurrent && item == m_TV1->currentItem();
        m_pressOnCurrent = false;
        if (again)
            TV1Click();
    });
    connect(m_TV1, &QTreeWidget::customContextMenuRequested, this, &TFmain1::showPopup);

    auto *right = new QWidget(m_Splitter1);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    m_Panel1 = new QWidget(right);
    m_Panel1->setObjectName(QStringLiteral("Panel1"));
    // The stacked layout starts with the front page and an empty page.
    m_pageStack = new QStackedLayout(m_Panel1);
    m_pageStack->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(m_Panel1, 1);

    // Start page with the list of the device families this program configures.
    m_frontPage = new QWidget(m_Panel1);
    m_frontPage->setObjectName(QStringLiteral("TabSheet1"));
    auto *front = new QVBoxLayout(m_frontPage);
    front->setContentsMargins(32, 28, 32, 24);
    front->setSpacing(6);
    auto *title = new QLabel(QStringLiteral("VelmoraConfig"), m_frontPage);
    title->setObjectName(QStringLiteral("LProgramm"));
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 2.0);
    tf.setBold(true);
    title->setFont(tf);
    front->addWidget(title);
    auto *heading = new QLabel(m_frontPage);
    heading->setObjectName(QStringLiteral("LFront"));
    QFont hf = heading->font();
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    heading->setFont(hf);
    front->addWidget(heading);
    front->addSpacing(10);
    // The family labels are created empty; Sprachwahl fills their texts from kCaptions.
    for (const char *name : {"LKV16", "LPW16", "LTY4", "LXU20", "LGK3V", "LWE1", "LHT2", "LHT4",
                             "LJG1", "LQVx", "LQV3", "LZL3", "LZL4"}) {
        auto *l = new QLabel(m_frontPage);
        l->setObjectName(QLatin1String(name));
        l->setIndent(12);
        front->addWidget(l);
        m_labels.insert(QLatin1String(name), l);
    }
    front->addStretch(1);
    m_labels.insert(QStringLiteral("LFront"), heading);
    m_pageStack->addWidget(m_frontPage);

    m_emptyPage = new QWidget(m_Panel1);
    m_emptyPage->setObjectName(QStringLiteral("PEmpty"));
    m_pageStack->addWidget(m_emptyPage);

    // Node details for the service technician, one caption and value a row.
    m_idStrip = new QWidget(left);
    m_idStrip->setObjectName(QStringLiteral("PIDs"));
    auto *ids = new QGridLayout(m_idStrip);
    ids->setContentsMargins(6, 4, 6, 4);
    ids->setVerticalSpacing(0);
    ids->setHorizontalSpacing(8);
    // The captions are fixed German text; only the value labels go into m_labels, where
    // fillIdLabels can reach them.
    const struct { const char *caption, *captionName, *valueName; } idRows[] = {
        {"Last-ID:", "Label1", "LLastID"},
        {"Index absolut:", "Label2", "Labsolut"},
        {"Index pro Gerät:", "Label3", "Lgeraet"},
        {"Kennung:", "Label4", "LKennung"},
        {"Geräte-ID:", "Label5", "LID"},
    };
    int row = 0;
    for (const auto &r : idRows) {
        auto *c = new QLabel(QString::fromUtf8(r.caption), m_idStrip);
        c->setObjectName(QLatin1String(r.captionName));
        auto *v = new QLabel(m_idStrip);
        v->setObjectName(QLatin1String(r.valueName));
        ids->addWidget(c, row, 0);
        ids->addWidget(v, row, 1);
        m_labels.insert(QLatin1String(r.valueName), v);
        ++row;
    }
    ids->setColumnStretch(1, 1);
    leftLayout->addWidget(m_idStrip);

    // Only the page side grows with the window; the tree column keeps its width within its 100 to
    // 400 pixel limits.
    m_Splitter1->setStretchFactor(0, 0);
    m_Splitter1->setStretchFactor(1, 1);
    connect(m_Splitter1, &QSplitter::splitterMoved, this, &TFmain1::Splitter1Moved);
    setCentralWidget(m_Splitter1);
}

void TFmain1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar0"));
    bar->setSizeGripEnabled(true);
    for (int i = 0; i < 6; ++i) {
        auto *l = new QLabel(bar);
        l->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        l->setMinimumWidth(kStatusWidths[i]);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        // The last panel takes the room that is left.
        bar->addPermanentWidget(l, i == 5 ? 1 : 0);
        m_statusPanels.append(l);
    }
    // Panel 0 says "Benutzer" until aktualisieren writes the user name into it.
    m_statusPanels[0]->setText(QStringLiteral("Benutzer"));
}

void TFmain1::connectLink()
{
    BusLink &link = BusLink::instance();
    connect(&link, &BusLink::connectedChanged, this, &TFmain1::updateConnection);
    connect(&link, &BusLink::txLamp, this, [this] { lampOn(m_PTX_LED, QColor(0xFF, 0xBB, 0xBB), true); });
    connect(&link, &BusLink::rxLamp, this, [this] { lampOn(m_PRX_LED, QColor(0x00, 0xFF, 0x00), false); });
    // The buttons and panel 4 show the current link state at once, not only after the first change
    // signal.
    updateConnection(link.state().Connected);
}

// ---------------------------------------------------------------- start-up and exit

void TFmain1::FormCreate()
{
    AppState &a = app();
    a.Endeflag = false;
    a.Heute = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    createProgramFolders(a.Hauptpfad);
    // Defaults are applied before the settings are read, so any value the file lacks keeps its
    // default.
    applyStartDefaults(a);
    // Without a stored width the tree is 120 pixels wide (applyStartDefaults): a width
    // taken from the font would make the written Split differ from PC to PC.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FileOutcome read = loadSettings(settingsFilePath(a.Hauptpfad), a.defaultsFile, a);
    QGuiApplication::restoreOverrideCursor();
    // A failed read is only reported; the program goes on with the defaults and whatever was read.
    if (!read)
        dialogs().message(settingsReadErrorText(a.Sprache, read));
    if (const QString missing = defaultsMissingText(a, a.Sprache); !missing.isEmpty())
        dialogs().message(missing);
    // conf.bin is written here at start and deleted again in FormDestroy.
    if (!writeConfBin(confBinPath(a.Hauptpfad)))
        dialogs().message(a.tr(QStringLiteral("Hardware-Adresse nicht lesbar!"),
                               QStringLiteral("Reading of hardware address not successful!")));
    a.TW_HS = readServiceMode(a);
    // The ID strip under the tree is visible only in service mode.
    m_idStrip->setVisible(a.TW_HS);
    Sprachwahl();
    // Profiloption[2] is set to true at every start, whatever the settings file held.
    a.Profiloption[2] = true;
    applyGeometry();
    TV1_aktualisieren();
    aktualisieren();
}

void TFmain1::FormDestroy()
{
    // Runs at most once.
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_Timer1.stop();
    m_Timer_Com.stop();
    // Geometry is taken only from a visible window; otherwise the stored values stay as they were.
    if (isVisible())
        storeGeometry();
    // An open user editor finishes its editing first, so the table written is the one
    // it leaves (a row added without a name is not kept).
    if (m_userEditor)
        m_userEditor->close();
    AppState &a = app();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const FileOutcome written = saveSettings(settingsFilePath(a.Hauptpfad), a);
    // conf.bin is removed after the settings have been written.
    deleteConfBin(confBinPath(a.Hauptpfad));
    QGuiApplication::restoreOverrideCursor();
    if (!written)
        dialogs().message(settingsWriteErrorText(a.Sprache, written));
}

void TFmain1::applyGeometry()
{
    const WindowGeometry &g = app().geometry;
    // The tree gets Split and the page gets the rest of the stored window width, at least 200. For
    // example, Split 120 with M0W 900 gives 120 and 780, and with M0W 250 the page still gets 200.
    m_Splitter1->setSizes({g.Split, std::max(200, g.M0W - g.Split)});
    // A window stored as not normal reopens maximised, and the stored rectangle is not used.
    if (g.WV != 0) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // A window stored on a monitor that is gone comes back centred on the primary one; a
    // first start opens centred. Either way the whole window lies in the free area of its
    // screen, task bars excluded, shrunk where the screen is smaller than the window.
    openAtRememberedPlace(*this, {QPoint(g.M0L, g.M0T), QSize(g.M0W, g.M0H), g.placed}, QSize(480, 320));
}

void TFmain1::storeGeometry()
{
    WindowGeometry &g = app().geometry;
    // Maximised, minimised and full screen all count as not normal: WV becomes 1, and the
    // rectangle stored from the last normal state is kept.
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    g.WV = normal ? 0 : 1;
    if (normal) {
        g.M0W = width();
        g.M0H = height();
        g.M0L = x();
        g.M0T = y();
    }
    const QList<int> sizes = m_Splitter1->sizes();
    // A tree width of 0 keeps the old Split; any other width is clamped, so 450 is stored as 400
    // and 80 as 100.
    if (!sizes.isEmpty() && sizes.first() > 0)
        g.Split = std::clamp(sizes.first(), 100, 400);
}

void TFmain1::changeEvent(QEvent *event)
{
    // Each activation refreshes the assistant button, the user panel and the user management
    // entry, for example after a login or a user edit in another window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        aktualisieren();
    QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------- language

void TFmain1::Sprachwahl()
{
    const bool de = app().Sprache;
    for (const Caption &c : kCaptions) {
        const QString name = QLatin1String(c.name);
        // Texts are decoded as UTF-8, which keeps umlauts such as in "Öffnen" intact.
        const QString text = QString::fromUtf8(de ? c.de : c.en);
        switch (c.kind) {
        case Kind::Menu:
            if (QMenu *m = m_menus.value(name))
                m->setTitle(text);
            break;
        case Kind::Action:
            if (QAction *a = m_actions.value(name))
                a->setText(text);
            break;
        case Kind::Label:
            if (QLabel *l = m_labels.value(name))
                l->setText(text);
            break;
        // A hint looks for a tool button first, then an action, then the Stop button; so SBHelp
        // sets the button's tooltip and MHilfe the action's.
        case Kind::Hint:
            if (QToolButton *b = m_buttons.value(name))
                b->setToolTip(text);
            else if (QAction *a = m_actions.value(name))
                a->setToolTip(text);
            else if (name == QLatin1String("PStop"))
                m_PStop->setToolTip(text);
            break;
        }
    }
    m_actions.value(QStringLiteral("DE"))->setChecked(de);
    m_actions.value(QStringLiteral("EN"))->setChecked(!de);
    useQtStandardTexts(de); // the standard file and print dialogs
    useProgramLocale(de);   // their dates and sizes, the calendar's month and day names
    // The calendar is relabelled only if it has been created.
    if (auto *calendar = qobject_cast<TFKalender *>(m_calendar.data()))
        calendar->retranslate();
    // Panel 4 and the link buttons are written again, so the connection text follows the language.
    updateConnection(BusLink::instance().state().Connected);
    m_commands->retranslateCaption();
    PacketMonitor::instance().aktualisieren(); // the monitor follows the language
}

void TFmain1::DEClick()
{
    app().Sprache = true;
    Sprachwahl();
    aktualisieren();
    // The page is relabelled after the window's own captions and the assistant button.
    if (m_page)
        m_page->retranslate();
}

void TFmain1::ENClick()
{
    app().Sprache = false;
    Sprachwahl();
    aktualisieren();
    if (m_page)
        m_page->retranslate();
}

void TFmain1::aktualisieren()
{
    const AppState &a = app();
    if (QToolButton *b = m_buttons.value(QStringLiteral("SBAssistent"))) {
        b->setText(a.Assistent ? a.tr(QStringLiteral("Assistent ein"), QStringLiteral("Assistent on"))
                               : a.tr(QStringLiteral("Assistent aus"), QStringLiteral("Assistent off")));
        b->setStyleSheet(a.Assistent ? QStringLiteral("QToolButton { color: black; }")
                                     : QStringLiteral("QToolButton { color: #C0C0C0; }"));
    }
    // Panel 0 shows the logged-in user's name, with the same text as tooltip.
    setStatusText(0, a.Benutzername);
    // User management is for administrators: decided by the rights, not by the name.
    m_actions.value(QStringLiteral("MBenutzer1"))->setEnabled(a.Rechte == 100);
}

void TFmain1::SBAssistentMouseUp()
{
    app().Assistent = !app().Assistent;
    if (!app().Assistent)
        closeAssistant();
    aktualisieren();
}

// ---------------------------------------------------------------- status, lamps, Stop

QString TFmain1::statusText(int panel) const
{
    // A panel number out of range gives an empty text; setStatusText ignores such numbers.
    return panel >= 0 && panel < m_statusPanels.size() ? m_statusPanels.at(panel)->text() : QString();
}

void TFmain1::setStatusText(int panel, const QString &text)
{
    if (panel < 0 || panel >= m_statusPanels.size())
        return;
    m_statusPanels[panel]->setText(text);
    // The tooltip shows the whole text when the panel is too narrow for it.
    m_statusPanels[panel]->setToolTip(text);
}

void TFmain1::updateConnection(bool connected)
{
    setStatusText(4, BusLink::instance().connectionPanelText());
    // Connect is enabled only while disconnected and Disconnect only while connected; neither has
    // a click handler.
    m_buttons.value(QStringLiteral("SBVerbinden"))->setEnabled(!connected);
    m_buttons.value(QStringLiteral("SBTrennen"))->setEnabled(connected);
}

void TFmain1::lampOn(QLabel *lamp, const QColor &colour, bool transmit)
{
    lamp->setStyleSheet(kLampStyle.arg(QStringLiteral("background-color: %1;").arg(colour.name())));
    // Resetting the count of this direction starts the lamp's off countdown afresh.
    LinkState &s = BusLink::instance().state();
    (transmit ? s.TXCount : s.RXCount) = 0;
    // Like a window timer switched on again: a running timer keeps its beat.
    if (!m_Timer_Com.isActive())
        m_Timer_Com.start();
}

void TFmain1::Timer_ComTimer()
{
    LinkState &s = BusLink::instance().state();
    // Each tick counts both directions up to 2, and a lamp goes off at 2. A lamp therefore stays
    // lit for two ticks after its last signal, 50 to 100 ms depending on where the running timer's
    // beat falls. The timer stops only once both lamps are off.
    if (s.RXCount < 2)
        ++s.RXCount;
    if (s.TXCount < 2)
        ++s.TXCount;
    if (s.RXCount >= 2)
        m_PRX_LED->setStyleSheet(kLampStyle.arg(QString()));
    if (s.TXCount >= 2)
        m_PTX_LED->setStyleSheet(kLampStyle.arg(QString()));
    if (s.RXCount >= 2 && s.TXCount >= 2)
        m_Timer_Com.stop();
}

void TFmain1::PStopClick()
{
    BusLink::instance().PStopClick();
}

void TFmain1::SBSnap1Click()
{
    if (auto *monitor = qobject_cast<TForm_Main *>(m_monitor.data()))
        monitor->showMonitor(); // shown, restored, destination = geradrsend
}

void TFmain1::SBCodeClick()
{
    if (!m_loginForm) {
        // Created on first use with this window as host and no parent, so it stays usable while
        // the main window is disabled; m_ownedLogin owns it.
        m_ownedLogin = std::make_unique<TFStart>(this);
        m_loginForm = m_ownedLogin.get();
    }
    m_loginForm->show();
    m_loginForm->raise();
    m_loginForm->activateWindow();
}

// ---------------------------------------------------------------- LoginHost

void TFmain1::enableMainWindow(bool on)
{
    setEnabled(on);
}

void TFmain1::runNewProject()
{
    SBNeuClick();
}

void TFmain1::setEditMenuEnabled(bool on)
{
    m_menus.value(QStringLiteral("Bearbeiten1"))->setEnabled(on);
    // Disables both the menu and its menu bar entry; aktualisieren then sets the user management
    // entry from Rechte again.
    m_menus.value(QStringLiteral("Bearbeiten1"))->menuAction()->setEnabled(on);
    aktualisieren();
}

void TFmain1::setPasswordMenuEnabled(bool on)
{
    m_actions.value(QStringLiteral("Passwortneu"))->setEnabled(on);
}

// ---------------------------------------------------------------- clock and messages

void TFmain1::Timer1Timer()
{
    clockTick(QDateTime::currentDateTime());
}

void TFmain1::clockTick(const QDateTime &now)
{
    // The date is refreshed whenever the minute changed, so a missed tick at second 0
    // (a busy event loop, a suspended PC) never leaves yesterday's date on a clock page.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (minute != m_lastDateMinute) {
        m_lastDateMinute = minute;
        zeitaktualisieren(now.date());
    }
    if (m_page)
        m_page->setClockTime(now.time().toString(QStringLiteral("hh:mm:ss")));
}

void TFmain1::Zeitaktualisieren()
{
    zeitaktualisieren(QDate::currentDate());
}

void TFmain1::zeitaktualisieren(const QDate &today)
{
    // Delphi weekday numbering: 1 = Sunday .. 7 = Saturday.
    const QString wochentag = WT_to_String(today.dayOfWeek() % 7 + 1);
    app().Heute = today.toString(QStringLiteral("dd.MM.yyyy"));
    // Heute is updated for everyone; only a clock page gets the weekday and date shown.
    if (m_page && isClockCode(m_page->typeCode()))
        m_page->setClockDate(wochentag, app().Heute);
}

int TFmain1::TimeMessage(const QString &text, int kind, int buttons, int timeoutMs, int resultOnTimeout)
{
    // kind is passed on as a DialogKind value, so it must be one of that enum's numbers.
    return dialogs().timedMessage(text, static_cast<DialogKind>(kind), buttons, timeoutMs, resultOnTimeout);
}

void TFmain1::Kalenderoeffnen()
{
    // The calendar is created once, on first use, with the main window as parent; each later open
    // reuses it, and aktualisieren takes the current page's target.
    if (!m_calendar) {
        m_calendar = new TFKalender(this);
    }
    if (auto *k = qobject_cast<TFKalender *>(m_calendar.data()))
        k->aktualisieren();
    m_calendar->show();
    m_calendar->raise();
}

} // namespace vc
