// The project file ends a value at the next ';', and its reader trims control characters
// off a value's ends. Every text it carries, of every family, is made holdable when it
// holds either: the ';' becomes ',', control characters go, the key and the text before
// are named, and the lines written keep their five fields and the text as kept.
#include "shell/core/projectfields.h"
#include "shell/core/projectkeys.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

template <typename Fn>
void withFirstRecord(Pools &pools, Family f, Fn fn)
{
    pools.visit(f, [&](auto &pool) {
        using R = std::remove_cvref_t<decltype(pool.records[0])>;
        if constexpr (projectkeys::kHasKeyTable<R>)
            fn(pool.records[0]);
    });
}

struct TextRow {
    QString device; // the text as a device sent it
    QString kept;   // as the record keeps it
};

const TextRow kTexts[] = {
    {QStringLiteral("Ab;c"), QStringLiteral("Ab,c")},
    {QStringLiteral("Kessel") + QChar(0x01), QStringLiteral("Kessel")},
    {QStringLiteral("Ab") + QString(14, QChar(0)), QStringLiteral("Ab")}, // NUL padding
    {QChar(0x1B) + QStringLiteral("Kessel"), QStringLiteral("Kessel")},
    {QStringLiteral("Kes\tsel"), QStringLiteral("Kessel")},
    {QStringLiteral("Ab ") + QChar(0x01), QStringLiteral("Ab")},
    {QStringLiteral("Ab;") + QChar(0x7F), QStringLiteral("Ab,")},
    {QStringLiteral("Ab c"), QStringLiteral("Ab c")}, // nothing to put right
};

class FileTexts : public ::testing::TestWithParam<Family>
{
};

TEST_P(FileTexts, EveryTextOfEveryFamilyIsMadeHoldable)
{
    const Family f = GetParam();
    for (const TextRow &row : kTexts) {
        SCOPED_TRACE(row.device.toStdString());
        Pools pools;
        pools.visit(f, [](auto &pool) {
            pool.records.resize(1);
            pool.count = 1;
        });
        // A ZL4 with all its events, so that every key is written.
        const QStringList conditions{QStringLiteral("Kennung_FW_ZLx"), QStringLiteral("Events_ZLx")};
        projectfields::readFieldLine(f, pools, 0, conditions[0], QStringLiteral("153"));
        projectfields::readFieldLine(f, pools, 0, conditions[1], QStringLiteral("252"));
        // Only a text long enough takes the device's text as it stands; a shorter one is
        // given a plain letter instead of the text cut.
        QStringList texts;
        for (const QString &key : projectfields::allKeys(f)) {
            if (conditions.contains(key))
                continue;
            const auto read = projectfields::readFieldLine(f, pools, 0, key, row.device);
            if (read == projectfields::FieldRead::Stored)
                texts << key;
            else if (read == projectfields::FieldRead::StoredChanged)
                projectfields::readFieldLine(f, pools, 0, key, QStringLiteral("x"));
        }
        ASSERT_FALSE(texts.isEmpty());

        QStringList named;
        withFirstRecord(pools, f, [&](auto &r) {
            for (const projectfields::HeldText &t : projectfields::makeTextsHoldable(r)) {
                named << t.key;
                EXPECT_EQ(t.was, row.device) << t.key.toStdString();
                EXPECT_EQ(t.now, row.kept) << t.key.toStdString();
            }
            EXPECT_TRUE(projectfields::makeTextsHoldable(r).isEmpty()) << "nothing is left to change";
        });
        EXPECT_EQ(named, row.device == row.kept ? QStringList() : texts);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        int written = 0;
        for (const QString &line : std::as_const(lines)) {
            EXPECT_EQ(line.count(QLatin1Char(';')), 4) << line.toStdString();
            written += line.endsWith(QLatin1Char(';') + row.kept) ? 1 : 0;
        }
        EXPECT_EQ(written, texts.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Families, FileTexts, ::testing::ValuesIn(projectkeys::kFileFamilies),
                         [](const ::testing::TestParamInfo<Family> &info) {
                             return std::string(familyInfo(info.param).model);
                         });

} // namespace
