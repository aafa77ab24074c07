// The bus monitor window: the manual send over real UDP to the device simulator (datagram
// bytes, broadcast only for that send), the typed-value rules, option boxes, captions by
// language and the window geometry.

#include "devsim.h"
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "link/core/packetmonitor.h"
#include "link/ui/monitorwindow.h"
#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/project.h"
#include "shell/core/settings.h"
#include "shell/core/windowplacement.h"
#include "support/guiapp.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace vc {
namespace {

// The simulator's port, picked free by the system when it starts, so parallel test runs
// never meet on it.
quint16 kPort = 0;
const QString kDeviceIp = QStringLiteral("127.0.0.2");

class MonitorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vc::test::ensureGuiApp();
        BusLink::instance().resetForTests();
        project().initialDefault();
        monitor = std::make_unique<PacketMonitor>();
        monitor->attach();
        window = std::make_unique<TForm_Main>(*monitor);
    }
    void TearDown() override
    {
        window.reset();
        monitor.reset();
        BusLink::instance().resetForTests();
    }

    template <typename T>
    T *w(const char *name)
    {
        T *child = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    void setText(const char *name, const QString &text)
    {
        w<QLineEdit>(name)->setText(text);
    }
    void select(const char *name)
    {
        w<QRadioButton>(name)->click(); // checks it and runs its handler
    }
    // The link on 127.0.0.1 and a simulated KV16 at bus address 25 on kDeviceIp.
    void startKv16(devsim::DeviceSimulator &sim)
    {
        BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.0.1"));
        QString error;
        ASSERT_TRUE(sim.start(kDeviceIp, 0, &error)) << error.toStdString();
        kPort = sim.port();
        sim.addDevice(160, 25);
    }

    test::TestHome home;
    std::unique_ptr<PacketMonitor> monitor;
    std::unique_ptr<TForm_Main> window;
};

// One KV16 in the project, selected, reached at the simulator's address; its page sent last.
void kv16Target()
{
    Project &p = project();
    const int group = p.groupIndexOfCode(familyInfo(Family::KV16).groupCode);
    ASSERT_GE(p.addDevice(group), 0);
    TKV16 &rec = p.pools.KV16.records[0];
    rec.IP_KV16 = QStringLiteral("127.0.0.2");
    rec.Port_KV16 = kPort;
    rec.Geradr_KV16 = 25;
    p.setKnoten(Family::KV16, 0);
    LinkState &s = linkState();
    s.Sendekennung = 160;
    s.IP_Address = QStringLiteral("127.0.0.2");
    s.HDB2 = 0x59;
    s.HDB2_RF = 0x58;
    s.HDB1 = 0x4A;
}

// "UU", SYNC, header, addresses, data reversed, CRC high/low over HDB2..data.
QByteArray expectedDatagram(quint8 hdb2, quint8 dab, quint8 sab, const std::array<quint8, 33> &data,
                            quint8 hdb1 = 0x4A)
{
    QByteArray frame;
    frame.append(char(hdb2)).append(char(hdb1)).append(char(dab)).append(char(sab));
    for (int k = 32; k >= 1; --k)
        frame.append(char(data[k]));
    const quint16 crc = crc16(frame);
    return QByteArray("UUT") + frame + char(crc >> 8) + char(crc & 0xFF);
}

