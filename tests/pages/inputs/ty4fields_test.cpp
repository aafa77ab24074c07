// The TY4 page's editors: what a typed text stores, table by table, and what the page
// shows of the record.
#include "ty4fixture.h"

#include <QLabel>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

using TY4Fields = TY4Fixture;

// One typed text for one editor and the value the record must hold afterwards.
struct TypedCase {
    const char *field;
    const char *text;
    int stored;
};

TEST_F(TY4Fields, TypedNumbersNeverWrap)
{
    // Maps an editor's name to the record member it edits; -1 marks a name the map does not know.
    const auto value = [this](const QString &field) -> int {
        const TTY4 &r = rec();
        if (field == QLatin1String("EDruck1_TY4")) return r.Tastendruckzeit_TY4[1];
        if (field == QLatin1String("EVorrang1_TY4")) return r.Vorrang_TY4[1];
        if (field == QLatin1String("EBeep1_TY4")) return r.Beepzeit_TY4[1];
        if (field == QLatin1String("EBeep3_TY4")) return r.Beepzeit_TY4[3];
        if (field == QLatin1String("ECode2_TY4")) return r.Zielcode_TY4[2];
        if (field == QLatin1String("EZieladr_TY4")) return r.Zieladr_TY4;
        if (field == QLatin1String("EAdr_TY4")) return r.Geradr_TY4;
        if (field == QLatin1String("E_Port_TY4")) return r.Port_TY4;
        return -1;
    };
    // The cases run in order on one record. Above a maximum a fixed value is stored instead of a
    // wrapped one: 300 gives priority 255, not 44. Press times go down to steps of 100, so 250
    // gives 200. 25600 is above 25500 and gives 0.
    const TypedCase cases[] = {
        {"EDruck1_TY4", "250", 200},   {"EDruck1_TY4", "25599", 25500}, {"EDruck1_TY4", "25600", 0},
        {"EDruck1_TY4", "-100", 0},    {"EDruck1_TY4", "x", 0},         {"EVorrang1_TY4", "17", 17},
        {"EVorrang1_TY4", "300", 255}, {"EVorrang1_TY4", "", 255},      {"EVorrang1_TY4", "-1", 255},
        {"EBeep3_TY4", "x", 30},       {"EBeep3_TY4", "256", 10},       {"EBeep3_TY4", "40", 40},
        {"EBeep1_TY4", "40", 40},      {"EBeep1_TY4", "x", 10},
        {"ECode2_TY4", "256", 0},      {"ECode2_TY4", "255", 255},      {"EZieladr_TY4", "100", 96},
        {"EZieladr_TY4", "99", 99},    {"EAdr_TY4", "132", 100},        {"EAdr_TY4", "131", 131},
        {"E_Port_TY4", "70000", 2004},
    };
    // SCOPED_TRACE names the field and the text of any case that fails.
    for (const TypedCase &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- '" + c.text + "'");
        type(QString::fromLatin1(c.field), QString::fromLatin1(c.text));
        EXPECT_EQ(value(QString::fromLatin1(c.field)), c.stored);
    }
}

TEST_F(TY4Fields, MonitoringInterval)
{
    // A new record: monitoring off, the interval field empty.
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_TY4"))->text(), QStringLiteral("deaktiviert"));
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("EIntervall_TY4"))->text(), QString());
    const struct {
        const char *text;
        int stored;
    } cases[] = {
        {"60", 60}, {"250", 240}, {"60", 60}, {"254", 240}, {"241", 240}, {"240", 240}, {"0", 240}, {"300", 240},
        {"255", 255}, {"", 240},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        type(QStringLiteral("EIntervall_TY4"), QString::fromLatin1(c.text));
        EXPECT_EQ(rec().Intervall_TY4, c.stored);
    }
    // The off button stores 255 and empties the field; the on button stores 240.
    click(QStringLiteral("BNorm_Aus_TY4"));
    EXPECT_EQ(rec().Intervall_TY4, 255);
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_TY4"))->text(), QStringLiteral("deaktiviert"));
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("EIntervall_TY4"))->text(), QString());
    click(QStringLiteral("BNorm_Ein_TY4"));
    EXPECT_EQ(rec().Intervall_TY4, 240);
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNorm_TY4"))->text(), QStringLiteral("aktiviert"));

    // A stored value that is no interval (from a device or a file) becomes 240, as the
    // unset 0 does.
    rec().Intervall_TY4 = 250;
    // aktualisieren normalizes a stored value: 250 and 0 both become 240.
    page->aktualisieren();
    EXPECT_EQ(rec().Intervall_TY4, 240);
    rec().Intervall_TY4 = 0;
    page->aktualisieren();
    EXPECT_EQ(rec().Intervall_TY4, 240);
}

TEST_F(TY4Fields, ShowsTheRecord)
{
    TTY4 &r = rec();
    // A hardware id of 255 becomes 11, shown as board version 1.1.
    r.Kennung_HW_TY4 = 255; // becomes 11, shown as 1.1
    r.Seriennummer_TY4 = QStringLiteral("9912999");
    r.Schaltzustand_TY4[2] = true;
    // Port 0 becomes 2004 when the page refreshes.
    r.Port_TY4 = 0;
    page->aktualisieren();
    EXPECT_EQ(r.Kennung_HW_TY4, 11);
    EXPECT_EQ(r.Port_TY4, 2004);
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPCB1_TY4"))->text(), QStringLiteral("1.1"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LSN1_TY4"))->text(), QString());
    // Key 2's switch state is set and shows "Ein"; key 1's is not and shows "Aus".
    EXPECT_EQ(w<QLabel>(QStringLiteral("T2"))->text(), QStringLiteral("Ein"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("T1"))->text(), QStringLiteral("Aus"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LAdr2_TY4"))->text(), QStringLiteral("100"));
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("ETaste1_TY4"))->text(), QStringLiteral("Taste-1"));
    // The key name field allows at most 29 characters.
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("ETaste1_TY4"))->maxLength(), 29);
    // The page must hold each named widget.
    for (const char *name : {"TSEinstellung", "TSFunktionen", "TSService", "GBTaste4_TY4", "CBProtokoll_TY4",
                             "CBNacht4", "CB4_TY4", "LVorrang4_TY4", "LFirmware2_TY4", "LKennungtext_TY4"})
        w(QString::fromLatin1(name));
    // Factory data only in service mode.
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1"));
    // Tab 3 holds the factory data and is hidden outside service mode.
    EXPECT_FALSE(tabs->isTabVisible(3));
}

TEST_F(TY4Fields, LanguageSwitchesTheDescribedCaptions)
{
    app().Sprache = false;
    // Changing Sprache only takes effect on the captions after retranslate.
    page->retranslate();
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("CB1_TY4"))->text(), QStringLiteral("bistable"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LVorrang3_TY4"))->text(), QStringLiteral("Bus Priority"));
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("CBBeep_TY4"))->text(), QStringLiteral("Beeper for errors messages"));
    EXPECT_EQ(w(QStringLiteral("EDruck2_TY4"))->toolTip(), QStringLiteral("Steps of 100ms"));
    app().Sprache = true;
    page->retranslate();
    EXPECT_EQ(w<QCheckBox>(QStringLiteral("CB1_TY4"))->text(), QStringLiteral("bistabil"));
    EXPECT_EQ(w<QLabel>(QStringLiteral("LVorrang3_TY4"))->text(), QStringLiteral("Bus-Priorität"));
}

} // namespace
