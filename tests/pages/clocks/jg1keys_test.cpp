// The project file keeps its own key table (its format is fixed): it names the same
// fields as the JG1's memory map and subnet block, so whatever a Receive stores is
// written to the project file and read back unchanged.
#include "pages/clocks/jg1description.h"
#include "support/devicevalues.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(Jg1Keys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QVector<const MemoryBlock<TJG1> *> blocks;
    for (const MemoryBlock<TJG1> &block : jg1MemoryMap())
        blocks.append(&block);
    blocks.append(&jg1SubnetBlock());
    QRandomGenerator random(96);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.JG1.records.resize(1);
        pools.JG1.count = 1;
        TJG1 &device = pools.JG1.records[0];
        initRecord(device);
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TJG1> *block : blocks) {
            FrameBytes d{};
            for (int i = 2; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            vc::test::putRandomAcceptedValues(*block, random, d);
            readBlock(*block, device, d);
            replies.append(d);
        }
        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.JG1.records.resize(1);
        back.JG1.count = 1;
        initRecord(back.JG1.records[0]);
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("96"))
                continue;
            projectfields::readFieldLine(Family::JG1, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        QStringList differences;
        for (int b = 0; b < blocks.size(); ++b)
            compareBlock(*blocks.at(b), back.JG1.records[0], replies.at(b), false, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
