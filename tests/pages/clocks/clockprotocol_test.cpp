// The frames of the clock protocol: the daylight-saving rows byte for byte, their compare
// lines, and the network address a write sends.
#include "pages/clocks/clockprotocol.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "qvxfixture.h"

#include <gtest/gtest.h>

using namespace vc;
using namespace vc::test;

namespace {

// SetUp puts the default daylight-saving table into the settings before every test here, so each
// starts from the same Sommerstart and Sommerende.
struct DefaultTable : ::testing::Test {
    TestHome home;
    void SetUp() override { setDefaultDstTable(); }
};

// The default table: last Sunday of March 02:00 to last Sunday of October 03:00.
const QVector<int> kMarchSundays{31, 30, 29, 28, 26, 25, 31, 30, 28, 27, 26, 25, 30, 29, 28, 27, 25, 31, 30, 29, 27};
// Like the March list, one day per year from 2024 to 2044, 21 entries.
const QVector<int> kOctoberSundays{27, 26, 25, 31, 29, 28, 27, 26, 31, 30, 29, 28, 26, 25, 31, 30, 28, 27, 26, 25, 30};

TEST_F(DefaultTable, RowFramesByteForByte)
{
    const ClockProtocol p;
    // Rows 1 to 4 carry day, month, hour and minute of the start and rows 5 to 8 the same of the
    // end; only the two day rows vary by year, so entries 0, 1 and 5 are never read.
    const QVector<int> constant[] = {{}, {}, QVector<int>(21, 3), QVector<int>(21, 2), QVector<int>(21, 0),
                                     {}, QVector<int>(21, 10), QVector<int>(21, 3), QVector<int>(21, 0)};
    for (int row = 1; row <= kDstRows; ++row) {
        SCOPED_TRACE(row);
        FrameBytes d;
        d.fill(0xAA); // whatever the previous request left
        buildDstWrite(d, p, row, app().Sommerstart, app().Sommerende);
        const QVector<int> years = row == 1 ? kMarchSundays : row == 5 ? kOctoberSundays : constant[row];
        std::array<int, 33> expected{};
        // Data[1] is 5 + row, so row 1 writes 6 and row 8 writes 13; Data[2] is 62 in every row.
        expected[1] = 5 + row;
        expected[2] = 62;
        // Years run backwards from Data[32]: year 1 (2024) sits at Data[32] and year 21 (2044) at
        // Data[12], while Data[3..11] must stay zero over the 0xAA fill.
        for (int y = 1; y <= 21; ++y)
            expected[size_t(33 - y)] = years.at(y - 1);
        for (int i = 1; i <= 32; ++i)
            EXPECT_EQ(d[i], expected[size_t(i)]) << "Data[" << i << "]";
        // A freshly built row compares equal to the table it came from.
        EXPECT_TRUE(compareDstRow(d, row, app().Sommerstart, app().Sommerende, true).isEmpty());
    }
}

TEST_F(DefaultTable, ReadRequestsAndRowsOfTheirReplies)
{
    ClockProtocol zlx;
    // These four fields give the ZLx cases their own codes: reads of rows 1 to 8 use 186 to 193
    // with marker 12, where the default uses 26 to 33 with 0.
    zlx.dstWriteFirst = 106;
    zlx.dstReadFirst = 186;
    zlx.dstWriteMarker = 12;
    zlx.dstReadMarker = 12;
    const struct {
        ClockProtocol p;
        int row, code, marker;
    } cases[] = {{ClockProtocol{}, 1, 26, 0}, {ClockProtocol{}, 8, 33, 0}, {zlx, 1, 186, 12}, {zlx, 8, 193, 12}};
    for (const auto &c : cases) {
        FrameBytes d;
        d.fill(0x55);
        buildDstRead(d, c.p, c.row);
        EXPECT_EQ(d[1], c.code);
        EXPECT_EQ(d[2], c.marker);
        // A read request carries only code and marker; Data[3..32] are cleared over the 0x55 fill.
        for (int i = 3; i <= 32; ++i)
            EXPECT_EQ(d[i], 0);
        EXPECT_EQ(dstReadRow(c.p, c.code), c.row);
    }
    // Codes just outside 26..33 map to row 0.
    EXPECT_EQ(dstReadRow(ClockProtocol{}, 25), 0);
    EXPECT_EQ(dstReadRow(ClockProtocol{}, 34), 0);
}

TEST_F(DefaultTable, EachDifferingYearGivesItsLine)
{
    FrameBytes d{};
    buildDstWrite(d, ClockProtocol{}, 7, app().Sommerstart, app().Sommerende);
    // dstPos(y) is year y's byte, which the row test expects at Data[33 - y].
    d[dstPos(7)] = 4;  // 2030
    d[dstPos(21)] = 2; // 2044
    // One line per differing year in year order, compared exactly in both languages.
    EXPECT_EQ(compareDstRow(d, 7, app().Sommerstart, app().Sommerende, true),
              (QStringList{"- 2030 Stunde Sommerzeitende unterschiedlich", "- 2044 Stunde Sommerzeitende unterschiedlich"}));
    EXPECT_EQ(compareDstRow(d, 7, app().Sommerstart, app().Sommerende, false),
              (QStringList{"- 2030Hour end of summertime different", "- 2044Hour end of summertime different"}));
}

TEST(ClockNetwork, AddressBytesAndTheirChecks)
{
    FrameBytes d{};
    putNetworkAddress(d, ClockProtocol{}, {QStringLiteral("192.168.0.254"), 2004});
    // Four octets from Data[32] downward, then the port high byte first: 2004 = 7 × 256 + 212.
    EXPECT_EQ((std::array<int, 6>{d[32], d[31], d[30], d[29], d[28], d[27]}),
              (std::array<int, 6>{192, 168, 0, 254, 7, 212}));
    EXPECT_EQ(networkAddressOf(d, ClockProtocol{}), (NetworkAddress{QStringLiteral("192.168.0.254"), 2004}));

    // Blanks around the address are trimmed and an octet's leading zeros dropped; port 65535 is
    // accepted.
    EXPECT_EQ(checkedNetworkAddress(QStringLiteral(" 10.0.0.007 "), QStringLiteral("65535")),
              (NetworkAddress{QStringLiteral("10.0.0.7"), 65535}));
    // Rejected: an octet over 255, three or five parts, port 65536, port 0 and an empty port.
    for (const auto &bad : {std::pair{"256.0.0.1", "2004"}, {"10.0.0", "2004"}, {"10.0.0.1.2", "2004"},
                            {"10.0.0.1", "65536"}, {"10.0.0.1", "0"}, {"10.0.0.1", ""}}) {
        EXPECT_FALSE(checkedNetworkAddress(QString::fromLatin1(bad.first), QString::fromLatin1(bad.second)))
            << bad.first << ":" << bad.second;
    }
}

} // namespace

// The identity reply (42) names the device type where each clock family's devices put it;
// a compare takes it from there too.
TEST(ClockIdentity, TypeIdStandsWhereTheFamilysDevicesPutIt)
{
    const struct {
        const char *family;
        const ClockProtocol &protocol;
        int typePos;
    } rows[] = {{"QVx", qvxProtocol(), 12}, {"JG1", jg1Protocol(), 12}, {"ZLx", zlxProtocol(), 9}};
    // QVx and JG1 read the type at Data[12], ZLx at Data[9].
    for (const auto &row : rows)
        EXPECT_EQ(row.protocol.identityTypePos, row.typePos) << row.family;
}
