#pragma once
// A read-only identity text held in a memory block (a clock's firmware): `length` bytes
// from pos upwards, kept as identityText keeps them, never written. A memory that is all
// 0xFF (erased) holds no text: reading keeps it empty and comparing reports nothing.

#include "pages/common/core/field.h"
#include "pages/common/core/identitydisplay.h"

namespace vc {

template <typename R>
class IdentityTextCodec : public FieldCodec<R>
{
public:
    IdentityTextCodec(int pos, int length, Slot<R, QString> slot)
        : m_pos(pos), m_length(length), m_slot(std::move(slot)) {}
    // nullopt for an erased memory.
    std::optional<QString> decode(const FrameBytes &d) const
    {
        QByteArray bytes;
        bool erased = true;
        for (int i = m_pos; i < m_pos + m_length; ++i) {
            erased = erased && d[i] == 0xFF;
            bytes.append(char(d[i]));
        }
        return erased ? std::nullopt : std::optional<QString>(identityText(bytes));
    }
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = decode(d).value_or(QString()); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        const std::optional<QString> text = decode(d);
        return text && *text != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    void write(const R &, FrameBytes &) const override {}

private:
    int m_pos;
    int m_length;
    Slot<R, QString> m_slot;
};

template <typename R>
Field<R> identityTextField(int pos, int length, Slot<R, QString> slot, MessageText diff)
{
    return FieldsOf<R>::coded(std::make_shared<IdentityTextCodec<R>>(pos, length, slot), slot, diff);
}

} // namespace vc
