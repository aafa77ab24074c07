// The QVx page's fields and display rules: address defaults, typed ports, the blocking
// time list, the device types, the board version, the DCF output state, the firmware
// check, and the page's end while its write waits for the network block.
#include "qvxfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

using namespace vc;
using namespace vc::test;

namespace {

// Uses QvxFixture unchanged, so each test starts from the page opened in its SetUp, with the
// simulated clock holding the record's address, name and default summer-time rows.
class QvxPage : public QvxFixture
{
};

TEST_F(QvxPage, EmptyAddressAndPortZeroShowAndKeepTheirDefaults)
{
    rec().IP_QVx.clear();
    rec().Port_QVx = 0;
    // Showing the page with an empty address and port 0 writes the defaults back into the record,
    // not only into the edits.
    page->aktualisieren();
    EXPECT_EQ(rec().IP_QVx, QStringLiteral("192.168.0.254"));
    EXPECT_EQ(rec().Port_QVx, 2004);
    EXPECT_EQ(text(QStringLiteral("E_IP_QVx")), QStringLiteral("192.168.0.254"));
    // Port 3000 is set before each typing, so a kept 2004 proves the typed value replaced a valid
    // earlier one: 70000 is above the 16-bit port range and "abc" is no number.
    for (const char *typed : {"70000", "abc"}) {
        rec().Port_QVx = 3000;
        type(QStringLiteral("E_Port_QVx"), QString::fromLatin1(typed));
        EXPECT_EQ(rec().Port_QVx, 2004) << typed;
    }
}

TEST_F(QvxPage, BlockingTimeListStoresQuarterMinutes)
{
    auto *list = w<QComboBox>(QStringLiteral("CBSperrzeit"));
    // setCurrentIndex alone emits no activated signal in Qt, so the test emits it as a user's pick
    // would.
    list->setCurrentIndex(3);
    emit list->activated(3);
    EXPECT_EQ(rec().Sperrzeit_QVx, 45);
    // 50 is not one of the list's stored values and still shows at index 3, the entry that stores
    // 45.
    rec().Sperrzeit_QVx = 50;
    page->aktualisieren();
    EXPECT_EQ(list->currentIndex(), 3);
}

TEST_F(QvxPage, ShowingAQv3SetsNotInvertedAndMarksTheProjectChanged)
{
    rec().Option_QVx[3] = false;
    rec().Kennung_FW_QVx = 152;
    // host.changes counts the project-changed marks. The first show forces Option_QVx[3] on for
    // type 152 and marks once; the second finds it already on and marks nothing.
    const int before = host.changes;
    page->aktualisieren();
    EXPECT_TRUE(rec().Option_QVx[3]);
    EXPECT_EQ(host.changes, before + 1);
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("CB_DCF_invers"))->isEnabled());
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("RB_QV3"))->isChecked());
    page->aktualisieren(); // nothing changes the second time
    EXPECT_EQ(host.changes, before + 1);
}

// A model's caption wraps on a label of its own; a click on it chooses the model as a click
// on the button does, a click ending outside it chooses nothing.
TEST_F(QvxPage, AClickOnAModelCaptionChoosesTheModel)
{
    rec().Kennung_FW_QVx = 152;
    page->aktualisieren();
    auto *caption = w<QLabel>(QStringLiteral("LRB_QV2"));
    // The press is always at (2,2) inside the caption; only the release point varies, and it
    // decides whether the click counts.
    auto click = [caption](QPointF releasedAt) {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, caption->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, releasedAt, caption->mapToGlobal(releasedAt), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(caption, &press);
        QCoreApplication::sendEvent(caption, &release);
    };
    // (-5,-5) lies outside the label, so the model stays 152.
    click(QPointF(-5, -5));
    EXPECT_EQ(rec().Kennung_FW_QVx, 152);
    click(QPointF(2, 2));
    EXPECT_EQ(rec().Kennung_FW_QVx, 151);
    EXPECT_TRUE(w<QRadioButton>(QStringLiteral("RB_QV2"))->isChecked());
    EXPECT_FALSE(w<QRadioButton>(QStringLiteral("RB_QV3"))->isChecked());
}

