/*
 * Builds and runs the bus monitor window: a send-and-receive tab with two packet grids and the
 * send panel, and a statistics tab with the log pane and its options. The grids, the log pane and
 * the counters all read from one PacketMonitor, whose signals keep them current. aktualisieren
 * copies the app state and the monitor options into the widgets and sets every caption. The check
 * boxes and fields write back to that same state through optionClicked and the Exit handlers, and
 * each Exit handler refreshes the view. The window's size and place pass through app().geometry:
 * storeGeometry fills it, and the destructor writes it to the settings file.
 */
#include "link/ui/monitorwindow.h"

#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitornumbers.h"
#include "link/ui/windowplace.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QFileInfo>
#include <QFontMetrics>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace vc {

namespace {

// Window title, the same in both languages.
const QString kTitle = QStringLiteral("VelmoraConfig Busmonitor");

// Returns value when it lies in lo..hi and def otherwise, so a bad value is replaced rather than
// pulled to the nearest bound. For example, a width of 100 with bounds 200..5000 gives 816, and
// 300 stays 300.
int clampOr(int value, int lo, int hi, int def)
{
    return value >= lo && value <= hi ? value : def;
}

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The validator accepts at most `digits` decimal digits and no sign, so only the Exit handlers
// decide the range. With 5 digits a value such as 99999 can be typed, and Edit_SendAddExit then
// replaces it with 25. The width allows 12 pixels per digit plus 16, which is 76 for five digits.
QLineEdit *digitsField(const char *name, int digits, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setMaxLength(digits);
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), edit));
    edit->setMaximumWidth(12 * digits + 16);
    return edit;
}

// Output-only field for a counter or a length, filled by syncCounters.
QLineEdit *readOnlyField(const char *name, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    edit->setReadOnly(true);
    edit->setMaximumWidth(60);
    return edit;
}

} // namespace

// Runs on the shared PacketMonitor. The other constructor accepts any monitor.
TForm_Main::TForm_Main(QWidget *parent)
    : TForm_Main(PacketMonitor::instance(), parent)
{
}

