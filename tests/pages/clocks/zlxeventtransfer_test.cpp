// The event table end to end against the simulated ZLx: every event through Send and
// Receive with each reply duplicated, the composed write chain (halves, compare, restart
// only when nothing differs), refused counts and dates, the plausibility dialog.
#include "zlxfixture.h"

#include "link/core/progressmodel.h"
#include "pages/clocks/zlxevents.h"
#include "pages/common/core/pagelink.h"

#include <QTableView>

using namespace vc;
using namespace vc::test;

namespace {

class ZlxEventTransfer : public ZlxFixture
{
protected:
    // Every event different: times, dates, weekdays, outputs, code and name.
    void fillEvents()
    {
        TPZLx &r = rec();
        for (int n = 1; n <= kZLxEvents; ++n) {
            const size_t i = size_t(n);
            r.Uhrstatus_ZLx[i] = {};
            r.Uhrstatus_ZLx[i][1] = n % 2 == 0;
            r.Uhrstatus_ZLx[i][6 + n % 3] = true;
            r.Schaltwochentag_ZLx[i] = {};
            r.Schaltwochentag_ZLx[i][size_t(1 + n % 7)] = true;
            r.Einschaltzeit_ZLx[i] = QStringLiteral("%1:%2").arg(n % 24, 2, 10, QLatin1Char('0')).arg(n % 60, 2, 10, QLatin1Char('0'));
            r.Ausschaltzeit_ZLx[i] = n % 4 == 0 ? QString() : QStringLiteral("23:59");
            r.Dauer_ZLx[i] = quint8(n % 5 == 0 ? n % 59 + 1 : 0);
            r.Startdatum_ZLx[i] = zlxDateText(QDate(2024, 1, 1).addDays(n));
            r.Enddatum_ZLx[i] = zlxDateText(QDate(2050, 12, 31).addDays(-n));
            r.Ereignisname_ZLx[i] = QStringLiteral("Ereignis %1").arg(n);
            r.Zielcode_ZLx[i] = quint8(n % 255);
        }
        r.Events_ZLx = kZLxEvents;
    }

    // The device holds the record's events.
    void putEventsIntoDevice()
    {
        FrameBytes d{};
        for (int n = 1; n <= kZLxEvents; ++n) {
            encodeSettingsHalf(rec(), n, d);
            for (int k = 0; k < kZlxHalfBytes; ++k)
                device->setMemoryByte(zlxEventAddress(n) + k, d[size_t(32 - k)]);
            encodeNameHalf(rec(), n, d);
            for (int k = 0; k < kZlxHalfBytes; ++k)
                device->setMemoryByte(zlxEventAddress(n) + kZlxHalfBytes + k, d[size_t(32 - k)]);
        }
    }
};

TEST_F(ZlxEventTransfer, AllEventsRoundTripWithDuplicatedReplies)
{
    fillEvents();
    sim.faults().duplicates = 1;
    home.dialogs.answers = {mrYes};
    page->BSend_ZLxClick();
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitIdle(60000)) << page->engine().stepLabel().toStdString();
    // Each event's two halves, in memory order, and nothing else.
    const QList<devsim::ZlxDevice::Bytes> writes = folded(device->eventWrites);
    ASSERT_EQ(writes.size(), 2 * kZLxEvents);
    for (int i = 0; i < writes.size(); ++i)
        ASSERT_EQ(writes[i][3] * 256 + writes[i][4], zlxEventAddress(i / 2 + 1) + 16 * (i % 2)) << i;
    // The compare found the device as sent: the restart the question promised.
    EXPECT_EQ(requestsSeen(63, 227), 1);
    ASSERT_EQ(shownTexts().size(), 2) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts().at(1).toStdString(), "Projektdaten und Gerätdaten identisch.");
    // No access code and no other event's bytes in the frames' unused bytes.
    for (const auto &frame : writes) {
        for (int i = 5; i <= 16; ++i)
            ASSERT_EQ(frame[size_t(i)], 0) << "Data[" << i << "]";
        if ((frame[3] * 256 + frame[4]) % 32 == 0) {
            ASSERT_EQ(frame[19], 0);
            ASSERT_EQ(frame[17], 0);
        }
    }

    const TPZLx sent = rec();
    for (int n = 1; n <= kZLxEvents; ++n) {
        rec().Ereignisname_ZLx[size_t(n)].clear();
        rec().Startdatum_ZLx[size_t(n)] = zlxDefaultStartDate();
        rec().Dauer_ZLx[size_t(n)] = 0;
        rec().Uhrstatus_ZLx[size_t(n)] = {};
    }
    home.dialogs.shown.clear();
    runToEnd(QStringLiteral("BReceive_ZLx"));
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    for (int n = 1; n <= kZLxEvents; ++n) {
        const size_t i = size_t(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(rec().Ereignisname_ZLx[i], sent.Ereignisname_ZLx[i]);
        EXPECT_EQ(rec().Startdatum_ZLx[i], sent.Startdatum_ZLx[i]);
        EXPECT_EQ(rec().Enddatum_ZLx[i], sent.Enddatum_ZLx[i]);
        EXPECT_EQ(rec().Einschaltzeit_ZLx[i], sent.Einschaltzeit_ZLx[i]);
        EXPECT_EQ(rec().Ausschaltzeit_ZLx[i], sent.Ausschaltzeit_ZLx[i]);
        EXPECT_EQ(rec().Dauer_ZLx[i], sent.Dauer_ZLx[i]);
        EXPECT_EQ(rec().Schaltwochentag_ZLx[i], sent.Schaltwochentag_ZLx[i]);
        EXPECT_EQ(rec().Zielcode_ZLx[i], sent.Zielcode_ZLx[i]);
        EXPECT_EQ(rec().Uhrstatus_ZLx[i][1], sent.Uhrstatus_ZLx[i][1]);
        EXPECT_EQ(rec().Uhrstatus_ZLx[i][6], sent.Uhrstatus_ZLx[i][6]);
    }
}

