// The main window offscreen: settings at start and exit, the project tree (add, rename,
// delete with the records following their nodes), page dispatch, language, close query,
// PC clock, lamps and service-mode labels.
#include "link/core/buslink.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitorwindow.h"
#include "pages/common/devicepagebase.h"
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/confbin.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/projectfields.h"
#include "shell/core/settings.h"
#include "shell/ui/mainwindow.h"
#include "shell/ui/qtstandardtexts.h"
#include "shell/ui/usereditor.h"
#include "shell/ui/y16page.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>

using namespace vc;

// Drives the main window offscreen through one gtest fixture and checks what it does by its
// widgets, its settings file, the project model and a shared log. Pages are TestPage objects made
// by factories the fixture registers. Each page writes its creation, refresh, open, date and
// release calls into events(), so a test clears that log, acts and compares the exact sequence.
// Dialogs go to the recorder of the fixture's TestHome, which answers them in queue order and
// keeps their texts. Most tests set Schnellschliessen before the window dies so that closing asks
// nothing.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A function-local static, shared by every TestPage, so entries written by a page's destructor can
// still be read after the window has deleted it.
QStringList &events()
{
    static QStringList e;
    return e;
}

// A page that writes what the main window does to it into events().
class TestPage : public DevicePageBase
{
public:
    // Logs its creation, so a dispatch trace shows when the window builds a new page, not just
    // when it reuses one.
    TestPage(int code, QWidget *parent) : DevicePageBase(parent), m_code(code)
    {
        events() << QStringLiteral("create %1").arg(code);
    }
    // Written as the window deletes the page; DispatchReleasesBeforeItOpens depends on this entry
    // coming before the next "create".
    ~TestPage() override { events() << QStringLiteral("release %1").arg(m_code); }
    // Returns the code the factory was registered with, so each family's page can be told apart in
    // the log.
    int typeCode() const override { return m_code; }
    // Logs the code and pageHost()->selectedSiblingIndex(); after two devices in the first KV16
    // group, the second group's first device logs 2, so the index counts across the family's
    // groups.
    void aktualisieren() override
    {
        events() << QStringLiteral("aktualisieren %1 %2").arg(m_code).arg(pageHost()->selectedSiblingIndex());
    }
    void afterOpen() override { events() << QStringLiteral("afterOpen %1").arg(m_code); }
    // Stores the time instead of logging it, so ticks that change only the time leave events()
    // empty and ClockFeedsTheOpenClockPage checks lastTime instead.
    void setClockTime(const QString &t) override { lastTime = t; }
    // Logs weekday and date, so the clock test can see on which ticks the window pushed a date.
    void setClockDate(const QString &w, const QString &d) override
    {
        events() << QStringLiteral("date %1 %2").arg(w, d);
    }
    // Logs the index the window reports as removed; the delete test expects the position of the
    // deleted record.
    void deviceRemoved(int index) override { events() << QStringLiteral("removed %1").arg(index); }

    QString lastTime;

private:
    int m_code;
};

// An in-place editor is open in the tree.
bool editing(QTreeWidget *tv)
{
    // QTreeWidget's default delegate puts its in-place editor, a QLineEdit, under the viewport, so
    // any such child means editing is under way.
    return !tv->viewport()->findChildren<QLineEdit *>().isEmpty();
}

// Group IDs of the default project.
constexpr int kTY4Group = 0, kHT2Group = 1, kKV16Group = 4, kZLxGroup = 5;

// Gives each test a fresh project, German texts, three registered page codes and a TestHome
// recorder; makeWindow hands out a window with a new default project.
class MainWindowTest : public ::testing::Test
{
protected:
    // Factories must be registered before any window dispatches a page; codes outside this list,
    // such as 121 for HT2 devices, get no page, which the dispatch test relies on.
    void SetUp() override
    {
        vc::test::ensureGuiApp();
        for (int code : {160, 162, 153})
            registerPageFactory(code, [code](QWidget *parent) { return new TestPage(code, parent); });
        events().clear();
        // Sprache true is German, the language the expected captions and dialog texts in most
        // tests are written in.
        app().Sprache = true;
        // Each test starts from an empty project; its groups only appear once SBNeuClick builds
        // the default project.
        replaceProject(std::make_unique<Project>());
    }

    // A window after login: a new default project.
    std::unique_ptr<TFmain1> makeWindow()
    {
        // Construction and SBNeuClick may already log pages and show dialogs; clearing afterwards
        // leaves each test only its own events.
        auto w = std::make_unique<TFmain1>();
        w->SBNeuClick();
        events().clear();
        home.dialogs.clear();
        return w;
    }

    // Found by object name, so the helpers never depend on the widget's position in the layout.
    QTreeWidget *tree(TFmain1 &w) { return w.findChild<QTreeWidget *>(QStringLiteral("TV1")); }
    // Takes a top-level index, not a group ID; in the default project the KV16 group is both ID 4
    // and index 4, as the constants and the rows below use.
    QTreeWidgetItem *group(TFmain1 &w, int index) { return tree(w)->topLevelItem(index); }
    // Adds n devices to the group with this ID.
    void add(TFmain1 &w, int groupId, int n)
    {
        // An ASSERT in a void helper only returns from the helper; the calling test goes on and
        // fails on its own checks.
        ASSERT_TRUE(w.selectNode(groupId));
        for (int i = 0; i < n; ++i)
            w.AddUnitClick();
    }
    // Reads IDs from the project model, not from the tree, so selecting by ID works whatever the
    // node texts are.
    int deviceId(int groupIndex, int deviceIndex)
    {
        return project().groups.at(groupIndex).devices.at(deviceIndex).id;
    }

