// The project file keeps its own key table (its format is fixed), so this proves that it
// names the same fields as the HT2's memory map: whatever a Receive stores in a record
// is written to the project file and read back unchanged.
#include "pages/clocks/ht2description.h"
#include "pages/common/core/memorymap.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(HT2Keys, EveryComparedFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(121);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.HT2.records.resize(1);
        pools.HT2.count = 1;
        THT2 &device = pools.HT2.records[0];
        initRecord(device);
        // Each span's reply with random printable payload; name lengths 0..28 (0, 28:
        // none), times now and then out of range (no time).
        QVector<FrameBytes> replies;
        for (const MemoryBlock<THT2> &block : ht2MemoryMap()) {
            FrameBytes d{};
            for (int i = 3; i <= 32; ++i)
                d[size_t(i)] = quint8(random.bounded(32, 127));
            if (block.at.address == kHT2NameAddress)
                d[32] = quint8(random.bounded(0, 29));
            if (block.at.readLength == 7) {
                for (int pos = 31; pos >= 28; --pos)
                    d[size_t(pos)] = quint8(random.bounded(0, pos % 2 ? 26 : 62));
            }
            readBlock(block, device, d);
            replies.append(d);
        }

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.HT2.records.resize(1);
        back.HT2.count = 1;
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("121"))
                continue;
            projectfields::readFieldLine(Family::HT2, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        QStringList differences;
        for (int b = 0; b < ht2MemoryMap().size(); ++b)
            compareBlock(ht2MemoryMap().at(b), back.HT2.records[0], replies.at(b), false, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
