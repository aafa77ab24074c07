#pragma once
// Codings of the network clocks' frames: IPv4 and MAC addresses as bytes in a row, a
// big-endian 16-bit word, and fixed-length texts (the device name blank-padded, the
// firmware text), each stored from a given position upwards or downwards.

#include "pages/common/core/fieldcodec.h"
#include "shell/core/cp1252.h"
#include "shell/core/pagehelpers.h"

namespace vc {

// Bytes of a run: the first at pos, the next at pos + step (step +1 or -1).
inline int runPos(int pos, int step, int i)
{
    return pos + step * i;
}

// An IPv4 address, first octet at pos. A text that is no address writes 0.0.0.0.
template <typename R>
class IpCodec : public FieldCodec<R>
{
public:
    IpCodec(int pos, int step, Slot<R, QString> slot) : m_pos(pos), m_step(step), m_slot(std::move(slot)) {}
    static QString decode(const FrameBytes &d, int pos, int step)
    {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << QString::number(d[runPos(pos, step, i)]);
        return parts.join(QLatin1Char('.'));
    }
    static void encode(FrameBytes &d, int pos, int step, const QString &text)
    {
        IpArray bytes{};
        if (!IP_to_array(text, &bytes))
            bytes = {};
        for (int i = 0; i < 4; ++i)
            d[runPos(pos, step, i)] = bytes[size_t(i)];
    }
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = decode(d, m_pos, m_step); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return decode(d, m_pos, m_step) != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override { encode(d, m_pos, m_step, m_slot.get(r)); }

private:
    int m_pos;
    int m_step;
    Slot<R, QString> m_slot;
};

// A MAC address "XX-XX-XX-XX-XX-XX", first byte at pos.
template <typename R>
class MacCodec : public FieldCodec<R>
{
public:
    MacCodec(int pos, int step, Slot<R, QString> slot, bool compared = true)
        : m_pos(pos), m_step(step), m_slot(std::move(slot)), m_compared(compared) {}
    static QString decode(const FrameBytes &d, int pos, int step)
    {
        QStringList parts;
        for (int i = 0; i < 6; ++i)
            parts << GetHexstring(d[runPos(pos, step, i)]);
        return parts.join(QLatin1Char('-'));
    }
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = decode(d, m_pos, m_step); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return decode(d, m_pos, m_step) != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        const MacArray bytes = Mac_to_array(m_slot.get(r));
        for (int i = 0; i < 6; ++i)
            d[runPos(m_pos, m_step, i)] = bytes[size_t(i)];
    }
    bool compares() const override { return m_compared; }

private:
    int m_pos;
    int m_step;
    Slot<R, QString> m_slot;
    bool m_compared;
};

// A text of exactly `length` bytes, first character at pos, blank-padded on writing and
// read without that padding. A memory that is all 0xFF (erased) holds no text: reading stores
// the erased text, and comparing expects it.
template <typename R>
class FixedTextCodec : public FieldCodec<R>
{
public:
    FixedTextCodec(int pos, int step, int length, Slot<R, QString> slot, QString erasedText = QString(),
                   bool written = true)
        : m_pos(pos), m_step(step), m_length(length), m_slot(std::move(slot)),
          m_erased(std::move(erasedText)), m_written(written) {}
    // False for an erased memory.
    bool decode(const FrameBytes &d, QString *text) const
    {
        QByteArray bytes;
        bool erased = true;
        for (int i = 0; i < m_length; ++i) {
            const quint8 b = d[runPos(m_pos, m_step, i)];
            erased = erased && b == 0xFF;
            bytes.append(char(b));
        }
        *text = withoutPadding(fromCp1252(bytes));
        return !erased;
    }
    void read(R &r, const FrameBytes &d) const override
    {
        QString text;
        m_slot.ref(r) = decode(d, &text) ? text : m_erased;
    }
    // An erased memory compares as the text a read keeps of it.
    int compare(const R &r, const FrameBytes &d) const override
    {
        QString text;
        if (!decode(d, &text))
            text = m_erased;
        return text != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    bool holdsValue(const FrameBytes &d) const override
    {
        QString text;
        return decode(d, &text);
    }
    void write(const R &r, FrameBytes &d) const override
    {
        if (!m_written)
            return;
        const QByteArray bytes = toCp1252(m_slot.get(r)).left(m_length);
        for (int i = 0; i < m_length; ++i)
            d[runPos(m_pos, m_step, i)] = i < bytes.size() ? quint8(bytes.at(i)) : quint8(' ');
    }

private:
    int m_pos;
    int m_step;
    int m_length;
    Slot<R, QString> m_slot;
    QString m_erased;
    bool m_written;
};

// Makers in the style of FieldsOf.
template <typename R>
struct ClockFieldsOf : FieldsOf<R> {
    using F = Field<R>;
    using FieldsOf<R>::coded;
    static F ip(int pos, int step, Slot<R, QString> slot, MessageText diff)
    {
        return coded(std::make_shared<IpCodec<R>>(pos, step, slot), slot, diff);
    }
    static F mac(int pos, int step, Slot<R, QString> slot, MessageText diff)
    {
        return coded(std::make_shared<MacCodec<R>>(pos, step, slot, !diff.isEmpty()), slot, diff);
    }
    static F text(int pos, int step, int length, Slot<R, QString> slot, MessageText diff,
                  QString erasedText = QString(), bool written = true)
    {
        F f;
        f.codec = std::make_shared<FixedTextCodec<R>>(pos, step, length, slot, std::move(erasedText), written);
        f.diff = diff;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
};

} // namespace vc