    // A fresh home directory for settings and listing files, with the dialog recorder that tests
    // clear, fill with answers and read.
    test::TestHome home;
};

} // namespace

TEST_F(MainWindowTest, StartWritesListingAndExitWritesSettings)
{
    // Both paths are derived from the same TestHome directory that the window reads and writes.
    const QString settings = settingsFilePath(home.path());
    const QString listing = confBinPath(home.path());
    {
        auto w = makeWindow();
        w->show();
        // The listing file appears only once the window is shown, so it is polled for up to five
        // seconds instead of checked at once.
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(listing); }, 5000));
        EXPECT_TRUE(QDir(home.path() + QStringLiteral("Backup")).exists());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("VelmoraConfig 1.0.5.07 - Projekt default.vlp"));
        EXPECT_EQ(tree(*w)->topLevelItemCount(), 6);
        // Skips the exit query, so close() returns true without any queued answer.
        app().Schnellschliessen = true;
        EXPECT_TRUE(w->close());
    }
    // Once the window is destroyed at the end of the block, the listing file it wrote at start is
    // gone.
    EXPECT_FALSE(QFile::exists(listing));
    IniFile ini;
    ASSERT_TRUE(ini.load(settings));
    // Every view key must be written at exit, even though this run never changed the window's size
    // or splitter.
    for (const char *key : {"WV", "M0W", "M0H", "M0L", "M0T", "Split", "M1W"})
        EXPECT_TRUE(ini.contains(QStringLiteral("View"), QLatin1String(key))) << key;
    EXPECT_TRUE(ini.contains(QStringLiteral("Sommerzeit"), QStringLiteral("Ende-2044")));
    EXPECT_TRUE(ini.contains(QStringLiteral("PW"), QStringLiteral("FRSC-12")));
    // The whole run, start to exit, showed no dialog at all.
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

TEST_F(MainWindowTest, UnwritableSettingsFileGivesTheWriteMessage)
{
    // A directory in place of the file (the tests run as root, so chmod would not stop
    // them): neither permissions nor space, so the message gives the system's reason.
    struct Row { bool german; const char *text; };
    // Each row runs a full window life in its own home, once per language, with the text the exit
    // message must start with.
    const Row rows[] = {
        {true, "Datei VelmoraConfig.ini konnte nicht geschrieben werden! Fehler: "},
        {false, "File VelmoraConfig.ini could not be written! Error: "},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        test::TestHome h;
        vc::test::ensureGuiApp();
        // A directory at the settings path makes reading fail at start and writing fail at exit
        // with EISDIR, whatever the user's rights.
        ASSERT_TRUE(QDir().mkpath(settingsFilePath(h.path())));
        {
            TFmain1 w;
            // The read failure at start is reported in German, the fixture's language, before the
            // row's language is set.
            EXPECT_TRUE(h.dialogs.texts().contains(settingsReadErrorText(true)));
            // Set after construction, so the exit message follows the language in force when the
            // window closes.
            app().Sprache = r.german;
            // Clearing here leaves only the message from the destructor for the check below.
            h.dialogs.clear();
        }
        // Exactly one message: the row's text followed by the system's description of EISDIR in
        // the local encoding.
        EXPECT_EQ(h.dialogs.texts(),
                  QStringList{QString::fromUtf8(r.text) + QString::fromLocal8Bit(std::strerror(EISDIR))});
    }
}

TEST_F(MainWindowTest, MissingDefaultsFileIsReportedAtStart)
{
    // This file is never created in the fresh home, so the window finds no defaults file at start.
    app().defaultsFile = home.path() + QStringLiteral("fehlt.ini");
    {
        TFmain1 w;
        const QString text = defaultsMissingText(app(), true);
        // An empty text would make the equality below prove nothing, so it is ruled out first.
        ASSERT_FALSE(text.isEmpty());
        EXPECT_EQ(home.dialogs.texts(), QStringList{text});
        home.dialogs.clear();
    }
    // The exit wrote no access codes it never read.
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath(home.path())));
    // The Codes section is empty: the exit writes back no access codes when none were read at
    // start.
    EXPECT_TRUE(ini.keys(QStringLiteral("Codes")).isEmpty());
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

TEST_F(MainWindowTest, AddUpToTheFamilyMaximum)
{
    struct Row { int groupId; int groupIndex; int max; int typeCode; };
    // Each row is one family: its group ID, its top-level index, how many devices it takes and the
    // type code of those devices.
    const Row rows[] = {{kKV16Group, 4, 16, 160}, {kHT2Group, 1, 2, 121}, {kTY4Group, 0, 32, 162}};
    auto w = makeWindow();
    // All rows share one window, so each family's maximum holds while other families are full too.
    for (const Row &r : rows) {
        add(*w, r.groupId, r.max);
        EXPECT_EQ(group(*w, r.groupIndex)->childCount(), r.max);
        const int before = project().LastID;
        // Reset so that only the refused extra click can set it again.
        project().savebit = false;
        w->AddUnitClick(); // one beyond: nothing added, still marked changed
        EXPECT_EQ(group(*w, r.groupIndex)->childCount(), r.max);
        // A refused add uses up no ID: LastID stays as it was.
        EXPECT_EQ(project().LastID, before);
        EXPECT_TRUE(project().savebit);
        EXPECT_EQ(project().count(*familyByTypeCode(r.typeCode)), r.max);
        const QTreeWidgetItem *last = group(*w, r.groupIndex)->child(r.max - 1);
        // Kennung maps a node ID to its type code, so the last node must carry the row's code.
        EXPECT_EQ(project().Kennung.value(last->data(0, Qt::UserRole).toInt()), r.typeCode);
        // The selection stays on the group node and no page opens.
        EXPECT_EQ(w->Knoten(), r.groupId);
        EXPECT_EQ(w->openPage(), nullptr);
    }
    // The title ends with the unsaved suffix after the additions.
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("default.vlp nicht gespeichert! *")));
}

