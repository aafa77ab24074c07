// The main window's status bar names the device whose page is shown, on every family with a
// device page: refreshed for its selected record, the page puts that record's name into
// panel 1, whatever another device left there.
#include "familypage.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht4description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/inputs/gk3vdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/pk1description.h"
#include "pages/outputs/we1description.h"

#include <QMap>

#include <algorithm>

using namespace vc;

namespace {

struct StatusRow {
    Family family;
    QString &(*recordName)(); // the first record's name
};

template <typename R>
QString &firstName()
{
    return RecordTraits<R>::pool().records[0].*RecordTraits<R>::name;
}

class StatusRecordingHost : public test::FamilyPageHost
{
public:
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }
    QMap<int, QString> status;
};

class StatusDevice : public ::testing::TestWithParam<StatusRow>
{
protected:
    void TearDown() override
    {
        page.reset();
        setPageHost(nullptr);
    }
    test::TestHome home;
    StatusRecordingHost host;
    std::unique_ptr<DevicePage> page;
};

TEST_P(StatusDevice, PanelOneNamesTheSelectedDevice)
{
    const StatusRow &row = GetParam();
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    host.status[1] = QStringLiteral("ZLx NTP/DCF Master Clock");
    const QString name = QStringLiteral("Halle ") + QLatin1String(familyInfo(row.family).model);
    row.recordName() = name;
    page->aktualisieren();
    EXPECT_EQ(host.status.value(1), name);
}

const StatusRow kRows[] = {
    {Family::KV16, firstName<TKV16>}, {Family::KX8, firstName<TKX8>},   {Family::PK1, firstName<TPK1>},
    {Family::WE1, firstName<TWE1>},   {Family::PW16, firstName<TPW16>}, {Family::TY4, firstName<TTY4>},
    {Family::XU20, firstName<TXU20>}, {Family::GK3V, firstName<TGK3V>}, {Family::HT2, firstName<THT2>},
    {Family::HT4, firstName<THT4>},   {Family::JG1, firstName<TJG1>},   {Family::QVx, firstName<TPQVx>},
    {Family::ZLx, firstName<TPZLx>},
};

INSTANTIATE_TEST_SUITE_P(Families, StatusDevice, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<StatusRow> &info) {
                             return std::string(familyInfo(info.param.family).model);
                         });

// Every family with a device page of its own has a row (the Y16 has a placeholder only).
TEST(StatusDeviceRows, CoverEveryFamilyWithADevicePage)
{
    for (const FamilyInfo &i : families()) {
        if (!i.hasPage || i.family == Family::Y16)
            continue;
        EXPECT_TRUE(std::any_of(std::begin(kRows), std::end(kRows), [&i](const StatusRow &r) { return r.family == i.family; }))
            << i.model;
    }
}

} // namespace
