#pragma once
// Codings the key-field families share that the common codecs lack: a flag as a set bit of a
// mask byte whose unused bits are 0, a millisecond time kept in 100 ms steps in one
// byte; and editors over a biased byte (an offset kept + 128), over a negated flag, and
// one that refuses a range of values.

#include "pages/common/core/field.h"

namespace vc {

// A flag that is true while bit `bit` of Data[pos] is set; the byte is built from its
// bits alone on writing, so bits no field owns go out as 0.
template <typename R>
class SetBitCodec : public FieldCodec<R>
{
public:
    SetBitCodec(int pos, int bit, Slot<R, bool> slot) : m_pos(pos), m_bit(bit), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = isSet(d); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != isSet(d) ? FirstLine : NoDiff;
    }
    void clearForWrite(FrameBytes &d) const override { d[m_pos] = 0; }
    void write(const R &r, FrameBytes &d) const override
    {
        if (m_slot.get(r))
            d[m_pos] |= quint8(1 << m_bit);
    }

private:
    bool isSet(const FrameBytes &d) const { return (d[m_pos] & (1 << m_bit)) != 0; }
    int m_pos;
    int m_bit;
    Slot<R, bool> m_slot;
};

// A value kept in the record in units, in the frame as one byte of `scale` units
// (a press time in ms, sent in 100 ms steps). Values beyond 255 steps go out as 255.
template <typename R>
class ScaledByteCodec : public FieldCodec<R>
{
public:
    ScaledByteCodec(int pos, int scale, Slot<R, quint16> slot) : m_pos(pos), m_scale(scale), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = quint16(d[m_pos] * m_scale); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != d[m_pos] * m_scale ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        d[m_pos] = quint8(std::min(m_slot.get(r) / m_scale, 255));
    }

private:
    int m_pos;
    int m_scale;
    Slot<R, quint16> m_slot;
};

template <typename R>
struct KeyFieldsOf : FieldsOf<R> {
    using F = Field<R>;
    using FieldsOf<R>::coded;

    // A project value kept as value + bias in a byte; the editor shows and takes the
    // value itself, so leaving the field never shifts it.
    static F biasedValue(Slot<R, quint8> slot, int bias)
    {
        F f;
        f.bind = [slot, bias](const RecordFn<R> &record) -> EditorBinding {
            return IntBinding{[record, slot, bias] { R *r = record(); return r ? int(slot.get(*r)) - bias : 0; },
                              [record, slot, bias](int v) {
                                  if (R *r = record())
                                      slot.ref(*r) = quint8((v + bias) & 0xFF);
                              }};
        };
        return f;
    }
    // A project flag shown negated (the "other" choice of a pair of boxes).
    static F negatedValue(Slot<R, bool> slot)
    {
        F f;
        f.bind = [slot](const RecordFn<R> &record) -> EditorBinding {
            return FlagBinding{[record, slot] { R *r = record(); return r && !slot.get(*r); },
                               [record, slot](bool v) {
                                   if (R *r = record())
                                       slot.ref(*r) = !v;
                               }};
        };
        return f;
    }

    static F setBit(int pos, int bit, Slot<R, bool> slot, MessageText diff, int n1 = 0)
    {
        return coded(std::make_shared<SetBitCodec<R>>(pos, bit, slot), slot, diff, n1);
    }
    static F scaledByte(int pos, int scale, Slot<R, quint16> slot, MessageText diff, int n1 = 0)
    {
        return coded(std::make_shared<ScaledByteCodec<R>>(pos, scale, slot), slot, diff, n1);
    }
};

} // namespace vc
