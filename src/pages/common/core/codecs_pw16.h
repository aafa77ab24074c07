#pragma once
// Codings of byte-addressed memory spans that the common codecs lack: a 16-bit word
// (high byte at the higher Data index), a flag stored as one of two byte values, and a
// signed value stored with a bias in one byte. Each comes with its field maker.

#include "pages/common/core/field.h"

#include <algorithm>

namespace vc {

// A big-endian word: high byte at pos, low byte at pos - 1.
template <typename R>
class WordCodec : public FieldCodec<R>
{
public:
    WordCodec(int pos, Slot<R, quint16> slot) : m_pos(pos), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = value(d); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != value(d) ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        d[m_pos] = quint8(m_slot.get(r) >> 8);
        d[m_pos - 1] = quint8(m_slot.get(r) & 0xFF);
    }

private:
    quint16 value(const FrameBytes &d) const { return quint16(d[m_pos] * 256 + d[m_pos - 1]); }
    int m_pos;
    Slot<R, quint16> m_slot;
};

// A flag written as one of two byte values; only exactly the "on" value reads as set
// (an erased byte reads as off).
template <typename R>
class ValueFlagCodec : public FieldCodec<R>
{
public:
    ValueFlagCodec(int pos, Slot<R, bool> slot, quint8 on, quint8 off)
        : m_pos(pos), m_slot(std::move(slot)), m_on(on), m_off(off) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = d[m_pos] == m_on; }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != (d[m_pos] == m_on) ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override { d[m_pos] = m_slot.get(r) ? m_on : m_off; }

private:
    int m_pos;
    Slot<R, bool> m_slot;
    quint8 m_on;
    quint8 m_off;
};

// A signed value stored as value + bias in one byte. A record value beyond what the
// byte can hold (a damaged project file) is written as the nearest end, never wrapped.
template <typename R>
class BiasedByteCodec : public FieldCodec<R>
{
public:
    BiasedByteCodec(int pos, Slot<R, qint32> slot, int bias) : m_pos(pos), m_slot(std::move(slot)), m_bias(bias) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = d[m_pos] - m_bias; }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != d[m_pos] - m_bias ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        d[m_pos] = quint8(std::clamp(m_slot.get(r) + m_bias, 0, 255));
    }

private:
    int m_pos;
    Slot<R, qint32> m_slot;
    int m_bias;
};

template <typename R>
struct WordFieldsOf {
    using F = Field<R>;

    static F word(int pos, Slot<R, quint16> slot, MessageText diff, int n1 = 0)
    {
        F f;
        f.codec = std::make_shared<WordCodec<R>>(pos, slot);
        f.diff = diff;
        f.n1 = n1;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F valueFlag(int pos, Slot<R, bool> slot, quint8 on, quint8 off, MessageText diff, int n1 = 0)
    {
        F f;
        f.codec = std::make_shared<ValueFlagCodec<R>>(pos, slot, on, off);
        f.diff = diff;
        f.n1 = n1;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F biasedByte(int pos, Slot<R, qint32> slot, int bias, MessageText diff, int n1 = 0)
    {
        F f;
        f.codec = std::make_shared<BiasedByteCodec<R>>(pos, slot, bias);
        f.diff = diff;
        f.n1 = n1;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
};

} // namespace vc
