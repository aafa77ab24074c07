// One rule on every family: a header run that cannot do anything on the family is
// disabled, its tooltip says why in the current language, and the link's "idle again"
// never enables it; the runs a family has stay enabled without such a tooltip. On a page
// that only shows its device the fields behind such controls are withdrawn alike.
#include "familypage.h"

#include <QPushButton>

using namespace vc;

namespace {

struct WithdrawnRow {
    Family family;
    bool receive, compare, send; // the run is available
    const char *german;          // the reason starts so (empty: every run available)
    const char *english;
    const char *buttonSuffix = nullptr; // the header buttons' names end so (default: _<model>)
};

class WithdrawnRuns : public ::testing::TestWithParam<WithdrawnRow>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        app().Sprache = true;
    }

    test::TestHome home;
    test::FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

TEST_P(WithdrawnRuns, DisabledWithTheReasonInBothLanguages)
{
    const WithdrawnRow &row = GetParam();
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "German" : "English");
        app().Sprache = german;
        page = test::openFamilyPage(row.family, host);
        ASSERT_NE(page, nullptr);
        // The language switch of an open page as well.
        app().Sprache = !german;
        page->retranslate();
        app().Sprache = german;
        page->retranslate();
        page->Sendenausblenden();

        const QString suffix = row.buttonSuffix ? QString::fromLatin1(row.buttonSuffix)
                                                : QLatin1Char('_') + QLatin1String(familyInfo(row.family).model);
        const struct {
            const char *stem;
            bool available;
        } runs[] = {{"BReceive", row.receive}, {"BCompare", row.compare}, {"BSend", row.send}};
        for (const auto &run : runs) {
            auto *b = page->findChild<QPushButton *>(QLatin1String(run.stem) + suffix);
            ASSERT_NE(b, nullptr) << run.stem;
            EXPECT_EQ(b->isEnabled(), run.available) << run.stem;
            if (run.available) {
                EXPECT_TRUE(b->toolTip().isEmpty()) << run.stem << ": " << b->toolTip().toStdString();
            } else {
                EXPECT_TRUE(b->toolTip().startsWith(QString::fromUtf8(german ? row.german : row.english)))
                    << run.stem << ": " << b->toolTip().toStdString();
                // A click does nothing: no run, no message.
                b->click();
                EXPECT_FALSE(page->runActive());
                EXPECT_TRUE(home.dialogs.shown.isEmpty());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, WithdrawnRuns,
    ::testing::Values(
        WithdrawnRow{Family::XU20, false, false, false, "Das XU20 gibt seinen Speicher nicht", "The XU20 does not give"},
        WithdrawnRow{Family::GK3V, false, false, false, "Das GK3V tauscht keine Daten", "The GK3V exchanges no data"},
        WithdrawnRow{Family::PK1, false, false, false, "Diese Seite zeigt die Einstellungen des PK1 nur an",
                     "This page only shows the settings of the PK1"},
        WithdrawnRow{Family::HT4, false, false, false, "Diese Seite zeigt die Einstellungen des HT4 nur an",
                     "This page only shows the settings of the HT4"},
        WithdrawnRow{Family::KX8, true, true, false, "Senden ist beim KX8 nicht möglich", "Sending is not possible for the KX8"},
        WithdrawnRow{Family::KV16, true, true, true, "", ""}, WithdrawnRow{Family::PW16, true, true, true, "", ""},
        WithdrawnRow{Family::TY4, true, true, true, "", ""}, WithdrawnRow{Family::WE1, true, true, true, "", ""},
        WithdrawnRow{Family::HT2, true, true, true, "", ""}, WithdrawnRow{Family::QVx, true, true, true, "", "", ""},
        // The ZLx's header runs are named as the QVx's (its "_ZLx" buttons are the event table's).
        WithdrawnRow{Family::ZLx, true, true, true, "", "", ""}, WithdrawnRow{Family::JG1, true, true, true, "", ""}),
    [](const ::testing::TestParamInfo<WithdrawnRow> &info) { return std::string(familyInfo(info.param.family).model); });

// A page that only shows its device: in service mode the fields that would take a value
// for a withdrawn control (factory values, the new address, the interval...) take no
// input either; they are disabled with the same reason, in the current language.
struct ShownOnlyRow {
    Family family;
    const char *german; // the reason starts so
    const char *english;
    std::vector<const char *> fields;
};

void PrintTo(const ShownOnlyRow &row, std::ostream *os)
{
    *os << familyInfo(row.family).model;
}

class ShownOnlyFields : public ::testing::TestWithParam<ShownOnlyRow>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
        app().Sprache = true;
        app().TW_HS = false;
    }

    test::TestHome home;
    test::FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

TEST_P(ShownOnlyFields, TakeNoInputAndSayWhy)
{
    const ShownOnlyRow &row = GetParam();
    app().TW_HS = true;
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    // Opened in one language, switched to the other and back.
    for (const bool german : {true, false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        app().Sprache = german;
        page->retranslate();
        for (const char *name : row.fields) {
            SCOPED_TRACE(name);
            QWidget *field = page->findChild<QWidget *>(QString::fromLatin1(name));
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->isEnabled());
            EXPECT_TRUE(field->toolTip().startsWith(QString::fromUtf8(german ? row.german : row.english)))
                << field->toolTip().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, ShownOnlyFields,
    ::testing::Values(ShownOnlyRow{Family::PK1, "Diese Seite zeigt die Einstellungen des PK1 nur an",
                                   "This page only shows the settings of the PK1",
                                   {"EBoard_PK1", "EGeraetekennung_PK1", "E_SN_PK1", "EAdr_neu_PK1",
                                    "EIntervall_PK1", "EGesPower_PK1"}},
                      ShownOnlyRow{Family::HT4, "Diese Seite zeigt die Einstellungen des HT4 nur an",
                                   "This page only shows the settings of the HT4",
                                   {"EBoard_HT4", "EGeraetekennung_HT4", "E_SN_HT4", "EAdr_neu_HT4",
                                    "EIntervall_HT4"}}),
    [](const ::testing::TestParamInfo<ShownOnlyRow> &info) { return std::string(familyInfo(info.param.family).model); });

} // namespace