// The window stays above the program's other windows.
TForm_Main::TForm_Main(PacketMonitor &monitor, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_monitor(monitor)
{
    setObjectName(QStringLiteral("Form_Main"));
    setWindowTitle(kTitle);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    // The tabs are added with empty titles. aktualisieren sets them later, together with every
    // other caption.
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = buildSendPage();
    TabSheet2 = buildStatisticsPage();
    PageControl1->addTab(TabSheet1, QString());
    PageControl1->addTab(TabSheet2, QString());
    layout->addWidget(PageControl1, 1);
    StatusBar1 = named(new QStatusBar(this), "StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    layout->addWidget(StatusBar1);

    // The size and place the program read from the settings file, each value outside its
    // range replaced. The monitor looks at the file itself too, and says so when it cannot
    // be read.
    if (!app().Hauptpfad.isEmpty()) {
        // This checks only that the file can be read, and the loaded values are not used here. The
        // geometry below comes from app().geometry, which is clamped whether or not the file could
        // be read.
        const QString path = settingsFilePath(app().Hauptpfad);
        IniFile ini;
        if (QFileInfo(path).isDir() || !ini.load(path))
            dialogs().message(app().tr(QStringLiteral("Datei VelmoraConfig.ini konnte nicht gelesen werden!"),
                                       QStringLiteral("File VelmoraConfig.ini could not readable!")));
    }
    // Each value outside its range falls back to the default window. For example, a stored left
    // edge of -50 becomes 242, while -4 is kept, which allows a window placed slightly off the
    // screen edge.
    WindowGeometry &g = app().geometry;
    g.M1W = clampOr(g.M1W, 200, 5000, 816);
    g.M1L = clampOr(g.M1L, -4, 5000, 242);
    g.M1H = clampOr(g.M1H, 200, 2500, 558);
    g.M1T = clampOr(g.M1T, -4, 1000, 111);

    // Sets the initial byte count before the data grid is laid out. If "32" were missing, findText
    // would give -1 and leave the combo with no selection.
    Combo_NumBytes->setCurrentIndex(Combo_NumBytes->findText(QStringLiteral("32")));
    layoutDataGrid();

    // Connected before the first syncs below, so nothing the monitor or link reports after this
    // point is missed.
    connect(&m_monitor, &PacketMonitor::refreshRequested, this, &TForm_Main::aktualisieren);
    connect(&m_monitor, &PacketMonitor::countersChanged, this, &TForm_Main::syncCounters);
    connect(&BusLink::instance(), &BusLink::connectedChanged, this, &TForm_Main::syncConnection);
    syncCounters();
    syncConnection();
    aktualisieren();
    // Placed once the captions are set, so its minimum is the one it shows with.
    openAtRememberedPlace(*this, {QPoint(g.M1L, g.M1T), QSize(g.M1W, g.M1H)});
}

// The settings are written only when storeGeometry took the current size, meaning the window is in
// its normal state, and when a main path is known.
TForm_Main::~TForm_Main()
{
    // Its size and place go to the settings file at once (only from the normal state),
    // the rest of the file as it is.
    if (!storeGeometry() || app().Hauptpfad.isEmpty())
        return;
    const QString path = settingsFilePath(app().Hauptpfad);
    IniFile ini;
    // The file is loaded first so that every other key in it is kept. A directory, a failed load
    // and a failed save all show the same message.
    bool written = !QFileInfo(path).isDir() && ini.load(path);
    if (written) {
        const WindowGeometry &g = app().geometry;
        const QString view = QStringLiteral("View");
        ini.writeInteger(view, QStringLiteral("M1W"), g.M1W);
        ini.writeInteger(view, QStringLiteral("M1L"), g.M1L);
        ini.writeInteger(view, QStringLiteral("M1H"), g.M1H);
        ini.writeInteger(view, QStringLiteral("M1T"), g.M1T);
        written = ini.save(path);
    }
    if (!written)
        dialogs().message(app().tr(QStringLiteral("Schreiben der VelmoraConfig.ini fehlgeschlagen! Schreibrechte prüfen!"),
                                   QStringLiteral("Writing of VelmoraConfig.ini not successful! Check write permissions!")));
}

// Read-only grid over one of the monitor's packet models. Rows are 18 pixels high and the row
// header is hidden.
QTableView *TForm_Main::makePacketGrid(const QString &name, QAbstractItemModel *model)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setMinimumSectionSize(10);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Widths from the font, so a time or a byte value of 255 is never cut to "...".
    const QFontMetrics fm = grid->fontMetrics();
    const int pad = 10;
    for (int c = 0; c < kPacketColumns; ++c) {
        // Samples of the widest text in each column: a full timestamp in column 0, the two word
        // columns, and a three-digit byte in every other column.
        const char *sample = c == 0 ? "00:00:00:000" : c == 3 ? "NResp" : c == 4 ? "CMD" : "255";
        const int byFont = fm.horizontalAdvance(QLatin1String(sample)) + pad;
        // The larger of the table's own width and the measured width wins. For example, if "255"
        // measures 20 pixels, that column gets max(packetColumnWidth, 30).
        grid->setColumnWidth(c, std::max(packetColumnWidth(c), byFont));
    }
    // At least the last three rows the grid scrolls to, above its scroll bar: small enough
    // for the whole window to fit a 768-pixel laptop screen with its task bar; a taller
    // window gives the grids the rest.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() + 3 * 18
                           + grid->horizontalScrollBar()->sizeHint().height() + 4);
    return grid;
}