TEST_F(MonitorWindowTest, ManualSendOverUdpAndBroadcastOnlyForThatSend)
{
    devsim::DeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(startKv16(sim));

    // No page has sent yet: nothing to send to, the link stays unconnected.
    // (The first request the simulator gets below is the next send's: this one never left.)
    window->But_SendClick();
    EXPECT_EQ(monitor->allPackets().logicalRowCount(), 0);
    EXPECT_FALSE(linkState().Connected);

    kv16Target();
    app().MyAddress = 254;
    // A bus-test frame 63/0 filled with 7.
    select("RB_FillVal");
    setText("Edit_FillVal", QStringLiteral("7"));
    window->But_DatFillClick();
    auto *grid = w<QTableWidget>("Grid_Data");
    grid->item(1, 1)->setText(QStringLiteral("63"));
    grid->item(1, 2)->setText(QStringLiteral("0"));
    grid->item(1, 3)->setText(QStringLiteral("300")); // clamped, and shown as sent
    select("RB_AddVal");
    setText("Edit_SendAdd", QStringLiteral("25"));
    window->But_SendClick();

    ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 1; }));
    std::array<quint8, 33> data{};
    data.fill(7);
    data[1] = 63;
    data[2] = 0;
    data[3] = 255;
    EXPECT_EQ(sim.requests()[0].datagram, expectedDatagram(0x59, 25, 254, data));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("255"));
    EXPECT_EQ(w<QLineEdit>("E_IP")->text(), kDeviceIp);
    // The echo comes back, addressed to this PC: both grids show it.
    ASSERT_TRUE(test::waitUntil([&] { return monitor->myPackets().logicalRowCount() == 1; }));
    EXPECT_EQ(monitor->allPackets().logicalRowCount(), 2);

    // Broadcast, by hand.
    select("RB_AddBCast");
    EXPECT_EQ(w<QLineEdit>("Edit_SendAdd")->text(), QStringLiteral("0"));
    EXPECT_FALSE(w<QLineEdit>("Edit_SendAdd")->isEnabled());
    window->But_SendClick();
    ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 2; }));
    EXPECT_EQ(sim.requests()[1].datagram, expectedDatagram(0x58, 0, 254, data));

    // The next page request is not a broadcast, whatever the monitor still shows.
    LinkState &s = linkState();
    s.TXData.DestAdd = 25;
    s.TXData.Data[1] = 42;
    BusLink::instance().Senden();
    ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 3; }));
    EXPECT_EQ(sim.requests()[2].hdb2, 0x59);
    EXPECT_EQ(sim.requests()[2].destAddress, 25);
    EXPECT_TRUE(w<QRadioButton>("RB_AddBCast")->isChecked());

    // "None" after a broadcast sends to the last destination, not to everyone.
    select("RB_AddNone");
    window->But_SendClick();
    ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 4; }));
    EXPECT_EQ(sim.requests()[3].hdb2, 0x59);
    EXPECT_EQ(sim.requests()[3].destAddress, 25);
}

TEST_F(MonitorWindowTest, ManualSendHearsTheSelectedDeviceItWentTo)
{
    devsim::DeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(startKv16(sim));
    kv16Target();
    // The page last talked to another device; the technician has selected this one since.
    LinkState &s = linkState();
    s.IP_Address = QStringLiteral("127.0.0.9");
    s.Port = 2004;
    app().MyAddress = 254;
    select("RB_FillVal");
    window->But_DatFillClick();
    w<QTableWidget>("Grid_Data")->item(1, 1)->setText(QStringLiteral("63"));
    select("RB_AddVal");
    setText("Edit_SendAdd", QStringLiteral("25"));
    window->But_SendClick();

    ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 1; }));
    // The device's answer is let in and shown, and the status line names the device.
    ASSERT_TRUE(test::waitUntil([&] { return monitor->myPackets().logicalRowCount() == 1; }));
    EXPECT_EQ(s.IP_Address, kDeviceIp);
    EXPECT_TRUE(BusLink::instance().connectionText().contains(
        QStringLiteral("127.0.0.2 - Port %1").arg(kPort)));
}

