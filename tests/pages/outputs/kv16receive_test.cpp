// Receive and Send of the KV16 page, end to end against the simulated module.
#include "kv16fixture.h"

#include "pages/common/core/memorymap.h"
#include "pages/outputs/kv16description.h"

#include <QCheckBox>
#include <QLabel>

using namespace vc;
using namespace vc::test;

namespace {

// Fixture for the transfer tests. Each test starts with the module already named, and can decode
// the simulated device's raw memory into a record to set against the project record.
class KV16Transfer : public KV16Fixture
{
protected:
    void SetUp() override
    {
        // The base setup runs first, so the module that nameTheModule names is the one the base
        // fixture has just set up.
        KV16Fixture::SetUp();
        nameTheModule();
    }
    // Decodes the device's memory image through the block table.
    TKV16 deviceRecord() const
    {
        // initRecord runs first, so any field that no block fills keeps its default and does not
        // hold garbage.
        TKV16 r;
        initRecord(r);
        for (int b = 0; b < kKV16BlockCount; ++b) {
            // Block b is copied into a zeroed frame and decoded with entry b of the memory map.
            // The map's order must match the device's block numbering.
            FrameBytes data{};
            std::copy(device->blocks[b].begin(), device->blocks[b].end(), data.begin());
            readBlock(kv16MemoryMap().at(b), r, data);
        }
        return r;
    }
};

// Puts a value of each field kind into the device's memory, runs Receive, then checks the record,
// the labels, the status line, the correction report and the exchange count.
TEST_F(KV16Transfer, ReceiveStoresEveryKindOfField)
{
    auto &b = device->blocks;
    b[0][31] = 30;   // interval
    b[0][30] = 3;    // protocol OMNIVAL
    // 0xED is 1110 1101: only bits 1 and 4 are clear, which are pairs 2 and 5 counted from 1. A
    // cleared bit means bistable.
    b[0][27] = 0xED; // pairs 2 and 5 bistable (bits clear)
    // Each time is minutes since midnight: high byte at the upper index, low byte below it. For
    // example 1439 = 23·60+59 gives 5 at byte 32 and 159 at byte 31. Output 1 sits at 31/32 and
    // output 8 at 17/18.
    b[1][32] = 1439 >> 8; b[1][31] = 1439 & 0xFF;   // output 1: 23:59
    b[1][18] = 0; b[1][17] = 90;                    // output 8: 01:30
    // 1500 minutes is 25:00, past 23:59. Receive must store it as 00:00 and list it in the report.
    b[2][32] = 1500 >> 8; b[2][31] = 1500 & 0xFF;   // output 9: no valid time
    b[2][18] = 725 >> 8; b[2][17] = 725 & 0xFF;     // output 16: 12:05
    // 480 minutes = 08:00, and 22·60+15 = 1335 gives 22:15.
    b[3][28] = (8 * 60) >> 8; b[3][27] = (8 * 60) & 0xFF; // daily output 3: 08:00
    b[4][26] = (22 * 60 + 15) >> 8; b[4][25] = (22 * 60 + 15) & 0xFF; // daily output 12
    b[5][32] = 17;   // code 1 of output 1
    b[8][17] = 254;  // code 4 of output 16
    // Name blocks start at 9 for the device name, so block 10 is output 1 and blocks 16 and 17 are
    // outputs 7 and 8.
    device->setName(9, "  Halle Nord ");
    device->setName(10, "Licht Flur");
    device->clearName(16, 30); // output 7: no name
    device->setName(17, "");   // output 8: empty name
    b[26][28] = 12;  // start delay output 5
    b[27][17] = 200; // end delay output 16
    // Hardware ID 23 must appear as board label "2.3", and 24, 7, 42 as serial "2407042".
    device->identity = {23, 160, 24, 7, 42, "KV16-M168-1.02"};

    runToEnd(QStringLiteral("BReceive_KV16"));

    const TKV16 &r = rec();
    EXPECT_EQ(r.Intervall_KV16, 30);
    EXPECT_EQ(r.Protokoll_KV16, 3);
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(r.Bistabil_KV16[n], n == 2 || n == 5) << n;
    EXPECT_EQ(r.EndStunde_KV16[1], 23);
    EXPECT_EQ(r.EndMinute_KV16[1], 59);
    EXPECT_EQ(r.EndStunde_KV16[8], 1);
    EXPECT_EQ(r.EndMinute_KV16[8], 30);
    // The out-of-range 25:00 comes back as 0:00.
    EXPECT_EQ(r.EndStunde_KV16[9], 0);
    EXPECT_EQ(r.EndMinute_KV16[9], 0);
    EXPECT_EQ(r.EndStunde_KV16[16], 12);
    EXPECT_EQ(r.EndMinute_KV16[16], 5);
    EXPECT_EQ(r.TagEndStunde_KV16[3], 8);
    EXPECT_EQ(r.TagEndStunde_KV16[12], 22);
    EXPECT_EQ(r.TagEndMinute_KV16[12], 15);
    EXPECT_EQ(r.Code_KV16[1][1], 17);
    EXPECT_EQ(r.Code_KV16[16][4], 254);
    EXPECT_EQ(r.Geraetename_KV16, QStringLiteral("Halle Nord"));
    EXPECT_EQ(r.Relaisname_KV16[1], QStringLiteral("Licht Flur"));
    // A cleared name block takes the default name "Relay  7", with two blanks, while the empty
    // name of output 8 stays empty and is not reported.
    EXPECT_EQ(r.Relaisname_KV16[7], QStringLiteral("Relay  7"));
    EXPECT_EQ(r.Relaisname_KV16[8], QString());
    EXPECT_EQ(r.Start_KV16[5], 12);
    EXPECT_EQ(r.Ende_KV16[16], 200);
    EXPECT_EQ(r.Kennung_HW_KV16, 23);
    EXPECT_EQ(r.Kennung_FW_KV16, 160);
    EXPECT_EQ(r.Seriennummer_KV16, QStringLiteral("2407042"));
    EXPECT_TRUE(r.Firmware_KV16.startsWith(QStringLiteral("KV16-M168-1.02")));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LBoardtext_KV16"))->text(), QStringLiteral("2.3"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_KV16"))->text(), QStringLiteral("2407042"));
    // Status slot 1 of the host shows the device name as received.
    EXPECT_EQ(host.status.value(1), QStringLiteral("Halle Nord"));
    // The report names the time the module holds past 23:59, the one name it does not hold
    // and the blanks of the device name; firmware 1.02 is older than the checks allow: the
    // warning after it.
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join(QLatin1Char('|')).toStdString();
    // The first line of the report is dropped. The rest must be exactly the three corrections, in
    // this order.
    EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Endstunde-9/Endminute-9 = 25:00, "
                                          "übernommen als 00:00"),
                           QStringLiteral("- Wert vom Gerät berichtigt: Relaisname-7 nicht vergeben, "
                                          "übernommen als \"Relay  7\""),
                           QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_KV16 = \"  Halle Nord \", "
                                          "übernommen als Halle Nord")}));
    EXPECT_EQ(shownTexts().at(1),
              QStringLiteral("Firmware vom KV16 zu alt, es wird mindestens Version KV16-M168-1.01 benötigt!"));
    // Reading from a device does not change the project.
    EXPECT_EQ(host.changes, 0);
    // 31 exchanges: opening, identity, 28 blocks, end.
    EXPECT_EQ(requests().size(), 31);
    // After the run the Receive button is enabled again and the progress display is hidden.
    EXPECT_TRUE(w(QStringLiteral("BReceive_KV16"))->isEnabled());
    EXPECT_FALSE(BusLink::instance().progress().isVisible());
}