TEST_F(MainWindowTest, KeysOnTheTree)
{
    auto w = makeWindow();
    QTreeWidget *tv = tree(*w);
    auto keyUp = [tv](int key) {
        // Only key releases are sent, so the tree's own navigation, which acts on key presses,
        // never moves the current item; Up and Down therefore refresh the same device.
        QKeyEvent e(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(tv, &e);
    };
    ASSERT_TRUE(w->selectNode(kKV16Group));
    // F2 opens no editor on a group node, since group nodes are not editable.
    keyUp(Qt::Key_F2); // F2 on a group renames nothing
    EXPECT_FALSE(editing(tv));
    keyUp(Qt::Key_F3); // F3 on a group adds a device
    ASSERT_EQ(group(*w, 4)->childCount(), 1);
    // The device added by F3 is selected by ID before F3 is tried again.
    ASSERT_TRUE(w->selectNode(deviceId(4, 0)));
    keyUp(Qt::Key_F3); // F3 on a device adds nothing
    EXPECT_EQ(group(*w, 4)->childCount(), 1);
    // Enter, Up and Down refresh the page and the main window.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Up), int(Qt::Key_Down)}) {
        events().clear();
        // A new user name before each key; seeing it in status field 0 proves the main window was
        // refreshed as well as the page.
        app().Benutzername = QStringLiteral("Nutzer %1").arg(key);
        keyUp(key);
        EXPECT_EQ(events(), (QStringList{QStringLiteral("aktualisieren 160 0"), QStringLiteral("afterOpen 160")}))
            << key;
        EXPECT_EQ(w->statusText(0), app().Benutzername) << key;
    }
    // Other keys do neither.
    events().clear();
    app().Benutzername = QStringLiteral("Niemand");
    // Left is not one of the refresh keys: no page events, and the status still shows the previous
    // name.
    keyUp(Qt::Key_Left);
    EXPECT_TRUE(events().isEmpty());
    EXPECT_NE(w->statusText(0), app().Benutzername);
}

TEST_F(MainWindowTest, ClickOnTheSelectedNodeRefreshesItsPage)
{
    auto w = makeWindow();
    w->show();
    add(*w, kKV16Group, 2);
    QTreeWidget *tv = tree(*w);
    auto click = [tv](QTreeWidgetItem *item, Qt::MouseButton button) {
        // Press and release go to the viewport at the centre of the item's rectangle, as a real
        // click would.
        const QPoint at = tv->visualItemRect(item).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tv->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(tv->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tv->viewport()->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tv->viewport(), &release);
    };
    // Item rectangles are only valid once the shown tree has been laid out.
    ASSERT_TRUE(test::waitUntil([&] { return tv->visualItemRect(group(*w, 4)->child(1)).isValid(); }));
    const QStringList refresh0{QStringLiteral("aktualisieren 160 0"), QStringLiteral("afterOpen 160")};
    const QStringList open1{QStringLiteral("create 160"), QStringLiteral("aktualisieren 160 1"),
                            QStringLiteral("afterOpen 160")};
    const QStringList refresh1{QStringLiteral("aktualisieren 160 1"), QStringLiteral("afterOpen 160")};
    struct Step { int device; Qt::MouseButton button; QStringList expected; };
    // Each step's log must match exactly, so a click that dispatched twice, once for the selection
    // change and once for the click, would fail.
    const Step steps[] = {
        {1, Qt::LeftButton, open1},     // a new selection dispatches once
        {1, Qt::LeftButton, refresh1},  // the same node again: TV1Click
        {0, Qt::LeftButton, refresh0},  // another node: once, not twice
        {0, Qt::LeftButton, refresh0},
    };
    for (const Step &s : steps) {
        events().clear();
        click(group(*w, 4)->child(s.device), s.button);
        EXPECT_EQ(events(), s.expected) << s.device;
    }
}

TEST_F(MainWindowTest, Y16NodeOpensItsPlaceholderPage)
{
    // Registers the placeholder page for this family in place of a TestPage factory.
    registerY16Page();
    auto w = makeWindow();
    Project &p = project();
    TreeGroup g;
    // Kennung is looked up by node ID, so the group's code is appended in step with the
    // incremented LastID.
    g.node.id = ++p.LastID;
    g.node.code = familyInfo(Family::Y16).groupCode;
    p.Kennung.append(g.node.code);
    p.groups.append(g);
    // The tree is rebuilt from the project after the group is added, and again after its device is
    // added.
    w->TV1_aktualisieren();
    const int id = p.addDevice(p.groups.size() - 1);
    // addDevice returns the new device's ID, or a negative value when nothing was added.
    ASSERT_GE(id, 0);
    w->TV1_aktualisieren();
    ASSERT_TRUE(w->selectNode(id));
    ASSERT_NE(w->openPage(), nullptr);
    EXPECT_EQ(w->openPage()->objectName(), QStringLiteral("FY161"));
    EXPECT_EQ(w->openPage()->typeCode(), 48);
    // The page is placed in Panel1, the window's page area.
    EXPECT_EQ(w->openPage()->parentWidget(), w->findChild<QWidget *>(QStringLiteral("Panel1")));
    // Another node releases it.
    ASSERT_TRUE(w->selectNode(kKV16Group));
    EXPECT_EQ(w->openPage(), nullptr);
}

