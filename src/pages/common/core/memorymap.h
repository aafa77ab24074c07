#pragma once
// A family's configuration memory as data: blocks of declared fields, each block
// reached by number (its own read and write codes) or by byte address and
// length (one read and one write command with the address in the request). Read,
// compare and write, the request builders and the reply check are the generic
// routines below.

#include "link/core/frames.h"
#include "pages/common/core/field.h"
#include "shell/core/projectfields.h"
#include "shell/core/projectkeys.h"

#include <QStringList>
#include <QVector>

namespace vc {

struct BlockAddress {
    enum class Mode { Numbered, ByteAddressed };
    Mode mode = Mode::Numbered;
    int readCode = 0;       // Data[1] of the read request and its reply
    int writeCode = 0;      // Data[1] of the write request and its acknowledgement
    // Numbered: Data[2] is the lowest Data index that carries payload.
    int readLowIndex = 17;
    int writeLowIndex = 17;
    // Byte-addressed: Data[lengthPos] is the length, Data[addressPos..addressPos + 1]
    // the address (high byte first). A write without a length byte (writeLengthPos 0)
    // lets the payload tell its own length.
    int address = 0;
    int readLength = 16;
    int writeLength = 16;
    int addressPos = 3;
    int readLengthPos = 2;
    int writeLengthPos = 2;
    // Byte-addressed: a write that starts elsewhere than the read (-1: at `address`).
    int writeAddress = -1;

    int writeStart() const { return writeAddress >= 0 ? writeAddress : address; }

