// The identity every family shows (board version, device id, firmware, serial number, MAC
// address), one row per family: its board-version shape, what shows empty and the labels
// that show each value. The page is opened, the record given a value, the page refreshed
// and every label under that name read.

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
#include "pages/outputs/we1description.h"

#include <QLabel>
#include <functional>

namespace vc::test {
namespace {

// One stored board version, what every board-version label then shows, and what the
// record keeps once shown. Cases run in order: a shape that keeps the label shows the
// case before it.
struct BoardCase {
    int stored;
    const char *shown;
    int kept;
};

struct Identity {
    int board = 0;
    int deviceId = 0;
    QString firmware, serial, mac;
};

// The record of the open page, reached through the family's traits.
struct RecordAccessors {
    std::function<void(const Identity &)> set;
    std::function<int()> board;
};

template <typename R>
RecordAccessors accessors(const PageDescription<R> &(*description)())
{
    using T = RecordTraits<R>;
    auto record = [] { return &T::pool().records[0]; };
    return {[record, description](const Identity &v) {
                R *r = record();
                r->*T::boardVersion = quint8(v.board);
                r->*T::deviceId = quint8(v.deviceId);
                r->*T::firmware = v.firmware;
                r->*T::serial = v.serial;
                if (description().mac)
                    r->*description().mac = v.mac;
            },
            [record] { return int(record()->*T::boardVersion); }};
}

struct IdentityRow {
    const char *family;
    Family f;
    RecordAccessors record;
    QVector<BoardCase> board;
    const char *defaultFirmware; // shows empty (null: every firmware text shows)
    int deviceIdNotSet;          // shows empty (-1: none)
    QStringList boardLabels, deviceIdLabels, firmwareLabels, serialLabels, macLabels;
};

void PrintTo(const IdentityRow &row, std::ostream *os)
{
    *os << row.family;
}

// The bus modules' and master controls' label names: <stem>_<suffix>.
QStringList names(std::initializer_list<const char *> stems, const char *suffix)
{
    QStringList list;
    for (const char *stem : stems)
        list << QString::fromLatin1(stem) + QLatin1Char('_') + QString::fromLatin1(suffix);
    return list;
}

// d.d from the first two digits, from 11 up.
const QVector<BoardCase> kFirstTwoDigits{{9, "", 9}, {10, "", 10}, {11, "1.1", 11}, {123, "1.2", 123}, {255, "2.5", 255}};
// A point before the last of two or three digits; 255 (never set) is kept as 11.
const QVector<BoardCase> kPointStoring11{{255, "1.1", 11}, {7, "", 7}, {10, "1.0", 10}, {123, "12.3", 123}};
// A point before the last of two or three digits; 255 (never set) shows nothing.
const QVector<BoardCase> kPointNot255{{255, "", 255}, {7, "", 7}, {11, "1.1", 11}, {123, "12.3", 123}};
// The network clocks: 0 is 1.1, other single digits keep the label, 99 (not read) nothing.
const QVector<BoardCase> kNetworkClock{{215, "21.5", 215}, {5, "21.5", 5}, {0, "1.1", 0},
                                       {99, "", 99},       {11, "1.1", 11}, {210, "21.0", 210}};
// The LAN adaptor: 0 and 255 nothing, other single digits keep the label.
const QVector<BoardCase> kLanAdaptor{{123, "12.3", 123}, {7, "12.3", 7}, {0, "", 0}, {255, "", 255}, {11, "1.1", 11}};

const QStringList kClockBoard{QStringLiteral("LPCB1"), QStringLiteral("LPCB2")};
const QStringList kClockSerial{QStringLiteral("LSN1"), QStringLiteral("LSN2")};

std::vector<IdentityRow> rows()
{
    return {
        {"KV16", Family::KV16, accessors(&kv16Description), kFirstTwoDigits, nullptr, -1,
         names({"LBoardtext", "LPCB1"}, "KV16"), names({"LKennungtext"}, "KV16"), names({"LFirmware2"}, "KV16"),
         names({"LSN1", "LSN2"}, "KV16"), {}},
        {"KX8", Family::KX8, accessors(&kx8Description), kFirstTwoDigits, nullptr, -1,
         names({"LPCB1", "LBoardtext"}, "KX8"), names({"LKennungtext"}, "KX8"), names({"LFirmware2"}, "KX8"),
         names({"LSN1", "LSN2"}, "KX8"), {}},
        {"WE1", Family::WE1, accessors(&we1Description), kPointStoring11, nullptr, -1,
         names({"LPCB1", "LPCB2"}, "WE1"), names({"LKennungtext"}, "WE1"), names({"LFirmware2"}, "WE1"),
         names({"LSN1", "LSN2"}, "WE1"), {}},
        {"PW16", Family::PW16, accessors(&pw16Description), kPointStoring11, nullptr, -1,
         names({"LPCB1", "LBoardtext"}, "PW16"), names({"LKennungtext"}, "PW16"), names({"LFirmware2"}, "PW16"),
         names({"LSN1", "LSN2"}, "PW16"), {}},
        {"TY4", Family::TY4, accessors(&ty4Description), kPointStoring11, nullptr, -1,
         names({"LPCB1", "LPCB2"}, "TY4"), names({"LKennungtext"}, "TY4"), names({"LFirmware2"}, "TY4"),
         names({"LSN1", "LSN2"}, "TY4"), {}},
        {"XU20", Family::XU20, accessors(&xu20Description), kPointStoring11, nullptr, -1,
         names({"LPCB1", "LPCB2"}, "XU20"), names({"LKennungtext"}, "XU20"), names({"LFirmware2"}, "XU20"),
         names({"LSN1", "LSN2"}, "XU20"), {}},
        {"GK3V", Family::GK3V, accessors(&gk3vDescription), kPointStoring11, nullptr, -1,
         names({"LPCB1", "LBoardtext"}, "GK3V"), names({"LKennungtext"}, "GK3V"), names({"LFirmware2"}, "GK3V"),
         names({"LSN1", "LSN2"}, "GK3V"), {}},
        {"HT2", Family::HT2, accessors(&ht2Description), kPointNot255, nullptr, 255,
         names({"LPCB1", "LPCB2"}, "HT2"), names({"LKennungtext"}, "HT2"), names({"LFirmware2"}, "HT2"),
         names({"LSN1", "LSN2"}, "HT2"), {}},
        {"HT4", Family::HT4, accessors(&ht4Description), kPointNot255, nullptr, -1,
         names({"LPCB1", "LPCB2"}, "HT4"), {}, names({"LFirmware2"}, "HT4"), names({"LSN1", "LSN2"}, "HT4"), {}},
        {"QVx", Family::QVx, accessors(&qvxDescription), kNetworkClock, "QVx-X32A4-xx", -1, kClockBoard,
         {QStringLiteral("LKennungtext")}, {QStringLiteral("LFirmware2")}, kClockSerial, {QStringLiteral("LMAC2")}},
        {"ZLx", Family::ZLx, accessors(&zlxDescription), kNetworkClock, "ZLx-X32A4-xx", -1, kClockBoard,
         {QStringLiteral("LKennungtext")}, {QStringLiteral("LFirmware2")}, kClockSerial, {QStringLiteral("LMAC2")}},
        {"JG1", Family::JG1, accessors(&jg1Description), kLanAdaptor, nullptr, -1, kClockBoard,
         {QStringLiteral("LKennungtext")}, {QStringLiteral("LFirmware2")}, kClockSerial, {QStringLiteral("LMAC2")}},
    };
}

class IdentityDisplayRow : public FamilyPageTest<IdentityRow>
{
protected:
    void SetUp() override
    {
        app().TW_HS = true; // the factory tab's labels too
        page = openFamilyPage(GetParam().f, host);
        ASSERT_TRUE(page);
    }
    void TearDown() override
    {
        FamilyPageTest::TearDown();
        app().TW_HS = false;
    }

