// The bus-address change over every family whose page changes the address: a new address
// outside the family's range brings the family's message (in both languages) and sends
// nothing; one inside it is asked about first.
#include "familypage.h"

#include <QLineEdit>

using namespace vc;

namespace {

// Each row gives a family, the inclusive bounds of its new bus address and the exact refusal
// texts; an out-of-range case compares the whole dialog text with these, so one changed character
// in the page's message fails that family.
struct RangeRow {
    Family family;
    int min, max;
    const char *german; // the message for an address outside min..max
    const char *english;
};

// GoogleTest prints a parameter with this in failure output, so a failing row shows its family's
// model name.
void PrintTo(const RangeRow &row, std::ostream *os)
{
    *os << familyInfo(row.family).model;
}

class AddressRange : public ::testing::TestWithParam<RangeRow>
{
protected:
    // The page is released before the host is cleared, and Sprache goes back to true because the
    // test body switches it to false for the English pass.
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

TEST_P(AddressRange, OutsideTheFamilysRangeIsRefusedInsideAsked)
{
    const RangeRow &row = GetParam();
    // Sprache is set before the page is opened, and each pass ends by releasing the page, so the
    // German and English passes each work on a page of their own.
    for (const bool german : {true, false}) {
        SCOPED_TRACE(german ? "German" : "English");
        app().Sprache = german;
        page = test::openFamilyPage(row.family, host);
        ASSERT_NE(page, nullptr);
        auto *newAddress = page->findChild<QLineEdit *>(QStringLiteral("EAdr_neu_")
                                                        + QLatin1String(familyInfo(row.family).model));
        ASSERT_NE(newAddress, nullptr);
        const struct {
            int typed;
            bool inRange;
        } cases[] = {{row.min - 1, false}, {row.max + 1, false}, {row.min, true}, {row.max, true}};
        for (const auto &c : cases) {
            SCOPED_TRACE(c.typed);
            // Clearing makes the single shown dialog this case's own; the queued No declines the
            // question when the address is in range.
            home.dialogs.clear();
            home.dialogs.answers = {mrNo};
            newAddress->setText(QString::number(c.typed));
            page->changeAddress();
            // Exactly one dialog: a refusal is followed by no question, and a declined question by
            // nothing else.
            ASSERT_EQ(home.dialogs.shown.size(), 1);
            const QString text = home.dialogs.shown.first().text;
            if (c.inRange) {
                EXPECT_TRUE(text.startsWith(german ? QStringLiteral("Möchten Sie die Adresse des Gerätes ändern?")
                                                   : QStringLiteral("Do you wanna change the address")))
                    << text.toStdString();
            } else {
                EXPECT_EQ(text, QString::fromUtf8(german ? row.german : row.english));
            }
            // Neither a refusal nor a declined question starts a run or records a new address
            // (Geradrneu stays -1).
            EXPECT_FALSE(page->runActive());
            EXPECT_EQ(page->flags().Geradrneu, -1);
        }
        page.reset();
        setPageHost(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, AddressRange,
    ::testing::Values(
        RangeRow{Family::KV16, 64, 79, "Die Adresse muss im Bereich 64 bis 79 liegen!",
                 "The range of addresses must be from 64 to 79!"},
        RangeRow{Family::WE1, 148, 151, "Die Adresse muss im Bereich 148 bis 151 liegen!",
                 "The range of addresses must be from 148 to 151!"},
        RangeRow{Family::KX8, 176, 191, "Die Adresse muss im Bereich 176 bis 191 liegen!",
                 "The range of addresses must be from 176 to 191!"},
        RangeRow{Family::PW16, 80, 95, "Die Adresse muss im Bereich 80 bis 95 liegen!",
                 "The range of addresses must be from 80 to 95!"},
        RangeRow{Family::TY4, 100, 131, "Die Adresse muss im Bereich von 100 bis 131 liegen!",
                 "The range of addresses must be from 100 to 131!"},
        RangeRow{Family::XU20, 132, 147, "Die Adresse muss im Bereich von 132 bis 147 liegen!",
                 "The range of addresses must be from 132 to 147!"},
        RangeRow{Family::HT2, 96, 99, "Die Adresse muss im Bereich von 96 bis 99 liegen!",
                 "The range of addresses must be from 96 to 99!"}),
    [](const ::testing::TestParamInfo<RangeRow> &info) { return std::string(familyInfo(info.param.family).model); });

} // namespace
