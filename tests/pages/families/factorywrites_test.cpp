// The factory writes of every family that has them, one row each: the question asked,
// whether the record follows, and what a typed board version, device id, serial number
// or counter reset puts into the frame (or which message refuses it).
#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/common/core/factorywrites.h"
#include "pages/common/core/pageservices.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/xu20description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/we1description.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

using namespace vc;

namespace {

// Board, DeviceId and Serial run the typed text through the family's input rule. Counter1 and
// Reset take no text: outcome() marks them accepted outright. Counter1 writes the first entry of
// the services' resets, while Reset writes factoryWrites.reset.
enum class Item { Board, DeviceId, Serial, Counter1, Reset };

// expected: the frame from Data[1] as numbers, "C6"/"C7" standing for the factory and
// service code; every later byte up to Data[32] must be 0. Or "refused: <message>".
struct Case {
    Item item;
    const char *typed;
    const char *expected;
};

struct FamilyRow {
    const char *family;
    std::function<const PageServices &()> services;
    bool overwriteQuestion; // "...überschreiben?" instead of "...ändern?"
    // Compared with factoryWrites.recordFollows of the family's services.
    bool recordFollows;
    std::vector<Case> cases;
};

void PrintTo(const FamilyRow &row, std::ostream *os)
{
    *os << row.family;
}

// frameText finds the codes by comparing against factoryCode and serviceCode. So these must be the
// six-byte and seven-byte runs whose first letters it tests for, and each must use a letter that
// no plain value byte in the cases equals.
const AccessCodes kCodes{QByteArray("WWWW"), QByteArray("FFFFFF"), QByteArray("SSSSSSS"), QByteArray("DD"), {}};

// Renders Data[1] up to the last nonzero byte, so the expected strings leave out the zero tail.
// Data[1] is always shown, even when zero, because trimming stops at index 1.
QString frameText(const FrameBytes &d)
{
    QStringList parts;
    int last = 32;
    // For example, a frame written only in Data[1..4] with zeros after it gives last = 4.
    while (last > 1 && d[size_t(last)] == 0)
        --last;
    for (int i = 1; i <= last; ++i) {
        // A full factory code collapses to one "C6". The bound keeps all six compared bytes within
        // Data[32], and i += 5 plus the loop's ++i steps past them.
        if (d[size_t(i)] == 'F' && i + 5 <= 32 && QByteArray(reinterpret_cast<const char *>(&d[size_t(i)]), 6) == kCodes.factoryCode) {
            parts << QStringLiteral("C6");
            i += 5;
        } else if (d[size_t(i)] == 'S' && i + 6 <= 32
                   && QByteArray(reinterpret_cast<const char *>(&d[size_t(i)]), 7) == kCodes.serviceCode) {
            // The same for the seven-byte service code: i += 6 plus ++i skips all seven.
            parts << QStringLiteral("C7");
            i += 6;
        } else {
            // Any other byte is printed in decimal. An 'F' or 'S' that does not start a full code
            // therefore shows as 70 or 83.
            parts << QString::number(d[size_t(i)]);
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Returns "refused: " plus the input's message, or the built frame as text. This gives refusals
// and frames one string to compare against Case::expected.
QString outcome(const PageServices &s, const Case &c)
{
    const FactoryWrites &f = s.factoryWrites;
    FactoryInput input;
    const FactoryFrame *frame = nullptr;
    switch (c.item) {
    case Item::Board:
        // The family's number rule sets the accepted range, and valueBytes of the target frame is
        // passed along. The refusals therefore differ per family: 0 to 255 for KV16, 0 to 254 for
        // ZLx.
        input = factoryNumberInput(QString::fromLatin1(c.typed), f.board.number, f.board.frame.valueBytes);
        frame = &f.board.frame;
        break;
    case Item::DeviceId:
        input = factoryNumberInput(QString::fromLatin1(c.typed), f.deviceId.number, f.deviceId.frame.valueBytes);
        frame = &f.deviceId.frame;
        break;
    case Item::Serial:
        // Serial text is checked by the family's serial rule, then written with serialFrame rather
        // than the number frames.
        input = factorySerialInput(QString::fromLatin1(c.typed), f.serial);
        frame = &f.serialFrame;
        break;
    case Item::Counter1:
        input.accepted = true;
        // The first counter reset lives in the services' resets list, not in factoryWrites.
        frame = &s.resets.at(0).frame;
        break;
    case Item::Reset:
        input.accepted = true;
        frame = &f.reset;
        break;
    }
    // A refused input returns before any frame is built, so a refusal case never touches the frame
    // bytes.
    if (!input.accepted)
        return QStringLiteral("refused: ") + input.refusal(true);
    FrameBytes d{};
    // Any byte buildFactoryWrite leaves unwritten stays 0xAA. frameText then shows it as 170, and
    // the comparison fails, which enforces the zero tail that Case demands.
    d.fill(0xAA); // what an earlier request left
    buildFactoryWrite(d, kCodes, *frame, input.bytes);
    return frameText(d);
}

// A function-local static is built once on first use. ValuesIn copies from it when the suite is
// instantiated.
const std::vector<FamilyRow> &rows()
{
    // Worked frame for KV16 Board "255": Data[1] = 99, the six factory-code bytes, then 6, 6, 255.
    // Numbers above 255 span two bytes: KX8 serial "2412999" ends 3 231 because 999 = 3·256 + 231.
    // Families whose frames begin 63 8 carry the service code (C7) instead of the factory code.
    static const std::vector<FamilyRow> r = {
        {"KV16", []() -> const PageServices & { return kv16Description().services; }, false, false,
         {{Item::Board, "300", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::Board, "255", "99 C6 6 6 255"},
          {Item::DeviceId, "x", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, "-1", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, " 160 ", "99 C6 7 7 160"},
          {Item::Serial, "2413x", "refused: Seriennummer zu kurz!"},
          {Item::Serial, "24 3005", "refused: Falscher Monat!"},
          {Item::Serial, "x403005", "refused: Falsches Jahr!"},
          {Item::Serial, "24030x5", "refused: Falsche Gerätenummer!"},
          {Item::Serial, "0003001", "99 C6 8 11 0 3 0 1"},
          {Item::Counter1, "", "99 C6 0 1"}}},
        {"KX8", []() -> const PageServices & { return kx8Description().services; }, false, false,
         {{Item::Board, "23", "99 C6 6 6 23"},
          {Item::Serial, "2400123", "refused: Falscher Monat!"},
          {Item::Serial, "2412999", "99 C6 8 11 24 12 3 231"},
          {Item::Counter1, "", "99 C6 0 1"}}},
        {"WE1", []() -> const PageServices & { return we1Description().services; }, false, true,
         {{Item::Board, "300", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, "x", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::Serial, "2400123", "refused: Falscher Monat!"},
          {Item::Serial, "24-1234", "refused: Falscher Monat!"},
          {Item::Serial, "2401123", "99 C6 8 11 24 1 0 123"}}},
        {"PW16", []() -> const PageServices & { return pw16Description().services; }, false, true,
         {{Item::Board, "x", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, "256", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::Serial, "2513042", "refused: Falscher Monat!"},
          {Item::Serial, "2500042", "refused: Falscher Monat!"},
          {Item::Serial, "0703042", "99 C6 8 11 7 3 0 42"}}},
        {"HT2", []() -> const PageServices & { return ht2Description().services; }, false, true,
         {{Item::Board, "x", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::Board, "300", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, "x", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::Serial, "0713042", "refused: Falscher Monat!"},
          {Item::Serial, "0712042", "99 C6 8 11 7 12 0 42"},
          {Item::Counter1, "", "99 C6 0 1"}}},
        {"TY4", []() -> const PageServices & { return ty4Description().services; }, false, true,
         {{Item::Board, "300", "refused: Die Board-Version muss im Bereich 0 bis 255 liegen!"},
          {Item::Board, "11", "63 8 C7 51 1 0 11 62"},
          {Item::DeviceId, "x", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::DeviceId, "162", "63 8 C7 51 1 1 162 62"},
          {Item::Serial, "2403005", "63 8 C7 2 24 3 0 5"},
          {Item::Counter1, "", "63 8 C7 52 1 6 0 62"}}},
        {"XU20", []() -> const PageServices & { return xu20Description().services; }, false, true,
         {{Item::Board, "23", "63 8 C7 51 1 250 23 62"},
          {Item::DeviceId, "x", "refused: Die Gerätekennung muss im Bereich 0 bis 255 liegen!"},
          {Item::Serial, "2403005", "63 8 C7 2 24 3 0 5"},
          {Item::Counter1, "", "63 8 C7 52 1 244 0 62"}}},
        {"ZLx", []() -> const PageServices & { return zlxDescription().services; }, true, true,
         {{Item::DeviceId, "10", "refused: Die Gerätekennung muss 153 oder 154 sein!"},
          {Item::DeviceId, "152", "refused: Die Gerätekennung muss 153 oder 154 sein!"},
          {Item::DeviceId, "155", "refused: Die Gerätekennung muss 153 oder 154 sein!"},
          {Item::DeviceId, "153", "99 C6 7 7 153"},
          {Item::DeviceId, "154", "99 C6 7 7 154"},
          {Item::Board, "255", "refused: Die Board-Version muss im Bereich 0 bis 254 liegen!"},
          {Item::Board, "254", "99 C6 6 6 254"},
          {Item::Serial, "2403", "refused: Seriennummer zu kurz!"},
          {Item::Serial, "0003005", "refused: Falsches Jahr!"},
          {Item::Serial, "2400005", "refused: Falscher Monat!"},
          {Item::Serial, "2403000", "refused: Falsche Gerätenummer!"},
          {Item::Serial, "2603045", "99 C6 8 11 26 3 0 45"},
          {Item::Serial, "07120429", "refused: Seriennummer zu lang!"},
          {Item::Serial, "0712042x", "refused: Seriennummer zu lang!"},
          {Item::Counter1, "", "99 C6 0 1"}}},
        {"QVx", []() -> const PageServices & { return qvxDescription().services; }, true, true,
         {{Item::DeviceId, "149", "refused: Die Gerätekennung muss im Bereich 150 bis 154 liegen!"},
          {Item::DeviceId, "152", "63 8 C7 1 152"},
          {Item::Board, "100", "refused: Die Board-Version muss 210 oder 215 sein!"},
          {Item::Board, "215", "63 8 C7 4 0 215"},
          {Item::Serial, "2413005", "refused: Falscher Monat!"},
          {Item::Serial, "2403005", "63 8 C7 2 24 3 0 5"},
          {Item::Serial, "24030051", "refused: Seriennummer zu lang!"},
          {Item::Counter1, "", "17 62 0 5"},
          {Item::Reset, "", "63 8 C7 99"}}},
        {"JG1", []() -> const PageServices & { return jg1Description().services; }, true, true,
         {{Item::DeviceId, "97", "refused: Die Gerätekennung muss 95 oder 96 sein!"},
          {Item::DeviceId, "95", "63 8 C7 51 3 244 95 62"},
          {Item::Board, "255", "refused: Die Board-Version muss im Bereich 0 bis 254 liegen!"},
          {Item::Board, "13", "63 8 C7 51 3 243 13 62"},
          {Item::Serial, "0712042", "63 8 C7 2 7 12 0 42"},
          {Item::Serial, "0012042", "refused: Falsches Jahr!"},
          {Item::Serial, "0712042x", "refused: Seriennummer zu lang!"},
          {Item::Counter1, "", "99 C6 0 1"},
          {Item::Reset, "", "63 8 C7 99"}}},
    };
    return r;
}

class FactoryWritesRow : public ::testing::TestWithParam<FamilyRow>
{
};

// Checks the confirm question's ending and the recordFollows flag, then every case of the row in
// order, each against a fresh frame.
TEST_P(FactoryWritesRow, FollowsTheFamilysRule)
{
    const FamilyRow &row = GetParam();
    const PageServices &s = row.services();
    // The question is formatted with the same true flag for every family. Only its last word
    // differs, and overwriteQuestion chooses which ending to expect.
    const QString question = formatMessage(s.factoryWrites.confirm, true);
    EXPECT_TRUE(question.endsWith(row.overwriteQuestion ? QStringLiteral("überschreiben?") : QStringLiteral("ändern?")))
        << question.toStdString();
    EXPECT_EQ(s.factoryWrites.recordFollows, row.recordFollows);
    for (const Case &c : row.cases) {
        // Several cases in one row expect the same refusal text. Tracing the typed text and item
        // number tells apart which of them failed.
        SCOPED_TRACE(std::string(c.typed) + " item " + std::to_string(int(c.item)));
        EXPECT_EQ(outcome(s, c).toStdString(), std::string(c.expected));
    }
}

// The name generator makes each family name the test's name. gtest accepts only letters, digits
// and underscores there, and each family may appear only once.
INSTANTIATE_TEST_SUITE_P(Families, FactoryWritesRow, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<FamilyRow> &info) {
                             return std::string(info.param.family);
                         });

} // namespace
