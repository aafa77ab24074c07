// The KV16 edit fields: what a typed value stores, one table for every field type.
#include "kv16fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

using namespace vc;
using namespace vc::test;

namespace {

// One row per typed value. Exactly one of 'number' and 'text' is set, and the test checks the
// numeric getter against 'expected' when it exists, otherwise the text getter against
// 'expectedText'.
struct FieldCase {
    const char *field;
    const char *typed;
    int expected; // stored number; -1 for text rows
    const char *expectedText;
    std::function<int(const TKV16 &)> number;
    std::function<QString(const TKV16 &)> text;
};

void PrintTo(const FieldCase &c, std::ostream *os)
{
    *os << c.field << " <- \"" << c.typed << "\"";
}

// The rows pin the storage rules. Out-of-range or unparseable times, delays and codes store 0:
// "24" hours, "75" minutes, start delay "255" (254 is kept), "300", "-1" and "x". Codes accept
// 255, and " 7 " stores 7. For the interval, empty, "0" and "256" store 240, while "255" is kept.
// Address "80" stores 64, and port "67540" or "port" stores 2004. Texts are trimmed, an empty
// device name stores "Default", and a relay name of 33 characters keeps its first 29.
const FieldCase kFields[] = {
    {"EStu1", "23", 23, nullptr, [](const TKV16 &r) { return int(r.EndStunde_KV16[1]); }, {}},
    {"EStu1", "24", 0, nullptr, [](const TKV16 &r) { return int(r.EndStunde_KV16[1]); }, {}},
    {"EMin16", "75", 0, nullptr, [](const TKV16 &r) { return int(r.EndMinute_KV16[16]); }, {}},
    {"EMin16", "59", 59, nullptr, [](const TKV16 &r) { return int(r.EndMinute_KV16[16]); }, {}},
    {"ETagStu4", "x", 0, nullptr, [](const TKV16 &r) { return int(r.TagEndStunde_KV16[4]); }, {}},
    {"ETagMin4", " 7 ", 7, nullptr, [](const TKV16 &r) { return int(r.TagEndMinute_KV16[4]); }, {}},
    {"EStart3", "254", 254, nullptr, [](const TKV16 &r) { return int(r.Start_KV16[3]); }, {}},
    {"EStart3", "255", 0, nullptr, [](const TKV16 &r) { return int(r.Start_KV16[3]); }, {}},
    {"EEND6", "300", 0, nullptr, [](const TKV16 &r) { return int(r.Ende_KV16[6]); }, {}},
    {"EEnd16", "12", 12, nullptr, [](const TKV16 &r) { return int(r.Ende_KV16[16]); }, {}},
    {"EC011", "255", 255, nullptr, [](const TKV16 &r) { return int(r.Code_KV16[1][1]); }, {}},
    {"EC164", "300", 0, nullptr, [](const TKV16 &r) { return int(r.Code_KV16[16][4]); }, {}},
    {"EC164", "-1", 0, nullptr, [](const TKV16 &r) { return int(r.Code_KV16[16][4]); }, {}},
    {"EIntervall_KV16", "", 240, nullptr, [](const TKV16 &r) { return int(r.Intervall_KV16); }, {}},
    {"EIntervall_KV16", "0", 240, nullptr, [](const TKV16 &r) { return int(r.Intervall_KV16); }, {}},
    {"EIntervall_KV16", "255", 255, nullptr, [](const TKV16 &r) { return int(r.Intervall_KV16); }, {}},
    {"EIntervall_KV16", "256", 240, nullptr, [](const TKV16 &r) { return int(r.Intervall_KV16); }, {}},
    {"EAdr_alt_KV16", "79", 79, nullptr, [](const TKV16 &r) { return int(r.Geradr_KV16); }, {}},
    {"EAdr_alt_KV16", "80", 64, nullptr, [](const TKV16 &r) { return int(r.Geradr_KV16); }, {}},
    {"E_Port_KV16", "2005", 2005, nullptr, [](const TKV16 &r) { return int(r.Port_KV16); }, {}},
    {"E_Port_KV16", "67540", 2004, nullptr, [](const TKV16 &r) { return int(r.Port_KV16); }, {}},
    {"E_Port_KV16", "port", 2004, nullptr, [](const TKV16 &r) { return int(r.Port_KV16); }, {}},
    {"EName_KV16", "  Halle 3  ", -1, "Halle 3", {}, [](const TKV16 &r) { return r.Geraetename_KV16; }},
    {"EName_KV16", "", -1, "Default", {}, [](const TKV16 &r) { return r.Geraetename_KV16; }},
    {"EOut2", "123456789012345678901234567890123", -1, "12345678901234567890123456789", {},
     [](const TKV16 &r) { return r.Relaisname_KV16[2]; }},
    {"E_IP_KV16", " 10.0.0.17 ", -1, "10.0.0.17", {}, [](const TKV16 &r) { return r.IP_KV16; }},
};

class KV16Fields : public KV16Fixture, public ::testing::WithParamInterface<FieldCase>
{
};

TEST_P(KV16Fields, TypedValueStoresAsTheFieldSays)
{
    const FieldCase &c = GetParam();
    auto *edit = w<QLineEdit>(QString::fromLatin1(c.field));
    ASSERT_NE(edit, nullptr);
    // setText alone does not emit editingFinished. The signal is emitted by hand so the page's
    // store handler runs exactly as after typing.
    edit->setText(QString::fromLatin1(c.typed));
    emit edit->editingFinished();
    if (c.number)
        EXPECT_EQ(c.number(rec()), c.expected);
    else
        EXPECT_EQ(c.text(rec()), QString::fromLatin1(c.expectedText));
    // Every row marks the project changed exactly once, including those whose input is refused and
    // replaced by 0 or a default.
    EXPECT_EQ(host.changes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, KV16Fields, ::testing::ValuesIn(kFields));

class KV16Display : public KV16Fixture
{
protected:
    // Visible within its own tab, whichever tab is shown.
    bool shown(const char *name) const
    {
        // The loop climbs from the widget to the ancestor whose parent is a QStackedWidget, which
        // is the tab page. It then asks isVisibleTo that page, so a field on a tab that is not
        // shown still counts as visible. Without a stacked ancestor it climbs to the top-level
        // widget.
        QWidget *widget = w(QString::fromLatin1(name));
        QWidget *tab = widget;
        while (tab->parentWidget() && !qobject_cast<QStackedWidget *>(tab->parentWidget()))
            tab = tab->parentWidget();
        return widget->isVisibleTo(tab);
    }
};

TEST_F(KV16Display, BistablePairHidesTheSecondOutput)
{
    page->show();
    // Ticking CB3 sets Bistabil_KV16[3]. With that pair bistable, output 6's own fields disappear,
    // while EEND6 and every field of output 5 stay visible.
    w<QCheckBox>(QStringLiteral("CB3"))->click();
    ASSERT_TRUE(rec().Bistabil_KV16[3]);
    for (const char *name : {"P6", "P6b", "EOut6", "EOut6b", "EStu6", "EMin6", "ETagStu6", "ETagMin6",
                             "Lh6", "Lmin6", "LTh6", "LTmin6", "LStat6", "EStart6", "Ls6", "EC061",
                             "EC062", "EC063", "EC064"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("EEND6"));
    EXPECT_TRUE(shown("EOut5"));

    rec().Relaisname_KV16[6] = QStringLiteral("Tor");
    rec().Schalt_KV16[6] = true;
    app().Sprache = false;
    // Unticking resets output 6: its name becomes the default in the current language ("Relay 6",
    // since Sprache is false), and its switch state is cleared.
    w<QCheckBox>(QStringLiteral("CB3"))->click();
    EXPECT_EQ(rec().Relaisname_KV16[6], QStringLiteral("Relay 6"));
    EXPECT_FALSE(rec().Schalt_KV16[6]);
    EXPECT_TRUE(shown("EOut6"));
    EXPECT_TRUE(shown("EC061"));
}

TEST_F(KV16Display, ShowsAndNormalisesAsDescribed)
{
    struct Row {
        int interval;
        int storedAfter;
        const char *caption;
        const char *field;
    };
    // Each row gives the stored interval, what aktualisieren leaves in the record, the monitoring
    // caption and the field text. 0 and 250 become 240, 255 stays with an empty field, and 17 is
    // kept.
    const Row rows[] = {{0, 240, "aktiviert", "240"}, {250, 240, "aktiviert", "240"},
                        {255, 255, "deaktiviert", ""}, {17, 17, "aktiviert", "17"}};
    for (const Row &row : rows) {
        rec().Intervall_KV16 = quint8(row.interval);
        page->aktualisieren();
        EXPECT_EQ(rec().Intervall_KV16, row.storedAfter) << row.interval;
        EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(w<QLineEdit>(QStringLiteral("EIntervall_KV16"))->text(), QString::fromLatin1(row.field));
    }
    // Hardware ids 9 and 10 show no board text, 11 shows "1.1", and 123 shows "1.2".
    for (auto [hw, shown] : {std::pair{9, ""}, {10, ""}, {11, "1.1"}, {123, "1.2"}}) {
        rec().Kennung_HW_KV16 = quint8(hw);
        page->aktualisieren();
        EXPECT_EQ(w<QLabel>(QStringLiteral("LBoardtext_KV16"))->text(), QString::fromLatin1(shown));
    }
    // These values are out of range or special, as if loaded. Hours 30, end delay 255 and minutes
    // 75 are all reset to 0, with minutes shown as "00". A power-on count of 22000 shows an empty
    // label, while a brown-out count of 0 shows "0".
    rec().PowerOn_KV16 = 22000;
    rec().BrownOut_KV16 = 0;
    rec().EndMinute_KV16[2] = 75;
    rec().TagEndStunde_KV16[5] = 30;
    rec().Ende_KV16[4] = 255; // loaded: the rules a Receive follows apply
    page->aktualisieren();
    EXPECT_EQ(rec().TagEndStunde_KV16[5], 0);
    EXPECT_EQ(rec().Ende_KV16[4], 0);
    EXPECT_EQ(w<QLabel>(QStringLiteral("LPowerOn2"))->text(), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("LBrownout2"))->text(), QStringLiteral("0"));
    EXPECT_EQ(rec().EndMinute_KV16[2], 0);
    EXPECT_EQ(w<QLineEdit>(QStringLiteral("EMin2"))->text(), QStringLiteral("00"));
    EXPECT_EQ(host.changes, 0); // display rules never mark the project changed
}

// Leaving a field by focus, as a technician does with Tab or the mouse, whether or not
// the line edit counts its text as changed.
TEST_F(KV16Display, LeavingTheEmptyIntervalSwitchesMonitoringOn)
{
    rec().Intervall_KV16 = 255; // a module with monitoring off
    page->aktualisieren();
    page->show();
    // Making the page the active window lets setFocus take effect, so the focus-out that stores
    // the field really happens.
    QApplication::setActiveWindow(page.get());
    auto *interval = w<QLineEdit>(QStringLiteral("EIntervall_KV16"));
    auto *other = w<QLineEdit>(QStringLiteral("E_IP_KV16"));
    auto focus = [](QLineEdit *edit) {
        edit->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(edit->hasFocus());
    };

    // A second pass after re-displaying checks that leaving the empty field works again. It must
    // work whether or not the edit regards its text as changed.
    for (int pass = 0; pass < 2; ++pass) {
        focus(interval);
        focus(other);
        EXPECT_EQ(rec().Intervall_KV16, 240) << pass;
        EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QStringLiteral("aktiviert"));
        rec().Intervall_KV16 = 255; // switched off again; the field shows empty
        page->aktualisieren();
        ASSERT_EQ(interval->text(), QString());
    }

    // Typing 255 and leaving switches monitoring off and keeps it off.
    rec().Intervall_KV16 = 240;
    page->aktualisieren();
    focus(interval);
    interval->selectAll();
    // insert marks the text as typed, unlike setText. Leaving the field must store 255, empty the
    // field and show monitoring as off.
    interval->insert(QStringLiteral("255"));
    focus(other);
    EXPECT_EQ(rec().Intervall_KV16, 255);
    EXPECT_EQ(interval->text(), QString());
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QStringLiteral("deaktiviert"));
}

