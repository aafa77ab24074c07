// The project file keeps its own key table (its format is fixed), so this proves that it
// names the same fields as the KV16's memory map: whatever a Receive stores in a record
// is written to the project file and read back unchanged.
#include "pages/common/core/memorymap.h"
#include "support/devicevalues.h"
#include "pages/outputs/kv16description.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(KV16Keys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(16);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.KV16.records.resize(1);
        pools.KV16.count = 1;
        TKV16 &device = pools.KV16.records[0];
        initRecord(device);
        // Each block's reply with random printable payload (names of a valid length;
        // control characters in a name become blanks in the file, by design).
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TKV16> &block : kv16MemoryMap()) {
            FrameBytes d{};
            for (int i = 3; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            d[32] = quint8(random.bounded(0, 30));
            if (replies.isEmpty())
                d[27] = quint8(random.generate()); // the settings block's bistable mask
            vc::test::putRandomAcceptedValues(block, random, d);
            readBlock(block, device, d);
            replies.append(d);
        }
        // The texts put right at the end of a Receive (blanks at the ends go).
        projectfields::makeTextsHoldable(device);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.KV16.records.resize(1);
        back.KV16.count = 1;
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("160"))
                continue;
            projectfields::readFieldLine(Family::KV16, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        // The record read back matches every reply of the device in every field read,
        // those without a compare line (the protocol byte) included.
        for (int b = 0; b < kv16MemoryMap().size(); ++b) {
            for (const Field<TKV16> &f : kv16MemoryMap().at(b).fields) {
                if (f.codec && f.codec->reads())
                    EXPECT_EQ(compareField(f, back.KV16.records[0], replies.at(b)), NoDiff) << "block " << b;
            }
        }
    }
}

} // namespace
