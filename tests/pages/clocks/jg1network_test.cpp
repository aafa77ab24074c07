// The safe change of the adaptor's own address: one confirmation for IP and port where
// any No cancels, the record adopting what was sent, the bounded network-block retry that
// Stop ends, and the offer to move the project's devices reached through the adaptor.
#include "jg1fixture.h"

#include "shell/core/kv16record.h"

#include <QPushButton>

using namespace vc;
using namespace vc::test;

namespace {

class Jg1Network : public Jg1Fixture
{
protected:
    // A KV16 behind the adaptor and one elsewhere.
    void addModules()
    {
        auto &kv = project().pools.KV16;
        kv.records.resize(2);
        kv.count = 2;
        kv.records[0].IP_KV16 = rec().IP_JG1;
        kv.records[0].Port_KV16 = rec().Port_JG1;
        kv.records[1].IP_KV16 = QStringLiteral("127.0.96.50");
        kv.records[1].Port_KV16 = rec().Port_JG1;
    }
    void sendWithNewAddress(const char *ip, quint16 newPort)
    {
        page->newIpEdit()->setText(QString::fromLatin1(ip));
        page->newPortEdit()->setText(QString::number(newPort));
        page->send();
        ASSERT_TRUE(page->runActive());
        // What is typed during the run changes nothing of what is adopted.
        page->newIpEdit()->setText(QStringLiteral("127.0.96.77"));
        page->newPortEdit()->setText(QStringLiteral("2999"));
        ASSERT_TRUE(waitIdle(20000));
    }
    // The offer comes once the write has ended.
    int offerIndex()
    {
        EXPECT_TRUE(waitUntil([this] { return offerAt() >= 0; }, 10000));
        return offerAt();
    }
    int offerAt() const
    {
        for (int i = 0; i < home.dialogs.shown.size(); ++i) {
            if (home.dialogs.shown.at(i).text.contains(QStringLiteral("Geräte des Projekts")))
                return i;
        }
        return -1;
    }
};

TEST_F(Jg1Network, PortChangeEndsWithSetupAndOfferedMoveOfTheProject)
{
    receiveFirst();
    addModules();
    const QString oldIp = rec().IP_JG1;
    const quint16 oldPort = rec().Port_JG1;
    const quint16 newPort = quint16(oldPort + 1);
    home.dialogs.answers = {mrYes, mrYes, mrOk, mrYes};
    sendWithNewAddress("127.0.96.2", newPort);
    const int offer = offerIndex();
    ASSERT_EQ(offer, 3);
    EXPECT_EQ(home.dialogs.shown.at(2).text.toStdString(), "Projektdaten und Gerätdaten identisch.");

    EXPECT_EQ(requestsSeen(63, 227), 1);
    EXPECT_EQ(rec().IP_JG1, oldIp);
    EXPECT_EQ(rec().Port_JG1, newPort);
    // One question for the address, covering old and new IP and port.
    const QString question = home.dialogs.shown.at(1).text;
    EXPECT_TRUE(question.contains(oldIp + QStringLiteral(" : ") + QString::number(oldPort)));
    EXPECT_TRUE(question.contains(QStringLiteral("127.0.96.2 : ") + QString::number(newPort)));
    // The offer names the devices still at the old address: the second adaptor record
    // of the fixture and the KV16 behind it.
    const QString offerText = home.dialogs.shown.at(offer).text;
    EXPECT_TRUE(offerText.startsWith(QStringLiteral("2 Geräte"))) << offerText.toStdString();
    const auto &kv = project().pools.KV16.records;
    EXPECT_EQ(kv[0].Port_KV16, newPort);
    EXPECT_EQ(kv[1].Port_KV16, oldPort);
    EXPECT_EQ(kv[1].IP_KV16, QStringLiteral("127.0.96.50"));
    EXPECT_EQ(rec(1).Port_JG1, newPort);
    EXPECT_EQ(project().countReachedAt(oldIp, oldPort), 0);
}

TEST_F(Jg1Network, NoToTheOfferKeepsTheOtherRecords)
{
    receiveFirst();
    addModules();
    const quint16 oldPort = rec().Port_JG1;
    home.dialogs.answers = {mrYes, mrYes, mrOk, mrNo};
    sendWithNewAddress("127.0.96.9", oldPort);
    ASSERT_EQ(offerIndex(), 3);
    EXPECT_EQ(rec().IP_JG1, QStringLiteral("127.0.96.9"));
    EXPECT_EQ(project().pools.KV16.records[0].IP_KV16, QStringLiteral("127.0.96.2"));
    EXPECT_EQ(rec(1).IP_JG1, QStringLiteral("127.0.96.2"));
}

TEST_F(Jg1Network, AnyNoOrCancelSendsNothing)
{
    const std::vector<std::deque<int>> answers = {{mrCancel}, {mrYes, mrNo}};
    for (const auto &a : answers) {
        page->newIpEdit()->setText(QStringLiteral("127.0.96.9"));
        page->newPortEdit()->setText(QString::number(port + 1));
        home.dialogs.clear();
        home.dialogs.answers = a;
        page->send();
        EXPECT_FALSE(page->runActive());
        EXPECT_EQ(home.dialogs.shown.size(), a.size());
    }
    EXPECT_EQ(requestsSeen(63, 245), 0);
    EXPECT_EQ(rec().IP_JG1, QStringLiteral("127.0.96.2"));
}

TEST_F(Jg1Network, StopDuringTheNetworkRetryEndsItAndFreesTheButtons)
{
    device->ignoreNetworkWrites = 1000;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(waitUntil([this] { return device->networkWrites >= 1; }, 10000));
    EXPECT_FALSE(w<QPushButton>(QStringLiteral("BReceive_JG1"))->isEnabled());
    BusLink::instance().PStopClick();
    EXPECT_FALSE(page->runActive());
    EXPECT_TRUE(w<QPushButton>(QStringLiteral("BReceive_JG1"))->isEnabled());
    const int writes = device->networkWrites;
    ASSERT_TRUE(waitTimerTicks(90, 4));
    EXPECT_EQ(device->networkWrites, writes);
    EXPECT_EQ(requestsSeen(5), 0);
}

TEST_F(Jg1Network, UnconfirmedNetworkBlockIsBounded)
{
    device->ignoreNetworkWrites = 1000;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(waitIdle(20000));
    EXPECT_EQ(device->networkWrites, jg1Protocol().networkTries);
    EXPECT_EQ(requestsSeen(110), 0);
    EXPECT_TRUE(shownTexts().last().contains(QStringLiteral("nicht bestätigt")));
}

} // namespace