TEST_F(MainWindowTest, NewProjectForgetsTheMonitorsPacketLength)
{
    auto w = makeWindow();
    PacketMonitor &monitor = PacketMonitor::instance();
    // A 45-byte datagram makes 45 the longest packet seen.
    monitor.datagramReceived(QByteArray(45, '\0'));
    ASSERT_EQ(monitor.maxLengthText(), QStringLiteral("45"));
    // The log line count is kept to show that the new project leaves it untouched.
    const int lines = monitor.Logzeile();
    w->SBNeuClick();
    EXPECT_EQ(monitor.maxLengthText(), QString());
    EXPECT_EQ(monitor.Logzeile(), lines); // nothing else of the monitor is reset
}

TEST_F(MainWindowTest, RenameChangesTheNodeOnly)
{
    auto w = makeWindow();
    add(*w, kKV16Group, 2);
    // The pool record gets its own name, so the rename can be checked to change the node alone.
    project().pools.KV16.records[1].Geraetename_KV16 = QStringLiteral("Record name");
    ASSERT_TRUE(w->selectNode(deviceId(4, 1)));
    // Cleared so the check below shows that opening the editor alone does not mark the project
    // changed.
    project().savebit = false;
    w->NameUnitClick();
    EXPECT_TRUE(editing(tree(*w)));
    EXPECT_FALSE(project().savebit) << "a rename not yet made changes nothing";
    QTreeWidgetItem *item = group(*w, 4)->child(1);

    struct Row { const char *typed; const char *node; bool refused = false; };
    // Each row starts from the result of the one before: typed text, expected node text and
    // whether a refusal dialog appears.
    const Row rows[] = {
        {"Keller links", "Keller links"},
        {"  Keller rechts  ", "Keller rechts"},
        {"", "Keller rechts"},              // an empty name keeps the old one
        {"Kessel;Nord", "Keller rechts", true}, // the project file would cut it: refused, with the reason
        {"Łódź", "Keller rechts", true},        // nor can it store every character
        // Names are limited where typed (the editor's limit; set otherwise, cut there).
        {"Keller mit einem sehr langen Namen, der nicht mehr passt", "Keller mit einem sehr langen Namen, der"},
        {"Zeile\r\nzwei", "Zeile  zwei"},   // no line breaks into the project file
    };
    for (const Row &r : rows) {
        home.dialogs.clear();
        // Setting the item's text stands in for committing the edit; the window reacts to the
        // changed item.
        item->setText(0, QString::fromUtf8(r.typed));
        EXPECT_EQ(project().groups[4].devices[1].text, QString::fromUtf8(r.node)) << r.typed;
        EXPECT_EQ(item->text(0), QString::fromUtf8(r.node)) << r.typed;
        EXPECT_EQ(home.dialogs.texts(),
                  r.refused ? QStringList{projectfields::typedTextRefusal(QString::fromUtf8(r.typed), true)} : QStringList())
            << r.typed;
    }
    // After all the renames the pool record still has its own name: renames write only to the tree
    // node.
    EXPECT_EQ(project().pools.KV16.records[1].Geraetename_KV16, QStringLiteral("Record name"));
    // The last row's two line-break characters each became a space.
    EXPECT_EQ(w->selectedNodeText(), QStringLiteral("Zeile  zwei"));
    // Group nodes cannot be edited.
    EXPECT_FALSE(group(*w, 4)->flags() & Qt::ItemIsEditable);
}

TEST_F(MainWindowTest, DeleteRemovesTheRecordWithItsNode)
{
    auto w = makeWindow();
    add(*w, kKV16Group, 3);
    const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int i = 0; i < 3; ++i) {
        // Records and nodes get different names, so the checks prove records follow their nodes by
        // position, not by matching text.
        project().pools.KV16.records[i].Geraetename_KV16 = names[i];
        group(*w, 4)->child(i)->setText(0, QStringLiteral("Node ") + names[i]);
    }
    const int idOfC = deviceId(4, 2);
    ASSERT_TRUE(w->selectNode(deviceId(4, 1)));
    events().clear();

    struct Row { int answer; int remaining; QStringList records; };
    // The first row answers No and nothing changes; the second answers Yes and B's record goes
    // with its node.
    const Row rows[] = {
        {mrNo, 3, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {mrYes, 2, {QStringLiteral("A"), QStringLiteral("C")}},
    };
    for (const Row &r : rows) {
        home.dialogs.clear();
        // The queued answer is consumed by the one confirmation dialog DelUnitClick shows.
        home.dialogs.answers.push_back(r.answer);
        w->DelUnitClick();
        ASSERT_EQ(home.dialogs.shown.size(), 1);
        // The question quotes the node's text, not the record's name.
        EXPECT_EQ(home.dialogs.shown[0].text, QStringLiteral("Möchten Sie Node B wirklich löschen?"));
        EXPECT_EQ(home.dialogs.shown[0].caption, QStringLiteral("Gerät löschen"));
        EXPECT_EQ(home.dialogs.shown[0].buttons, btnYes | btnNo);
        EXPECT_EQ(group(*w, 4)->childCount(), r.remaining);
        EXPECT_EQ(project().count(Family::KV16), r.remaining);
        QStringList records;
        for (int i = 0; i < r.remaining; ++i) {
            records << project().pools.KV16.records[i].Geraetename_KV16;
            EXPECT_EQ(group(*w, 4)->child(i)->text(0), QStringLiteral("Node ") + r.records[i]);
        }
        EXPECT_EQ(records, r.records);
    }
    // The open page heard which record went; the selection moved to the next device,
    // whose page shows its own record at its new index.
    EXPECT_TRUE(events().contains(QStringLiteral("removed 1")));
    // After the delete the selection is on C, the device that followed B.
    EXPECT_EQ(w->Knoten(), idOfC);
    EXPECT_EQ(events().last(), QStringLiteral("afterOpen 160"));
    // C now sits at index 1, and its page was refreshed with that index.
    EXPECT_TRUE(events().contains(QStringLiteral("aktualisieren 160 1")));
    EXPECT_TRUE(project().savebit);
}

