// The JG1 page end to end against the simulated adaptor: Receive order and content with
// the subnet mask and the firmware check, and Send with its subnet write.
#include "jg1fixture.h"

using namespace vc;
using namespace vc::test;

namespace {

class Jg1Transfer : public Jg1Fixture
{
};

TEST_F(Jg1Transfer, ReceiveReadsEverythingInOrder)
{
    device->subnet = {255, 255, 252, 0};
    const QByteArray name = "Adapter im Keller, Rack 12ab"; // 28 characters
    for (int i = 0; i < 29; ++i)
        device->name[size_t(32 - i)] = i < name.size() ? quint8(name.at(i)) : quint8(' ');
    device->name[3] = 0x7E; // automatic summer time on, service mode on
    runToEnd(QStringLiteral("BReceive_JG1"));

    QStringList log{"start Read", "send 63/245", "send 42", "send 63/7", "send 21", "send 25"};
    for (int code = 26; code <= 33; ++code)
        log << QStringLiteral("send %1").arg(code);
    log << "send 101" << "send 63/244";
    EXPECT_EQ(page->engine().eventLog().mid(0, log.size()), log) << page->engine().eventLog().join(' ').toStdString();
    EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Completed"));
    EXPECT_EQ(rec().MAC_JG1, QStringLiteral("00-50-C2-11-22-33"));
    EXPECT_EQ(rec().Firmware_JG1, QStringLiteral("JG1-X32A4-1.04"));
    EXPECT_EQ(rec().Kennung_FW_JG1, 96);
    EXPECT_EQ(rec().Seriennummer_JG1, QStringLiteral("2405007"));
    EXPECT_EQ(rec().Kennung_HW_JG1, 12);
    EXPECT_EQ(rec().Subnet_JG1, QStringLiteral("255.255.252.0"));
    // The record keeps the first 27 of the 29 characters.
    EXPECT_EQ(rec().Geraetename_JG1, QString::fromLatin1(name.left(27)));
    EXPECT_TRUE(rec().Option_JG1[1]);
    EXPECT_FALSE(rec().Option_JG1[2]);
    EXPECT_TRUE(rec().Option_JG1[3]);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    // The run opening carries no write code, the subnet request its address and count.
    const devsim::Request *opening = nullptr;
    const devsim::Request *subnet = nullptr;
    const QList<devsim::Request> got = requests(); // the pointers below point into it
    for (const devsim::Request &q : got) {
        if (q.command() == 63 && q.data[2] == 245)
            opening = &q;
        if (q.command() == 101)
            subnet = &q;
    }
    ASSERT_TRUE(opening && subnet);
    EXPECT_EQ(opening->data[3], 1);
    for (int i = 4; i <= 32; ++i)
        EXPECT_EQ(opening->data[size_t(i)], 0) << i;
    EXPECT_EQ(subnet->data[2], 4);
    EXPECT_EQ(subnet->data[3], 0);
    EXPECT_EQ(subnet->data[4], 10);
    for (int i = 5; i <= 32; ++i)
        EXPECT_EQ(subnet->data[size_t(i)], 0) << i;
    // A compare right after finds nothing, the 27 kept characters included.
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_JG1"));
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(), "Projektdaten und Gerätdaten identisch.");
}

// A name typed in the project that an erased device does not hold: the Compare lists it,
// the Receive names the default it keeps, and a Compare after finds nothing.
TEST_F(Jg1Transfer, ErasedNameIsListedByTheCompareAndReadsAsTheDefaultName)
{
    erasedNameIsListedThenNamed([this] { device->name.fill(0xFF); }, QStringLiteral("BCompare_JG1"),
                                QStringLiteral("BReceive_JG1"), QStringLiteral("JG1 LAN Adaptor"));
    EXPECT_EQ(host.status.value(1), QStringLiteral("JG1 LAN Adaptor"));
}

