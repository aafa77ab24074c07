// The project file ends a value at the next ';'. Every text it carries, of every family,
// is made holdable when it holds one: the ';' becomes ',', the key and the text before are
// named, and the lines written keep their five fields.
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

TEST(FileTexts, EveryTextOfEveryFamilyIsMadeHoldable)
{
    for (Family f : projectkeys::kFileFamilies) {
        SCOPED_TRACE(familyInfo(f).model);
        Pools pools;
        pools.visit(f, [](auto &pool) {
            pool.records.resize(1);
            pool.count = 1;
        });
        // A ZL4 with all its events, so that every key is written.
        const QStringList conditions{QStringLiteral("Kennung_FW_ZLx"), QStringLiteral("Events_ZLx")};
        projectfields::readFieldLine(f, pools, 0, conditions[0], QStringLiteral("153"));
        projectfields::readFieldLine(f, pools, 0, conditions[1], QStringLiteral("252"));
        // Only a text takes ";" as it stands.
        QStringList texts;
        for (const QString &key : projectfields::allKeys(f)) {
            if (!conditions.contains(key)
                && projectfields::readFieldLine(f, pools, 0, key, QStringLiteral("Ab;c"))
                       == projectfields::FieldRead::Stored)
                texts << key;
        }
        ASSERT_FALSE(texts.isEmpty());

        QStringList named;
        withFirstRecord(pools, f, [&](auto &r) {
            for (const projectfields::HeldText &t : projectfields::makeTextsHoldable(r)) {
                named << t.key;
                EXPECT_EQ(t.was, QStringLiteral("Ab;c")) << t.key.toStdString();
            }
            EXPECT_TRUE(projectfields::makeTextsHoldable(r).isEmpty()) << "nothing is left to change";
        });
        EXPECT_EQ(named, texts);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        int written = 0;
        for (const QString &line : std::as_const(lines)) {
            EXPECT_EQ(line.count(QLatin1Char(';')), 4) << line.toStdString();
            written += line.endsWith(QStringLiteral(";Ab,c")) ? 1 : 0;
        }
        EXPECT_EQ(written, texts.size());
    }
}

} // namespace