// "setze Kommandobit" sets bit 7 of HDB1 in the frame sent by hand (inside the CRC), and
// the CMD column shows it; unticked the bit stays clear. Either way the next page request
// goes out without it. A device takes no frame with the bit set, so the simulator only
// keeps that datagram.
TEST_F(MonitorWindowTest, CommandBitAsTheBoxSays)
{
    devsim::DeviceSimulator sim;
    ASSERT_NO_FATAL_FAILURE(startKv16(sim));
    kv16Target();
    app().MyAddress = 254;
    select("RB_FillVal");
    setText("Edit_FillVal", QStringLiteral("9"));
    window->But_DatFillClick();
    select("RB_AddVal");
    setText("Edit_SendAdd", QStringLiteral("25"));
    std::array<quint8, 33> data{};
    data.fill(9);

    struct Row {
        bool ticked;
        quint8 hdb1;
        const char *cmdCell;
    };
    for (const Row &row : {Row{true, 0xCA, "Set"}, Row{false, 0x4A, ""}}) {
        SCOPED_TRACE(row.ticked ? "ticked" : "unticked");
        sim.clearRequests();
        const qsizetype ignoredBefore = sim.ignoredDatagrams().size();
        const int rowsBefore = monitor->allPackets().logicalRowCount();
        w<QCheckBox>("CB_CommandBit")->setChecked(row.ticked);
        window->But_SendClick();

        QByteArray sent;
        if (row.ticked) {
            ASSERT_TRUE(test::waitUntil([&] { return sim.ignoredDatagrams().size() == ignoredBefore + 1; }));
            sent = sim.ignoredDatagrams().back();
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return sim.requests().size() == 1; }));
            sent = sim.requests()[0].datagram;
        }
        EXPECT_EQ(sent, expectedDatagram(0x59, 25, 254, data, row.hdb1));
        ASSERT_TRUE(test::waitUntil([&] { return monitor->allPackets().logicalRowCount() > rowsBefore; }));
        monitor->flushNow(); // the row as the grid shows it
        // The sent frame's row (source address this PC's), not a device's answer.
        const PacketGridModel &all = monitor->allPackets();
        int sentRow = -1;
        for (int r = rowsBefore; r < all.rowCount(); ++r) {
            if (all.index(r, 1).data(Qt::DisplayRole).toString() == QStringLiteral("254"))
                sentRow = r;
        }
        ASSERT_GE(sentRow, 0);
        EXPECT_EQ(all.index(sentRow, 4).data(Qt::DisplayRole).toString(), QString::fromLatin1(row.cmdCell));
        EXPECT_EQ(linkState().TXData.Cmd, row.ticked ? 1 : 0);

        // A page's next request: no command bit, whatever the box still shows.
        sim.clearRequests();
        linkState().TXData.Data[1] = 42;
        BusLink::instance().Senden();
        ASSERT_TRUE(test::waitUntil([&] {
            return std::any_of(sim.requests().begin(), sim.requests().end(),
                               [](const devsim::Request &r) { return r.command() == 42; });
        }));
        for (const devsim::Request &r : sim.requests())
            EXPECT_EQ(r.hdb1, 0x4A);
    }
}

// "Paket senden" before any page has talked to a device has nowhere to go: disabled, with
// the reason in the program's language; enabled once a page has talked; pressed after the
// device went away, it says why instead of sending nothing without a word.
TEST_F(MonitorWindowTest, SendButtonOnlyWithADestination)
{
    auto *send = w<QPushButton>("But_Send");
    EXPECT_FALSE(send->isEnabled());
    const QString german = send->toolTip();
    EXPECT_TRUE(german.contains(QStringLiteral("Geräteseite"))) << german.toStdString();
    app().Sprache = false;
    monitor->aktualisieren(); // what the language switch does
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(send->toolTip().contains(QStringLiteral("device page"))) << send->toolTip().toStdString();
    app().Sprache = true;
    monitor->aktualisieren();
    EXPECT_EQ(send->toolTip(), german);

    // A page talks to its device: it names its family and connects the link.
    kv16Target();
    BusLink::instance().COMConnect();
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(send->toolTip().isEmpty());
    // The link's connect time runs out: the selected record is still there to send to.
    BusLink::instance().COMdisconnect();
    EXPECT_TRUE(send->isEnabled());

    // The project is replaced; the button has not caught up yet when it is pressed.
    project().initialDefault();
    ASSERT_TRUE(send->isEnabled());
    home.dialogs.clear();
    const int rowsBefore = monitor->allPackets().logicalRowCount();
    window->But_SendClick();
    ASSERT_EQ(home.dialogs.shown.size(), 1);
    EXPECT_EQ(home.dialogs.shown[0].text, german);
    EXPECT_FALSE(linkState().Connected);
    EXPECT_FALSE(send->isEnabled());
    EXPECT_EQ(send->toolTip(), german);
    monitor->flushNow();
    EXPECT_EQ(monitor->allPackets().logicalRowCount(), rowsBefore);
}

struct FieldCase {
    const char *field;
    const char *typed;
    const char *shown;  // the field afterwards
    std::function<int(const PacketMonitor &)> value;
    int expected;
};

class FieldRuleTest : public MonitorWindowTest, public ::testing::WithParamInterface<FieldCase>
{};

