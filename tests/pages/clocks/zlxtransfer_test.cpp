// The ZLx page end to end against the simulated clock: the read chain opened and closed
// on the device, the protected memory, the settings block, and Send with its composed
// chain (write, wait, compare, setup only when nothing differs) that adopts a changed
// network address once the device acknowledges its restart.
#include "zlxfixture.h"
#include "zlxprojectfile.h"

#include "link/core/codemask.h"
#include "link/core/progressmodel.h"
#include "shell/core/projectfields.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

class ZlxTransfer : public ZlxFixture
{
protected:
    void receiveFirst()
    {
        runToEnd(QStringLiteral("BReceive"));
        ASSERT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        home.dialogs.shown.clear();
        sim.clearRequests();
    }
};

QStringList readSends()
{
    QStringList log{"send 63/245", "send 42", "send 98", "send 180", "send 181", "send 185"};
    for (int code = 186; code <= 193; ++code)
        log << QStringLiteral("send %1").arg(code);
    log << "send 63/244";
    return log;
}

QStringList sendsOf(const QStringList &log)
{
    QStringList sends;
    for (const QString &line : log) {
        if (line.startsWith(QLatin1String("send ")) || line.startsWith(QLatin1String("do send ")))
            sends << line;
    }
    return sends;
}

TEST_F(ZlxTransfer, ReceiveOpensReadsAndClosesOnTheDevice)
{
    device->settings[31] = 240;
    device->settings[17] = 108;
    device->settings[14] = 0xFF & ~0x21; // options 1 and 6 on
    device->settings[12] = 0xFE;         // KV16 driver 1 served
    device->settings[8] = 255;
    device->settings[7] = 255;
    device->settings[6] = 255;
    device->settings[5] = 0;
    runToEnd(QStringLiteral("BReceive"));

    EXPECT_EQ(sendsOf(page->engine().eventLog()), readSends());
    EXPECT_EQ(PageLink::instance().progress().maximum(), 15);
    EXPECT_EQ(rec().MAC_ZLx, QStringLiteral("00-1A-2B-3C-4D-6F"));
    EXPECT_EQ(rec().Firmware_ZLx, QStringLiteral("ZL4-DA128-1.05"));
    // One byte order for the serial's number in frame and display: high byte first.
    EXPECT_EQ(rec().Seriennummer_ZLx, QStringLiteral("2403005"));
    EXPECT_EQ(rec().PowerOn_ZLx, 3);
    EXPECT_EQ(rec().Watchdog_ZLx, 1);
    EXPECT_EQ(rec().Intervall_ZLx, 240);
    EXPECT_EQ(rec().Events_ZLx, 108);
    EXPECT_TRUE(rec().Option_ZLx[1]);
    EXPECT_TRUE(rec().Option_ZLx[6]);
    EXPECT_FALSE(rec().Option_ZLx[3]);
    EXPECT_TRUE(rec().KV16_ZLx[1]);
    EXPECT_FALSE(rec().KV16_ZLx[2]);
    EXPECT_EQ(rec().Subnet_ZLx, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(rec().Geraetename_ZLx, QStringLiteral("ZLx NTP/DCF Master Clock"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(requestsSeen(63, 244), 1);
    // The factory code stands in the 98 request only, hidden from every view of it.
    for (const devsim::Request &q : requests()) {
        if (q.command() == 98) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&q.data[2]), 6), app().codes.factoryCode);
            EXPECT_EQ(codeMask(q.data, FrameDirection::Request), quint64(0xFC));
        }
        if (q.command() >= 180 && q.command() <= 193) {
            for (int i = 3; i <= 32; ++i)
                EXPECT_EQ(q.data[size_t(i)], 0) << q.command() << " Data[" << i << "]";
        }
    }
}

TEST_F(ZlxTransfer, EventCountOffTheTableIsReportedNotStored)
{
    for (const int count : {255, 0, 37}) {
        home.dialogs.shown.clear();
        rec().Events_ZLx = 72;
        device->settings[17] = quint8(count);
        runToEnd(QStringLiteral("BReceive"));
        EXPECT_EQ(rec().Events_ZLx, 72) << count;
        ASSERT_EQ(shownTexts().size(), 1) << count;
        EXPECT_TRUE(shownTexts().at(0).endsWith(QString::number(count))) << shownTexts().at(0).toStdString();
    }
}

