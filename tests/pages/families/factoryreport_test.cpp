// The factory report 63/7 of every family that keeps it, one row each: where the board
// version, the device id and the serial number stand in the reply. Families whose report
// changes nothing in the record declare none.
#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/common/core/deviceservices.h"
#include "pages/common/core/pageservices.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vc;

namespace {

struct Kept {
    int board = -1;
    int deviceId = -1;
    QString serial;
};

struct ReportRow {
    const char *family;
    std::function<const PageServices &()> services;
    // Stores a reply by the family's layout into a fresh record and returns what it kept.
    std::function<Kept(const Type_RXData &, const IdentityLayout &)> store;
    bool keepsReport;
    int boardPos, deviceIdPos, serialFirst; // as the family's devices send them
};

void PrintTo(const ReportRow &row, std::ostream *os)
{
    *os << row.family;
}

template <typename R>
Kept storeInto(const Type_RXData &rx, const IdentityLayout &layout)
{
    using T = RecordTraits<R>;
    R r{};
    storeIdentity(r, rx, layout);
    return {r.*T::boardVersion, r.*T::deviceId, r.*T::serial};
}

template <typename R>
ReportRow row(const char *family, const PageDescription<R> &(*description)(), bool keeps, int board, int id,
              int serial)
{
    return {family, [description]() -> const PageServices & { return description().services; }, storeInto<R>,
            keeps, board, id, serial};
}

class FactoryReportRow : public ::testing::TestWithParam<ReportRow>
{
};

TEST_P(FactoryReportRow, IsReadWhereTheDeviceSendsIt)
{
    const ReportRow &p = GetParam();
    const IdentityLayout &layout = p.services().factoryIdentity;
    if (!p.keepsReport) {
        EXPECT_EQ(layout.request, 0);
        return;
    }
    EXPECT_EQ(layout.request, 7);
    Type_RXData rx{};
    for (int i = 11; i <= 32; ++i)
        rx.Data[size_t(i)] = quint8(200 + i); // nothing here is a value the row expects
    rx.Data[1] = 63;
    rx.Data[2] = 7;
    rx.Data[10] = 1;
    rx.Data[size_t(p.boardPos)] = 23;
    rx.Data[size_t(p.deviceIdPos)] = 152;
    const quint8 serial[] = {24, 3, 1, 44}; // year, month, number high, low: 300
    for (int i = 0; i < 4; ++i)
        rx.Data[size_t(p.serialFirst + i)] = serial[i];
    const Kept kept = p.store(rx, layout);
    EXPECT_EQ(kept.board, 23);
    EXPECT_EQ(kept.deviceId, 152);
    EXPECT_EQ(kept.serial, QStringLiteral("2403300"));
}

INSTANTIATE_TEST_SUITE_P(Families, FactoryReportRow,
                         ::testing::Values(row("HT2", &ht2Description, true, 11, 12, 13),
                                           row("TY4", &ty4Description, true, 11, 12, 13),
                                           row("PW16", &pw16Description, true, 11, 12, 13),
                                           row("QVx", &qvxDescription, true, 21, 11, 12),
                                           row("JG1", &jg1Description, true, 20, 11, 12),
                                           row("XU20", &xu20Description, false, 0, 0, 0),
                                           row("KV16", &kv16Description, false, 0, 0, 0)),
                         [](const ::testing::TestParamInfo<ReportRow> &info) { return std::string(info.param.family); });

} // namespace
