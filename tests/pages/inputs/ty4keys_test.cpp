// The project file keeps its own key table (its format is fixed), so this proves that it
// names the same fields as the TY4's memory map: whatever a Receive stores in a record
// is written to the project file and read back unchanged.
#include "pages/common/core/memorymap.h"
#include "support/devicevalues.h"
#include "pages/inputs/ty4description.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(TY4Keys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(162);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.TY4.records.resize(1);
        pools.TY4.count = 1;
        TTY4 &device = pools.TY4.records[0];
        initRecord(device);
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TTY4> &block : ty4MemoryMap()) {
            FrameBytes d{};
            for (int i = 3; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            d[32] = quint8(random.bounded(0, 30));
            if (replies.isEmpty()) {
                d[29] = random.bounded(2) ? 10 : 255; // beeper
                d[19] = quint8(random.bounded(16)); // night lights
                d[18] = quint8(random.bounded(16)); // bistable keys
            }
            vc::test::putRandomAcceptedValues(block, random, d);
            readBlock(block, device, d);
            replies.append(d);
        }
        // The texts put right at the end of a Receive (blanks at the ends go).
        projectfields::makeTextsHoldable(device);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.TY4.records.resize(1);
        back.TY4.count = 1;
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("162"))
                continue;
            projectfields::readFieldLine(Family::TY4, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        QStringList differences;
        for (int b = 0; b < ty4MemoryMap().size(); ++b)
            compareBlock(ty4MemoryMap().at(b), back.TY4.records[0], replies.at(b), false, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
