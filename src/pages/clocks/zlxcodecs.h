#pragma once
// Codings of the ZLx master clock: the event count (only 36..252 in steps of 36 is a
// count), the serial number of the protected memory (high byte of the number first) and
// the 16-bit counters (high byte first).

#include "pages/common/core/field.h"
#include "shell/core/pagehelpers.h"

namespace vc {

// A byte that holds a count in steps: a device value outside min..max or off the step
// is not stored (the page reports it) and compares as a difference.
template <typename R>
class SteppedCountCodec : public FieldCodec<R>
{
public:
    SteppedCountCodec(int pos, int min, int max, int step, Slot<R, quint8> slot)
        : m_pos(pos), m_min(min), m_max(max), m_step(step), m_slot(std::move(slot)) {}
    bool valid(int v) const { return v >= m_min && v <= m_max && v % m_step == 0; }
    void read(R &r, const FrameBytes &d) const override
    {
        if (valid(d[m_pos]))
            m_slot.ref(r) = d[m_pos];
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != d[m_pos] ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        const int v = m_slot.get(r);
        d[m_pos] = quint8(valid(v) ? v : m_min);
    }
    std::optional<int> deviceValue(const FrameBytes &d) const override { return d[m_pos]; }

private:
    int m_pos, m_min, m_max, m_step;
    Slot<R, quint8> m_slot;
};

// Serial "YYMMNNN" from year, month, number high, number low at pos, pos+1, pos+2, pos+3.
template <typename R>
class SerialCodec : public FieldCodec<R>
{
public:
    SerialCodec(int pos, Slot<R, QString> slot) : m_pos(pos), m_slot(std::move(slot)) {}
    QString decode(const FrameBytes &d) const
    {
        return GetSeriennummer(d[m_pos], d[m_pos + 1], d[m_pos + 3], d[m_pos + 2]);
    }
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = decode(d); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return decode(d) != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    void write(const R &, FrameBytes &) const override {}

private:
    int m_pos;
    Slot<R, QString> m_slot;
};

// A counter word, high byte at pos, low at pos + 1: read only, never compared.
template <typename R>
class CounterWordCodec : public FieldCodec<R>
{
public:
    CounterWordCodec(int pos, Slot<R, qint32> slot) : m_pos(pos), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = d[m_pos] * 256 + d[m_pos + 1]; }
    int compare(const R &, const FrameBytes &) const override { return NoDiff; }
    void write(const R &, FrameBytes &) const override {}
    bool compares() const override { return false; }

private:
    int m_pos;
    Slot<R, qint32> m_slot;
};

template <typename R>
struct ZlxFieldsOf : FieldsOf<R> {
    using F = Field<R>;
    using FieldsOf<R>::coded;
    static F steppedCount(int pos, int min, int max, int step, Slot<R, quint8> slot, MessageText diff)
    {
        return coded(std::make_shared<SteppedCountCodec<R>>(pos, min, max, step, slot), slot, diff);
    }
    static F serial(int pos, Slot<R, QString> slot, MessageText diff)
    {
        return coded(std::make_shared<SerialCodec<R>>(pos, slot), slot, diff);
    }
    static F counter(int pos, Slot<R, qint32> slot)
    {
        F f;
        f.codec = std::make_shared<CounterWordCodec<R>>(pos, slot);
        return f;
    }
};

} // namespace vc
