// Receive, Compare and Send of the HT2 page end to end against the simulated master
// control, and the run faults: duplicates, replies for addresses outside the chain,
// gauges, the address change.
#include "ht2fixture.h"

#include "link/core/progressmodel.h"
#include "pages/common/core/pagelink.h"

using namespace vc;
using namespace vc::test;

namespace {

// Fixture for whole runs. chain() gives the memory addresses a full Receive or Compare must
// request, in order, to compare with memoryRequests(1).
class HT2Transfer : public HT2Fixture
{
protected:
    // Every address of the chain after the identity: block 0, the name, 16 events, 16
    // name slots.
    static QList<int> chain()
    {
        // Block 0 at address 0, then the device name at 32.
        QList<int> out{0, 32};
        // Event spans before name slots. By the memory map, event 1 sits at 64 and event 16 at
        // 544, and name slots run from 71 to 551.
        for (int i = 1; i <= 16; ++i)
            out.append(ht2EventAddress(i));
        for (int i = 1; i <= 16; ++i)
            out.append(ht2EventNameAddress(i));
        return out;
    }
};

TEST_F(HT2Transfer, ReceiveStoresEveryKindOfField)
{
    // Single bytes of block 0. The module bytes mark a supervised module by a cleared bit. 0xFD in
    // byte 16 clears bit 1, which is PW16 module 2; 0x7F in byte 21 is KV16 16; 0xFE in byte 22 is
    // KX8 1.
    device->setMemoryByte(1, 30);    // interval
    device->setMemoryByte(2, 3);     // OMNIVAL
    device->setMemoryByte(3, 2);     // beeper off
    device->setMemoryByte(16, 0xFD); // PW16 2 supervised
    device->setMemoryByte(21, 0x7F); // KV16 16
    device->setMemoryByte(22, 0xFE); // KX8 1
    device->setMemoryName(32, "Zentrale Lager Nord West 27");
    // Event 5: active, Monday and Friday, 06:15 .. no time, code 12, priority 3.
    device->setMemory(ht2EventAddress(5), QByteArray::fromHex("5d060f1800") + char(12) + char(3));
    // The 8-character name is padded with 17 zero bytes to fill the 25-byte slot.
    device->setMemory(ht2EventNameAddress(5), QByteArray("Rolladen") + QByteArray(17, '\0'));
    // Every other slot holds its default name but slot 6, which stays erased.
    for (int i = 1; i <= 16; ++i) {
        if (i != 5 && i != 6)
            device->setMemory(ht2EventNameAddress(i), ("Ereignis-" + QByteArray::number(i)).leftJustified(25, '\0'));
    }
    // Year 7, month 12 and number 42 come back as the serial number "0712042", with its leading
    // zero kept.
    device->identity.year = 7;
    device->identity.month = 12;
    device->identity.number = 42;

    // runToEnd clicks the button and waits for the run to finish, so the record can be read
    // straight after.
    runToEnd(QStringLiteral("BReceive_HT2"));

    const THT2 &r = rec();
    EXPECT_EQ(r.Intervall_HT2, 30);
    EXPECT_EQ(r.Protokoll_HT2, 3);
    EXPECT_FALSE(r.Beeper_HT2);
    EXPECT_TRUE(r.PW16_HT2[2]);
    EXPECT_FALSE(r.PW16_HT2[1]);
    EXPECT_TRUE(r.KV16_HT2[16]);
    EXPECT_TRUE(r.KX8_HT2[1]);
    EXPECT_EQ(r.Geraetename_HT2, QStringLiteral("Zentrale Lager Nord West 27"));
    EXPECT_TRUE(r.Status_HT2[5]);
    EXPECT_TRUE(r.Schaltwochentag_HT2[5][2]);
    EXPECT_TRUE(r.Schaltwochentag_HT2[5][6]);
    EXPECT_FALSE(r.Schaltwochentag_HT2[5][1]);
    EXPECT_EQ(r.Einzeit_HT2[5], QStringLiteral("06:15"));
    EXPECT_EQ(r.Auszeit_HT2[5], QString());
    EXPECT_EQ(r.Zielcode_HT2[5], 12);
    EXPECT_EQ(r.Vorrang_HT2[5], 3);
    EXPECT_EQ(r.Ereignisname_HT2[5], QStringLiteral("Rolladen"));
    EXPECT_EQ(r.Ereignisname_HT2[6], QStringLiteral("Ereignis-6")); // erased slot
    EXPECT_EQ(r.Seriennummer_HT2, QStringLiteral("0712042"));
    EXPECT_EQ(r.Firmware_HT2.trimmed(), QStringLiteral("HT2-M644-2.01"));
    // Status field 1 of the host shows the device name just received.
    EXPECT_EQ(host.status.value(1), QStringLiteral("Zentrale Lager Nord West 27"));
    // The hour 24 holds no time: kept as none, which a Send writes as 99, 99, so it is named;
    // so is the erased name slot.
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join(QLatin1Char('|')).toStdString();
    // mid(1) skips the dialog's first line. The two corrections follow in chain order: the event
    // span before the name slot.
    EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Ausschaltzeit-5 nicht vergeben, übernommen als \"\""),
                           QStringLiteral(
                               "- Wert vom Gerät berichtigt: Ereignisname-6 nicht vergeben, übernommen als \"Ereignis-6\"")}));

    // 37 requests: 63/245, 42, 34 spans, 63/244.
    EXPECT_EQ(memoryRequests(1), chain());
    // Index 0 is the opening 63/245, index 1 the identity request 42, indexes 2 to 35 the spans,
    // and 36 the closing 63/244. Requests 2 and 3 ask for 28 bytes, the first event span (4) for
    // 7, and the first name slot (20) for 25.
    ASSERT_EQ(requests().size(), 37);
    EXPECT_EQ(requests().at(2).data[2], 28);
    EXPECT_EQ(requests().at(3).data[2], 28);
    EXPECT_EQ(requests().at(4).data[2], 7);
    EXPECT_EQ(requests().at(20).data[2], 25);
    EXPECT_EQ(requests().at(36).data[2], 244);
}