// Edits one field of each kind on the page, sends, and checks the device memory, the exact bytes
// of two frames and the order of the whole write chain.
TEST_F(KV16Transfer, SendWritesTheRecordAndComparesIdentical)
{
    type(QStringLiteral("EName_KV16"), QStringLiteral("Werkstatt"));
    type(QStringLiteral("EOut3"), QStringLiteral("Pumpe"));
    type(QStringLiteral("EStu1"), QStringLiteral("23"));
    type(QStringLiteral("EMin1"), QStringLiteral("59"));
    type(QStringLiteral("ETagStu9"), QStringLiteral("7"));
    type(QStringLiteral("ETagMin9"), QStringLiteral("45"));
    type(QStringLiteral("EC011"), QStringLiteral("200"));
    type(QStringLiteral("EC164"), QStringLiteral("3"));
    type(QStringLiteral("EStart2"), QStringLiteral("9"));
    type(QStringLiteral("EEND6"), QStringLiteral("33"));
    type(QStringLiteral("EIntervall_KV16"), QStringLiteral("60"));
    w<QCheckBox>(QStringLiteral("CB3"))->click();
    // Clicking CB3 must set pair 3 bistable in the record, and each edit must count as a project
    // change.
    ASSERT_TRUE(rec().Bistabil_KV16[3]);
    EXPECT_GT(host.changes, 0);
    // A typed new address is not part of a write: only the address change moves a module.
    w<QLineEdit>(QStringLiteral("EAdr_neu_KV16"))->setText(QStringLiteral("70"));

    click(QStringLiteral("BSend_KV16"));
    // Send runs in the background. The wait ends once the run is over and a message has been
    // shown, or after 8000 ms.
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitUntil([this] { return !page->runActive() && !shownTexts().isEmpty(); }, 8000));

    // The confirmation, then the automatic compare's result.
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts().at(0),
              QStringLiteral("Möchten Sie den Speicher des Gerätes überschreiben und das Gerät neu starten?"));
    EXPECT_EQ(shownTexts().at(1), QStringLiteral("Projektdaten und Gerätdaten identisch."));
    EXPECT_EQ(home.dialogs.shown.at(1).caption, QStringLiteral("Info"));
    // The device stays at bus address 64, and exactly one 63/227 request goes out.
    EXPECT_EQ(device->busAddress(), 64);
    EXPECT_EQ(requestsSeen(63, 227), 1);
    EXPECT_EQ(device->rejectedBlockWrites, 0);

    // The device memory holds the record.
    const TKV16 d = deviceRecord();
    const TKV16 &r = rec();
    EXPECT_EQ(d.Geraetename_KV16, r.Geraetename_KV16);
    EXPECT_EQ(d.Relaisname_KV16, r.Relaisname_KV16);
    EXPECT_EQ(d.Intervall_KV16, r.Intervall_KV16);
    EXPECT_EQ(d.Protokoll_KV16, r.Protokoll_KV16);
    EXPECT_EQ(d.Bistabil_KV16, r.Bistabil_KV16);
    EXPECT_EQ(d.EndStunde_KV16, r.EndStunde_KV16);
    EXPECT_EQ(d.EndMinute_KV16, r.EndMinute_KV16);
    EXPECT_EQ(d.TagEndStunde_KV16, r.TagEndStunde_KV16);
    EXPECT_EQ(d.TagEndMinute_KV16, r.TagEndMinute_KV16);
    EXPECT_EQ(d.Code_KV16, r.Code_KV16);
    EXPECT_EQ(d.Start_KV16, r.Start_KV16);
    EXPECT_EQ(d.Ende_KV16, r.Ende_KV16);
    EXPECT_EQ(r.EndMinute_KV16[1], 59);
    EXPECT_EQ(r.Ende_KV16[6], 33);

    // Exact bytes of block 0 and of the device-name block as sent.
    const QList<devsim::Request> &reqs = requests();
    // The first request with the given command wins. The write chain comes before the compare run,
    // so this finds the frames of the write.
    auto sent = [&](int command) -> const devsim::Request * {
        for (const devsim::Request &q : reqs) {
            if (q.command() == command)
                return &q;
        }
        return nullptr;
    };
    const devsim::Request *open = sent(63);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->data[2], 245);
    // The opening frame carries 245 and, from byte 5, the four bytes of the write code.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&open->data[5]), 4), app().codes.writeCode);
    const devsim::Request *b0 = sent(100);
    ASSERT_NE(b0, nullptr);
    EXPECT_EQ(b0->data[2], 17);
    EXPECT_EQ(b0->data[32], 255);
    EXPECT_EQ(b0->data[31], 60);
    EXPECT_EQ(b0->data[30], 2);
    EXPECT_EQ(b0->data[29], 255);
    EXPECT_EQ(b0->data[28], 255);
    // 0xFB is 1111 1011: only bit 2 is clear, which is pair 3.
    EXPECT_EQ(b0->data[27], 0xFB); // pair 3 bistable: its bit clear
    EXPECT_EQ(b0->data[17], 64);   // the current address, not the typed 70
    for (int i = 18; i <= 26; ++i)
        EXPECT_EQ(b0->data[i], 0) << i;
    const devsim::Request *name = sent(109);
    ASSERT_NE(name, nullptr);
    // "Werkstatt" has 9 characters. Its length 9 goes to byte 32, and the name is written
    // backwards into bytes 23 to 31, so byte 2 is 32 − 9 = 23, where the text starts.
    EXPECT_EQ(name->data[2], 32 - 9);
    EXPECT_EQ(name->data[32], 9);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&name->data[23]), 9), QByteArray("ttatskreW"));
    // Write chain order: 100..127 then the setup request, then the compare run.
    QList<int> commands;
    for (const devsim::Request &q : reqs)
        commands << q.command();
    // The write run has 30 exchanges: the opening, 28 blocks and the 63/227 setup. The compare run
    // that follows has the same 31 as a Receive.
    ASSERT_GE(commands.size(), 30 + 31);
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(commands.at(1 + k), 100 + k);
    EXPECT_EQ(commands.at(29), 63);
    EXPECT_EQ(reqs.at(29).data[2], 227);
    EXPECT_EQ(reqs.at(29).data[3], 1);
    EXPECT_EQ(commands.size(), 30 + 31);
}

