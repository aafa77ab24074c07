#pragma once
// Fixture of a family page's tests: a temporary program home, a stand-in main window, a
// project with two records of the family and a simulated device on its own loopback
// address and port, reached over real UDP. The family's traits give the record fields
// the fixture sets (IP address, port, bus address).

#include "devsim.h"
#include "link/core/buslink.h"
#include "pages/common/core/recordtraits.h"
#include "pages/common/pagehost.h"
#include "shell/core/project.h"
#include "support/guiapp.h"
#include "support/resendwatch.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>

namespace vc::test {

class PageHostStub : public PageHost
{
public:
    QString selectedNodeText() const override { return nodeText; }
    int selectedSiblingIndex() const override { return index; }
    QSize pageAreaSize() const override { return {900, 640}; }
    void Aenderung() override { ++changes; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }

    QString nodeText = QStringLiteral("Gerät");
    int index = 0;
    int changes = 0;
    QHash<int, QString> status;
};

// Page: the family page; Device: its simulated device class. deviceIp must be a
// loopback address of the family's own, so families' tests never share one.
template <typename Page, typename R, typename Device>
class PageFixture : public ::testing::Test
{
protected:
    using Traits = RecordTraits<R>;

    // nodeText: the tree node's text the stand-in main window reports.
    PageFixture(const char *deviceIp, const char *localIp, const char *nodeText = "Gerät")
        : m_deviceIp(deviceIp), m_localIp(localIp)
    {
        host.nodeText = QString::fromUtf8(nodeText);
    }

