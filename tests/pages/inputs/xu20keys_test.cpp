// The XU20 keeps its settings only in the project: every value its page edits is
// written to the project file and read back unchanged.
#include "pages/inputs/xu20description.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

// Each edited field gets a value away from its default, and all field lines are written. Only
// lines whose second part is "163" are read back into a fresh pool, and the whole record must
// compare equal.
TEST(XU20Keys, EditedSettingsSurviveTheProjectFile)
{
    Pools pools;
    pools.XU20.records.resize(1);
    pools.XU20.count = 1;
    TXU20 &r = pools.XU20.records[0];
    initRecord(r);
    r.Geraetename_XU20 = QStringLiteral("Bad oben");
    r.Zieladr_XU20 = 98;
    r.Intervall_XU20 = 30;
    r.Beeper_XU20 = true;
    r.Tastenname_XU20 = QStringLiteral("Licht");
    r.Tastendruckzeit_XU20 = 700;
    r.Beepzeit_XU20 = 12;
    r.Zielcode1_XU20 = 11;
    r.Zielcode2_XU20 = 22;
    r.Zielcode3_XU20 = 33;
    r.Vorrang1_XU20 = 4;
    r.Vorrang2_XU20 = 5;
    r.Bistabil_XU20 = true;
    r.Nachtlicht_XU20 = true;
    r.Hysterese_XU20 = 9;
    r.Korr_XU20 = 123;
    r.Schaltschwelle_XU20 = 45;
    r.LCDZeile1_XU20 = QStringLiteral("Hallo");
    r.Geradr_XU20 = 140;
    // This flag is negated rather than set, so it differs from whatever initRecord gave it.
    r.Internsensor_XU20 = !r.Internsensor_XU20;

    QStringList lines;
    projectfields::writeFieldLines(pools, lines);
    Pools back;
    back.XU20.records.resize(1);
    back.XU20.count = 1;
    // The back record is initialised like r, so any field the file does not carry keeps the same
    // default. The whole-record comparison then fails only on values lost or changed on the way
    // through the file.
    initRecord(back.XU20.records[0]);
    for (const QString &line : std::as_const(lines)) {
        const QStringList parts = line.split(QLatin1Char(';'));
        // Lines with fewer than five parts are skipped. Parts from index 4 on are joined again
        // with ';', so a value that contains ';' is read whole.
        if (parts.size() < 5 || parts.at(1) != QStringLiteral("163"))
            continue;
        projectfields::readFieldLine(Family::XU20, back, parts.at(2).toInt(), parts.at(3),
                                     parts.mid(4).join(QLatin1Char(';')));
    }
    EXPECT_EQ(back.XU20.records[0], r);
}

} // namespace
