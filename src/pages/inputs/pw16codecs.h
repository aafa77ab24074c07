#pragma once
// A coding of byte-addressed memory the common codecs lack: a signed value stored with a
// bias in one byte, with its field maker.

#include "pages/common/core/field.h"

#include <algorithm>

namespace vc {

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
struct WordFieldsOf : FieldsOf<R> {
    using F = Field<R>;
    using FieldsOf<R>::coded;

    static F biasedByte(int pos, Slot<R, qint32> slot, int bias, MessageText diff, int n1 = 0)
    {
        return coded(std::make_shared<BiasedByteCodec<R>>(pos, slot, bias), slot, diff, n1);
    }
};

} // namespace vc
