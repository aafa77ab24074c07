#pragma once
// Memory blocks described once, as data: which record field sits at which Data position,
// how it is coded and which line a difference gives. Read, compare and write are the
// generic routines below over those rows, so a family only writes its table.

#include "link/core/frames.h"
#include "pages/common/blockcodec.h"

#include <QStringList>
#include <QVector>
#include <functional>

namespace vc {

enum class FieldCodec {
    Byte,     // one byte at pos
    TimeWord, // hours * 60 + minutes, high byte at pos, low byte at pos - 1
    ClearBit, // a flag that is true while bit `bit` of Data[pos] is clear
    Name,     // length at pos, characters from pos - 1 downwards
    Constant, // write only: a fixed byte
    Computed, // write only: a byte computed from the record
};

enum FieldAccess : int {
    ReadAccess = 1,
    CompareAccess = 2,
    WriteAccess = 4,
    AllAccess = ReadAccess | CompareAccess | WriteAccess,
};

template <typename R>
struct BlockField {
    FieldCodec codec = FieldCodec::Byte;
    int pos = 0;
    int bit = 0;
    int access = AllAccess;
    quint8 constant = 0;
    int maxLength = 29;   // names: characters kept
    int unsetLength = 30; // names: a length byte from here on means "no name"
    // Accessors into the record (the ones the codec needs).
    std::function<quint8 &(R &)> byte;
    std::function<quint8 &(R &)> hours;
    std::function<quint8 &(R &)> minutes;
    std::function<bool &(R &)> flag;
    std::function<QString &(R &)> text;
    std::function<QString()> unsetText;     // name read when the device holds none
    std::function<quint8(const R &)> value; // Computed
    MessageText diff;  // a difference (the hours line of a time word)
    MessageText diff2; // the minutes line of a time word, the "not set" line of a name
    int n1 = 0;        // numbers put into the lines
    int n2 = 0;
};

template <typename R>
struct MemoryBlock {
    int number = 0;
    int readCode = 0;       // Data[1] of the read request and its reply
    int writeCode = 0;      // Data[1] of the write frame and its acknowledgement
    int readLowIndex = 17;  // Data[2] of the read request
    int writeLowIndex = 17; // Data[2] of the write frame (a name sets its own)
    QVector<BlockField<R>> fields;
};

namespace blockdetail {
// Compare and write only look at the record; the accessors are shared with read.
template <typename R>
R &mut(const R &r) { return const_cast<R &>(r); }
} // namespace blockdetail

// Stores the reply's payload in the record.
template <typename R>
void readBlock(const MemoryBlock<R> &block, R &record, const FrameBytes &data)
{
    for (const BlockField<R> &f : block.fields) {
        if (!(f.access & ReadAccess))
            continue;
        switch (f.codec) {
        case FieldCodec::Byte:
            f.byte(record) = data[f.pos];
            break;
        case FieldCodec::TimeWord: {
            const int v = decodeTimeWord(data[f.pos], data[f.pos - 1]);
            f.hours(record) = quint8(v / 60);
            f.minutes(record) = quint8(v % 60);
            break;
        }
        case FieldCodec::ClearBit:
            f.flag(record) = (data[f.pos] & (1 << f.bit)) == 0;
            break;
        case FieldCodec::Name: {
            QString name;
            if (!decodeName(data, f.pos, f.maxLength, f.unsetLength, &name))
                name = f.unsetText ? f.unsetText() : QString();
            f.text(record) = name.trimmed().left(f.maxLength);
            break;
        }
        case FieldCodec::Constant:
        case FieldCodec::Computed:
            break;
        }
    }
}

// Appends one line per difference, in field order; returns how many were added.
template <typename R>
int compareBlock(const MemoryBlock<R> &block, const R &record, const FrameBytes &data,
                 bool german, QStringList *lines)
{
    R &r = blockdetail::mut(record);
    const int before = int(lines->size());
    for (const BlockField<R> &f : block.fields) {
        if (!(f.access & CompareAccess))
            continue;
        switch (f.codec) {
        case FieldCodec::Byte:
            if (f.byte(r) != data[f.pos])
                lines->append(formatMessage(f.diff, german, f.n1, f.n2));
            break;
        case FieldCodec::TimeWord: {
            const int v = decodeTimeWord(data[f.pos], data[f.pos - 1]);
            if (f.hours(r) != v / 60)
                lines->append(formatMessage(f.diff, german, f.n1, f.n2));
            if (f.minutes(r) != v % 60)
                lines->append(formatMessage(f.diff2, german, f.n1, f.n2));
            break;
        }
        case FieldCodec::ClearBit:
            if (f.flag(r) != ((data[f.pos] & (1 << f.bit)) == 0))
                lines->append(formatMessage(f.diff, german, f.n1, f.n2));
            break;
        case FieldCodec::Name: {
            QString name;
            if (!decodeName(data, f.pos, f.maxLength, f.unsetLength, &name))
                lines->append(formatMessage(f.diff2, german, f.n1, f.n2));
            else if (name != f.text(r).trimmed())
                lines->append(formatMessage(f.diff, german, f.n1, f.n2));
            break;
        }
        case FieldCodec::Constant:
        case FieldCodec::Computed:
            break;
        }
    }
    return int(lines->size()) - before;
}

// Fills the block's payload into the request; bytes no field sets keep their value.
template <typename R>
void writeBlock(const MemoryBlock<R> &block, const R &record, FrameBytes &data)
{
    R &r = blockdetail::mut(record);
    data[2] = quint8(block.writeLowIndex);
    // A mask byte is built from its bits alone.
    for (const BlockField<R> &f : block.fields) {
        if (f.codec == FieldCodec::ClearBit && (f.access & WriteAccess))
            data[f.pos] = 0;
    }
    for (const BlockField<R> &f : block.fields) {
        if (!(f.access & WriteAccess))
            continue;
        switch (f.codec) {
        case FieldCodec::Byte:
            data[f.pos] = f.byte(r);
            break;
        case FieldCodec::TimeWord:
            encodeTimeWord(data, f.pos, f.hours(r), f.minutes(r));
            break;
        case FieldCodec::ClearBit:
            if (!f.flag(r))
                data[f.pos] |= quint8(1 << f.bit);
            break;
        case FieldCodec::Name:
            data[2] = quint8(f.pos - encodeName(data, f.pos, f.text(r), f.maxLength));
            break;
        case FieldCodec::Constant:
            data[f.pos] = f.constant;
            break;
        case FieldCodec::Computed:
            data[f.pos] = f.value(r);
            break;
        }
    }
}

// A family's whole memory: the blocks in transfer order.
template <typename R>
using MemoryMap = QVector<MemoryBlock<R>>;

} // namespace vc