TEST_F(MainWindowTest, SecondGroupNodeOfAFamilyShowsItsOwnRecords)
{
    auto w = makeWindow();
    // A second KV16 group node behind the ZLx group, with one device.
    Project &p = project();
    add(*w, kKV16Group, 2);
    TreeGroup g;
    g.node.id = ++p.LastID;
    // 1010 is the code the KV16 group node shows in IdLabelsOnlyInServiceMode, so this is a second
    // KV16 group.
    g.node.code = 1010;
    p.Kennung.append(1010);
    p.groups.append(g);
    ASSERT_GE(p.addDevice(p.groups.size() - 1), 0);
    w->TV1_aktualisieren();
    // The new device's ID is read from the project, since the tree only gets it after
    // TV1_aktualisieren.
    const int second = p.groups.last().devices[0].id;
    events().clear();
    ASSERT_TRUE(w->selectNode(second));
    // The page is given index 2, after the first group's two records, while Lgeraet below shows 0,
    // its place within its own group node.
    EXPECT_TRUE(events().contains(QStringLiteral("aktualisieren 160 2"))) << events().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("Lgeraet"))->text(), QStringLiteral("0"));
}

TEST_F(MainWindowTest, DispatchReleasesBeforeItOpens)
{
    auto w = makeWindow();
    add(*w, kKV16Group, 2);
    add(*w, kTY4Group, 1);
    add(*w, kHT2Group, 1);
    events().clear();

    struct Step { int id; QStringList expected; bool pageOpen; };
    // Each step selects a node and must log exactly these events, in this order.
    const Step steps[] = {
        {deviceId(4, 0), {"create 160", "aktualisieren 160 0", "afterOpen 160"}, true},
        // Same family: the page stays and is refreshed.
        {deviceId(4, 1), {"aktualisieren 160 1", "afterOpen 160"}, true},
        // Another family: the old page is released before the new one exists.
        {deviceId(0, 0), {"release 160", "create 162", "aktualisieren 162 0", "afterOpen 162"}, true},
        // A group node releases the page and opens none.
        {kKV16Group, {"release 162"}, false},
        {deviceId(4, 0), {"create 160", "aktualisieren 160 0", "afterOpen 160"}, true},
        // A family whose page is not available: released, empty page area.
        {deviceId(1, 0), {"release 160"}, false},
    };
    for (const Step &s : steps) {
        events().clear();
        // A QPointer becomes null when the page is deleted, so it shows whether the release was
        // immediate.
        QPointer<DevicePageBase> before = w->openPage();
        // Seeded before each step so an empty field afterwards proves the window cleared it.
        w->setStatusText(1, QStringLiteral("vorher gewählt"));
        ASSERT_TRUE(w->selectNode(s.id));
        EXPECT_EQ(events(), s.expected) << s.id;
        EXPECT_EQ(w->openPage() != nullptr, s.pageOpen) << s.id;
        // Without a page no device is named; an open page names its own (not this fake).
        if (!s.pageOpen) {
            EXPECT_TRUE(w->statusText(1).isEmpty()) << s.id;
        }
        // A released page is gone at once, not at some later event-loop turn.
        if (s.expected.first().startsWith(QLatin1String("release"))) {
            EXPECT_TRUE(before.isNull()) << s.id;
        }
    }
    EXPECT_FALSE(w->Hauptebene());
}

