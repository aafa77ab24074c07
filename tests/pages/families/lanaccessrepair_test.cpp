// The refresh gives a record without a LAN access the family's: a port of 0 becomes the
// family's port and an empty or blank IP address the family's address, on every family
// whose page does so; the fields show them and the record keeps them. A real value stays.
#include "familypage.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/inputs/gk3vdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/we1description.h"

#include <type_traits>

using namespace vc;

namespace {

struct LanAccessRow {
    Family family;
    int port;       // what a port of 0 becomes
    const char *ip; // what an empty IP address becomes
    void (*store)(int port, const QString &ip);
    int (*storedPort)();
    QString (*storedIp)();
};

template <typename R>
R &first()
{
    return RecordTraits<R>::pool().records[0];
}

template <typename R>
void store(int port, const QString &ip)
{
    auto &p = first<R>().*RecordTraits<R>::port;
    p = std::remove_reference_t<decltype(p)>(port);
    first<R>().*RecordTraits<R>::ip = ip;
}

template <typename R>
int storedPort()
{
    return int(first<R>().*RecordTraits<R>::port);
}

template <typename R>
QString storedIp()
{
    return first<R>().*RecordTraits<R>::ip;
}

template <typename R>
LanAccessRow row(Family f, int port, const char *ip)
{
    return {f, port, ip, store<R>, storedPort<R>, storedIp<R>};
}

class LanAccessRepair : public test::FamilyPageTest<LanAccessRow>
{
protected:
    test::TestHome home;
};

TEST_P(LanAccessRepair, MissingPortAndAddressBecomeTheFamilysAtTheRefresh)
{
    const LanAccessRow &r = GetParam();
    page = test::openFamilyPage(r.family, host);
    ASSERT_NE(page, nullptr);
    const QString suffix = QLatin1Char('_') + QLatin1String(familyInfo(r.family).model);
    auto *portField = page->findChild<QLineEdit *>(QStringLiteral("E_Port") + suffix);
    auto *ipField = page->findChild<QLineEdit *>(QStringLiteral("E_IP") + suffix);
    ASSERT_NE(portField, nullptr);
    ASSERT_NE(ipField, nullptr);
    for (const char *stored : {"", "   "}) {
        SCOPED_TRACE(std::string("stored IP '") + stored + "'");
        r.store(0, QString::fromLatin1(stored));
        page->aktualisieren();
        EXPECT_EQ(r.storedPort(), r.port);
        EXPECT_EQ(r.storedIp(), QString::fromLatin1(r.ip));
        EXPECT_EQ(portField->text(), QString::number(r.port));
        EXPECT_EQ(ipField->text(), QString::fromLatin1(r.ip));
    }
    // A LAN access of its own stays as it is.
    r.store(3001, QStringLiteral("10.1.2.3"));
    page->aktualisieren();
    EXPECT_EQ(r.storedPort(), 3001);
    EXPECT_EQ(r.storedIp(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(portField->text(), QStringLiteral("3001"));
    EXPECT_EQ(ipField->text(), QStringLiteral("10.1.2.3"));
}

INSTANTIATE_TEST_SUITE_P(
    Families, LanAccessRepair,
    ::testing::Values(row<TWE1>(Family::WE1, 2004, "192.168.0.240"),
                      row<TPW16>(Family::PW16, 2004, "192.168.0.240"),
                      row<TTY4>(Family::TY4, 2004, "192.168.0.240"),
                      row<TXU20>(Family::XU20, 2004, "192.168.0.240"),
                      row<TGK3V>(Family::GK3V, 2004, "192.168.0.240"),
                      row<THT2>(Family::HT2, 2004, "192.168.0.240"),
                      row<TPQVx>(Family::QVx, 2004, "192.168.0.254"),
                      row<TJG1>(Family::JG1, 2004, "192.168.0.240")),
    [](const ::testing::TestParamInfo<LanAccessRow> &info) {
        return std::string(familyInfo(info.param.family).model);
    });

} // namespace