// Builds the first tab. The received-frame grids get stretch 1, so they take the height the send
// panel leaves.
QWidget *TForm_Main::buildSendPage()
{
    auto *page = named(new QWidget(this), "TabSheet1");
    auto *layout = new QVBoxLayout(page);

    // Received frames: every frame, and those addressed to this PC.
    GroupBox11 = named(new QGroupBox(page), "GroupBox11");
    auto *rx = new QHBoxLayout(GroupBox11);
    GroupBox12 = named(new QGroupBox(GroupBox11), "GroupBox12");
    GroupBox13 = named(new QGroupBox(GroupBox11), "GroupBox13");
    Grid_MyPackets = makePacketGrid(QStringLiteral("Grid_MyPackets"), &m_monitor.myPackets());
    Grid_SPYPackets = makePacketGrid(QStringLiteral("Grid_SPYPackets"), &m_monitor.allPackets());
    // Narrow margins around the grids: every pixel saved here is a row more on a laptop.
    rx->setContentsMargins(4, 2, 4, 4);
    // Each grid sits alone in its own group box, with the same narrow margins.
    for (auto [box, grid] : {std::pair{GroupBox12, Grid_MyPackets}, std::pair{GroupBox13, Grid_SPYPackets}}) {
        auto *inner = new QVBoxLayout(box);
        inner->setContentsMargins(2, 2, 2, 2);
        inner->addWidget(grid);
    }
    auto *grids = new QVBoxLayout;
    grids->addWidget(GroupBox12);
    grids->addWidget(GroupBox13);
    rx->addLayout(grids);
    layout->addWidget(GroupBox11, 1);
    // The newest rows stay in view.
    connect(&m_monitor.myPackets(), &PacketGridModel::rowsAppended, Grid_MyPackets, &QTableView::scrollToBottom);
    connect(&m_monitor.allPackets(), &PacketGridModel::rowsAppended, Grid_SPYPackets, &QTableView::scrollToBottom);

    // Send panel.
    GroupBox6 = named(new QGroupBox(page), "GroupBox6");
    auto *tx = new QGridLayout(GroupBox6);

    GroupBox5 = named(new QGroupBox(GroupBox6), "GroupBox5");
    auto *dest = new QGridLayout(GroupBox5);
    // The radio buttons inside one group box exclude each other because they share that parent.
    // The click handlers connected below also link the destination group to the own-address group.
    RB_AddNone = named(new QRadioButton(GroupBox5), "RB_AddNone");
    RB_AddVal = named(new QRadioButton(GroupBox5), "RB_AddVal");
    RB_AddBCast = named(new QRadioButton(GroupBox5), "RB_AddBCast");
    Edit_SendAdd = digitsField("Edit_SendAdd", 5, GroupBox5);
    Edit_SendAdd->setText(QStringLiteral("25"));
    // Startup state: destination 25 and own address 254, both given by value.
    RB_AddVal->setChecked(true);
    dest->addWidget(RB_AddNone, 0, 0, 1, 2);
    dest->addWidget(RB_AddVal, 1, 0);
    dest->addWidget(Edit_SendAdd, 1, 1);
    dest->addWidget(RB_AddBCast, 2, 0, 1, 2);

    GroupBox10 = named(new QGroupBox(GroupBox6), "GroupBox10");
    auto *own = new QGridLayout(GroupBox10);
    RB_MyAdNone = named(new QRadioButton(GroupBox10), "RB_MyAdNone");
    RB_MyAdVal = named(new QRadioButton(GroupBox10), "RB_MyAdVal");
    Edit_MyAdd = digitsField("Edit_MyAdd", 5, GroupBox10);
    Edit_MyAdd->setText(QStringLiteral("254"));
    RB_MyAdVal->setChecked(true);
    own->addWidget(RB_MyAdNone, 0, 0, 1, 2);
    own->addWidget(RB_MyAdVal, 1, 0);
    own->addWidget(Edit_MyAdd, 1, 1);

    GroupBox7 = named(new QGroupBox(GroupBox6), "GroupBox7");
    auto *data = new QGridLayout(GroupBox7);
    Label17 = named(new QLabel(GroupBox7), "Label17");
    Combo_NumBytes = named(new QComboBox(GroupBox7), "Combo_NumBytes");
    Combo_NumBytes->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                              QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                              QStringLiteral("8"), QStringLiteral("16"), QStringLiteral("32"),
                              QStringLiteral("64")});
    // Created disabled, so the user cannot change the byte count from here. The constructor
    // chooses it.
    Combo_NumBytes->setEnabled(false);
    // Row 0 holds the byte numbers and row 1 the values. Column 0 holds the row captions, and data
    // goes in columns 1..n, which layoutDataGrid creates.
    Grid_Data = named(new QTableWidget(2, 1, GroupBox7), "Grid_Data");
    Grid_Data->horizontalHeader()->hide();
    Grid_Data->verticalHeader()->hide();
    Grid_Data->verticalHeader()->setDefaultSectionSize(20);
    Grid_Data->horizontalHeader()->setMinimumSectionSize(10);
    Grid_Data->setFixedHeight(62);
    data->addWidget(Label17, 0, 0);
    data->addWidget(Combo_NumBytes, 0, 1);
    data->setColumnStretch(2, 1);
    data->addWidget(Grid_Data, 1, 0, 1, 3);

    GroupBox8 = named(new QGroupBox(GroupBox6), "GroupBox8");
    auto *fill = new QGridLayout(GroupBox8);
    RB_FillRND = named(new QRadioButton(GroupBox8), "RB_FillRND");
    RB_FillVal = named(new QRadioButton(GroupBox8), "RB_FillVal");
    Edit_FillVal = digitsField("Edit_FillVal", 3, GroupBox8);
    Edit_FillVal->setText(QStringLiteral("0"));
    But_DatFill = named(new QPushButton(GroupBox8), "But_DatFill");
    RB_FillVal->setChecked(true);
    fill->addWidget(RB_FillRND, 0, 0, 1, 2);
    fill->addWidget(RB_FillVal, 1, 0);
    fill->addWidget(Edit_FillVal, 1, 1);
    fill->addWidget(But_DatFill, 2, 0, 1, 2);

    GB_Protokoll = named(new QGroupBox(GroupBox6), "GB_Protokoll");
    CB_Protokoll = named(new QComboBox(GB_Protokoll), "CB_Protokoll");
    // The order of the entries must match the HDB2 table in CB_ProtokollChange and the switch in
    // aktualisieren.
    CB_Protokoll->addItems({QStringLiteral("TALUR-5200"), QStringLiteral("VELMORA"),
                            QStringLiteral("OMNIVAL")});
    (new QVBoxLayout(GB_Protokoll))->addWidget(CB_Protokoll);

    GB_IP = named(new QGroupBox(GroupBox6), "GB_IP");
    E_IP = named(new QLineEdit(GB_IP), "E_IP");
    E_IP->setReadOnly(true);
    (new QVBoxLayout(GB_IP))->addWidget(E_IP);

    But_Send = named(new QPushButton(GroupBox6), "But_Send");
    // Ticked, the frame sent by hand carries the command bit (HDB1 bit 7).
    CB_CommandBit = named(new QCheckBox(GroupBox6), "CB_CommandBit");

    auto *counters = new QGridLayout;
    const char *labels[] = {"CRC2", "CRC1", "NAK", "Repeat"};
    // Pointers to the member pointers, so one loop can create Edit1..Edit4 and store each in its
    // member. The order matches the labels and the counter numbers used in syncCounters.
    QLineEdit **fields[] = {&Edit1, &Edit2, &Edit3, &Edit4};
    const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
    for (int i = 0; i < 4; ++i) {
        counters->addWidget(new QLabel(QLatin1String(labels[i]), GroupBox6), 0, i);
        *fields[i] = readOnlyField(names[i], GroupBox6);
        counters->addWidget(*fields[i], 1, i);
    }
    BReset1 = named(new QPushButton(QStringLiteral("Reset"), GroupBox6), "BReset1");
    counters->addWidget(BReset1, 1, 4);

    tx->addWidget(GroupBox5, 0, 0);
    tx->addWidget(GroupBox10, 1, 0);
    tx->addWidget(GroupBox7, 0, 1, 2, 1);
    tx->addWidget(GroupBox8, 0, 2, 2, 1);
    tx->addWidget(GB_Protokoll, 0, 3);
    tx->addWidget(GB_IP, 1, 3);
    tx->addWidget(CB_CommandBit, 2, 0);
    // Column 1 stretches, so the data grid takes the panel's spare width.
    tx->addLayout(counters, 2, 1, 1, 2);
    tx->addWidget(But_Send, 2, 3);
    tx->setColumnStretch(1, 1);
    layout->addWidget(GroupBox6);

    connect(RB_AddNone, &QRadioButton::clicked, this, &TForm_Main::RB_AddNoneClick);
    connect(RB_AddVal, &QRadioButton::clicked, this, &TForm_Main::RB_AddValClick);
    connect(RB_AddBCast, &QRadioButton::clicked, this, &TForm_Main::RB_AddBCastClick);
    connect(RB_MyAdVal, &QRadioButton::clicked, this, &TForm_Main::RB_MyAdValClick);
    connect(RB_MyAdNone, &QRadioButton::clicked, this, &TForm_Main::RB_MyAdNoneClick);
    connect(RB_FillRND, &QRadioButton::clicked, this, &TForm_Main::RB_FillRNDClick);
    connect(RB_FillVal, &QRadioButton::clicked, this, &TForm_Main::RB_FillValClick);
    connect(But_DatFill, &QPushButton::clicked, this, &TForm_Main::But_DatFillClick);
    connect(But_Send, &QPushButton::clicked, this, &TForm_Main::But_SendClick);
    connect(BReset1, &QPushButton::clicked, this, &TForm_Main::BReset1Click);
    // editingFinished runs when the field loses focus or Return is pressed, and only then is the
    // typed address checked and stored.
    connect(Edit_SendAdd, &QLineEdit::editingFinished, this, &TForm_Main::Edit_SendAddExit);
    connect(Edit_MyAdd, &QLineEdit::editingFinished, this, &TForm_Main::Edit_MyAddExit);
    // activated fires only for a choice made by the user, not for the setCurrentIndex calls in the
    // constructor and aktualisieren. The same applies to the protocol combo.
    connect(Combo_NumBytes, &QComboBox::activated, this, &TForm_Main::Combo_NumBytesChange);
    connect(CB_Protokoll, &QComboBox::activated, this, &TForm_Main::CB_ProtokollChange);
    return page;
}