TEST_F(MainWindowTest, ClockFeedsTheOpenClockPage)
{
    auto w = makeWindow();
    add(*w, kZLxGroup, 1);
    events().clear();
    ASSERT_TRUE(w->selectNode(deviceId(5, 0)));
    // The clock page gets the date before its refresh.
    ASSERT_GE(events().size(), 3);
    // Entry 0 is the page's creation; the date arrives at entry 1, before the page's refresh.
    EXPECT_TRUE(events()[1].startsWith(QStringLiteral("date "))) << events().join(QLatin1Char('|')).toStdString();
    auto *page = static_cast<TestPage *>(w->openPage());

    struct Tick { const char *time; bool newDate; const char *expectedDate; };
    // The second tick is one second later and pushes no date; the third is in a later minute
    // without passing second 0 and still pushes one; the last is on a new day.
    const Tick ticks[] = {
        {"2024-03-31T10:15:30", true, "date So 31.03.2024"},
        {"2024-03-31T10:15:31", false, ""},
        {"2024-03-31T10:16:05", true, "date So 31.03.2024"}, // second 0 was missed
        {"2024-04-01T00:00:00", true, "date Mo 01.04.2024"},
    };
    for (const Tick &t : ticks) {
        events().clear();
        const QDateTime now = QDateTime::fromString(QLatin1String(t.time), Qt::ISODate);
        w->clockTick(now);
        // Every tick passes the time, formatted hh:mm:ss, whether or not it pushes a date.
        EXPECT_EQ(page->lastTime, now.time().toString(QStringLiteral("hh:mm:ss")));
        if (t.newDate) {
            EXPECT_EQ(events(), QStringList{QLatin1String(t.expectedDate)}) << t.time;
        } else {
            EXPECT_TRUE(events().isEmpty()) << t.time;
        }
    }
    // The window keeps the last pushed date as today's date.
    EXPECT_EQ(app().Heute, QStringLiteral("01.04.2024"));
    // In English the weekday abbreviation in the pushed date changes with the language.
    w->ENClick();
    events().clear();
    w->clockTick(QDateTime::fromString(QStringLiteral("2024-04-07T08:00:00"), Qt::ISODate));
    EXPECT_EQ(events(), QStringList{QStringLiteral("date Su 07.04.2024")});
}

TEST_F(MainWindowTest, LanguageSwitch)
{
    auto w = makeWindow();
    // Each row is an object name with its German and English text.
    struct Row { const char *name; const char *de; const char *en; };
    const Row menus[] = {
        {"Datei1", "&Projekt", "&Project"}, {"Bearbeiten1", "Bearbeiten", "Edit"},
        {"Servicemenue", "Werkzeuge", "Tools"}, {"Sprache1", "Sprache", "Language"},
    };
    const Row actions[] = {
        {"Beenden1", "Beenden", "Exit"}, {"Speichernunter1", "Speichern unter", "Save as"},
        {"MMonitor1", "Monitor", "View"}, {"DelUnit", "Löschen", "Erase"},
        {"AddUnit", "Gerät neu [F3]", "Device new [F3]"}, {"EN", "Englisch", "English"},
        {"MOption1", "weitere Optionen", "further Options"},
    };
    const Row labels[] = {
        {"LQVx", "QV1 und QV2 NTP-Konverter ab Firmware QVx-X32A4-2.01",
         "QV1 and QV2 NPT Converters >= Firmware QVx-X32A-2.01"},
        {"LQV3", "QV3 NTP-Hautuhr ab Firmware QVx-X32A4-2.01", "QV3 SNTP Master Clock >= Firmware QVx-X32A-2.01"},
        {"LFront", "Konfigurationssoftware für", "Configuration Tool for"},
    };
    const Row hints[] = {
        {"SBAssistent", "Assistent mit Bedienhinweisen aktivieren", "Activating assistent with user hints"},
        {"SBOeffnen", "Projekt öffnen", "Open project"},
        {"SBHelp", "Hilfe: ohne Funktion, für dieses Programm gibt es keine Hilfe",
         "Help: no function, there is no help for this program"},
    };
    // Starting with English, then German, then English again checks both directions of the switch,
    // not just a text that never changed.
    for (bool german : {false, true, false}) {
        german ? w->DEClick() : w->ENClick();
        auto pick = [german](const Row &r) { return QString::fromUtf8(german ? r.de : r.en); };
        for (const Row &r : menus) {
            auto *m = w->findChild<QMenu *>(QLatin1String(r.name));
            ASSERT_TRUE(m) << r.name;
            EXPECT_EQ(m->title(), pick(r)) << r.name;
        }
        for (const Row &r : actions) {
            QAction *a = w->findChild<QAction *>(QLatin1String(r.name));
            // Submenus have no QAction of their own with that name, so their text is read from the
            // menu's menuAction.
            if (!a) // submenus are found by their menu
                a = w->findChild<QMenu *>(QLatin1String(r.name))->menuAction();
            EXPECT_EQ(a->text(), pick(r)) << r.name;
        }
        for (const Row &r : labels)
            EXPECT_EQ(w->findChild<QLabel *>(QLatin1String(r.name))->text(), pick(r)) << r.name;
        for (const Row &r : hints)
            EXPECT_EQ(w->findChild<QToolButton *>(QLatin1String(r.name))->toolTip(), pick(r)) << r.name;
        // Help opens nothing: its button and menu entry are disabled and say why.
        QAction *help = w->findChild<QAction *>(QStringLiteral("MHilfe"));
        EXPECT_FALSE(help->isEnabled());
        EXPECT_FALSE(w->findChild<QToolButton *>(QStringLiteral("SBHelp"))->isEnabled());
        // Menu entry and toolbar button give the same explanation.
        EXPECT_EQ(help->toolTip(), w->findChild<QToolButton *>(QStringLiteral("SBHelp"))->toolTip());
        EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("DE"))->isChecked(), german);
        EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("EN"))->isChecked(), !german);
        // The assistant button's text follows the language.
        EXPECT_EQ(w->findChild<QToolButton *>(QStringLiteral("SBAssistent"))->text(),
                  german ? QStringLiteral("Assistent ein") : QStringLiteral("Assistent on"));
        // The caption follows at once, not at the next project action.
        EXPECT_EQ(w->windowTitle(), german ? QStringLiteral("VelmoraConfig 1.0.5.07 - Projekt default.vlp")
                                           : QStringLiteral("VelmoraConfig 1.0.5.07 - Project default.vlp"));
    }
    // The loop ended in English, so toggling the assistant gives the English off text.
    w->SBAssistentMouseUp();
    EXPECT_EQ(w->findChild<QToolButton *>(QStringLiteral("SBAssistent"))->text(), QStringLiteral("Assistent off"));
    w->Aenderung();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VelmoraConfig 1.0.5.07 - Projekt default.vlp not saved! *"));
    w->DEClick();
    // Switching to German also changes the unsaved suffix of the title.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("VelmoraConfig 1.0.5.07 - Projekt default.vlp nicht gespeichert! *"));
}