TEST_F(HT2Transfer, SendWritesTheEepromAndTheCompareFindsItIdentical)
{
    THT2 &r = rec();
    r.Intervall_HT2 = 30;
    r.Protokoll_HT2 = 2; // VELMORA: the beeper must still read back as sent
    r.Beeper_HT2 = true;
    r.PW16_HT2[1] = true;
    r.KV16_HT2[9] = true;
    r.KX8_HT2[16] = true;
    r.Geraetename_HT2 = QStringLiteral("Halle");
    r.Status_HT2[2] = true;
    r.Schaltwochentag_HT2[2][1] = true;
    r.Einzeit_HT2[2] = QStringLiteral("07:30");
    r.Auszeit_HT2[2] = QString(); // no time stays no time
    r.Zielcode_HT2[2] = 200;
    r.Vorrang_HT2[2] = 1;
    r.Ereignisname_HT2[2] = QStringLiteral("Licht Flur");
    // A copy taken before the run, so the Receive after the Send can be compared with what was
    // sent.
    const THT2 sent = r;

    runToEnd(QStringLiteral("BSend_HT2"));

    EXPECT_EQ(device->startFrames, 1);
    EXPECT_EQ(device->memoryAt(1), 30);
    // Bit 1 of address 3 set means beeper off, so an enabled beeper leaves 0 here.
    EXPECT_EQ(device->memoryAt(3), 0); // beeper on
    EXPECT_EQ(device->memoryAt(2), 2); // the protocol stays the device's
    // The first of the nine bytes is 0x60, the current address 96. Compare the 0x61 of address 97
    // in the memory test.
    EXPECT_EQ(device->memoryRange(15, 9), QByteArray::fromHex("60feff0000fffeff7f"));
    EXPECT_EQ(device->memoryName(32), QByteArray("Halle"));
    // 0x7e: active, only bit 0 (Sunday) clear. 07 1e is 07:30; 63 63 (99, 99) stores no switch-off
    // time; c8 is code 200, and 01 is the priority.
    EXPECT_EQ(device->memoryRange(ht2EventAddress(2), 7), QByteArray::fromHex("7e071e6363c801"));
    EXPECT_EQ(device->memoryRange(ht2EventNameAddress(2), 25), QByteArray("Licht Flur") + QByteArray(15, '\0'));
    // A name slot the record never set is still written, with its default name.
    EXPECT_EQ(device->memoryRange(ht2EventNameAddress(3), 25), QByteArray("Ereignis-3") + QByteArray(15, '\0'));

    // The write code of the opening request never reaches the EEPROM.
    const QByteArray code = app().codes.writeCode;
    // No span may copy the write code into memory: the whole range from 0 to 599 is searched for
    // it.
    QByteArray eeprom = device->memoryRange(0, 600);
    EXPECT_FALSE(eeprom.contains(code));

    // 63/245 with the write code, the start frame, 34 spans, 63/227/1.
    const QList<devsim::Request> &req = requests();
    ASSERT_GE(req.size(), 37);
    EXPECT_EQ(req.at(1).command(), 56);
    // With the system time box unchecked, byte 25 of the start frame is 99.
    EXPECT_EQ(req.at(1).data[25], 99); // no PC time asked for
    EXPECT_EQ(req.at(2).command(), 10);
    EXPECT_EQ(req.at(2).data[4], 15);
    // Only the name's length byte and its five characters are written.
    EXPECT_EQ(req.at(3).data[2], 6); // the name: its length byte and five characters
    EXPECT_EQ(req.at(36).command(), 63);
    EXPECT_EQ(req.at(36).data[2], 227);
    // A Send ends with a compare, and a fresh device must match the project.
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch.")) << lastDialog().toStdString();

    home.dialogs.clear();
    runToEnd(QStringLiteral("BReceive_HT2"));
    THT2 back = rec();
    // Receive refills the identity fields from the simulator, so these are copied from what was
    // sent before comparing whole records.
    back.Seriennummer_HT2 = sent.Seriennummer_HT2;
    back.Firmware_HT2 = sent.Firmware_HT2;
    back.Kennung_HW_HT2 = sent.Kennung_HW_HT2;
    back.Kennung_FW_HT2 = sent.Kennung_FW_HT2;
    EXPECT_TRUE(back == sent);

    // With the beeper off the same holds.
    rec().Beeper_HT2 = false;
    home.dialogs.clear();
    runToEnd(QStringLiteral("BSend_HT2"));
    // With the beeper off, address 3 holds 2 (bit 1 set).
    EXPECT_EQ(device->memoryAt(3), 2);
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch.")) << lastDialog().toStdString();
}