TEST_F(ZlxTransfer, SendChangingTheAddressAdoptsItWhenTheRestartIsAcknowledged)
{
    receiveFirst();
    rec().KV16_ZLx[1] = true;
    rec().KV16_ZLx[9] = true;
    rec().Intervall_ZLx = 240;
    page->newIpEdit()->setText(QStringLiteral("127.0.153.9"));
    page->newPortEdit()->setText(QStringLiteral("2011"));
    home.dialogs.answers = {mrYes, mrYes};
    page->send();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(20000));

    // Blocks are logged by their read code: 180 is the settings block, 185 the name.
    QStringList expected{"send 63/245", "send 56", "send 180", "send 181", "send 185"};
    for (int code = 106; code <= 113; ++code)
        expected << QStringLiteral("send %1").arg(code);
    expected << readSends() << "send 63/227";
    EXPECT_EQ(sendsOf(page->engine().eventLog()), expected) << page->engine().eventLog().join('|').toStdString();
    // The restart acknowledged: the record follows the device to its new address.
    EXPECT_EQ(requestsSeen(63, 227), 1);
    EXPECT_EQ(rec().IP_ZLx, QStringLiteral("127.0.153.9"));
    EXPECT_EQ(rec().Port_ZLx, 2011);
    EXPECT_GT(host.changes, 0);
    ASSERT_EQ(folded(device->settingsWrites).size(), 1);
    const auto settings = folded(device->settingsWrites).at(0);
    EXPECT_EQ(settings[2], 5);
    EXPECT_EQ(settings[32], 255);
    EXPECT_EQ(settings[12], 254);
    EXPECT_EQ(settings[11], 254);
    // No access code reaches device memory through the setup frame.
    ASSERT_EQ(folded(device->setupFrames).size(), 1);
    for (int i = 3; i <= 19; ++i)
        EXPECT_EQ(folded(device->setupFrames).at(0)[size_t(i)], 0) << "Data[" << i << "]";
    // Without the PC time the setup frame says so with 99 in Data[25]; the settings block
    // that follows does not set that byte and stores 0 there, not the setup frame's 99.
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("CBSystemzeit_ZLx"))->isChecked());
    EXPECT_EQ(folded(device->setupFrames).at(0)[25], 99);
    EXPECT_EQ(settings[25], 0);
    ASSERT_EQ(shownTexts().size(), 3);
    EXPECT_EQ(shownTexts().at(2).toStdString(), "Projektdaten und Gerätdaten identisch.");
}

// The network block goes out on the settings block's reply and is resent by the link
// like every request: a device that is slow to take it does not end the write.
TEST_F(ZlxTransfer, SlowNetworkBlockIsResentUntilTakenAndTheWriteEnds)
{
    receiveFirst();
    device->ignoreNetworkWrites = 5;
    home.dialogs.answers = {mrYes};
    page->send();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(30000));
    ASSERT_EQ(device->networkWriteFrames.size(), 6);
    for (const auto &frame : std::as_const(device->networkWriteFrames))
        EXPECT_EQ(frame, device->networkWriteFrames.at(0));
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_EQ(shownTexts().last().toStdString(), "Projektdaten und Gerätdaten identisch.");
    EXPECT_EQ(device->setupCount, 1);
}

TEST_F(ZlxTransfer, FailedSettingsWriteIsFoundByTheCompareAndSendsNoSetup)
{
    receiveFirst();
    rec().Funktion_in1_ZLx = 3;
    rec().Sperrzeit_ZLx = 45;
    home.dialogs.answers = {mrYes};
    device->dropSettingsWrites = true;
    page->send();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(20000));
    EXPECT_EQ(device->setupCount, 0);
    ASSERT_FALSE(shownTexts().isEmpty());
    const QString report = shownTexts().last();
    EXPECT_TRUE(report.contains(QStringLiteral("- Funktion Eingang 1 unterschiedlich!"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("- Sperrzeit des DCF-Ausgangs unterschiedlich!"))) << report.toStdString();
    // Nothing of that run is left for the next: an event compare sends no setup.
    page->BCompare_ZLxClick();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(20000));
    EXPECT_EQ(device->setupCount, 0);
    EXPECT_EQ(requestsSeen(63, 227), 0);
}

TEST_F(ZlxTransfer, AZl3CarriesNoSwitchingClock)
{
    rec().Kennung_FW_ZLx = kZlxTypeZL3;
    rec().Option_ZLx[6] = true;
    rec().Option_ZLx[8] = false;
    page->aktualisieren();
    EXPECT_FALSE(rec().Option_ZLx[6]);
    EXPECT_TRUE(rec().Option_ZLx[8]);
    EXPECT_FALSE(page->tabs()->isTabVisible(2));
    EXPECT_FALSE(w<QWidget>(QStringLiteral("PS_K1"))->isVisibleTo(page.get()));
}

