// The project file keeps its own key table (its format is fixed): it names the same
// fields as the ZLx's memory map and its event layout, so whatever a Receive stores is
// written to the project file and read back unchanged.
#include "zlxprojectfile.h"

#include "pages/clocks/zlxdescription.h"
#include "support/devicevalues.h"
#include "pages/clocks/zlxevents.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(ZlxKeys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(153);
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.ZLx.records.resize(1);
        pools.ZLx.count = 1;
        TPZLx &device = pools.ZLx.records[0];
        initRecord(device);
        QVector<const MemoryBlock<TPZLx> *> blocks;
        for (const MemoryBlock<TPZLx> &block : zlxMemoryMap())
            blocks << &block;
        blocks << &zlxProtectedBlock();
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TPZLx> *block : blocks) {
            FrameBytes d{};
            for (int i = 2; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            vc::test::putRandomAcceptedValues(*block, random, d);
            // A ZL4 (the project file keeps relays and events for it alone) with one
            // board version in both replies and an event count it holds.
            if (block == &zlxMemoryMap().at(kZlxIdentityBlock)) {
                d[8] = 12;
                d[9] = 153;
            }
            if (block == &zlxProtectedBlock()) {
                d[16] = 12;
                d[17] = 153;
            }
            if (block == &zlxMemoryMap().at(kZlxSettingsBlock))
                d[17] = quint8(kZlxEventStep * random.bounded(1, 8));
            readBlock(*block, device, d);
            replies.append(d);
        }
        // The events as a device sends them: each a valid event, received.
        QVector<FrameBytes> halves;
        for (int n = 1; n <= kZLxEvents; ++n) {
            TPZLx sent;
            initRecord(sent);
            const size_t i = size_t(n);
            for (int k = 1; k <= 8; ++k)
                sent.Uhrstatus_ZLx[i][size_t(k)] = random.bounded(2) == 1;
            for (int k = 1; k <= 7; ++k)
                sent.Schaltwochentag_ZLx[i][size_t(k)] = random.bounded(2) == 1;
            auto time = [&] {
                return random.bounded(3) == 0 ? QString()
                                              : QStringLiteral("%1:%2").arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                                                    .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
            };
            sent.Einschaltzeit_ZLx[i] = time();
            sent.Ausschaltzeit_ZLx[i] = time();
            sent.Dauer_ZLx[i] = quint8(random.bounded(60));
            sent.Startdatum_ZLx[i] = zlxDateText(QDate(2023, 1, 1).addDays(random.bounded(20000)));
            sent.Enddatum_ZLx[i] = zlxDateText(QDate(2023, 1, 1).addDays(random.bounded(20000)));
            sent.Ereignisname_ZLx[i] = QStringLiteral("E%1").arg(random.bounded(100000));
            sent.Zielcode_ZLx[i] = quint8(random.bounded(255));
            FrameBytes settings{};
            encodeSettingsHalf(sent, n, settings);
            FrameBytes name{};
            encodeNameHalf(sent, n, name);
            decodeSettingsHalf(device, n, settings);
            decodeNameHalf(device, n, name);
            halves << settings << name;
        }
        const TPZLx back = test::throughTheProjectFile(pools);
        QStringList differences;
        for (int b = 0; b < blocks.size(); ++b)
            compareBlock(*blocks.at(b), back, replies.at(b), false, &differences);
        // The file keeps the events in use.
        for (int n = 1; n <= device.Events_ZLx; ++n) {
            differences << compareSettingsHalf(back, n, halves.at(2 * (n - 1)), false);
            differences << compareNameHalf(back, n, halves.at(2 * (n - 1) + 1), false);
        }
        EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 10).join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
