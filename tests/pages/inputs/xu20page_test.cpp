// The XU20 page: its settings stay in the project, and its runs end after the module's
// first reply with a message instead of repeating the opening request.
#include "../common/pagefixture.h"
#include "link/core/progressmodel.h"
#include "pages/inputs/xu20page.h"
#include "xu20device.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// The page fixture is built with the XU20 page, its record type and the simulated XU20.
class XU20Page : public PageFixture<TFXU201, TXU20, devsim::XU20Device>
{
protected:
    XU20Page() : PageFixture("127.0.20.2", "127.0.20.1", "XU20 LCD Module") {}
};

// Each run button is disabled and carries the tooltip. Calling the handlers directly must start no
// run, show no dialog and send no request.
TEST_F(XU20Page, RunsAreWithdrawnAndSendNothing)
{
    for (const char *button : {"BReceive_XU20", "BCompare_XU20", "BSend_XU20"}) {
        SCOPED_TRACE(button);
        auto *b = w<QPushButton>(QString::fromLatin1(button));
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->toolTip().startsWith(QStringLiteral("Das XU20 gibt seinen Speicher nicht"))) << b->toolTip().toStdString();
    }
    page->receive();
    page->compare();
    page->send();
    EXPECT_FALSE(page->runActive());
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_TRUE(settledRequests().isEmpty());
}

// The stored value is the typed offset plus 128: -5 gives 123 and 7 gives 135. The value 200 is
// not kept: the field shows 0 and stores 128.
TEST_F(XU20Page, CorrectionShowsAndKeepsTheSignedOffset)
{
    auto *korr = w<QLineEdit>(QStringLiteral("EKorr1"));
    type(QStringLiteral("EKorr1"), QStringLiteral("-5"));
    EXPECT_EQ(rec().Korr_XU20, 123);
    EXPECT_EQ(korr->text(), QStringLiteral("-5"));
    // Leaving the field again twice changes nothing.
    for (int i = 0; i < 2; ++i) {
        emit korr->editingFinished();
        EXPECT_EQ(rec().Korr_XU20, 123);
        EXPECT_EQ(korr->text(), QStringLiteral("-5"));
    }
    type(QStringLiteral("EKorr1"), QStringLiteral("200"));
    EXPECT_EQ(rec().Korr_XU20, 128);
    EXPECT_EQ(korr->text(), QStringLiteral("0"));
    // The threshold field stores the threshold and leaves the correction alone.
    type(QStringLiteral("EKorr1"), QStringLiteral("7"));
    type(QStringLiteral("ESchwelle1"), QStringLiteral("45"));
    EXPECT_EQ(rec().Schaltschwelle_XU20, 45);
    EXPECT_EQ(rec().Korr_XU20, 135);
    EXPECT_GT(host.changes, 0);
}

// Each case types the text into the field and checks what is stored. Vorrang 300 gives 255, Druck
// 25599 gives 25500 and 250 gives 200, Beep "x" gives 10, Hysterese 256 gives 0, address 131 gives
// 132, Intervall 250 gives 240, and Zieladr 95 gives 96.
TEST_F(XU20Page, EditorsKeepTheirRules)
{
    const struct {
        const char *field;
        const char *text;
        int stored;
    } cases[] = {
        {"EVorrang1_XU20", "300", 255}, {"EDruck1_XU20", "25599", 25500}, {"EDruck1_XU20", "250", 200},
        {"EBeep1_XU20", "x", 10},       {"EHysterese1", "256", 0},        {"EAdr_XU20", "131", 132},
        {"EIntervall_XU20", "30", 30},  {"EIntervall_XU20", "250", 240},  {"EZieladr_XU20", "95", 96},
    };
    // Maps a field name to the record member it writes; an unknown name returns -1, so a misspelt
    // case fails instead of passing.
    const auto value = [this](const QString &f) -> int {
        const TXU20 &r = rec();
        if (f == QLatin1String("EVorrang1_XU20")) return r.Vorrang1_XU20;
        if (f == QLatin1String("EDruck1_XU20")) return r.Tastendruckzeit_XU20;
        if (f == QLatin1String("EBeep1_XU20")) return r.Beepzeit_XU20;
        if (f == QLatin1String("EHysterese1")) return r.Hysterese_XU20;
        if (f == QLatin1String("EAdr_XU20")) return r.Geradr_XU20;
        if (f == QLatin1String("EIntervall_XU20")) return r.Intervall_XU20;
        if (f == QLatin1String("EZieladr_XU20")) return r.Zieladr_XU20;
        return -1;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        type(QString::fromLatin1(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(value(QString::fromLatin1(c.field)), c.stored);
    }
    // The LCD line keeps only its first eight characters.
    type(QStringLiteral("EZeile1_XU20"), QStringLiteral("Wohnzimmer"));
    EXPECT_EQ(rec().LCDZeile1_XU20, QStringLiteral("Wohnzimm"));
}

TEST_F(XU20Page, SensorChoiceShowsTheSecondCode)
{
    // A new record: external sensor, monitoring off, no key name.
    EXPECT_FALSE(rec().Internsensor_XU20);
    EXPECT_FALSE(w(QStringLiteral("ECode3_XU20"))->isHidden());
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_XU20"))->text(), QStringLiteral("deaktiviert"));
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("ETaste1_XU20"))->text(), QString());
    // Choosing the internal sensor unticks CBextern1 and hides the second code's edit and label;
    // choosing external shows them again.
    w<QCheckBox>(QStringLiteral("CBIntern1"))->click();
    EXPECT_TRUE(rec().Internsensor_XU20);
    EXPECT_FALSE(w<QCheckBox>(QStringLiteral("CBextern1"))->isChecked());
    EXPECT_TRUE(w(QStringLiteral("ECode3_XU20"))->isHidden());
    EXPECT_TRUE(w(QStringLiteral("LCode3_XU20"))->isHidden());
    w<QCheckBox>(QStringLiteral("CBextern1"))->click();
    EXPECT_FALSE(rec().Internsensor_XU20);
    EXPECT_FALSE(w(QStringLiteral("ECode3_XU20"))->isHidden());
}

