#pragma once
// A name whose length byte must lie in 1..maxValid: any other length (0 included) means
// the device holds no name. Reading then stores the default text, and comparing expects
// it. The name is read, compared and written
// at the record's length, so a device name longer than the record compares equal with
// the record's cut copy.

#include "pages/common/core/field.h"

namespace vc {

template <typename R>
class BoundedNameCodec : public FieldCodec<R>
{
public:
    BoundedNameCodec(int pos, int maxValid, int maxLength, Slot<R, QString> slot, QString unsetText)
        : m_pos(pos), m_maxValid(maxValid), m_maxLength(maxLength), m_slot(std::move(slot)),
          m_unsetText(std::move(unsetText)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        QString name;
        if (!decode(d, &name))
            name = m_unsetText;
        m_slot.ref(r) = name.left(m_maxLength);
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        QString name;
        if (!decode(d, &name))
            name = m_unsetText;
        return normal(name) != normal(m_slot.get(r)) ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override { encodeName(d, m_pos, m_slot.get(r), m_maxLength); }
    bool holdsValue(const FrameBytes &d) const override
    {
        QString name;
        return decode(d, &name);
    }

private:
    // Cut to the record's length, without blanks at either end (a cut may leave one).
    QString normal(const QString &name) const { return name.trimmed().left(m_maxLength).trimmed(); }
    bool decode(const FrameBytes &d, QString *name) const
    {
        const int length = d[m_pos];
        return length >= 1 && length <= m_maxValid && decodeName(d, m_pos, m_maxLength, m_maxValid + 1, name);
    }
    int m_pos;
    int m_maxValid;
    int m_maxLength;
    Slot<R, QString> m_slot;
    QString m_unsetText;
};

template <typename R>
Field<R> boundedNameField(int pos, int maxValid, int maxLength, Slot<R, QString> slot, const QString &unsetText,
                          MessageText diff)
{
    Field<R> f;
    f.codec = std::make_shared<BoundedNameCodec<R>>(pos, maxValid, maxLength, slot, unsetText);
    f.diff = diff;
    f.bind = fielddetail::binder(std::move(slot));
    return f;
}

} // namespace vc
