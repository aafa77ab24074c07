// The project file keeps its own key table (its format is fixed): it names the same
// fields as the QVx's memory map, so whatever a Receive stores is written to the project
// file and read back unchanged.
#include "pages/clocks/qvxdescription.h"
#include "support/devicevalues.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(QvxKeys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(150);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.QVx.records.resize(1);
        pools.QVx.count = 1;
        TPQVx &device = pools.QVx.records[0];
        initRecord(device);
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TPQVx> &block : qvxMemoryMap()) {
            FrameBytes d{};
            for (int i = 2; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            vc::test::putRandomAcceptedValues(block, random, d);
            readBlock(block, device, d);
            replies.append(d);
        }
        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.QVx.records.resize(1);
        back.QVx.count = 1;
        initRecord(back.QVx.records[0]);
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("150"))
                continue;
            projectfields::readFieldLine(Family::QVx, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        QStringList differences;
        for (int b = 0; b < qvxMemoryMap().size(); ++b)
            compareBlock(qvxMemoryMap().at(b), back.QVx.records[0], replies.at(b), false, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