    static BlockAddress numbered(int readCode, int writeCode, int readLowIndex, int writeLowIndex = 17)
    {
        return {Mode::Numbered, readCode, writeCode, readLowIndex, writeLowIndex, 0, 0, 0};
    }
    static BlockAddress bytes(int readCode, int writeCode, int address, int readLength, int writeLength = 16)
    {
        return {Mode::ByteAddressed, readCode, writeCode, 0, 0, address, readLength, writeLength};
    }
    // The address first, in Data[2..3]; the read length in Data[32]; a write carries no
    // length byte.
    static BlockAddress bytesAddressFirst(int readCode, int writeCode, int address, int readLength)
    {
        BlockAddress at = bytes(readCode, writeCode, address, readLength);
        at.addressPos = 2;
        at.readLengthPos = 32;
        at.writeLengthPos = 0;
        return at;
    }
};

template <typename R>
struct MemoryBlock {
    QString label;      // for the run's event log and tests
    BlockAddress at;
    QVector<Field<R>> fields;
};

// The blocks in transfer order.
template <typename R>
using MemoryMap = QVector<MemoryBlock<R>>;

// A family's tables are built on first use and kept for the program's life.
template <auto Build>
const auto &builtOnce()
{
    static const auto value = Build();
    return value;
}

// ---- requests and replies ----

inline void buildReadRequest(const BlockAddress &at, FrameBytes &d)
{
    d[1] = quint8(at.readCode);
    if (at.mode == BlockAddress::Mode::Numbered) {
        d[2] = quint8(at.readLowIndex);
    } else {
        d[at.readLengthPos] = quint8(at.readLength);
        d[at.addressPos] = quint8((at.address >> 8) & 0xFF);
        d[at.addressPos + 1] = quint8(at.address & 0xFF);
    }
}

// Does the reply answer the read (or the write) of this block?
inline bool answersBlock(const BlockAddress &at, const Type_RXData &rx, bool write)
{
    if (rx.Data[1] != (write ? at.writeCode : at.readCode))
        return false;
    if (at.mode == BlockAddress::Mode::Numbered)
        return true;
    return rx.Data[at.addressPos] * 256 + rx.Data[at.addressPos + 1] == (write ? at.writeStart() : at.address);
}

// A byte-addressed reply answers the request outstanding only for the same address.
inline bool sameMemoryAddress(const Type_RXData &rx, const Type_TXData &tx, int addressPos = 3)
{
    return rx.Data[addressPos] == tx.Data[addressPos] && rx.Data[addressPos + 1] == tx.Data[addressPos + 1];
}

// The first Data index a block write may carry into device memory: everything after the
// low-index byte of a numbered block, everything after the address of a byte-addressed one.
inline int firstWrittenIndex(const BlockAddress &at)
{
    return at.mode == BlockAddress::Mode::Numbered ? 3 : at.addressPos + 2;
}

// Fills the block's write request but its command byte (the run's step sets that).
// The frames of a run are not cleared between requests, so every byte a device may store
// starts at 0 here: what no field sets never carries an earlier request's bytes (the PC
// time of a setup frame, an access code) into device memory.
template <typename R>
void writeBlock(const MemoryBlock<R> &block, const R &record, FrameBytes &d)
{
    const BlockAddress &at = block.at;
    int span = 0;
    fillData(d, firstWrittenIndex(at), 32, 0);
    for (const Field<R> &f : block.fields) {
        if (f.codec)
            f.codec->clearForWrite(d);
    }
    for (const Field<R> &f : block.fields) {
        if (!f.codec)
            continue;
        f.codec->write(record, d);
        span = std::max(span, f.codec->writtenSpan(record));
    }
    if (at.mode == BlockAddress::Mode::Numbered) {
        d[2] = quint8(span > 0 ? 33 - span : at.writeLowIndex);
    } else {
        if (at.writeLengthPos > 0)
            d[at.writeLengthPos] = quint8(span > 0 ? span : at.writeLength);
        d[at.addressPos] = quint8((at.writeStart() >> 8) & 0xFF);
        d[at.addressPos + 1] = quint8(at.writeStart() & 0xFF);
    }
}

// The device value of a field read into the record that a write of the record would replace
// by another one, where the field names such a value (nullopt: none to name).
template <typename R>
std::optional<int> rewrittenDeviceValue(const Field<R> &f, const R &record, const FrameBytes &data)
{
    if (!f.rewritten)
        return std::nullopt;
    const std::optional<int> held = f.codec->deviceValue(data);
    FrameBytes written = data;
    f.codec->clearForWrite(written);
    f.codec->write(record, written);
    if (!held || f.codec->deviceValue(written) == held)
        return std::nullopt;
    return held;
}

// Stores the reply's payload in the record. A value outside its field's range is not
// stored: the field keeps what it had and *refused gets one line naming field and value.
// A value the field repairs is stored put right, and *refused gets a line naming it; so
// does a value the field keeps as another one, which a Send would write in its place.
template <typename R>
void readBlock(const MemoryBlock<R> &block, R &record, const FrameBytes &data, QStringList *refused = nullptr,
               bool german = true)
{
    for (const Field<R> &f : block.fields) {
        if (!f.codec || !f.codec->reads())
            continue;
        if (f.range) {
            const std::optional<int> value = f.codec->deviceValue(data);
            if (value && !f.range->accepts(*value)) {
                if (refused)
                    refused->append(refusedValueLine(*f.range, *value, german));
                continue;
            }
        }
        f.codec->read(record, data);
        if (const std::optional<int> held = refused ? rewrittenDeviceValue(f, record, data) : std::nullopt) {
            refused->append(
                repairedValueLine(f.rewritten->name, QString::number(*held), f.rewritten->shown(record), german));
        }
        if (refused && f.unset && !f.codec->holdsValue(data))
            refused->append(unsetValueLine(f.unset->name, f.unset->shown(record), german));
        if (f.repair) {
            const QString sent = f.repair->sentBy(record, data);
            f.repair->apply(record);
            const QString kept = f.repair->shown(record);
            if (refused && kept != sent)
                refused->append(repairedValueLine(f.repair->name, sent, kept, german));
        }
    }
}

// A device text the project file could not hold as it stands (a ';', control characters,
// blanks at its ends) is kept put right (holdableText): it compares as kept.
template <typename R>
bool comparesAsHeldText(const Field<R> &f, const R &record, const FrameBytes &data)
{
    if constexpr (projectkeys::kHasKeyTable<R>) {
        if (!f.codec->reads())
            return false;
        // The record's texts as a run's end leaves them: one loaded from a file may still
        // hold what a Receive would put right (a blank at its start).
        R kept = record;
        projectfields::makeTextsHoldable(kept);
        R held = kept;
        f.codec->read(held, data);
        return !projectfields::makeTextsHoldable(held).isEmpty() && held == kept;
    }
    return false;
}

// The field's difference between the record and the reply (a DiffLines set), as a
// Compare sees it: a device value the field repairs, a device text the record keeps
// holdable, and a value the device does not hold where the field names it, compare as the
// value a Receive keeps of it.
template <typename R>
int compareField(const Field<R> &f, const R &record, const FrameBytes &data)
{
    const int diff = f.codec->compare(record, data);
    if (diff != NoDiff && comparesAsHeldText(f, record, data))
        return NoDiff;
    if (diff != NoDiff && f.unset && !f.codec->holdsValue(data)) {
        R kept = record;
        f.codec->read(kept, data);
        return f.unset->shown(kept) == f.unset->shown(record) ? NoDiff : diff;
    }
    if (diff == NoDiff || !f.repair)
        return diff;
    R kept = record;
    f.codec->read(kept, data);
    const QString sent = f.repair->sentBy(kept, data);
    f.repair->apply(kept);
    const QString repaired = f.repair->shown(kept);
    return repaired != sent && repaired == f.repair->shown(record) ? NoDiff : diff;
}

// Appends one line per difference, in field order; returns how many were added.
template <typename R>
int compareBlock(const MemoryBlock<R> &block, const R &record, const FrameBytes &data,
                 bool german, QStringList *lines)
{
    const int before = int(lines->size());
    for (const Field<R> &f : block.fields) {
        if (!f.codec || !f.codec->compares())
            continue;
        const int diff = compareField(f, record, data);
        // A field without a line for a kind of difference reports none of it (a name the
        // device does not hold, on families that do not report that).
        if ((diff & FirstLine) && !f.diff.isEmpty())
            lines->append(formatMessage(f.diff, german, f.n1, f.n2));
        if ((diff & SecondLine) && !f.diff2.isEmpty())
            lines->append(formatMessage(f.diff2, german, f.n1, f.n2));
    }
    return int(lines->size()) - before;
}

} // namespace vc