// Whether a clock has events is one rule for the page and the project file: the page
// shows the events tab exactly for the records whose events the file keeps.
TEST_F(ZlxTransfer, PageAndProjectFileShareTheRuleForEvents)
{
    const struct {
        int typeId;
        bool events;
    } rows[] = {{kZlxTypeZL4, true}, {kZlxTypeZL3, false}, {155, false}, {0, false}};
    const int eventsTab = page->tabs()->indexOf(w<QWidget>(QStringLiteral("TSSchalt")));
    ASSERT_GE(eventsTab, 0);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typeId);
        rec().Kennung_FW_ZLx = quint8(row.typeId);
        page->aktualisieren();
        QStringList lines;
        projectfields::writeFieldLines(project().pools, lines);
        EXPECT_EQ(!lines.filter(QStringLiteral(";153;0;Events_ZLx;")).isEmpty(), row.events);
        EXPECT_EQ(!lines.filter(QStringLiteral(";153;0;Eventname-1;")).isEmpty(), row.events);
        EXPECT_EQ(page->tabs()->isTabVisible(eventsTab), row.events);
    }
}

// A type id that is no ZLx's is a device value out of range: reported by the Receive and
// kept by neither a Receive nor a Compare. The clock's model is then unknown: handled as
// neither a ZL3 nor a ZL4 (a new record's ZL3 does not force the switching options off),
// nothing is written to it, also after Save and Open, until the technician chooses the
// model or a Receive reads a known id.
TEST_F(ZlxTransfer, AClockWhoseTypeIdWasRefusedIsOfUnknownModelUntilItIsKnown)
{
    const int eventsTab = page->tabs()->indexOf(w<QWidget>(QStringLiteral("TSSchalt")));
    for (const int typeId : {155, 0, 255}) {
        SCOPED_TRACE(typeId);
        home.dialogs.clear();
        rec().Kennung_FW_ZLx = kZlxTypeZL3; // a new record's model
        rec().modelUnknown = false;
        device->identity42[9] = quint8(typeId);
        device->protectedMemory[17] = quint8(typeId);
        device->settings[14] = 0xFF & ~0x20; // switching clock on, events not blocked
        runToEnd(QStringLiteral("BReceive"));
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        const QString refused =
            QStringLiteral("- Wert vom Gerät außerhalb des Bereichs, nicht übernommen: Kennung_FW_ZLx = %1").arg(typeId);
        // Named once, though the identity and the protected memory both carry the id.
        EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1), QStringList({refused}))
            << shownTexts().at(0).toStdString();
        EXPECT_EQ(rec().Kennung_FW_ZLx, kZlxTypeZL3);
        EXPECT_TRUE(rec().modelUnknown);
        // The identity shows the id the device sent, not the one the record keeps.
        EXPECT_EQ(w<QLabel>(QStringLiteral("LKennungtext"))->text(), QString::number(typeId));
        // A Compare lists the unknown model, and nothing else.
        home.dialogs.clear();
        runToEnd(QStringLiteral("BCompare"));
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
                  QStringList{QStringLiteral("- Modell der Uhr unbekannt: Gerätekennung %1!").arg(typeId)})
            << shownTexts().at(0).toStdString();
        // Nothing forces the options: the record holds what the clock holds.
        EXPECT_TRUE(rec().Option_ZLx[6]);
        EXPECT_FALSE(rec().Option_ZLx[8]);
        EXPECT_FALSE(w<QRadioButton>(QStringLiteral("RB_ZL3"))->isChecked());
        EXPECT_FALSE(w<QRadioButton>(QStringLiteral("RB_ZL4"))->isChecked());
        EXPECT_FALSE(page->tabs()->isTabVisible(eventsTab));

        // Saved and opened again, the clock is still of unknown model.
        rec() = throughTheProjectFile(project().pools);
        EXPECT_TRUE(rec().modelUnknown);
        page->aktualisieren();
        EXPECT_TRUE(rec().Option_ZLx[6]);
        for (const bool german : {true, false}) {
            app().Sprache = german;
            page->retranslate();
            auto *send = w<QPushButton>(QStringLiteral("BSend"));
            EXPECT_FALSE(send->isEnabled());
            EXPECT_EQ(send->toolTip(), german ? QStringLiteral("Modell der Uhr unbekannt (ungültige Gerätekennung): bitte "
                                                               "ZL3 oder ZL4 wählen oder die Daten erneut empfangen.")
                                              : QStringLiteral("Model of the clock unknown (invalid device id): please "
                                                               "choose ZL3 or ZL4 or receive the data again."));
            for (const char *name : {"BReceive_ZLx", "BCompare_ZLx", "BSend_ZLx", "BCheck", "CB_Event_ZLx"}) {
                EXPECT_FALSE(w(QString::fromLatin1(name))->isEnabled()) << name;
                EXPECT_EQ(w(QString::fromLatin1(name))->toolTip(), send->toolTip()) << name;
            }
        }
        app().Sprache = true;
        // Called all the same, the handlers write nothing and read no events.
        home.dialogs.clear();
        home.dialogs.answers = {mrYes, mrYes};
        page->send();
        page->BSend_ZLxClick();
        page->BReceive_ZLxClick();
        EXPECT_FALSE(page->runActive());
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
        settledRequests(); // whatever the page sent has reached the device
        EXPECT_EQ(requestsSeen(100), 0);
        EXPECT_EQ(requestsSeen(53), 0);
        EXPECT_EQ(requestsSeen(43), 0);
    }

    // The technician chooses the model: known from then on, and the ZL3's rule applies.
    w<QRadioButton>(QStringLiteral("RB_ZL3"))->click();
    EXPECT_FALSE(rec().modelUnknown);
    EXPECT_EQ(rec().Kennung_FW_ZLx, kZlxTypeZL3);
    EXPECT_FALSE(rec().Option_ZLx[6]);
    EXPECT_TRUE(w<QPushButton>(QStringLiteral("BSend"))->isEnabled());
    EXPECT_TRUE(w<QPushButton>(QStringLiteral("BSend"))->toolTip().isEmpty());
    // A ZL3's events are not the file's: its event controls do nothing, called or not.
    EXPECT_FALSE(w(QStringLiteral("BReceive_ZLx"))->isEnabled());
    EXPECT_EQ(w(QStringLiteral("BReceive_ZLx"))->toolTip(), QStringLiteral("Eine ZL3 hat keine Schaltuhr."));
    page->BReceive_ZLxClick();
    page->BSend_ZLxClick();
    EXPECT_FALSE(page->runActive());
    settledRequests();
    EXPECT_EQ(requestsSeen(43), 0);
    EXPECT_EQ(requestsSeen(53), 0);
    EXPECT_FALSE(throughTheProjectFile(project().pools).modelUnknown);

    // A Receive that reads a ZL4's id knows the model as well.
    rec().modelUnknown = true;
    device->identity42[9] = kZlxTypeZL4;
    device->protectedMemory[17] = kZlxTypeZL4;
    home.dialogs.clear();
    runToEnd(QStringLiteral("BReceive"));
    EXPECT_FALSE(rec().modelUnknown);
    EXPECT_EQ(rec().Kennung_FW_ZLx, kZlxTypeZL4);
    EXPECT_TRUE(page->tabs()->isTabVisible(eventsTab));
    EXPECT_TRUE(w(QStringLiteral("BReceive_ZLx"))->isEnabled());
}

