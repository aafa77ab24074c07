// Every family's device memory as its description declares it: values a device sends
// outside a field's range are refused and reported, and a block write sends nothing that
// an earlier request left in the frame.
#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/we1description.h"
#include "shell/core/records.h"

#include <gtest/gtest.h>

#include <set>

using namespace vc;

namespace {

template <typename R>
int valueOf(const Field<R> &f, R &record)
{
    return std::get<IntBinding>(f.bind([&record] { return &record; })).get();
}

// The Data index whose byte the field's device value is read from (0: none found).
template <typename R>
int valuePosition(const Field<R> &f, const FrameBytes &reply)
{
    for (int pos = 1; pos <= 32; ++pos) {
        FrameBytes d = reply;
        d[size_t(pos)] ^= 0x5A;
        if (f.codec->deviceValue(d) != f.codec->deviceValue(reply))
            return pos;
    }
    return 0;
}

// Out of range: below and above the range, off its step, and an erased byte.
std::vector<int> refusedCandidates(const DeviceRange &range)
{
    std::vector<int> out;
    for (int v : {range.min - 1, range.max + 1, range.min + 1, range.max - 1, 255, 0}) {
        if (v >= 0 && v <= 255 && !range.accepts(v))
            out.push_back(v);
    }
    return out;
}

template <typename R>
void checkRangedFields(const QVector<const MemoryBlock<R> *> &blocks, const char *family,
                       std::set<QString> *checked)
{
    R base;
    initRecord(base);
    // The record as the page shows it: the fields' repairs (model rules) applied.
    for (const MemoryBlock<R> *block : blocks) {
        for (const Field<R> &f : block->fields) {
            if (f.repair)
                f.repair->apply(base);
        }
    }
    for (const MemoryBlock<R> *block : blocks) {
        // A reply holding the record's own values: every other field of the block is valid.
        FrameBytes reply{};
        writeBlock(*block, base, reply);
        // A block whose write lays its bytes out otherwise than its read (the HT2's first
        // block) gets its ranged fields' bytes set to a value they accept.
        for (const Field<R> &f : block->fields) {
            if (!f.range || !f.codec)
                continue;
            const int pos = valuePosition(f, reply);
            if (pos > 0 && !f.range->accepts(reply[size_t(pos)]))
                reply[size_t(pos)] = quint8(f.range->min);
        }
        for (const Field<R> &f : block->fields) {
            if (!f.range)
                continue;
            const DeviceRange &range = *f.range;
            SCOPED_TRACE(std::string(family) + " " + range.name.toStdString());
            checked->insert(range.name);
            ASSERT_TRUE(f.codec && f.bind) << "a ranged field is read from the device into the record";
            const int pos = valuePosition(f, reply);
            ASSERT_GT(pos, 0) << "the field's codec gives no device value to check";
            QStringList refused;
            {
                R kept = base;
                readBlock(*block, kept, reply, &refused);
                ASSERT_TRUE(refused.isEmpty()) << refused.join('|').toStdString();
            }
            for (int v = range.min; v <= range.max; v += range.step) {
                FrameBytes d = reply;
                d[size_t(pos)] = quint8(v);
                R r = base;
                readBlock(*block, r, d, &refused);
                EXPECT_EQ(valueOf(f, r), v);
                EXPECT_TRUE(refused.isEmpty()) << v << ": " << refused.join('|').toStdString();
            }
            if (range.standIn >= 0) {
                // The value that stands for another is kept as that one, and compares equal to it;
                // a Send writes the kept value in its place, so the Receive names it.
                FrameBytes d = reply;
                d[size_t(pos)] = quint8(range.standIn);
                R r = base;
                refused.clear();
                readBlock(*block, r, d, &refused);
                EXPECT_EQ(valueOf(f, r), range.standsFor);
                EXPECT_EQ(refused, QStringList{repairedValueLine(range.name, QString::number(range.standIn),
                                                                 QString::number(range.standsFor), true)});
                EXPECT_EQ(f.codec->compare(r, d), NoDiff);
                std::get<IntBinding>(f.bind([&r] { return &r; })).set(range.standsFor == 0 ? 1 : 0);
                EXPECT_NE(f.codec->compare(r, d), NoDiff);
            }
            for (int v : refusedCandidates(range)) {
                for (bool german : {true, false}) {
                    FrameBytes d = reply;
                    d[size_t(pos)] = quint8(v);
                    R r = base;
                    refused.clear();
                    readBlock(*block, r, d, &refused, german);
                    EXPECT_EQ(valueOf(f, r), valueOf(f, base)) << v << " was stored";
                    EXPECT_EQ(refused, QStringList{refusedValueLine(range, v, german)}) << v;
                    EXPECT_TRUE(refusedValueLine(range, v, german).contains(range.name));
                    EXPECT_TRUE(refusedValueLine(range, v, german).endsWith(QStringLiteral(" = %1").arg(v)));
                }
            }
        }
    }
}

template <typename R>
QVector<const MemoryBlock<R> *> blocksOf(const MemoryMap<R> &map, QVector<const MemoryBlock<R> *> more = {})
{
    QVector<const MemoryBlock<R> *> out;
    for (const MemoryBlock<R> &block : map)
        out.append(&block);
    out.append(more);
    return out;
}

TEST(DeviceMemory, ValuesOutsideAFieldsRangeAreRefusedAndReported)
{
    std::set<QString> checked;
    checkRangedFields(blocksOf(kv16MemoryMap()), "KV16", &checked);
    checkRangedFields(blocksOf(kx8MemoryMap()), "KX8", &checked);
    checkRangedFields(blocksOf(we1MemoryMap()), "WE1", &checked);
    checkRangedFields(blocksOf(ty4MemoryMap()), "TY4", &checked);
    checkRangedFields(blocksOf(pw16MemoryMap()), "PW16", &checked);
    checkRangedFields(blocksOf(qvxMemoryMap()), "QVx", &checked);
    checkRangedFields(blocksOf(jg1MemoryMap(), {&jg1SubnetBlock()}), "JG1", &checked);
    checkRangedFields(blocksOf(zlxMemoryMap(), {&zlxProtectedBlock()}), "ZLx", &checked);
    checkRangedFields(blocksOf(ht2MemoryMap()), "HT2", &checked);
    // The indexes, modes, addresses and steps the pages rely on are declared.
    for (const char *name : {"Zeitzone_QVx", "Zeitzone_JG1", "Zeitzone_ZLx", "Sperrzeit_QVx", "Sperrzeit_ZLx",
                             "Events_ZLx", "Zieladr_TY4", "Zieladr_PW16", "Betriebsart_PW16[1]",
                             "Betriebsart_PW16[16]", "Protokoll_KV16", "Protokoll_PW16", "Protokoll_TY4",
                             "Protokoll_WE1", "Protokoll_HT2", "Zeitkorrektur_ZLx", "Kennung_FW_ZLx"})
        EXPECT_TRUE(checked.count(QString::fromLatin1(name))) << name;
}

// Two frames with different bytes left over give the same block write.
template <typename R>
void checkBlockWrites(const QVector<const MemoryBlock<R> *> &blocks, const char *family)
{
    R record;
    initRecord(record);
    for (const MemoryBlock<R> *block : blocks) {
        if (block->at.writeCode <= 0)
            continue;
        SCOPED_TRACE(std::string(family) + " block " + block->label.toStdString());
        FrameBytes clean{};
        FrameBytes used;
        for (size_t i = 0; i < used.size(); ++i)
            used[i] = quint8(0x99 + 37 * i); // an earlier request's bytes: PC time, a code...
        for (FrameBytes *d : {&clean, &used}) {
            (*d)[1] = quint8(block->at.writeCode);
            writeBlock(*block, record, *d);
        }
        for (int i = 2; i <= 32; ++i)
            EXPECT_EQ(clean[size_t(i)], used[size_t(i)]) << "Data[" << i << "] carries what was left";
    }
}

TEST(DeviceMemory, BlockWritesCarryNothingLeftFromEarlierRequests)
{
    checkBlockWrites(blocksOf(kv16MemoryMap()), "KV16");
    checkBlockWrites(blocksOf(kx8MemoryMap()), "KX8");
    checkBlockWrites(blocksOf(we1MemoryMap()), "WE1");
    checkBlockWrites(blocksOf(ty4MemoryMap()), "TY4");
    checkBlockWrites(blocksOf(pw16MemoryMap()), "PW16");
    checkBlockWrites(blocksOf(qvxMemoryMap()), "QVx");
    checkBlockWrites(blocksOf(jg1MemoryMap(), {&jg1SubnetBlock()}), "JG1");
    checkBlockWrites(blocksOf(zlxMemoryMap()), "ZLx");
    checkBlockWrites(blocksOf(ht2MemoryMap()), "HT2");
}

} // namespace
