// The default gateway's MAC address on the service tab of every network clock page, one
// row per family: the label shows what the record holds, and a family that repairs an
// empty one shows the repaired value at once.

#include "familypage.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"

#include <QLabel>

namespace vc::test {
namespace {

struct GatewayRow {
    const char *family;
    Family f;
    QString (*mac)(); // the record's gateway MAC
    void (*set)(const QString &);
    const char *emptyShows; // what an empty gateway MAC is repaired to (null: not repaired here)
};

void PrintTo(const GatewayRow &row, std::ostream *os)
{
    *os << row.family;
}

template <typename R>
GatewayRow row(const char *family, Family f, const char *emptyShows)
{
    using T = RecordTraits<R>;
    return {family, f, [] { return T::pool().records[0].MAC_Gateway; },
            [](const QString &mac) { T::pool().records[0].MAC_Gateway = mac; }, emptyShows};
}

class GatewayMacShown : public FamilyPageTest<GatewayRow>
{
};

TEST_P(GatewayMacShown, AsTheRecordHoldsIt)
{
    const GatewayRow &p = GetParam();
    page = openFamilyPage(p.f, host);
    ASSERT_TRUE(page);
    auto *label = page->findChild<QLabel *>(QStringLiteral("LMSG"));
    ASSERT_TRUE(label);
    p.set(QStringLiteral("00-1A-2B-3C-4D-5E"));
    page->aktualisieren();
    EXPECT_EQ(label->text(), QStringLiteral("00-1A-2B-3C-4D-5E"));
    if (!p.emptyShows)
        return;
    p.set(QString());
    page->aktualisieren();
    EXPECT_EQ(label->text(), QString::fromLatin1(p.emptyShows));
    EXPECT_EQ(p.mac(), QString::fromLatin1(p.emptyShows));
}

INSTANTIATE_TEST_SUITE_P(
    Families, GatewayMacShown,
    ::testing::Values(row<TPQVx>("QVx", Family::QVx, nullptr), row<TPZLx>("ZLx", Family::ZLx, nullptr),
                      row<TJG1>("JG1", Family::JG1, "00-00-00-00-00-00")),
    [](const ::testing::TestParamInfo<GatewayRow> &info) { return std::string(info.param.family); });

} // namespace
} // namespace vc::test