// Builds the second tab. The log pane gets the stretch, and the options grid sits below it.
QWidget *TForm_Main::buildStatisticsPage()
{
    auto *page = named(new QWidget(this), "TabSheet2");
    auto *layout = new QVBoxLayout(page);

    Memo1 = named(new QListView(page), "Memo1");
    Memo1->setModel(&m_monitor.memo());
    Memo1->setUniformItemSizes(true);
    Memo1->setWordWrap(false);
    Memo1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Memo1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A monospace font keeps the columns of the logged lines aligned.
    Memo1->setFont(QFont(QStringLiteral("Monospace")));
    // Copying lines out of the pane, as from a text field.
    auto *copy = new QAction(Memo1);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the list has focus, so Ctrl+C elsewhere in the window is not
    // taken over.
    copy->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(copy);
    connect(copy, &QAction::triggered, this, [this] {
        QModelIndexList rows = Memo1->selectionModel()->selectedRows();
        // Sorts the rows because selectedRows returns them in the order they were selected.
        // Sorting gives the lines in list order.
        std::sort(rows.begin(), rows.end());
        QStringList lines;
        for (const QModelIndex &i : rows)
            lines << i.data().toString();
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
    });
    connect(&m_monitor.memo(), &MemoLineModel::linesAppended, Memo1, &QListView::scrollToBottom);
    layout->addWidget(Memo1, 1);

    auto *options = new QGridLayout;
    CB_logfile = named(new QCheckBox(page), "CB_logfile");
    CB_Fehler1 = named(new QCheckBox(page), "CB_Fehler1");
    CB_Adr1 = named(new QCheckBox(page), "CB_Adr1");
    CB_Daten = named(new QCheckBox(page), "CB_Daten");
    CB_CRC = named(new QCheckBox(page), "CB_CRC");
    CB_Eepradr = named(new QCheckBox(page), "CB_Eepradr");
    CB_Status = named(new QCheckBox(page), "CB_Status");
    CB_Roh = named(new QCheckBox(page), "CB_Roh");
    CBPaket = named(new QCheckBox(page), "CBPaket");
    CB_Adressfilter = named(new QCheckBox(page), "CB_Adressfilter");
    E_SAD = digitsField("E_SAD", 3, page);
    E_DAD = digitsField("E_DAD", 3, page);
    Label_maxlog = named(new QLabel(page), "Label_maxlog");
    Edit_maxlog = digitsField("Edit_maxlog", 6, page);
    LPaketlaenge = named(new QLabel(page), "LPaketlaenge");
    Edit5 = readOnlyField("Edit5", page);
    Edit6 = readOnlyField("Edit6", page);
    B_logreset = named(new QPushButton(QStringLiteral("Reset"), page), "B_logreset");

    options->addWidget(CB_logfile, 0, 0);
    options->addWidget(CB_Fehler1, 1, 0);
    options->addWidget(CBPaket, 2, 0);
    options->addWidget(CB_Adr1, 0, 1);
    options->addWidget(CB_Daten, 1, 1);
    options->addWidget(CB_CRC, 2, 1);
    options->addWidget(CB_Eepradr, 0, 2);
    options->addWidget(CB_Status, 1, 2);
    options->addWidget(CB_Roh, 2, 2);
    auto *filter = new QHBoxLayout;
    filter->addWidget(CB_Adressfilter);
    filter->addWidget(new QLabel(QStringLiteral("SAD"), page));
    filter->addWidget(E_SAD);
    filter->addWidget(new QLabel(QStringLiteral("DAD"), page));
    filter->addWidget(E_DAD);
    filter->addStretch(1);
    options->addLayout(filter, 0, 3, 1, 3);
    options->addWidget(Label_maxlog, 1, 3);
    options->addWidget(Edit_maxlog, 1, 4);
    options->addWidget(LPaketlaenge, 2, 3);
    auto *lengths = new QHBoxLayout;
    lengths->addWidget(Edit5);
    lengths->addWidget(Edit6);
    options->addLayout(lengths, 2, 4);
    options->addWidget(B_logreset, 2, 5);
    options->setColumnStretch(6, 1);
    layout->addLayout(options);

    for (QCheckBox *box : {CB_logfile, CB_Fehler1, CB_Adr1, CB_Daten, CB_CRC, CB_Eepradr,
                           CB_Status, CB_Roh, CBPaket, CB_Adressfilter}) {
        // Every box goes through one handler, which decides by the box pointer where its flag is
        // stored.
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) { optionClicked(box, on); });
    }
    connect(E_SAD, &QLineEdit::editingFinished, this, &TForm_Main::E_SADExit);
    connect(E_DAD, &QLineEdit::editingFinished, this, &TForm_Main::E_DADExit);
    connect(Edit_maxlog, &QLineEdit::editingFinished, this, &TForm_Main::Edit_maxlogExit);
    connect(B_logreset, &QPushButton::clicked, this, &TForm_Main::B_logresetClick);
    return page;
}