TEST_F(HT2Transfer, SendCarriesThePcTimeWhenAsked)
{
    w<QCheckBox>(QStringLiteral("CBSystemzeit_HT2"))->setChecked(true);
    const QDateTime before = QDateTime::currentDateTime();
    runToEnd(QStringLiteral("BSend_HT2"));
    const QDateTime after = QDateTime::currentDateTime();
    const auto &t = device->startTime;
    // The year is sent as an offset from 2000. The weekday byte is dayOfWeek() % 7, so Sunday (7)
    // travels as 0.
    const QDateTime sent(QDate(2000 + t[0], t[1], t[2]), QTime(t[4], t[5], t[6]));
    // One second of slack, because the sent time carries no part of a second while before does.
    EXPECT_GE(sent, before.addSecs(-1));
    EXPECT_LE(sent, after);
    EXPECT_EQ(t[3], sent.date().dayOfWeek() % 7);
}

TEST_F(HT2Transfer, CompareReportsDifferencesAndLeavesTheRecord)
{
    // Four differences are set up: a switch-on time the device lacks (hour 24), a target code 9,
    // another firmware text, and interval 60 on the device. The protocol byte 0 must not count.
    rec().Einzeit_HT2[1] = QStringLiteral("07:00");
    device->setMemoryByte(ht2EventAddress(1) + 1, 24); // the device has no switch-on time
    rec().Zielcode_HT2[4] = 9;
    rec().Firmware_HT2 = QStringLiteral("HT2-OLD");
    device->setMemoryByte(1, 60);
    device->setMemoryByte(2, 0); // a protocol difference is no difference
    const THT2 before = rec();

    runToEnd(QStringLiteral("BCompare_HT2"));

    // A Compare only reports: the record stays equal to its copy.
    EXPECT_TRUE(rec() == before);
    const QString text = lastDialog();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Vergleichsfehler aufgetreten: "))) << text.toStdString();
    for (const char *line : {"- Firmware unterschiedlich!", "- Überwachungsintervall unterschiedlich!",
                             "- Einschaltzeit Ereignis-1 unterschiedlich!", "- Zielcode Ereignis-4 unterschiedlich!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    // Exactly four lines, so the protocol byte and every untouched field stayed silent.
    EXPECT_EQ(text.count(QStringLiteral("unterschiedlich!")), 4) << text.toStdString();

    // The next compare starts with no lines of the last one.
    rec() = before;
    // The record is set to match the device: no switch-on time, code 0, the simulator's firmware,
    // interval 60. An "identical" result then proves no line of the last compare was carried over.
    rec().Einzeit_HT2[1].clear();
    rec().Zielcode_HT2[4] = 0;
    rec().Firmware_HT2 = QStringLiteral("HT2-M644-2.01");
    rec().Intervall_HT2 = 60;
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_HT2"));
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch.")) << lastDialog().toStdString();
}

TEST_F(HT2Transfer, GaugesCountTheRepliesEachRunExpects)
{
    ProgressModel &progress = PageLink::instance().progress();
    click(QStringLiteral("BReceive_HT2"));
    // The gauge maximum is set at the click, before any reply, and equals the 37 requests of a
    // Receive; a Send expects the same count.
    EXPECT_EQ(progress.maximum(), 37);
    EXPECT_EQ(progress.caption(), QStringLiteral("Daten von HT2 Master Control empfangen"));
    ASSERT_TRUE(waitIdle());
    click(QStringLiteral("BSend_HT2"));
    EXPECT_EQ(progress.maximum(), 37);
    ASSERT_TRUE(waitIdle());
}

TEST_F(HT2Transfer, DuplicatedRepliesNeitherMultiplyRequestsNorHideDifferences)
{
    rec().Zielcode_HT2[3] = 5;
    // With the simulator's duplicate fault at 2, memory requests must still be exactly the chain,
    // and the target code difference must still be reported.
    sim.faults().duplicates = 2;
    runToEnd(QStringLiteral("BCompare_HT2"));
    EXPECT_EQ(memoryRequests(1), chain());
    EXPECT_TRUE(lastDialog().contains(QStringLiteral("- Zielcode Ereignis-3 unterschiedlich!")))
        << lastDialog().toStdString();
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("Projektdaten und Gerätdaten identisch.")));
}