TEST_F(MainWindowTest, StandardDialogTextsFollowTheLanguage)
{
    auto w = makeWindow();
    // Texts of Qt's own file dialog: its buttons and its labels.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    for (bool german : {true, false, true}) {
        german ? w->DEClick() : w->ENClick();
        EXPECT_EQ(cancel(), german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel")) << german;
        EXPECT_EQ(lookIn(), german ? QStringLiteral("Suchen in:") : QStringLiteral("Look in:")) << german;
    }
    // Without the translation file the standard texts are English, and the program goes on.
    EXPECT_FALSE(useQtStandardTexts(true, home.path() + QStringLiteral("no-translations")));
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    w->ENClick();
    // The language switch still works after the failed load.
    EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("EN"))->isChecked(), true);
}

TEST_F(MainWindowTest, CloseQuery)
{
    struct Row {
        bool german;
        bool changed;
        std::deque<int> answers;
        bool closes;
        QStringList texts;
    };
    const QString de = QStringLiteral("Möchten Sie VelmoraConfig wirklich beenden?");
    const QString en = QStringLiteral("Do you realy exit VelmoraConfig ?");
    // Each row: language, whether the project was changed, the answers in the order they are
    // consumed, whether the window closes, and the dialog texts expected.
    const Row rows[] = {
        {true, false, {mrNo}, false, {de}},
        {true, false, {mrYes}, true, {de}},
        {false, false, {mrYes}, true, {en}},
        // A changed project: the save offer's Cancel keeps the program open.
        {false, true, {mrYes, mrCancel}, false, {en, QStringLiteral("Project changed. Save?")}},
        {true, true, {mrYes, mrNo}, true, {de, QStringLiteral("Projekt wurde geändert. Speichern?")}},
    };
    for (const Row &r : rows) {
        auto w = makeWindow();
        app().Sprache = r.german;
        // Cleared so the exit query is asked; the fixture's default would skip it.
        app().Schnellschliessen = false;
        w->show();
        if (r.changed)
            w->Aenderung();
        home.dialogs.clear();
        // The first answer goes to the exit query, the second to the save offer shown for a
        // changed project.
        home.dialogs.answers = r.answers;
        EXPECT_EQ(w->close(), r.closes);
        EXPECT_EQ(home.dialogs.texts(), r.texts);
        if (!home.dialogs.shown.isEmpty()) {
            // Only the first dialog's caption, the exit query, is checked.
            EXPECT_EQ(home.dialogs.shown[0].caption,
                      r.german ? QStringLiteral("Programm beenden") : QStringLiteral("Exit programm"));
        }
        // Set again so nothing later in this row's window life asks anything.
        app().Schnellschliessen = true;
    }
    // Quick close (login cancelled) asks nothing.
    auto w = makeWindow();
    app().Schnellschliessen = true;
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

TEST_F(MainWindowTest, LampsGoOutAtTheSecondTick)
{
    auto w = makeWindow();
    auto *tx = w->findChild<QLabel *>(QStringLiteral("PTX_LED"));
    auto *rx = w->findChild<QLabel *>(QStringLiteral("PRX_LED"));
    // The send lamp lights as soon as the bus link signals a send.
    emit BusLink::instance().txLamp();
    EXPECT_TRUE(tx->styleSheet().contains(QStringLiteral("#ffbbbb")));
    // The first tick leaves the send lamp lit; the receive lamp then lights after it.
    w->Timer_ComTimer();
    emit BusLink::instance().rxLamp(); // lit one tick later
    EXPECT_TRUE(rx->styleSheet().contains(QStringLiteral("#00ff00")));
    w->Timer_ComTimer();
    // At its second tick the send lamp goes out, while the receive lamp, lit one tick later, is
    // still on.
    EXPECT_FALSE(tx->styleSheet().contains(QStringLiteral("background")));
    EXPECT_TRUE(rx->styleSheet().contains(QStringLiteral("#00ff00")));
    w->Timer_ComTimer();
    // The receive lamp goes out at its own second tick.
    EXPECT_FALSE(rx->styleSheet().contains(QStringLiteral("background")));

    emit BusLink::instance().connectedChanged(false);
    // On a disconnect, status field 4 shows the bus link's connection text, and connecting is
    // possible again while disconnecting is not.
    EXPECT_EQ(w->statusText(4), BusLink::instance().connectionPanelText());
    EXPECT_TRUE(w->findChild<QToolButton *>(QStringLiteral("SBVerbinden"))->isEnabled());
    EXPECT_FALSE(w->findChild<QToolButton *>(QStringLiteral("SBTrennen"))->isEnabled());
}

TEST_F(MainWindowTest, IdLabelsOnlyInServiceMode)
{
    struct Row { const char *code; bool service; };
    // One code turns service mode on and the other does not; the test does not depend on what the
    // codes mean.
    const Row rows[] = {{"SDV", true}, {"XYZ", false}};
    for (const Row &r : rows) {
        test::TestHome h;
        const QString serviceFile = h.path() + QStringLiteral("CV3.ini");
        QFile f(serviceFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[PW]\r\nPasswort=" + QByteArray(r.code) + "\r\n");
        f.close();
        QFile s(settingsFilePath(h.path()));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The settings file names the service file, so the window reads the password from it at
        // start.
        s.write("[Start]\r\nServicedatei=" + serviceFile.toUtf8() + "\r\n");
        s.close();
        // Each row builds its window on a fresh project.
        replaceProject(std::make_unique<Project>());
        TFmain1 w;
        w.SBNeuClick();
        EXPECT_EQ(app().TW_HS, r.service);
        // isVisibleTo is used because the window is never shown; it gives the visibility the panel
        // would have.
        EXPECT_EQ(w.findChild<QWidget *>(QStringLiteral("PIDs"))->isVisibleTo(&w), r.service);
        ASSERT_TRUE(w.selectNode(kKV16Group));
        // The group's code and number appear whether or not service mode is on; only the PIDs
        // panel is hidden.
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("LKennung"))->text(), QStringLiteral("1010"));
        EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("Labsolut"))->text(), QStringLiteral("4"));
        app().Schnellschliessen = true;
    }
}