// The first six flags belong to the application state and the last four to this monitor's options.
// A box matching no branch changes nothing.
void TForm_Main::optionClicked(QCheckBox *box, bool on)
{
    AppState &a = app();
    MonitorOptions &o = m_monitor.options();
    if (box == CB_logfile) a.Log_aktiv = on;
    else if (box == CB_Fehler1) a.Log_Fehler = on;
    else if (box == CB_Adr1) a.Log_Address = on;
    else if (box == CB_Daten) a.Log_Daten = on;
    else if (box == CB_CRC) a.Log_CRC = on;
    else if (box == CB_Eepradr) a.Log_Eepradr = on;
    else if (box == CB_Status) o.Log_Status = on;
    else if (box == CB_Roh) o.Log_Roh = on;
    else if (box == CBPaket) o.Log_Paket = on; // its own flag: not "only failures"
    else if (box == CB_Adressfilter) o.Log_Filtadr = on;
}

// Refreshes the whole window from the state. It runs at startup, when the monitor asks for it, on
// each show and after each statistics field edit, so a value refused by an Exit handler is shown
// as it was stored.
void TForm_Main::aktualisieren()
{
    const AppState &a = app();
    const MonitorOptions &o = m_monitor.options();
    CB_logfile->setChecked(a.Log_aktiv);
    CB_Fehler1->setChecked(a.Log_Fehler);
    CB_Adr1->setChecked(a.Log_Address);
    CB_Daten->setChecked(a.Log_Daten);
    CB_CRC->setChecked(a.Log_CRC);
    CB_Eepradr->setChecked(a.Log_Eepradr);
    CB_Status->setChecked(o.Log_Status);
    CB_Adressfilter->setChecked(o.Log_Filtadr);
    CB_Roh->setChecked(o.Log_Roh);
    CBPaket->setChecked(o.Log_Paket);
    E_SAD->setText(QString::number(o.Log_SAD));
    E_DAD->setText(QString::number(o.Log_DAD));
    Edit_maxlog->setText(QString::number(o.Maxlog));
    E_IP->setText(linkState().Sende_IP);

    // Picks the German or English text according to the app's language. The literals are UTF-8 so
    // the umlauts survive.
    const auto tr = [&a](const char *de, const char *en) {
        return a.tr(QString::fromUtf8(de), QString::fromUtf8(en));
    };
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), tr("Senden und Empfangen", "Send and Receive"));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), tr("Statistik", "Statistics"));
    GroupBox11->setTitle(QStringLiteral("Empfangen"));
    GroupBox12->setTitle(tr("Meine Datenpakete", "My Packets"));
    GroupBox13->setTitle(tr("Alle Datenpakete", "All Packets"));
    GroupBox6->setTitle(tr("Senden", "Send"));
    But_Send->setText(tr("Paket senden", "Send packet"));
    CB_CommandBit->setText(tr("setze Kommandobit", "Set command bit"));
    GroupBox10->setTitle(tr("Meine Adresse", "My address"));
    RB_MyAdNone->setText(tr("keine", "None"));
    RB_AddNone->setText(tr("keine", "None"));
    GroupBox5->setTitle(tr("Zieladresse", "Destination address"));
    RB_AddBCast->setText(tr("an alle", "Broadcast"));
    GroupBox7->setTitle(tr("Daten", "Data"));
    Label17->setText(tr("Datenbytes", "No. of bytes"));
    GroupBox8->setTitle(tr("Datenpaket auffüllen", "Fill Data"));
    GB_Protokoll->setTitle(tr("Protokoll ", "Protocol "));
    RB_FillRND->setText(tr("Zufall", "Random"));
    But_DatFill->setText(tr("Füllen", "Fill"));
    CB_logfile->setText(tr("Logfile schreiben", "Write Logfile"));
    CBPaket->setText(tr("Paketlänge", "Packet Length"));
    CB_Fehler1->setText(tr("nur bei Fehlern", "only if Failure occured"));
    CB_Adr1->setText(tr("mit Adressen", "with Address"));
    CB_Daten->setText(tr("mit Daten", "with Data"));
    CB_CRC->setText(tr("mit CRC", "with CRC"));
    CB_Eepradr->setText(tr("mit Eepromadresse", "with Eeprom Address"));
    CB_Status->setText(tr("mit Status", "with Status"));
    Label_maxlog->setText(tr("max. Einträge", "max. Entry"));
    LPaketlaenge->setText(tr("Paketlänge", "Packet length"));
    CB_Roh->setText(tr("Rohdaten", "Raw data"));
    CB_Adressfilter->setText(tr("Adressfilter:", "Address filter:"));
    GB_IP->setTitle(tr("IP-Adresse", "IP Address"));

    // Matches the protocol byte to its combo entry. Any other value leaves the combo as it was.
    switch (linkState().HDB2) {
    case 0x51: CB_Protokoll->setCurrentIndex(0); break;
    case 0x59: CB_Protokoll->setCurrentIndex(1); break;
    case 0x5D: CB_Protokoll->setCurrentIndex(2); break;
    default: break;
    }
    syncConnection();
}

