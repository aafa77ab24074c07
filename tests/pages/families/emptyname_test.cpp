// The refresh gives a record without a name the family's name, on every family whose
// page does so; the name field shows it and the record keeps it.
#include "familypage.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht4description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/pk1description.h"
#include "pages/outputs/we1description.h"

using namespace vc;

namespace {

struct EmptyNameRow {
    Family family;
    const char *name;          // what an empty name becomes
    QString &(*recordName)();  // the first record's name
};

template <typename R>
QString &firstName()
{
    return RecordTraits<R>::pool().records[0].*RecordTraits<R>::name;
}

class EmptyName : public ::testing::TestWithParam<EmptyNameRow>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
    }

    test::TestHome home;
    test::FamilyPageHost host;
    std::unique_ptr<DevicePage> page;
};

TEST_P(EmptyName, BecomesTheFamilysNameAtTheRefresh)
{
    const EmptyNameRow &row = GetParam();
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    auto *field = page->findChild<QLineEdit *>(QStringLiteral("EName_")
                                               + QLatin1String(familyInfo(row.family).model));
    ASSERT_NE(field, nullptr);
    for (const char *stored : {"", "   "}) {
        SCOPED_TRACE(std::string("stored '") + stored + "'");
        row.recordName() = QString::fromLatin1(stored);
        page->aktualisieren();
        EXPECT_EQ(row.recordName(), QString::fromLatin1(row.name));
        EXPECT_EQ(field->text(), QString::fromLatin1(row.name));
    }
    // A name of its own stays as it is.
    row.recordName() = QStringLiteral("Halle 2");
    page->aktualisieren();
    EXPECT_EQ(row.recordName(), QStringLiteral("Halle 2"));
}

INSTANTIATE_TEST_SUITE_P(
    Families, EmptyName,
    ::testing::Values(EmptyNameRow{Family::KV16, "Default", firstName<TKV16>},
                      EmptyNameRow{Family::KX8, "Default", firstName<TKX8>},
                      EmptyNameRow{Family::WE1, "Default", firstName<TWE1>},
                      EmptyNameRow{Family::PK1, "Default", firstName<TPK1>},
                      EmptyNameRow{Family::HT4, "Default", firstName<THT4>},
                      EmptyNameRow{Family::HT2, "HT2 Master Control", firstName<THT2>}),
    [](const ::testing::TestParamInfo<EmptyNameRow> &info) { return std::string(familyInfo(info.param.family).model); });

} // namespace
