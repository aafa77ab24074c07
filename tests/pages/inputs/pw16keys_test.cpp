// The project file keeps its own key table (its format is fixed), so this proves that it
// names the same fields as the PW16's memory map: whatever a Receive stores in a record
// is written to the project file and read back unchanged.
#include "pages/common/core/memorymap.h"
#include "support/devicevalues.h"
#include "pages/inputs/pw16description.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(PW16Keys, EveryComparedFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(161);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.PW16.records.resize(1);
        pools.PW16.count = 1;
        TPW16 &device = pools.PW16.records[0];
        initRecord(device);
        // Each span's reply with random printable payload; name lengths 0..28 (28: none).
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TPW16> &block : pw16MemoryMap()) {
            FrameBytes d{};
            for (int i = 3; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            if (block.at.address >= 160)
                d[32] = quint8(random.bounded(0, 29));
            else if (block.at.address == 16)
                for (int i = 17; i <= 32; ++i)
                    d[i] = random.bounded(2) ? 185 : 255;
            vc::test::putRandomAcceptedValues(block, random, d);
            readBlock(block, device, d);
            replies.append(d);
        }
        // The texts put right at the end of a Receive (blanks at the ends go).
        projectfields::makeTextsHoldable(device);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.PW16.records.resize(1);
        back.PW16.count = 1;
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("161"))
                continue;
            projectfields::readFieldLine(Family::PW16, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        QStringList differences;
        for (int b = 0; b < pw16MemoryMap().size(); ++b)
            compareBlock(pw16MemoryMap().at(b), back.PW16.records[0], replies.at(b), false, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