// The event grid is drawn again once an event read brought rows, however the read ended;
// a change of the link that brings no event (a status request, a compare) leaves it alone.
TEST_F(ZlxEventTransfer, EventGridIsFilledOnceAReadEndsAndNotOnChangesOfTheLink)
{
    fillEvents();
    putEventsIntoDevice();
    int fills = 0;
    QObject::connect(page->eventModel(), &QAbstractItemModel::dataChanged, page.get(), [&] { ++fills; });
    QObject::connect(page->eventModel(), &QAbstractItemModel::modelReset, page.get(), [&] { ++fills; });
    const auto spoilNames = [this] {
        for (int n = 1; n <= kZLxEvents; ++n)
            rec().Ereignisname_ZLx[size_t(n)] = QStringLiteral("x");
    };
    const auto idle = [this] { return !page->runActive() && !PageLink::instance().connected(); };
    struct Case {
        const char *what;
        std::function<void()> act;
        int fills;
        int namesFromDevice; // events 1..n carry the device's names afterwards
    } const cases[] = {
        {"status request",
         [&] {
             const int before = device->statusRequests;
             click(QStringLiteral("Baktuell"));
             ASSERT_TRUE(waitUntil([&] { return device->statusRequests == before + 1 && idle(); }));
         },
         0, kZLxEvents},
        {"compare", [&] { runToEnd(QStringLiteral("BCompare_ZLx")); }, 0, kZLxEvents},
        {"receive",
         [&] {
             spoilNames();
             runToEnd(QStringLiteral("BReceive_ZLx"));
         },
         1, kZLxEvents},
        {"receive stopped halfway",
         [&] {
             spoilNames();
             // The device falls silent after the opening and ten events; the page took
             // them once it asks for the eleventh.
             sim.faults().silentAfterReplies = sim.replyCount() + 1 + 20;
             const qsizetype asked = sim.requests().size();
             click(QStringLiteral("BReceive_ZLx"));
             ASSERT_TRUE(waitUntil([&] { return sim.requests().size() >= asked + 1 + 20 + 1; }));
             BusLink::instance().PStopClick();
             ASSERT_TRUE(waitUntil(idle));
             sim.faults().silentAfterReplies = -1;
         },
         1, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fills = 0;
        home.dialogs.shown.clear();
        c.act();
        EXPECT_EQ(fills, c.fills);
        EXPECT_EQ(rec().Ereignisname_ZLx[size_t(c.namesFromDevice)], QStringLiteral("Ereignis %1").arg(c.namesFromDevice));
        if (c.namesFromDevice < kZLxEvents)
            EXPECT_EQ(rec().Ereignisname_ZLx[size_t(c.namesFromDevice + 1)], QStringLiteral("x"));
    }
}

TEST_F(ZlxEventTransfer, WriteChainSendsHalvesThenComparesWithoutRestartOnADifference)
{
    fillEvents();
    rec().Events_ZLx = 36;
    // The device loses one event's name.
    device->dropEventWriteAt = zlxEventAddress(5) + 16;
    home.dialogs.answers = {mrYes};
    page->BSend_ZLxClick();
    ASSERT_TRUE(page->runActive());
    // The progress window says from the start that the device restarts.
    EXPECT_TRUE(PageLink::instance().progress().setupVisible());
    EXPECT_EQ(PageLink::instance().progress().setupText().toStdString(), "Gerätesetup wird ausgeführt, bitte warten.");
    ASSERT_TRUE(waitIdle(20000));
    QStringList sends;
    for (const QString &line : page->engine().eventLog()) {
        if (line.startsWith(QLatin1String("send ")))
            sends << line;
    }
    ASSERT_EQ(sends.size(), 1 + 72 + 1 + 72 + 1) << sends.join("|").toStdString();
    EXPECT_EQ(sends.at(0), QStringLiteral("send 63/245"));
    EXPECT_EQ(sends.at(1), QStringLiteral("send 53 @0"));
    EXPECT_EQ(sends.at(72), QStringLiteral("send 53 @1136"));
    EXPECT_EQ(sends.at(73), QStringLiteral("send 63/245"));
    EXPECT_EQ(sends.at(74), QStringLiteral("send 43 @0"));
    EXPECT_EQ(sends.last(), QStringLiteral("send 63/244"));
    EXPECT_EQ(device->setupCount, 0);
    ASSERT_FALSE(shownTexts().isEmpty());
    EXPECT_TRUE(shownTexts().last().contains(QStringLiteral("Name Ereignis 5 "))) << shownTexts().last().toStdString();
}

TEST_F(ZlxEventTransfer, ReceiveEndedAfterASettingsHalfLeavesTheEventsName)
{
    fillEvents();
    rec().Events_ZLx = 36;
    // The device's event 1 starts at 06:30; the record has it at 01:01.
    TPZLx held = rec();
    held.Einschaltzeit_ZLx[1] = QStringLiteral("06:30");
    FrameBytes d{};
    encodeSettingsHalf(held, 1, d);
    for (int k = 0; k < kZlxHalfBytes; ++k)
        device->setMemoryByte(zlxEventAddress(1) + k, d[32 - k]);
    // The device answers the opening and the first settings half, then nothing more.
    sim.faults().silentAfterReplies = sim.replyCount() + 2;
    click(QStringLiteral("BReceive_ZLx"));
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitUntil([this] { return rec().Einschaltzeit_ZLx[1] == QStringLiteral("06:30"); }));
    BusLink::instance().PStopClick();
    ASSERT_FALSE(page->runActive());
    EXPECT_EQ(rec().Ereignisname_ZLx[1].toStdString(), "Ereignis 1");
    const QAbstractItemModel *grid = w<QTableView>(QStringLiteral("SGEreignis"))->model();
    EXPECT_EQ(grid->index(0, 14).data().toString().toStdString(), "Ereignis 1");
}