// Switching to another record while a Receive runs must not move the run. It fills the first
// record, and only afterwards does the page follow the selection.
TEST_F(KV16Transfer, RunStaysOnItsDeviceWhenAnotherNodeIsSelected)
{
    // Each reply is delayed by 5 ms, so the run is still going when the selection changes.
    sim.faults().replyDelayMs = 5;
    device->setName(9, "Erster");
    click(QStringLiteral("BReceive_KV16"));
    ASSERT_TRUE(waitUntil([this] { return page->engine().stepIndex() > 3; }));
    host.index = 1; // the user selects the second KV16 (address 65)
    page->aktualisieren();
    // While the run is active the page keeps the address of the device it started on.
    EXPECT_EQ(page->deviceBusAddress(), 64);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(rec(0).Geraetename_KV16, QStringLiteral("Erster"));
    // The second record keeps its default name, so nothing of the run landed there.
    EXPECT_EQ(rec(1).Geraetename_KV16, QStringLiteral("KV16 Relay Driver"));
    EXPECT_EQ(page->deviceBusAddress(), 65);
}

} // namespace

namespace {

// A firmware string for the simulated device and whether Receive should warn about it.
struct FirmwareCase {
    const char *firmware;
    bool warns;
};

class KV16FirmwareGate : public KV16Transfer, public ::testing::WithParamInterface<FirmwareCase>
{
};

const QString kFirmwareWarning =
    QStringLiteral("Firmware vom KV16 zu alt, es wird mindestens Version KV16-M168-1.01 benötigt!");

// The firmware warning follows a Receive only. The Compare after it, with the dialogs cleared in
// between, must not show it.
TEST_P(KV16FirmwareGate, WarnsAfterAReadOnly)
{
    const FirmwareCase &c = GetParam();
    device->identity.firmware = c.firmware;
    runToEnd(QStringLiteral("BReceive_KV16"));
    EXPECT_EQ(shownTexts(), c.warns ? QStringList{kFirmwareWarning} : QStringList{});
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_KV16"));
    EXPECT_FALSE(shownTexts().contains(kFirmwareWarning));
}

// 1.01, 1.02 and 1.03 warn. 1.00, 1.04 and the non-numeric "1.x1" do not.
const FirmwareCase kFirmware[] = {
    {"KV16-M168-1.01", true},  {"KV16-M168-1.02", true},  {"KV16-M168-1.03", true},
    {"KV16-M168-1.00", false}, {"KV16-M168-1.04", false}, {"KV16-M168-1.x1", false},
};

INSTANTIATE_TEST_SUITE_P(Versions, KV16FirmwareGate, ::testing::ValuesIn(kFirmware));

// The gate judges the firmware the run read from the device (1.02), not that of the record
// selected during the run (1.05).
TEST_F(KV16Transfer, FirmwareGateChecksTheDeviceRead)
{
    sim.faults().replyDelayMs = 5;
    device->identity.firmware = "KV16-M168-1.02";
    rec(1).Firmware_KV16 = QStringLiteral("KV16-M168-1.05");
    click(QStringLiteral("BReceive_KV16"));
    ASSERT_TRUE(waitUntil([this] { return page->engine().stepIndex() > 3; }));
    host.index = 1; // another KV16 is selected while the run goes on
    page->aktualisieren();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(shownTexts(), QStringList{kFirmwareWarning});
}

} // namespace