TEST_F(KV16Display, FactoryTabOnlyInServiceMode)
{
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1"));
    // Index 4 is TSWerk, the factory tab, as TabSheetsAreNamed checks.
    EXPECT_FALSE(tabs->isTabVisible(4));
    // The page is rebuilt after setting TW_HS so the new page sees service mode when it is
    // constructed.
    page.reset();
    app().TW_HS = true;
    page = std::make_unique<TFKV161>();
    EXPECT_TRUE(w<QTabWidget>(QStringLiteral("PC1"))->isTabVisible(4));
}

// A language switch with the page open shows every text derived from the record in the
// new language, the monitoring state too.
TEST_F(KV16Display, LanguageSwitchRenamesDerivedTexts)
{
    rec().Intervall_KV16 = 255;
    page->aktualisieren();
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QStringLiteral("deaktiviert"));
    app().Sprache = false;
    // retranslate must rebuild the monitoring caption from the record, not only the fixed texts.
    // "deaktiviert" becomes "inactive" and back again.
    page->retranslate();
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QStringLiteral("inactive"));
    EXPECT_EQ(w<QPushButton>(QStringLiteral("BReceive_KV16"))->text(), QStringLiteral("Receive"));
    EXPECT_EQ(w<QGroupBox>(QStringLiteral("GBUeberwachung_KV16"))->title(), QStringLiteral("Monitoring "));
    app().Sprache = true;
    page->retranslate();
    EXPECT_EQ(w<QLabel>(QStringLiteral("PNORM_KV16"))->text(), QStringLiteral("deaktiviert"));
}

// Every tab sheet carries its described name.
TEST_F(KV16Display, TabSheetsAreNamed)
{
    auto *tabs = w<QTabWidget>(QStringLiteral("PC1"));
    const QStringList names{"TSEinstellung", "TSOut", "TSCode", "TSService", "TSWerk"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(tabs->widget(i)->objectName(), names.at(i));
}

// The factory tab's sending buttons check service mode in their handlers too: clicked
// while the tab is hidden, they send nothing.
TEST_F(KV16Display, FactoryButtonsSendNothingOutsideServiceMode)
{
    ASSERT_FALSE(app().TW_HS);
    for (const char *name : {"BEmpfangen_KV16", "BDatenholen_KV16", "B_Setup_KV16", "BChangeB_KV16"}) {
        auto *b = w<QPushButton>(QString::fromLatin1(name));
        // Each button is enabled by force so that the click reaches its handler. The handler alone
        // must refuse outside service mode, which leaves the link unconnected and shows no dialog.
        b->setEnabled(true);
        b->click(); // sending would happen right here
        EXPECT_FALSE(linkState().Connected) << name;
    }
    EXPECT_TRUE(home.dialogs.texts().isEmpty());
}

} // namespace