// The key's and the thermostat output's lamps both say their state in words, by language.
TEST_F(XU20Page, SwitchLampsSayTheirState)
{
    // Each row sets the language and both switch states, then aktualisieren redraws: T1 shows the
    // key's state and P1 the output's state.
    struct Row { bool key, output, german; const char *keyText, *outputText; };
    for (const Row &r : {Row{true, false, true, "Ein", "Aus"}, Row{false, true, true, "Aus", "Ein"},
                         Row{true, true, false, "On", "On"}, Row{false, false, false, "Off", "Off"}}) {
        app().Sprache = r.german;
        rec().Schalt1_XU20 = r.key;
        rec().Schalt2_XU20 = r.output;
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>(QStringLiteral("T1"))->text(), QString::fromLatin1(r.keyText));
        EXPECT_EQ(w<QLabel>(QStringLiteral("P1"))->text(), QString::fromLatin1(r.outputText));
    }
}

// The cases run in order. Addresses 131 and 148 are refused with the range message; 132 is
// accepted and confirmed, so only that attempt sends a frame.
TEST_F(XU20Page, AddressChangeRangeAndAcknowledgement)
{
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"131", false}, {"148", false}, {"132", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        home.dialogs.clear();
        w<QLineEdit>(QStringLiteral("EAdr_neu_XU20"))->setText(QString::fromLatin1(c.typed));
        page->changeAddress();
        ASSERT_EQ(home.dialogs.texts().size(), 1);
        if (!c.accepted)
            EXPECT_EQ(home.dialogs.texts().at(0),
                      QStringLiteral("Die Adresse muss im Bereich von 132 bis 147 liegen!"));
        else
            EXPECT_EQ(home.dialogs.texts().at(0), QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?"));
    }
    ASSERT_TRUE(waitUntil([this] { return requests().size() == 1; }));
    const devsim::Request q = requests().at(0);
    // The five data bytes from index 1 of the single frame sent must match the literal exactly.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&q.data[1]), 5), QByteArray("\x11\x3E\x00\x0F\x84", 5));

    // The record follows the module's acknowledgement.
    ASSERT_TRUE(waitUntil([this] { return w(QStringLiteral("BAdr_neu_XU20"))->isEnabled(); }));
    // The second change to 140 goes out only after the button is enabled again, and the record
    // takes 140 once the device holds it.
    w<QLineEdit>(QStringLiteral("EAdr_neu_XU20"))->setText(QStringLiteral("140"));
    page->changeAddress();
    ASSERT_TRUE(waitUntil([this] { return rec().Geradr_XU20 == 140; }));
    EXPECT_EQ(device->busAddress(), 140);
    EXPECT_GT(host.changes, 0);
}

// The XU20 writes its factory data at its own addresses; the record keeps what was sent.
TEST_F(XU20Page, FactoryFramesUseTheModulesAddresses)
{
    // Service mode is set before the page is rebuilt, so the rebuilt page has its factory tab.
    app().TW_HS = true;
    page = std::make_unique<TFXU201>(); // the factory tab exists in service mode
    const struct {
        const char *edit;
        const char *text;
        // Each handler is a DevicePage member pointer called on the current page. A case with no
        // text ticks a radio button instead of filling an edit.
        void (DevicePage::*handler)();
        const char *command; // Data[10..16]
    } cases[] = {
        {"E_Board_XU20", "11", &DevicePage::changeBoardVersion, "\x33\x01\xFA\x0B\x3E\x00\x00"},
        {"EGeraetekennung_XU20", "163", &DevicePage::changeDeviceId, "\x33\x01\xFB\xA3\x3E\x00\x00"},
        {"RB5_XU20", nullptr, &DevicePage::resetCounter, "\x34\x01\xF8\x00\x3E\x00\x00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        if (c.text)
            w<QLineEdit>(QString::fromLatin1(c.edit))->setText(QString::fromLatin1(c.text));
        else
            w<QRadioButton>(QString::fromLatin1(c.edit))->setChecked(true);
        // The request count is taken before each handler, so each case checks exactly the one
        // frame it added.
        const qsizetype before = requests().size();
        (page.get()->*c.handler)();
        ASSERT_TRUE(waitUntil([&] { return requests().size() == before + 1; }));
        const devsim::Request q = requests().last();
        EXPECT_EQ(q.data[1], 63);
        EXPECT_EQ(q.data[2], 8);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&q.data[3]), 7), app().codes.serviceCode);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(&q.data[10]), 7), QByteArray(c.command, 7));
    }
    // After all three frames, the record holds the board version and the device id that were sent.
    EXPECT_EQ(rec().Kennung_HW_XU20, 11);
    EXPECT_EQ(rec().Kennung_FW_XU20, 163);
}

} // namespace

namespace {

// Screenshots of the XU20 tabs, written only when VC_SCREENSHOT_DIR names a folder.
TEST_F(XU20Page, SaveTabs)
{
    if (qEnvironmentVariable("VC_SCREENSHOT_DIR").isEmpty())
        GTEST_SKIP() << "VC_SCREENSHOT_DIR not set";
    saveTabScreens(*page, QStringLiteral("PC1"), host.pageAreaSize(), QStringLiteral("xu20"));
}

} // namespace