// The main window's clock hands the weekday first, then the date.
TEST_F(QvxPage, PcClockShowsDateAndWeekdayInTheirFields)
{
    // Each value must land in its own edit; the date must not pick up the weekday.
    page->setClockDate(QStringLiteral("So"), QStringLiteral("13.12.2026"));
    page->setClockTime(QStringLiteral("09:10:11"));
    EXPECT_EQ(text(QStringLiteral("EDatum")), QStringLiteral("13.12.2026"));
    EXPECT_EQ(text(QStringLiteral("EWochentag")), QStringLiteral("So"));
    EXPECT_EQ(text(QStringLiteral("EZeit")), QStringLiteral("09:10:11"));
}

TEST_F(QvxPage, BoardVersionText)
{
    const struct {
        int id;
        const char *shown;
    } cases[] = {{0, "1.1"}, {11, "1.1"}, {99, ""}, {210, "21.0"}, {215, "21.5"}};
    for (const auto &c : cases) {
        rec().Kennung_HW_QVx = quint8(c.id);
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1"))->text(), QString::fromLatin1(c.shown)) << c.id;
    }
}

TEST_F(QvxPage, DcfOutputState)
{
    auto *label = w<QLabel>(QStringLiteral("LStatusOut2"));
    const struct {
        int state;
        const char *text;
    } cases[] = {{121, "Kurzschluss! Deaktiviert für 121s"},
                 {60, "Kurzschluss! Deaktiviert für 60s"}, // still the short circuit
                 {0, "Ausgang aktiv"},
                 {60, "Deaktivierung noch 60s"},
                 {255, "unbekannt"}};
    // The cases run in order on the same page. A 60 right after 121 keeps the short-circuit text,
    // while a 60 after 0 reads as a countdown, so the text depends on the state shown before.
    for (const auto &c : cases) {
        rec().DCFOut_QVx = quint8(c.state);
        page->aktualisieren();
        EXPECT_EQ(label->text().toStdString(), c.text) << c.state;
    }
}

TEST_F(QvxPage, FirmwareCheck)
{
    const struct {
        const char *firmware;
        bool old;
    } cases[] = {{"QVx-X32A4-1.11", true}, {"QVx-X32A4-1.01", true}, {"QVx-X32A4-1.12", false},
                 {"QVx-X32A4-2.05", false}, {"QVx-X32A4-xx", false}};
    // 1.11 and below count as too old and 1.12 and 2.05 do not; a version that cannot be read is
    // not flagged.
    for (const auto &c : cases)
        EXPECT_EQ(qvxFirmwareTooOld(QString::fromLatin1(c.firmware)), c.old) << c.firmware;

    const QByteArray old = "QVx-X32A4-1.11";
    // Only the 14 bytes of the string are written from identity42[13]; the rest of the 20-byte
    // field keeps what the simulator holds.
    for (int i = 0; i < old.size(); ++i)
        device->identity42[size_t(13 + i)] = quint8(old.at(i));
    runToEnd(QStringLiteral("BReceive"));
    ASSERT_FALSE(home.dialogs.shown.isEmpty());
    EXPECT_EQ(home.dialogs.shown.at(0).caption, QStringLiteral("Warnung"));
}

TEST_F(QvxPage, WriteGaugeCountsItsReplies)
{
    // mrYes answers the Send's question. With 1000 network writes ignored, the run stays active,
    // so the gauge can be read mid-run.
    home.dialogs.answers = {mrYes};
    device->ignoreNetworkWrites = 1000;
    page->send();
    ASSERT_TRUE(page->runActive());
    EXPECT_EQ(PageLink::instance().progress().maximum(), 11);
    page->release();
    EXPECT_FALSE(page->runActive());
}

TEST_F(QvxPage, ReleaseDuringTheNetworkRetryEndsIt)
{
    home.dialogs.answers = {mrYes};
    device->ignoreNetworkWrites = 1000;
    page->send();
    // Waits for the first network write to reach the device, so the release below falls into the
    // retry.
    ASSERT_TRUE(waitUntil([this] { return device->networkWrites >= 1; }, 10000));
    page->release();
    const int writes = device->networkWrites;
    // After these ticks the write count must be unchanged: the retry stopped with the release.
    ASSERT_TRUE(waitTimerTicks(90, 4));
    EXPECT_EQ(device->networkWrites, writes);
}

} // namespace