// Brings the window to the front even when it was minimized or maximized. show() already runs
// FormActivate, which writes geradr into the destination field, so the last line then overwrites
// that with geradrsend.
void TForm_Main::showMonitor()
{
    show();
    setWindowState((windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowActive);
    raise();
    activateWindow();
    Edit_SendAdd->setText(QString::number(linkState().geradrsend));
}

void TForm_Main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Only a show requested by the program resets the send panel.
    if (!event->spontaneous())
        FormActivate();
}

// Resets the send panel whenever the program shows the window. Ticking the own address by value
// also switches a "none" destination to a value, which clears broadcast. The destination field is
// filled after that, so geradr replaces the 25 that the switch writes.
void TForm_Main::FormActivate()
{
    RB_MyAdVal->setChecked(true);
    RB_MyAdValClick();
    // Existing data cells keep their values across shows. layoutDataGrid creates only the missing
    // ones.
    layoutDataGrid();
    Edit_SendAdd->setText(QString::number(linkState().geradr));
    Edit_MyAdd->setText(QString::number(app().MyAddress));
    Edit_MyAdd->setEnabled(true);
    Edit_FillVal->setText(QStringLiteral("0"));
    aktualisieren();
}

void TForm_Main::closeEvent(QCloseEvent *event)
{
    // Saves only into app().geometry. The destructor writes it to the file.
    storeGeometry();
    QWidget::closeEvent(event);
}