TEST_F(HT2Transfer, RepliesForAnAddressOutsideTheChainEndTheRun)
{
    // Read replies naming address 4064 match no span of the chain. The run stops with the abort
    // text, the engine logs "end Failed", and fewer than 20 spans are requested.
    device->readReplyAddress = 4064;
    runToEnd(QStringLiteral("BReceive_HT2"));
    EXPECT_EQ(lastDialog(), QStringLiteral("Unerwartete Antwort des Gerätes, Sendung abgebrochen!"));
    EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Failed"));
    EXPECT_LT(memoryRequests(1).size(), 20);
}

TEST_F(HT2Transfer, AddressChangeFollowsTheAcknowledgementAndSendKeepsTheCurrentAddress)
{
    w<QLineEdit>(QStringLiteral("EAdr_neu_HT2"))->setText(QStringLiteral("100"));
    click(QStringLiteral("BAdr_neu_HT2"));
    // 100 is outside 96 to 99, so no command 17 request goes out.
    EXPECT_EQ(lastDialog(), QStringLiteral("Die Adresse muss im Bereich von 96 bis 99 liegen!"));
    EXPECT_EQ(requestsSeen(17), 0);

    w<QLineEdit>(QStringLiteral("EAdr_neu_HT2"))->setText(QStringLiteral("98"));
    const int changesBefore = host.changes;
    click(QStringLiteral("BAdr_neu_HT2"));
    // The record takes the new address only once the device has acknowledged it, hence the wait.
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_HT2 == 98; }));
    EXPECT_EQ(device->busAddress(), 98);
    EXPECT_GT(host.changes, changesBefore);
    const devsim::Request change = requests().last();
    // The change request goes to the old address 96, with the new address 98 in data byte 5.
    EXPECT_EQ(change.destAddress, 96);
    EXPECT_EQ(change.data[4], 16);
    EXPECT_EQ(change.data[5], 98);

    // A typed new address never travels in block 0: address 15 is the current one.
    w<QLineEdit>(QStringLiteral("EAdr_neu_HT2"))->setText(QStringLiteral("99"));
    runToEnd(QStringLiteral("BSend_HT2"));
    // The typed 99 is ignored by Send. Address 15 gets the current address 98, and the bus address
    // stays 98.
    EXPECT_EQ(device->memoryAt(15), 98);
    EXPECT_EQ(device->busAddress(), 98);
    EXPECT_EQ(lastDialog(), QStringLiteral("Projektdaten und Gerätdaten identisch.")) << lastDialog().toStdString();
}

} // namespace
