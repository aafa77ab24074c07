#pragma once
// Codings of the HT2 master control's EEPROM that the common codecs lack: a field read
// at one place and written at another (block 0 is read from address 0 but written from
// address 15), a byte read only when it lies in range, event times where "no time" is a
// value of its own, a device name whose length 0 means "none", a fixed-size name slot,
// and bytes a write sets to a fixed value. Each comes with its field maker.

#include "pages/common/core/field.h"
#include "shell/core/cp1252.h"

#include <optional>

namespace vc {

// "h:mm" or "hh:mm" in 00:00..23:59, as "hh:mm"; nothing for any other text.
inline std::optional<QString> normalisedTime(const QString &text)
{
    const QString t = text.trimmed();
    const int colon = int(t.indexOf(QLatin1Char(':')));
    if (colon < 1 || colon > 2 || t.size() != colon + 3)
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = t.left(colon).toInt(&okH);
    const int m = t.mid(colon + 1).toInt(&okM);
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59 || !t.at(0).isDigit() || !t.at(colon + 1).isDigit())
        return std::nullopt;
    return formatTime(h, m);
}

// Reads and compares through one codec, writes through another (either may be null).
template <typename R>
class SplitCodec : public FieldCodec<R>
{
public:
    SplitCodec(CodecPtr<R> reading, CodecPtr<R> writing)
        : m_reading(std::move(reading)), m_writing(std::move(writing)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        if (m_reading)
            m_reading->read(r, d);
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_reading ? m_reading->compare(r, d) : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        if (m_writing)
            m_writing->write(r, d);
    }
    void clearForWrite(FrameBytes &d) const override
    {
        if (m_writing)
            m_writing->clearForWrite(d);
    }
    int writtenSpan(const R &r) const override { return m_writing ? m_writing->writtenSpan(r) : 0; }
    std::optional<int> deviceValue(const FrameBytes &d) const override
    {
        return m_reading ? m_reading->deviceValue(d) : std::nullopt;
    }
    bool holdsValue(const FrameBytes &d) const override { return !m_reading || m_reading->holdsValue(d); }
    bool reads() const override { return m_reading && m_reading->reads(); }
    bool compares() const override { return m_reading && m_reading->compares(); }

private:
    CodecPtr<R> m_reading;
    CodecPtr<R> m_writing;
};

// A list index read from the device and kept only when it names an entry (an erased
// byte of 255 leaves the record as it was). Neither compared nor written.
template <typename R>
class IndexByteCodec : public FieldCodec<R>
{
public:
    IndexByteCodec(int pos, int maxIndex, Slot<R, quint8> slot)
        : m_pos(pos), m_max(maxIndex), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        if (d[m_pos] <= m_max)
            m_slot.ref(r) = d[m_pos];
    }
    int compare(const R &, const FrameBytes &) const override { return NoDiff; }
    void write(const R &, FrameBytes &) const override {}
    std::optional<int> deviceValue(const FrameBytes &d) const override { return d[m_pos]; }
    bool compares() const override { return false; }

private:
    int m_pos;
    int m_max;
    Slot<R, quint8> m_slot;
};

// A time as an hour byte at pos and a minute byte at pos - 1. An hour of 24 or more or a
// minute of 60 or more is "no time" (the record's empty text); "no time" is written as
// 99:99 and compares unequal to any time.
template <typename R>
class EventTimeCodec : public FieldCodec<R>
{
public:
    static constexpr quint8 kNoTime = 99;

    EventTimeCodec(int pos, Slot<R, QString> slot) : m_pos(pos), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = deviceTime(d).value_or(QString()); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return deviceTime(d) != normalisedTime(m_slot.get(r)) ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override
    {
        const std::optional<QString> t = normalisedTime(m_slot.get(r));
        d[m_pos] = t ? quint8(t->left(2).toInt()) : kNoTime;
        d[m_pos - 1] = t ? quint8(t->mid(3, 2).toInt()) : kNoTime;
    }
    // Bytes that are no time and not the 99, 99 a write sends for none (an erased event,
    // an hour of 24 or more) hold no time: the read keeps none, which a Send writes as
    // 99, 99, so the Receive names it.
    bool holdsValue(const FrameBytes &d) const override
    {
        return deviceTime(d) || (d[m_pos] == kNoTime && d[m_pos - 1] == kNoTime);
    }

private:
    std::optional<QString> deviceTime(const FrameBytes &d) const
    {
        if (d[m_pos] >= 24 || d[m_pos - 1] >= 60)
            return std::nullopt;
        return formatTime(d[m_pos], d[m_pos - 1]);
    }
    int m_pos;
    Slot<R, QString> m_slot;
};