    void SetUp() override
    {
        ensureGuiApp();
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QString::fromLatin1(m_localIp));
        // A port the system picks free, so parallel test runs never meet.
        QString error;
        ASSERT_TRUE(sim.start(QString::fromLatin1(m_deviceIp), 0, &error)) << qPrintable(error);
        port = sim.port();
        replaceProject(std::make_unique<Project>());
        auto &pool = Traits::pool();
        pool.records.resize(2);
        pool.count = 2;
        pool.knoten = 0;
        for (R &r : pool.records) {
            initRecord(r);
            r.*Traits::ip = QString::fromLatin1(m_deviceIp);
            r.*Traits::port = port;
        }
        pool.records[1].*Traits::busAddress = quint8(rec(0).*Traits::busAddress + 1);
        setPageHost(&host);
        device = static_cast<Device *>(&sim.addDevice(Traits::typeCode, rec(0).*Traits::busAddress));
        page = std::make_unique<Page>();
        page->setTimeScaleForTests(0.1);
        page->afterOpen();
    }

    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        BusLink::instance().resetForTests();
        app().TW_HS = false;
        app().Sprache = true;
    }

    R &rec(int i = 0) { return Traits::pool().records[size_t(i)]; }
    QString deviceIp() const { return QString::fromLatin1(m_deviceIp); }

    template <typename W = QWidget>
    W *w(const QString &name) const
    {
        W *found = page->template findChild<W *>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    void click(const QString &name) { w<QPushButton>(name)->click(); }
    // Types a text as the user does (the field counts as changed) and leaves the field.
    void type(const QString &name, const QString &text)
    {
        auto *e = w<QLineEdit>(name);
        e->setText(text);
        e->setModified(true);
        emit e->editingFinished();
    }
    QString text(const QString &name) const { return w<QLineEdit>(name)->text(); }

    bool waitIdle(int ms = 10000)
    {
        return waitUntil([this] { return !page->runActive(); }, ms);
    }
    // Runs a button's run to its end (the result dialogs answer themselves).
    void runToEnd(const QString &button)
    {
        click(button);
        ASSERT_TRUE(page->runActive()) << qPrintable(button);
        ASSERT_TRUE(waitIdle()) << "run did not end: " << page->engine().stepLabel().toStdString();
    }
    QStringList shownTexts() const { return home.dialogs.texts(); }
    // A name typed in the project that the device does not hold (eraseName erases it there):
    // the Compare lists it, the Receive names the default `kept` it keeps, and a Compare
    // after finds nothing. compare, receive: the page's buttons.
    void erasedNameIsListedThenNamed(const std::function<void()> &eraseName, const QString &compare,
                                     const QString &receive, const QString &kept)
    {
        rec().*Traits::name = QStringLiteral("Halle Nord");
        eraseName();
        home.dialogs.clear();
        runToEnd(compare);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().at(0).contains(QStringLiteral("\n- Gerätename unterschiedlich!")))
            << shownTexts().at(0).toStdString();
        home.dialogs.clear();
        runToEnd(receive);
        EXPECT_EQ(rec().*Traits::name, kept);
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
                  QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Geraetename_%1 nicht vergeben, "
                                             "übernommen als \"%2\"")
                                  .arg(QLatin1String(Traits::suffix), kept)});
        home.dialogs.clear();
        runToEnd(compare);
        EXPECT_EQ(shownTexts().join('|').toStdString(), "Projektdaten und Gerätdaten identisch.");
    }
    // The requests the device got, the link's resends of the outstanding one folded in.
    QList<devsim::Request> requests() const { return folded(sim.requests()); }
    template <typename List>
    List folded(const List &frames) const
    {
        return resendWatch.folded(frames, [](const auto &f) -> const ResendWatch::Bytes & {
            if constexpr (std::is_same_v<std::decay_t<decltype(f)>, devsim::Request>)
                return f.data;
            else
                return f;
        });
    }
    // Waits until nothing is on its way: every frame the link sent reached the device and
    // every reply the device sent was scanned. A "nothing more happens" check starts here.
    bool waitSettled(int ms = 10000)
    {
        return waitUntil([this] {
            return sim.framesReceived() >= resendWatch.framesSent() && sim.repliesPending() == 0
                   && resendWatch.framesReceived() >= sim.datagramsSent();
        }, ms);
    }
    // Every request the device got (resends folded), for a "nothing was sent" check once
    // the page has had its chance: a sentinel frame goes out through the link's socket
    // after whatever the page sent, to the broadcast address that no device answers. Once
    // the simulator has the sentinel, everything sent before it is in too (one socket,
    // and loopback keeps the order); the page's frames are then counted, not guessed at.
    // The sentinel is then taken off the lists and the link's send fields are put back,
    // so a test goes on as before.
    QList<devsim::Request> settledRequests()
    {
        LinkState &s = BusLink::instance().state();
        const LinkState before = s;
        Type_TXData sentinel{};
        sentinel.DestAdd = 0;
        sentinel.NumOfDataBytes = 32;
        for (int k = 1; k <= 32; ++k)
            sentinel.Data[size_t(k)] = quint8(0xA0 + k);
        const auto isSentinel = [&sentinel](const devsim::Request &q) {
            return q.destAddress == 0 && std::equal(q.data.begin() + 1, q.data.end(), sentinel.Data.begin() + 1);
        };
        s.TXData = sentinel;
        s.HDB2 = kSentinelHdb2;
        s.HDB2_RF = quint8(kSentinelHdb2 - 1);
        s.HDB1 = kSentinelHdb1;
        s.Sende_IP = deviceIp();
        s.Sende_Port = port;
        BusLink::instance().Senden(false);
        s.TXData = before.TXData;
        s.Packet = before.Packet;
        s.HDB2 = before.HDB2;
        s.HDB2_RF = before.HDB2_RF;
        s.HDB1 = before.HDB1;
        s.Sende_IP = before.Sende_IP;
        s.Sende_Port = before.Sende_Port;
        s.crc1 = before.crc1;
        s.crc2 = before.crc2;
        EXPECT_TRUE(waitUntil([&] { return std::any_of(sim.requests().begin(), sim.requests().end(), isSentinel); }))
            << "the sentinel did not reach the device";
        EXPECT_TRUE(waitSettled());
        resendWatch.forgetSent(sim.forgetRequests(isSentinel));
        return requests();
    }
    // Requests the device got with this command (and for 63 this sub-code), resends folded.
    int requestsSeen(int command, int subCode = -1) const
    {
        int n = 0;
        for (const devsim::Request &q : requests()) {
            if (q.command() == command && (subCode < 0 || q.data[2] == subCode))
                ++n;
        }
        return n;
    }

    TestHome home;
    ResendWatch resendWatch;
    PageHostStub host;
    devsim::DeviceSimulator sim;
    Device *device = nullptr;
    std::unique_ptr<Page> page;
    quint16 port = 0;

private:
    // A page frame's header bytes, which the simulator reads.
    static constexpr int kSentinelHdb2 = 0x59;
    static constexpr int kSentinelHdb1 = 0x4A;
    const char *m_deviceIp;
    const char *m_localIp;
};

} // namespace vc::test