TEST_P(FieldRuleTest, TypedValueTakenOrDefault)
{
    const FieldCase &c = GetParam();
    auto *field = w<QLineEdit>(c.field);
    field->setText(QString::fromUtf8(c.typed));
    emit field->editingFinished();
    EXPECT_EQ(field->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(c.value(*monitor), c.expected);
}

const auto myAddress = [](const PacketMonitor &) { return app().MyAddress; };
const auto geradrsend = [](const PacketMonitor &) { return linkState().geradrsend; };
const auto sad = [](const PacketMonitor &m) { return m.options().Log_SAD; };
const auto dad = [](const PacketMonitor &m) { return m.options().Log_DAD; };
const auto maxlog = [](const PacketMonitor &m) { return m.options().Maxlog; };

INSTANTIATE_TEST_SUITE_P(MonitorWindow, FieldRuleTest, ::testing::Values(
    FieldCase{"Edit_MyAdd", "100", "255", myAddress, 255},
    FieldCase{"Edit_MyAdd", "253", "253", myAddress, 253},
    FieldCase{"Edit_MyAdd", "", "255", myAddress, 255},
    FieldCase{"Edit_MyAdd", "509", "255", myAddress, 255},
    FieldCase{"Edit_SendAdd", "7", "7", geradrsend, 7},
    FieldCase{"Edit_SendAdd", "300", "25", geradrsend, 25},
    FieldCase{"Edit_SendAdd", "", "25", geradrsend, 25},
    FieldCase{"E_SAD", "300", "25", sad, 25},
    FieldCase{"E_SAD", "0", "0", sad, 0},
    FieldCase{"E_DAD", "17", "17", dad, 17},
    FieldCase{"E_DAD", "256", "0", dad, 0},
    FieldCase{"Edit_maxlog", "0", "1", maxlog, 1},
    FieldCase{"Edit_maxlog", "", "99000", maxlog, 99000},
    FieldCase{"Edit_maxlog", "150000", "99000", maxlog, 99000},
    FieldCase{"Edit_maxlog", "12", "12", maxlog, 12}));

TEST_F(MonitorWindowTest, SendAddressOutOfRangeIsOneNotWrapped)
{
    kv16Target();
    linkState().Connected = false;
    linkState().Sendekennung = 0; // nothing is sent, only the frame is prepared
    select("RB_AddVal");
    setText("Edit_SendAdd", QStringLiteral("300"));
    window->But_SendClick();
    EXPECT_EQ(linkState().TXData.DestAdd, 1);
    EXPECT_EQ(w<QLineEdit>("Edit_SendAdd")->text(), QStringLiteral("1"));
}

TEST_F(MonitorWindowTest, OptionBoxesSetTheirOwnFlags)
{
    w<QCheckBox>("CB_logfile")->click();
    w<QCheckBox>("CBPaket")->click();
    EXPECT_TRUE(app().Log_aktiv);
    EXPECT_TRUE(monitor->options().Log_Paket);
    EXPECT_FALSE(app().Log_Fehler); // the packet length box does not mean "only failures"
    w<QCheckBox>("CB_Fehler1")->click();
    w<QCheckBox>("CB_Roh")->click();
    w<QCheckBox>("CB_Adressfilter")->click();
    w<QCheckBox>("CB_Status")->click();
    EXPECT_TRUE(app().Log_Fehler);
    EXPECT_TRUE(monitor->options().Log_Roh);
    EXPECT_TRUE(monitor->options().Log_Filtadr);
    EXPECT_TRUE(monitor->options().Log_Status);

    app().Log_CRC = true;
    monitor->aktualisieren(); // what a page does before it sends
    EXPECT_TRUE(w<QCheckBox>("CB_CRC")->isChecked());
}

TEST_F(MonitorWindowTest, RadioButtonsKeepAnOwnAddressForEveryDestination)
{
    select("RB_MyAdNone");
    EXPECT_TRUE(w<QRadioButton>("RB_AddNone")->isChecked());
    EXPECT_FALSE(w<QLineEdit>("Edit_MyAdd")->isEnabled());

    select("RB_AddBCast");
    EXPECT_TRUE(w<QRadioButton>("RB_MyAdVal")->isChecked());
    EXPECT_TRUE(w<QLineEdit>("Edit_MyAdd")->isEnabled());
    EXPECT_TRUE(linkState().Rundfunkflag);
    EXPECT_EQ(w<QLineEdit>("Edit_SendAdd")->text(), QStringLiteral("0"));

    select("RB_MyAdNone");
    select("RB_MyAdVal");
    EXPECT_TRUE(w<QRadioButton>("RB_AddVal")->isChecked());
    EXPECT_TRUE(w<QLineEdit>("Edit_SendAdd")->isEnabled());
    EXPECT_EQ(w<QLineEdit>("Edit_SendAdd")->text(), QStringLiteral("25"));
    EXPECT_FALSE(linkState().Rundfunkflag);
}

TEST_F(MonitorWindowTest, FillWithValueOrRandom)
{
    select("RB_FillVal");
    setText("Edit_FillVal", QStringLiteral("300"));
    window->But_DatFillClick();
    EXPECT_EQ(w<QLineEdit>("Edit_FillVal")->text(), QStringLiteral("255"));
    auto *grid = w<QTableWidget>("Grid_Data");
    ASSERT_EQ(grid->columnCount(), 33);
    for (int k = 1; k <= 32; ++k)
        EXPECT_EQ(grid->item(1, k)->text(), QStringLiteral("255"));
    EXPECT_EQ(grid->item(0, 32)->text(), QStringLiteral("32"));

    select("RB_FillRND");
    EXPECT_FALSE(w<QLineEdit>("Edit_FillVal")->isEnabled());
    window->But_DatFillClick();
    for (int k = 1; k <= 32; ++k) {
        bool ok = false;
        const int v = grid->item(1, k)->text().toInt(&ok);
        EXPECT_TRUE(ok && v >= 0 && v <= 255);
    }
}

TEST_F(MonitorWindowTest, CaptionsFollowTheLanguage)
{
    auto *tabs = w<QTabWidget>("PageControl1");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VelmoraConfig Busmonitor"));
    EXPECT_EQ(w<QPushButton>("But_Send")->text(), QStringLiteral("Paket senden"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Statistik"));

    app().Sprache = false;
    window->aktualisieren();
    EXPECT_EQ(w<QPushButton>("But_Send")->text(), QStringLiteral("Send packet"));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Send and Receive"));
    EXPECT_EQ(w<QCheckBox>("CB_Fehler1")->text(), QStringLiteral("only if Failure occured"));
    EXPECT_EQ(w<QWidget>("GroupBox11")->property("title").toString(), QStringLiteral("Empfangen"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VelmoraConfig Busmonitor"));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);

    // The protocol entry follows the header the pages set.
    linkState().HDB2 = 0x5D;
    window->aktualisieren();
    EXPECT_EQ(w<QComboBox>("CB_Protokoll")->currentIndex(), 2);
    w<QComboBox>("CB_Protokoll")->setCurrentIndex(0);
    window->CB_ProtokollChange();
    EXPECT_EQ(linkState().HDB2, 0x51);
    EXPECT_EQ(linkState().HDB2_RF, 0x50);
}

TEST_F(MonitorWindowTest, PacketGridsShowTheModelRows)
{
    auto *all = w<QTableView>("Grid_SPYPackets");
    ASSERT_NE(w<QTableView>("Grid_MyPackets"), nullptr);
    EXPECT_EQ(all->model()->columnCount(), 37);
    EXPECT_EQ(all->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Time"));
    SentFrame f;
    f.tx.DestAdd = 25;
    f.sourceAddress = 254;
    f.time = QTime(1, 2, 3, 4);
    monitor->frameSent(f);
    ASSERT_TRUE(test::waitUntil([&] { return all->model()->rowCount() == 1; }, 5000));
    EXPECT_EQ(all->model()->index(0, 0).data().toString(), QStringLiteral("01:02:03:004"));
    EXPECT_EQ(all->model()->index(0, 3).data().toString(), QStringLiteral("AReq "));
}

TEST_F(MonitorWindowTest, GeometryClampedOnCreationAndWrittenBack)
{
    window.reset();
    WindowGeometry &g = app().geometry;
    g.M1W = 100;   // below 200
    g.M1L = -20;   // below -4
    g.M1H = 3000;  // above 2500
    g.M1T = 50;
    window = std::make_unique<TForm_Main>(*monitor);
    // The values replaced; where the window then opens on the screen, every window that
    // remembers its place shares (windowplaces_test).
    EXPECT_EQ(g.M1W, 816);
    EXPECT_EQ(g.M1H, 558);
    EXPECT_EQ(g.M1L, 242);
    EXPECT_EQ(g.M1T, 50);

    window->move(30, 40);
    window->resize(900, 600);
    window.reset();
    EXPECT_EQ(g.M1W, 900);
    EXPECT_EQ(g.M1H, 600);
    EXPECT_EQ(g.M1L, 30);
    EXPECT_EQ(g.M1T, 40);
    // Straight into the settings file, next to what it held.
    IniFile ini;
    ASSERT_TRUE(ini.load(settingsFilePath(app().Hauptpfad)));
    EXPECT_EQ(ini.readInteger(QStringLiteral("View"), QStringLiteral("M1W"), 0), 900);
    EXPECT_EQ(ini.readInteger(QStringLiteral("view"), QStringLiteral("m1t"), 0), 40);
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
}

// A settings file that cannot be read (here a folder stands in its place, which cannot be
// written either): one message at creation, one at destruction, in the user's language.
TEST_F(MonitorWindowTest, SettingsFileMessagesByLanguage)
{
    struct Row {
        bool german;
        const char *read;
        const char *write;
    };
    const Row rows[] = {
        {true, "Datei VelmoraConfig.ini konnte nicht gelesen werden!",
         "Schreiben der VelmoraConfig.ini fehlgeschlagen! Schreibrechte prüfen!"},
        {false, "File VelmoraConfig.ini could not readable!",
         "Writing of VelmoraConfig.ini not successful! Check write permissions!"},
    };
    window.reset(); // writes the file
    QFile::remove(settingsFilePath(app().Hauptpfad));
    ASSERT_TRUE(QDir().mkpath(settingsFilePath(app().Hauptpfad)));
    for (const Row &row : rows) {
        app().Sprache = row.german;
        home.dialogs.shown.clear();
        window = std::make_unique<TForm_Main>(*monitor);
        ASSERT_EQ(home.dialogs.shown.size(), 1);
        EXPECT_EQ(home.dialogs.shown[0].text, QString::fromUtf8(row.read));
        window.reset();
        ASSERT_EQ(home.dialogs.shown.size(), 2);
        EXPECT_EQ(home.dialogs.shown[1].text, QString::fromUtf8(row.write));
    }
    ASSERT_TRUE(QDir(settingsFilePath(app().Hauptpfad)).removeRecursively());
}


// The two packet grids share every pixel a taller window gains; the send panel keeps its
// own height.
TEST_F(MonitorWindowTest, PacketGridsTakeTheWindowsHeight)
{
    auto *mine = w<QTableView>("Grid_MyPackets");
    auto *all = w<QTableView>("Grid_SPYPackets");
    auto *send = w<QWidget>("GroupBox6");
    window->resize(900, 900);
    window->show();
    ASSERT_TRUE(test::waitUntil([&] { return window->height() == 900 && mine->isVisible(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int mineBefore = mine->height(), allBefore = all->height(), sendBefore = send->height();
    window->resize(900, 1300);
    ASSERT_TRUE(test::waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return window->height() == 1300;
    }));
    EXPECT_EQ(send->height(), sendBefore);
    EXPECT_GE(mine->height() - mineBefore, 150) << mineBefore << " -> " << mine->height();
    EXPECT_GE(all->height() - allBefore, 150) << allBefore << " -> " << all->height();
    EXPECT_LE(std::abs(mine->height() - all->height()), 2);
}

// A site laptop: 1366 x 768 with a 40-pixel task bar. The whole window, frame and title bar
// included, fits its height in both languages, with "Paket senden" and the status line
// inside it.
TEST_F(MonitorWindowTest, FitsALaptopScreenWithItsTaskBar)
{
    const int laptopFreeHeight = 768 - 40;
    const int frame = kAssumedWindowFrame.top() + kAssumedWindowFrame.bottom();
    for (bool german : {true, false}) {
        SCOPED_TRACE(german ? "de" : "en");
        app().Sprache = german;
        window = std::make_unique<TForm_Main>(*monitor);
        window->show();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QSize minimum = window->minimumSizeHint();
        EXPECT_LE(minimum.height() + frame, laptopFreeHeight) << minimum.height();
        EXPECT_LE(minimum.width(), 1366 - kAssumedWindowFrame.left() - kAssumedWindowFrame.right());
        window->resize(minimum);
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            return window->size() == minimum;
        }));
        for (const char *name : {"But_Send", "StatusBar1"}) {
            auto *child = w<QWidget>(name);
            const QRect inWindow(child->mapTo(window.get(), QPoint(0, 0)), child->size());
            EXPECT_TRUE(window->rect().contains(inWindow)) << name;
            EXPECT_TRUE(child->isVisible()) << name;
        }
    }
}

} // namespace
} // namespace vc