// An event name from the clock that the project file would cut at its ';' is kept with
// ',' in its place, the Receive says so, and a Compare right after finds the clock as kept.
TEST_F(ZlxEventTransfer, ReceiveKeepsASemicolonInAnEventNameAsACommaAndSaysSo)
{
    fillEvents();
    putEventsIntoDevice();
    rec().Events_ZLx = 36;
    TPZLx held = rec();
    held.Ereignisname_ZLx[2] = QStringLiteral("Tor;Nord");
    FrameBytes d{};
    encodeNameHalf(held, 2, d);
    for (int k = 0; k < kZlxHalfBytes; ++k)
        device->setMemoryByte(zlxEventAddress(2) + 16 + k, d[32 - k]);
    runToEnd(QStringLiteral("BReceive_ZLx"));
    EXPECT_EQ(rec().Ereignisname_ZLx[2].toStdString(), "Tor,Nord");
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              QStringList{QStringLiteral("- Wert vom Gerät berichtigt: Eventname-2 = Tor;Nord, übernommen als Tor,Nord")})
        << shownTexts().at(0).toStdString();
    home.dialogs.clear();
    runToEnd(QStringLiteral("BCompare_ZLx"));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Projektdaten und Gerätdaten identisch.")});
}

// The texts of a run's replies are made holdable when the run ends, however it ends: a
// Receive stopped right after an event name with a ';' leaves none in the record.
TEST_F(ZlxEventTransfer, ReceiveStoppedAfterANameWithASemicolonLeavesItHoldable)
{
    fillEvents();
    rec().Events_ZLx = 36;
    TPZLx held = rec();
    held.Ereignisname_ZLx[1] = QStringLiteral("Tor;Nord");
    FrameBytes d{};
    encodeNameHalf(held, 1, d);
    for (int k = 0; k < kZlxHalfBytes; ++k)
        device->setMemoryByte(zlxEventAddress(1) + 16 + k, d[32 - k]);
    // The device answers the opening and both halves of event 1, then nothing more.
    sim.faults().silentAfterReplies = sim.replyCount() + 3;
    click(QStringLiteral("BReceive_ZLx"));
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(waitUntil([this] { return rec().Ereignisname_ZLx[1].startsWith(QStringLiteral("Tor")); }));
    ASSERT_TRUE(page->runActive());
    BusLink::instance().PStopClick();
    ASSERT_FALSE(page->runActive());
    EXPECT_EQ(rec().Ereignisname_ZLx[1].toStdString(), "Tor,Nord");
}