TEST_F(MainWindowTest, TreeWidthIsClamped)
{
    struct Row { const char *split; int width; };
    // No settings file: 270 on every PC, whatever the font.
    const Row rows[] = {{"50", 100}, {"900", 400}, {"180", 180}, {nullptr, 270}};
    for (const Row &r : rows) {
        test::TestHome h;
        if (r.split) {
            QFile s(settingsFilePath(h.path()));
            ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            s.write("[View]\r\nSplit=" + QByteArray(r.split) + "\r\n");
            s.close();
        }
        {
            TFmain1 w;
            // The offscreen screen is smaller than a site laptop: the window is given the
            // size it opens with there.
            w.resize(kDefaultMainWidth, kDefaultMainHeight);
            w.show();
            auto *splitter = w.findChild<QSplitter *>(QStringLiteral("Splitter1"));
            ASSERT_NE(splitter, nullptr);
            // The splitter sizes are only applied after the window is shown, so the width is
            // polled.
            EXPECT_TRUE(test::waitUntil([&] { return splitter->sizes().value(0) == r.width; }))
                << r.split << " " << splitter->sizes().value(0);
            app().Schnellschliessen = true;
            w.close();
        }
        IniFile ini;
        ini.load(settingsFilePath(h.path()));
        // The clamped width, not the stored one, is written back at exit.
        EXPECT_EQ(ini.readInteger(QStringLiteral("View"), QStringLiteral("Split"), 0), r.width)
            << (r.split ? r.split : "none");
    }
}

TEST_F(MainWindowTest, ToolbarOpensMonitorAndLogin)
{
    auto w = makeWindow();
    TForm_Main monitor;
    w->setMonitorWindow(&monitor);
    // The address the bus link holds is what the monitor's send field must show once it is opened.
    BusLink::instance().state().geradrsend = 77;
    w->findChild<QToolButton *>(QStringLiteral("SBSnap1"))->click();
    EXPECT_TRUE(monitor.isVisible());
    EXPECT_EQ(monitor.findChild<QLineEdit *>(QStringLiteral("Edit_SendAdd"))->text(), QStringLiteral("77"));
    monitor.hide();

    // Without a login form the main window makes one; the menu entry does the same.
    w->findChild<QAction *>(QStringLiteral("MLogin"))->trigger();
    QWidget *login = nullptr;
    // The login form is a separate top-level window, found by its class name among the visible
    // ones.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->inherits("vc::TFStart") && t->isVisible())
            login = t;
    ASSERT_TRUE(login);
    login->hide();
    app().Schnellschliessen = true;
}

// One user editor: a second "Benutzerverwaltung" raises the open one, instead of opening
// another that would still list users the first has deleted.
TEST_F(MainWindowTest, UserManagementIsOneWindow)
{
    auto w = makeWindow();
    // With these rights, refreshing the window enables the user management entry.
    app().Rechte = 100;
    w->aktualisieren(); // the entry is an administrator's
    QAction *users = w->findChild<QAction *>(QStringLiteral("MBenutzer1"));
    ASSERT_NE(users, nullptr);
    // Only visible editors count, so a closed editor waiting for deletion is not counted.
    const auto openEditors = [&w] {
        QList<TFBenutzer1 *> open;
        for (TFBenutzer1 *e : w->findChildren<TFBenutzer1 *>())
            if (e->isVisible())
                open << e;
        return open;
    };
    users->trigger();
    const QList<TFBenutzer1 *> first = openEditors();
    ASSERT_EQ(first.size(), 1);
    users->trigger();
    // The second trigger opened no new editor: the list still holds only the first one.
    EXPECT_EQ(openEditors(), first);

    // Closed, the next click opens a fresh one.
    QPointer<TFBenutzer1> closed = first.first();
    closed->close();
    // Posted deferred deletes are flushed on each poll, so the QPointer sees the closed editor
    // deleted.
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return closed.isNull();
    }));
    users->trigger();
    // A fresh editor opens once the closed one is gone.
    EXPECT_EQ(openEditors().size(), 1);
    app().Schnellschliessen = true;
}
