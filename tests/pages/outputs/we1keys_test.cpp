// The project file keeps its own key table (its format is fixed). What a WE1 Receive
// stores and the project file keeps compares equal after a round trip; the protocol
// byte is the one field of the memory map the file does not keep, and it is not compared.
#include "pages/common/core/memorymap.h"
#include "support/devicevalues.h"
#include "pages/outputs/we1description.h"
#include "shell/core/projectfields.h"
#include "shell/core/records.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vc;

namespace {

TEST(WE1Keys, EveryFieldReadFromTheDeviceSurvivesTheProjectFile)
{
    QRandomGenerator random(171);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Pools pools;
        pools.WE1.records.resize(1);
        pools.WE1.count = 1;
        TWE1 &device = pools.WE1.records[0];
        initRecord(device);
        QVector<FrameBytes> replies;
        for (const MemoryBlock<TWE1> &block : we1MemoryMap()) {
            FrameBytes d{};
            for (int i = 4; i <= 32; ++i)
                d[i] = quint8(random.bounded(32, 127));
            d[32] = quint8(random.bounded(0, 30)); // name lengths valid and not
            vc::test::putRandomAcceptedValues(block, random, d);
            readBlock(block, device, d);
            replies.append(d);
        }
        // A Receive keeps a ';' of a device text as ',', and the file holds no other.
        projectfields::makeTextsHoldable(device);

        QStringList lines;
        projectfields::writeFieldLines(pools, lines);
        Pools back;
        back.WE1.records.resize(1);
        back.WE1.count = 1;
        for (const QString &line : std::as_const(lines)) {
            const QStringList parts = line.split(QLatin1Char(';'));
            if (parts.size() < 5 || parts.at(1) != QStringLiteral("171"))
                continue;
            projectfields::readFieldLine(Family::WE1, back, parts.at(2).toInt(), parts.at(3),
                                         parts.mid(4).join(QLatin1Char(';')));
        }
        EXPECT_EQ(back.WE1.records[0].Geraetename_WE1, device.Geraetename_WE1);
        // Every field read matches the reply, those without a compare line (the protocol
        // byte) included.
        for (int b = 0; b < we1MemoryMap().size(); ++b) {
            const FrameBytes &d = replies.at(b);
            if (b == 1 && (d[32] < 1 || d[32] > 28))
                continue; // no name on the device: a difference by design
            for (const Field<TWE1> &f : we1MemoryMap().at(b).fields) {
                if (f.codec && f.codec->reads())
                    EXPECT_EQ(compareField(f, back.WE1.records[0], d), NoDiff) << "block " << b;
            }
        }
    }
}

TEST(WE1Name, ReadThenCompareFindsNoDifference)
{
    const MemoryBlock<TWE1> &block = we1MemoryMap().at(1);
    const char *names[] = {"A", " Halle 3 ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ 1",
                           "ABCDEFGHIJKLMNOPQRSTUVWXY  1"};
    for (const char *n : names) {
        SCOPED_TRACE(n);
        FrameBytes d{};
        const QByteArray name(n);
        d[32] = quint8(name.size());
        for (int i = 1; i <= name.size(); ++i)
            d[32 - i] = quint8(name.at(i - 1));
        TWE1 r;
        initRecord(r);
        readBlock(block, r, d);
        EXPECT_LE(r.Geraetename_WE1.size(), kWE1MaxNameLength);
        QStringList differences;
        compareBlock(block, r, d, true, &differences);
        EXPECT_TRUE(differences.isEmpty()) << differences.join('|').toStdString();
    }
}

} // namespace