TEST_F(ZlxEventTransfer, UnsendableDatesAndCountsStopTheSendBeforeAnythingGoesOut)
{
    fillEvents();
    rec().Enddatum_ZLx[3] = QStringLiteral("31.12.2100");
    home.dialogs.answers = {mrYes};
    page->BSend_ZLxClick();
    EXPECT_FALSE(page->runActive());
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_TRUE(shownTexts().at(1).contains(QStringLiteral("31.12.2100")));

    home.dialogs.shown.clear();
    rec().Events_ZLx = 255;
    page->BReceive_ZLxClick();
    EXPECT_FALSE(page->runActive());
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(requestsSeen(43), 0);
    EXPECT_EQ(requestsSeen(53), 0);
}

TEST_F(ZlxEventTransfer, ErasedSlotsAndImpossibleDatesAreReportedInOneLineEach)
{
    // A new device: every slot erased, except events 5 and 9 whose dates cannot be.
    const auto putHalf = [this](int n, const FrameBytes &d) {
        for (int k = 0; k < kZlxHalfBytes; ++k)
            device->setMemoryByte(zlxEventAddress(n) + k, d[32 - k]);
    };
    fillEvents();
    FrameBytes d{};
    encodeSettingsHalf(rec(), 5, d);
    d[30] = 4; // 31.04. as start date
    d[29] = 31;
    putHalf(5, d);
    encodeSettingsHalf(rec(), 9, d);
    d[28] = 5; // end year 2005
    putHalf(9, d);
    rec().Events_ZLx = kZLxEvents;

    runToEnd(QStringLiteral("BReceive_ZLx"));
    ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
    // The read's report of values not taken as sent: the erased slots that a Send fills
    // with the empty event, the impossible dates, and the names the device does not hold.
    QStringList erased;
    QStringList unnamed;
    for (int n = 1; n <= kZLxEvents; ++n) {
        if (n != 5 && n != 9)
            erased << QString::number(n);
        unnamed << QString::number(n);
    }
    EXPECT_EQ(shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("Gelöschter Speicher bei 250 Ereignissen, leeres Ereignis übernommen: ")
                               + erased.join(QStringLiteral(", ")),
                           QStringLiteral("Ungültiges Datum vom Gerät bei 2 Ereignissen, Vorgabe übernommen: 5, 9"),
                           QStringLiteral("Kein Name im Gerät bei 252 Ereignissen, leerer Name übernommen: ")
                               + unnamed.join(QStringLiteral(", "))}))
        << shownTexts().at(0).toStdString();
    EXPECT_EQ(rec().Startdatum_ZLx[1], zlxDefaultStartDate());
    EXPECT_TRUE(rec().Einschaltzeit_ZLx[1].isEmpty());
    EXPECT_EQ(rec().Startdatum_ZLx[5], zlxDefaultStartDate());
    EXPECT_EQ(rec().Enddatum_ZLx[9], zlxDefaultEndDate());

    // The compare that follows finds only the two impossible dates.
    home.dialogs.shown.clear();
    runToEnd(QStringLiteral("BCompare_ZLx"));
    ASSERT_EQ(shownTexts().size(), 1);
    const QStringList lines = shownTexts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("Startdatum Ereignis 5 "), QStringLiteral("Enddatum Ereignis 9 ")}))
        << shownTexts().at(0).toStdString();
}

TEST_F(ZlxEventTransfer, PlausibilityCheckReportsInOneDialog)
{
    for (int n = 1; n <= kZLxEvents; ++n) {
        rec().Einschaltzeit_ZLx[size_t(n)].clear();
        rec().Ausschaltzeit_ZLx[size_t(n)].clear();
    }
    page->BCheckClick();
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(shownTexts().at(0).toStdString(), "   Keine Fehler gefunden.");
    rec().Einschaltzeit_ZLx[2] = QStringLiteral("10:00");
    rec().Ausschaltzeit_ZLx[2] = QStringLiteral("09:00");
    rec().Schaltwochentag_ZLx[2][3] = true;
    rec().Zielcode_ZLx[2] = 4;
    page->BCheckClick();
    ASSERT_EQ(shownTexts().size(), 2);
    EXPECT_EQ(shownTexts().at(1).toStdString(), "Fehler gefunden: \n\nStartzeit-2 später als Endzeit-2!\n");
}

} // namespace