void TForm_Main::changeEvent(QEvent *event)
{
    // The selected device may have gone or changed while the technician was elsewhere.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        syncSendButton();
    QWidget::changeEvent(event);
}

bool TForm_Main::storeGeometry()
{
    // A minimized, maximized or full-screen window would store a size that is not the remembered
    // normal one, so nothing is taken and the caller learns this from the false result.
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return false;
    WindowGeometry &g = app().geometry;
    g.M1W = width();
    g.M1L = x();
    g.M1H = height();
    g.M1T = y();
    return true;
}

int TForm_Main::selectedByteCount() const
{
    // The byte count comes from the combo's index through Formatwandeln, not from the entry's
    // text.
    return Formatwandeln(Combo_NumBytes->currentIndex());
}

void TForm_Main::layoutDataGrid()
{
    const int n = selectedByteCount();
    // One caption column plus n data columns, so 32 bytes give 33 columns. Reducing the count
    // drops the columns beyond the new n, along with their values.
    Grid_Data->setColumnCount(n + 1);
    const auto fixedCell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        // Only enabled: the caption cells cannot be selected or edited, and they look like
        // buttons.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QPalette().button());
        return item;
    };
    Grid_Data->setItem(0, 0, fixedCell(QStringLiteral("Byte")));
    Grid_Data->setItem(1, 0, fixedCell(QStringLiteral("Data")));
    Grid_Data->setColumnWidth(0, 30 + 10);
    for (int k = 1; k <= n; ++k) {
        Grid_Data->setItem(0, k, fixedCell(QString::number(k)));
        // Keeps a value already typed and adds an empty cell only in a new column.
        if (!Grid_Data->item(1, k))
            Grid_Data->setItem(1, k, new QTableWidgetItem);
        Grid_Data->setColumnWidth(k, 20 + 8);
    }
}