    // The record takes v, the page shows it.
    void show(const Identity &v)
    {
        GetParam().record.set(v);
        page->aktualisieren();
    }
    // Every label under each name shows `text`.
    void expectShown(const QStringList &labelNames, const QString &text, const char *what)
    {
        for (const QString &name : labelNames) {
            const QList<QLabel *> labels = page->findChildren<QLabel *>(name);
            ASSERT_FALSE(labels.isEmpty()) << name.toStdString();
            for (const QLabel *l : labels)
                EXPECT_EQ(l->text(), text) << what << " in " << name.toStdString();
        }
    }

    Identity known()
    {
        return {11, 150, QStringLiteral("ABC-X32A4-1.23"), QStringLiteral("2407042"),
                QStringLiteral("00-1A-2B-3C-4D-5E")};
    }

};

TEST_P(IdentityDisplayRow, BoardVersionFollowsTheFamilysShape)
{
    const IdentityRow &row = GetParam();
    Identity v = known();
    for (const BoardCase &c : row.board) {
        v.board = c.stored;
        show(v);
        expectShown(row.boardLabels, QString::fromLatin1(c.shown), "board version");
        EXPECT_EQ(row.record.board(), c.kept) << "stored " << c.stored;
    }
}

TEST_P(IdentityDisplayRow, KnownValuesShowAsTheRecordHoldsThem)
{
    const IdentityRow &row = GetParam();
    show(known());
    expectShown(row.deviceIdLabels, QStringLiteral("150"), "device id");
    expectShown(row.firmwareLabels, QStringLiteral("ABC-X32A4-1.23"), "firmware");
    expectShown(row.serialLabels, QStringLiteral("2407042"), "serial number");
    expectShown(row.macLabels, QStringLiteral("00-1A-2B-3C-4D-5E"), "MAC address");
}

TEST_P(IdentityDisplayRow, MarkersOfValuesNeverReadShowEmpty)
{
    const IdentityRow &row = GetParam();
    Identity v = known();
    v.serial = QStringLiteral("9912999");
    v.mac = QStringLiteral("FF-FF-FF-FF-FF-FF");
    if (row.defaultFirmware)
        v.firmware = QString::fromLatin1(row.defaultFirmware);
    if (row.deviceIdNotSet >= 0)
        v.deviceId = row.deviceIdNotSet;
    show(v);
    expectShown(row.serialLabels, QString(), "serial number");
    expectShown(row.macLabels, QString(), "MAC address");
    expectShown(row.firmwareLabels, row.defaultFirmware ? QString() : v.firmware, "firmware");
    expectShown(row.deviceIdLabels, row.deviceIdNotSet >= 0 ? QString() : QStringLiteral("150"), "device id");
}

INSTANTIATE_TEST_SUITE_P(Families, IdentityDisplayRow, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<IdentityRow> &info) {
                             return std::string(info.param.family);
                         });

} // namespace
} // namespace vc::test