// A name typed in the project that an erased device does not hold: the Compare lists it,
// the Receive names the default it keeps, and a Compare after finds nothing.
TEST_F(ZlxTransfer, ErasedNameIsListedByTheCompareAndNamedByTheReceive)
{
    erasedNameIsListedThenNamed([this] { device->name.fill(0xFF); }, QStringLiteral("BCompare"),
                                QStringLiteral("BReceive"), QStringLiteral("ZLx NTP/DCF Master Clock"));
}

// A Compare keeps what a Receive keeps of the identity and the protected memory beside
// its checks: the device id and the reset counters.
TEST_F(ZlxTransfer, CompareKeepsTheDeviceIdAndTheCounters)
{
    receiveFirst();
    rec().Kennung_FW_ZLx = 150;
    device->protectedMemory[11] = 9;  // power-on resets
    device->protectedMemory[14] = 1;  // watchdog resets, high byte
    runToEnd(QStringLiteral("BCompare"));
    EXPECT_EQ(rec().Kennung_FW_ZLx, 153);
    EXPECT_EQ(rec().PowerOn_ZLx, 9);
    EXPECT_EQ(rec().Watchdog_ZLx, 257);
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(), "Projektdaten und Gerätdaten identisch.");
}

// The name block: the first eight bytes erased mean no name; the compare leaves the
// name alone while the record holds the default or an erased name.
TEST(ZlxName, ErasedNameAndSkippedCompare)
{
    const MemoryBlock<TPZLx> &block = zlxMemoryMap().at(kZlxNameBlock);
    auto deviceName = [](int erased, const char *text) {
        FrameBytes d{};
        const QByteArray t(text);
        for (int i = 0; i < kZlxNameLength; ++i)
            d[32 - i] = i < erased ? 0xFF : i - erased < t.size() ? quint8(t.at(i - erased)) : quint8(' ');
        return d;
    };
    const struct {
        int erased;
        const char *device;
        const char *read;
    } reads[] = {{8, "Uhr Halle", "ZLx NTP/DCF Master Clock"},
                 {29, "", "ZLx NTP/DCF Master Clock"},
                 {0, "Uhr Halle", "Uhr Halle"}};
    for (const auto &c : reads) {
        TPZLx r;
        initRecord(r);
        readBlock(block, r, deviceName(c.erased, c.device));
        EXPECT_EQ(r.Geraetename_ZLx.toStdString(), c.read) << c.erased;
    }
    const struct {
        QString record;
        int erased;
        const char *device;
        bool differs;
    } compares[] = {{QStringLiteral("ZLx NTP/DCF Master Clock"), 0, "Uhr Halle", false},
                    {QString(29, QChar(0xFF)), 0, "Uhr Halle", false},
                    {QStringLiteral("Uhr Halle"), 29, "", true},
                    {QStringLiteral("Uhr Halle"), 0, "Uhr Halle", false},
                    {QStringLiteral("Uhr Halle"), 0, "Uhr Hof", true}};
    for (const auto &c : compares) {
        TPZLx r;
        initRecord(r);
        r.Geraetename_ZLx = c.record;
        QStringList lines;
        compareBlock(block, r, deviceName(c.erased, c.device), true, &lines);
        EXPECT_EQ(lines.contains(QStringLiteral("- Gerätename unterschiedlich!")), c.differs)
            << c.record.toStdString() << " / " << c.device;
    }
}

