// Selecting a device in the tree starts its page with the box that sends the PC time
// unticked, and the status polling off, where the family says so; one row per family
// that has the box.

#include "familypage.h"

#include <QCheckBox>

namespace vc::test {
namespace {

struct PcTimeRow {
    const char *family;
    Family f;
    const char *sendBox;
    bool keptOnSelection;
    const char *polling; // the status polling box (null: none)
};

void PrintTo(const PcTimeRow &row, std::ostream *os)
{
    *os << row.family;
}

class PcTimeBoxOnSelection : public FamilyPageTest<PcTimeRow>
{
};

TEST_P(PcTimeBoxOnSelection, StartsAsTheFamilySays)
{
    const PcTimeRow &row = GetParam();
    page = openFamilyPage(row.f, host);
    ASSERT_TRUE(page);
    auto *send = page->findChild<QCheckBox *>(QString::fromLatin1(row.sendBox));
    ASSERT_TRUE(send);
    QCheckBox *polling = row.polling ? page->findChild<QCheckBox *>(QString::fromLatin1(row.polling)) : nullptr;
    ASSERT_EQ(polling != nullptr, row.polling != nullptr);
    send->setChecked(true);
    if (polling)
        polling->setChecked(true);

    page->afterOpen(); // the tree selects the device again
    EXPECT_EQ(send->isChecked(), row.keptOnSelection);
    if (polling)
        EXPECT_FALSE(polling->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Families, PcTimeBoxOnSelection,
                         ::testing::Values(PcTimeRow{"QVx", Family::QVx, "CBSystemzeit_QVx", false, "CBZeit"},
                                           PcTimeRow{"ZLx", Family::ZLx, "CBSystemzeit_ZLx", false, "CBZeit_ZLx"},
                                           PcTimeRow{"HT2", Family::HT2, "CBSystemzeit_HT2", false, nullptr},
                                           PcTimeRow{"JG1", Family::JG1, "CBSystemzeit_JG1", true, nullptr}),
                         [](const ::testing::TestParamInfo<PcTimeRow> &info) { return std::string(info.param.family); });

} // namespace
} // namespace vc::test