// A Receive that ends with the report of differences in the daylight-saving rows ends
// there, without the firmware check.
TEST_F(Jg1Transfer, FirmwareCheckFollowsAReceiveWithoutDifferences)
{
    struct Case {
        const char *firmware;
        bool dstDifference;
        bool warned;
    };
    const Case cases[] = {{"JG1-X32A4-1.03", false, true}, {"JG1-X32A4-1.03", true, false},
                          {"JG1-X32A4-1.04", false, false}, {"JG1-X32A4-1.10", true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firmware);
        const QByteArray firmware(c.firmware);
        for (int i = 0; i < 20; ++i)
            device->identity42[size_t(13 + i)] = i < firmware.size() ? quint8(firmware.at(i)) : quint8(' ');
        device->setDstRows(app().Sommerstart, app().Sommerende);
        if (c.dstDifference)
            device->dst[2][size_t(dstPos(3))] = 1;
        home.dialogs.clear();
        runToEnd(QStringLiteral("BReceive_JG1"));
        const QString all = shownTexts().join('|');
        EXPECT_EQ(all.contains(QStringLiteral("Firmware vom JG1 zu alt")), c.warned) << all.toStdString();
        EXPECT_EQ(all.contains(QStringLiteral("Vergleichsfehler")), c.dstDifference) << all.toStdString();
    }
    // A compare does not warn.
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_JG1"));
    EXPECT_FALSE(shownTexts().join('|').contains(QStringLiteral("zu alt")));
}

TEST_F(Jg1Transfer, SendWithoutAddressChangeEndsIdenticalWithoutSetup)
{
    receiveFirst();
    type(QStringLiteral("E_Subnet_JG1"), QStringLiteral("255.255.252.0"));
    type(QStringLiteral("EName_JG1"), QStringLiteral("123456789012345678901234567"));
    rec().Option_JG1 = {false, false, false, true};
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(20000));

    ASSERT_EQ(folded(device->subnetWrites).size(), 1);
    const auto s = folded(device->subnetWrites).first();
    EXPECT_EQ(s[2], 4);
    EXPECT_EQ(s[3], 0);
    EXPECT_EQ(s[4], 10);
    for (int i = 5; i <= 28; ++i)
        EXPECT_EQ(s[size_t(i)], 0) << i;
    EXPECT_EQ(s[32], 255);
    EXPECT_EQ(s[31], 255);
    EXPECT_EQ(s[30], 252);
    EXPECT_EQ(s[29], 0);
    // 27 characters and two blanks; options 1 and 2 off (bits set), service mode on.
    EXPECT_EQ(device->name[32], '1');
    EXPECT_EQ(device->name[6], '7');
    EXPECT_EQ(device->name[5], ' ');
    EXPECT_EQ(device->name[4], ' ');
    EXPECT_EQ(device->name[3], 0x03);
    EXPECT_EQ(folded(device->setupFrames).size(), 1);
    EXPECT_EQ(folded(device->setupFrames).first()[10], 62);
    EXPECT_EQ(folded(device->setupFrames).first()[25], 99); // no PC time
    EXPECT_EQ(folded(device->dstWrites).size(), 8);
    EXPECT_EQ(device->setupCount, 0);
    EXPECT_EQ(shownTexts().last().toStdString(), "Projektdaten und Gerätdaten identisch.");
    // The write opened with the write code; the subnet was written after the rows.
    int opening = -1, lastRow = -1, subnet = -1;
    for (int i = 0; i < requests().size(); ++i) {
        const devsim::Request q = requests().at(i);
        if (opening < 0 && q.command() == 63 && q.data[2] == 245)
            opening = i;
        if (q.command() == 13)
            lastRow = i;
        if (q.command() == 110)
            subnet = i;
    }
    ASSERT_GE(opening, 0);
    EXPECT_EQ(requests().at(opening).datagram.isEmpty(), false);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&requests().at(opening).data[5]), 4), app().codes.writeCode);
    EXPECT_GT(subnet, lastRow);
}

} // namespace