// A length-prefixed name whose length 0 is not compared, like an out-of-range length. It
// reads as an empty name, which the field's blank-name repair then puts right (and names).
template <typename R>
class NonEmptyNameCodec : public NameCodec<R>
{
public:
    NonEmptyNameCodec(int pos, int maxLength, Slot<R, QString> slot, std::function<QString()> unsetText)
        : NameCodec<R>(pos, maxLength, maxLength + 1, std::move(slot), std::move(unsetText)), m_pos(pos) {}
    int compare(const R &r, const FrameBytes &d) const override
    {
        return d[m_pos] == 0 ? NoDiff : NameCodec<R>::compare(r, d);
    }

private:
    int m_pos;
};

// A name in a slot of fixed size: character k at pos - k, the rest of the slot 0. A slot
// whose first byte is 255 (erased) holds no name: reading stores unsetText, and comparing
// expects it.
template <typename R>
class SlotNameCodec : public FieldCodec<R>
{
public:
    SlotNameCodec(int pos, int size, Slot<R, QString> slot, std::function<QString()> unsetText)
        : m_pos(pos), m_size(size), m_slot(std::move(slot)), m_unsetText(std::move(unsetText)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = deviceName(d).value_or(m_unsetText()); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return deviceName(d).value_or(m_unsetText()) != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    bool holdsValue(const FrameBytes &d) const override { return deviceName(d).has_value(); }
    void write(const R &r, FrameBytes &d) const override
    {
        const QByteArray bytes = toCp1252(m_slot.get(r).trimmed()).left(m_size);
        for (int k = 0; k < m_size; ++k)
            d[m_pos - k] = k < bytes.size() ? quint8(bytes[k]) : 0;
    }

private:
    std::optional<QString> deviceName(const FrameBytes &d) const
    {
        if (d[m_pos] == 255)
            return std::nullopt;
        QByteArray bytes;
        for (int k = 0; k < m_size && d[m_pos - k] != 0; ++k)
            bytes.append(char(d[m_pos - k]));
        return fromCp1252(bytes);
    }
    int m_pos;
    int m_size;
    Slot<R, QString> m_slot;
    std::function<QString()> m_unsetText;
};

// Write only: Data[from..to] := value (payload bytes no field owns).
template <typename R>
class FillCodec : public FieldCodec<R>
{
public:
    FillCodec(int from, int to, quint8 value) : m_from(from), m_to(to), m_value(value) {}
    void read(R &, const FrameBytes &) const override {}
    int compare(const R &, const FrameBytes &) const override { return NoDiff; }
    void write(const R &, FrameBytes &d) const override { fillData(d, m_from, m_to, m_value); }
    bool reads() const override { return false; }
    bool compares() const override { return false; }

private:
    int m_from;
    int m_to;
    quint8 m_value;
};

template <typename R>
struct HT2FieldsOf : FieldsOf<R> {
    using F = Field<R>;
    using FieldsOf<R>::coded;

    // The field as declared for reading (its lines, editor and binding), written by
    // another codec (null: not written in this block).
    static F writtenAs(F field, CodecPtr<R> writing)
    {
        field.codec = std::make_shared<SplitCodec<R>>(field.codec, std::move(writing));
        return field;
    }
    static F indexByte(int pos, int maxIndex, Slot<R, quint8> slot)
    {
        F f;
        f.codec = std::make_shared<IndexByteCodec<R>>(pos, maxIndex, slot);
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F eventTime(int pos, Slot<R, QString> slot, MessageText diff, int n1)
    {
        return coded(std::make_shared<EventTimeCodec<R>>(pos, slot), slot, diff, n1);
    }
    static F nonEmptyName(int pos, int maxLength, Slot<R, QString> slot, std::function<QString()> unsetText,
                          MessageText diff)
    {
        F f;
        f.codec = std::make_shared<NonEmptyNameCodec<R>>(pos, maxLength, slot, std::move(unsetText));
        f.diff = diff;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F slotName(int pos, int size, Slot<R, QString> slot, std::function<QString()> unsetText,
                      MessageText diff, int n1)
    {
        return coded(std::make_shared<SlotNameCodec<R>>(pos, size, slot, std::move(unsetText)), slot, diff, n1);
    }
    static F fill(int from, int to, quint8 value)
    {
        F f;
        f.codec = std::make_shared<FillCodec<R>>(from, to, value);
        return f;
    }
};

} // namespace vc
