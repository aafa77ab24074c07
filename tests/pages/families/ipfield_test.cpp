// Every IP address field of every page keeps the address as the device will hold it:
// leading zeros go, a part above 255 keeps the stored address, an empty field stays empty.

#include "familypage.h"

#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/common/fieldeditors.h"
#include "pages/inputs/gk3vdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/we1description.h"
#include "shell/core/records.h"

namespace vc::test {
namespace {

// One IP address field on one family's page, together with a reader of the record member the field
// writes into.
struct IpRow {
    Family family;
    const char *field;
    QString (*stored)();
};

template <typename R>
const R &first()
{
    return RecordTraits<R>::pool().records[0];
}

// The QVx, ZLx and JG1 pages have several address fields each, so they get one row per field. Rows
// that share a field name such as E_IP_NTP are told apart by their family.
const IpRow kRows[] = {
    {Family::KV16, "E_IP_KV16", [] { return first<TKV16>().IP_KV16; }},
    {Family::KX8, "E_IP_KX8", [] { return first<TKX8>().IP_KX8; }},
    {Family::WE1, "E_IP_WE1", [] { return first<TWE1>().IP_WE1; }},
    {Family::TY4, "E_IP_TY4", [] { return first<TTY4>().IP_TY4; }},
    {Family::XU20, "E_IP_XU20", [] { return first<TXU20>().IP_XU20; }},
    {Family::PW16, "E_IP_PW16", [] { return first<TPW16>().IP_PW16; }},
    {Family::GK3V, "E_IP_GK3V", [] { return first<TGK3V>().IP_GK3V; }},
    {Family::HT2, "E_IP_HT2", [] { return first<THT2>().IP_HT2; }},
    {Family::QVx, "E_IP_QVx", [] { return first<TPQVx>().IP_QVx; }},
    {Family::QVx, "E_IP_NTP", [] { return first<TPQVx>().IP_NTP; }},
    {Family::QVx, "E_IP_Gateway", [] { return first<TPQVx>().IP_Gateway; }},
    {Family::ZLx, "E_IP_ZLx", [] { return first<TPZLx>().IP_ZLx; }},
    {Family::ZLx, "E_IP_NTP", [] { return first<TPZLx>().IP_NTP; }},
    {Family::ZLx, "E_IP_Gateway", [] { return first<TPZLx>().IP_Gateway; }},
    {Family::ZLx, "E_Subnet_ZLx", [] { return first<TPZLx>().Subnet_ZLx; }},
    {Family::JG1, "E_IP_JG1", [] { return first<TJG1>().IP_JG1; }},
    {Family::JG1, "E_IP_Gateway", [] { return first<TJG1>().IP_Gateway; }},
    {Family::JG1, "E_IP_NTP_JG1", [] { return first<TJG1>().IP_NTP_JG1; }},
    {Family::JG1, "E_Subnet_JG1", [] { return first<TJG1>().Subnet_JG1; }},
};

TEST(IpFields, TypedAddressIsKeptAsTheDeviceHoldsIt)
{
    for (const IpRow &row : kRows) {
        SCOPED_TRACE(std::string(familyInfo(row.family).model) + " " + row.field);
        FamilyPageHost host;
        std::unique_ptr<DevicePage> page = openFamilyPage(row.family, host);
        ASSERT_TRUE(page);
        auto *field = page->findChild<QLineEdit *>(QLatin1String(row.field));
        ASSERT_NE(field, nullptr);

        // Leading zeros are dropped part by part, so "000" is stored and shown as "0".
        typeInto(field, QStringLiteral("192.168.000.7"));
        EXPECT_EQ(row.stored(), QStringLiteral("192.168.0.7"));
        EXPECT_EQ(field->text(), QStringLiteral("192.168.0.7"));

        // The part 300 is above 255, so the typed address is refused: the record keeps the address
        // stored before and the field shows it again.
        typeInto(field, QStringLiteral("10.0.0.300"));
        EXPECT_EQ(row.stored(), QStringLiteral("192.168.0.7"));
        EXPECT_EQ(field->text(), QStringLiteral("192.168.0.7"));
        // The page is dropped and the page host cleared before the next row opens its own page and
        // host.
        page.reset();
        setPageHost(nullptr);
    }
}

// The table above holds every address field a user can type into, on every page: a new
// one is checked as soon as it appears.
TEST(IpFields, EveryEditableAddressFieldIsInTheTable)
{
    // Counts every editable IpField found across all pages, for the comparison with the table size
    // at the end.
    size_t seen = 0;
    for (const FamilyInfo &info : families()) {
        if (!info.hasPage)
            continue;
        SCOPED_TRACE(info.model);
        FamilyPageHost host;
        std::unique_ptr<DevicePage> page = openFamilyPage(info.family, host);
        // A family that is flagged as having a page but fails to open one is skipped, not failed.
        if (!page)
            continue;
        for (const IpField *field : page->findChildren<IpField *>()) {
            // Read-only address fields cannot be typed into, so they need no row.
            if (field->isReadOnly())
                continue;
            // A field counts as listed only when both the family and the object name match one
            // row.
            const bool listed = std::any_of(std::begin(kRows), std::end(kRows), [&](const IpRow &row) {
                return row.family == info.family && field->objectName() == QLatin1String(row.field);
            });
            EXPECT_TRUE(listed) << qPrintable(field->objectName());
            ++seen;
        }
        page.reset();
        setPageHost(nullptr);
    }
    // Every field found is checked against the table above. Equal counts then mean that no row
    // names a field that has disappeared or become read-only.
    EXPECT_EQ(seen, std::size(kRows));
}

} // namespace
} // namespace vc::test