void TForm_Main::Combo_NumBytesChange()
{
    layoutDataGrid();
}

void TForm_Main::syncCounters()
{
    // Counters 1..4 go to the fields captioned CRC2, CRC1, NAK and Repeat, in that order.
    Edit1->setText(m_monitor.counterText(1));
    Edit2->setText(m_monitor.counterText(2));
    Edit3->setText(m_monitor.counterText(3));
    Edit4->setText(m_monitor.counterText(4));
    Edit5->setText(m_monitor.lengthText());
    Edit6->setText(m_monitor.maxLengthText());
}

void TForm_Main::syncConnection()
{
    // Updates the status bar each time the link reports that its connection changed, and once at
    // startup.
    StatusBar1->showMessage(BusLink::instance().connectionText());
    // A page talking to its device (it connects the link) gives the send its destination.
    syncSendButton();
}

// ---- statistics page ----

void TForm_Main::E_SADExit()
{
    // A value outside 0..255, or text that is not a number, gives 25. The refresh then shows the
    // stored value.
    m_monitor.options().Log_SAD = typedNumberIn(E_SAD->text(), 0, 255, 25);
    aktualisieren();
}

void TForm_Main::E_DADExit()
{
    // Same rule as the source address, but the fallback is 0.
    m_monitor.options().Log_DAD = typedNumberIn(E_DAD->text(), 0, 255, 0);
    aktualisieren();
}

void TForm_Main::Edit_maxlogExit()
{
    // Not a number: the largest count; below one line per file makes no sense.
    const int value = typedNumber(Edit_maxlog->text()).value_or(99000);
    // For example, "0" becomes 1, an empty field becomes 99000, and 500000, which six digits
    // allow, becomes 99000.
    m_monitor.options().Maxlog = std::clamp(value, 1, 99000);
    aktualisieren();
}

void TForm_Main::B_logresetClick()
{
    // The monitor clears its log state itself. The view learns of it through the monitor's
    // signals.
    m_monitor.B_logreset();
}

void TForm_Main::BReset1Click()
{
    // Resets the error counters in the monitor, which then reports the change through
    // countersChanged to syncCounters.
    m_monitor.BReset1();
}

} // namespace vc