// A file written elsewhere or by hand may hold a type id of neither model without the line
// that marks the model unknown: the clock is of unknown model all the same.
TEST_F(ZlxTransfer, ATypeIdOfNeitherModelFromAFileLeavesTheModelUnknown)
{
    rec().Kennung_FW_ZLx = 155;
    rec().modelUnknown = false;
    rec() = throughTheProjectFile(project().pools);
    page->aktualisieren();
    EXPECT_FALSE(w<QRadioButton>(QStringLiteral("RB_ZL3"))->isChecked());
    EXPECT_FALSE(w<QRadioButton>(QStringLiteral("RB_ZL4"))->isChecked());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LKennungtext"))->text(), QStringLiteral("155"));
    auto *send = w<QPushButton>(QStringLiteral("BSend"));
    EXPECT_FALSE(send->isEnabled());
    EXPECT_TRUE(send->toolTip().startsWith(QStringLiteral("Modell der Uhr unbekannt"))) << send->toolTip().toStdString();
}

// A Send whose read-back finds a type id of neither model reports it, in either language:
// the clock is of unknown model afterwards and takes no further Send.
TEST_F(ZlxTransfer, ASendWhoseReadBackFindsARefusedTypeIdNamesIt)
{
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german);
        app().Sprache = german;
        rec().Kennung_FW_ZLx = kZlxTypeZL4;
        rec().modelUnknown = false;
        device->identity42[9] = kZlxTypeZL4;
        device->protectedMemory[17] = kZlxTypeZL4;
        home.dialogs.clear();
        receiveFirst();
        device->identity42[9] = 155;
        device->protectedMemory[17] = 155;
        home.dialogs.answers = {mrYes};
        page->send();
        ASSERT_TRUE(page->runActive());
        ASSERT_TRUE(waitIdle(20000));
        ASSERT_FALSE(shownTexts().isEmpty());
        const QString report = shownTexts().last();
        EXPECT_TRUE(report.contains(german ? QStringLiteral("- Modell der Uhr unbekannt: Gerätekennung 155!")
                                           : QStringLiteral("- Model of the clock unknown: device id 155!")))
            << report.toStdString();
        EXPECT_EQ(device->setupCount, 0);
        EXPECT_FALSE(w<QPushButton>(QStringLiteral("BSend"))->isEnabled());
    }
    app().Sprache = true;
}

} // namespace
