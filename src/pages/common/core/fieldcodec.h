#pragma once
// How one record field sits in a frame's data: a small codec object with its
// parameters (position, bit, length rule...) over a typed accessor into the record.
// The memory map only knows the interface, so a family adds a codec of its own without
// touching the core.

#include "pages/common/core/blockcodec.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vc {

// One typed accessor: the same expression serves a const and a mutable record, so
// compare and write never need to cast a const record.
template <typename R, typename T>
struct Slot {
    std::function<const T &(const R &)> get;
    std::function<T &(R &)> ref;

    template <typename F>
    static Slot of(F f)
    {
        return Slot{f, f};
    }
    explicit operator bool() const { return bool(get); }
};

// VC_SLOT(TRecord, quint8, EndStunde[n]): the field expression, captured by value.
#define VC_SLOT(R, T, expr) ::vc::Slot<R, T>::of([=](auto &r) -> auto & { return r.expr; })

// Which compare lines a difference gives: the field's first line, its second line
// (the minutes of a time word, the "not set" line of a name) or both.
enum DiffLines : int { NoDiff = 0, FirstLine = 1, SecondLine = 2 };

template <typename R>
class FieldCodec
{
public:
    virtual ~FieldCodec() = default;
    // Stores the field's bytes of a reply in the record.
    virtual void read(R &record, const FrameBytes &data) const = 0;
    // Compares the reply's bytes with the record (a DiffLines set).
    virtual int compare(const R &record, const FrameBytes &data) const = 0;
    // Puts the record's value into the request.
    virtual void write(const R &record, FrameBytes &data) const = 0;
    // Before any field of the block writes: a byte built from bits starts at 0.
    virtual void clearForWrite(FrameBytes &) const {}
    // Bytes from Data[32] down that the written value uses; 0 when the block's fixed
    // span applies (a name's span depends on its length).
    virtual int writtenSpan(const R &) const { return 0; }
    // The value a reply gives the field before it is stored, for the field's range check
    // (nullopt: the field has no single value to check).
    virtual std::optional<int> deviceValue(const FrameBytes &) const { return std::nullopt; }
    // False when the reply holds no value for the field (an erased name): reading then
    // keeps the field's stand-in.
    virtual bool holdsValue(const FrameBytes &) const { return true; }
    // Access: a field may be read and written but not compared, or written only.
    virtual bool reads() const { return true; }
    virtual bool compares() const { return true; }
};

template <typename R>
using CodecPtr = std::shared_ptr<const FieldCodec<R>>;

// One byte at pos.
template <typename R>
class ByteCodec : public FieldCodec<R>
{
public:
    ByteCodec(int pos, Slot<R, quint8> slot, bool compared = true)
        : m_pos(pos), m_slot(std::move(slot)), m_compared(compared) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = d[m_pos]; }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != d[m_pos] ? FirstLine : NoDiff;
    }
    void write(const R &r, FrameBytes &d) const override { d[m_pos] = m_slot.get(r); }
    std::optional<int> deviceValue(const FrameBytes &d) const override { return d[m_pos]; }
    bool compares() const override { return m_compared; }

private:
    int m_pos;
    Slot<R, quint8> m_slot;
    bool m_compared;
};

// Hours * 60 + minutes as a big-endian word, high byte at pos, low byte at pos - 1.
// A device value above 23:59 reads as 00:00 (FieldsOf::timeWord has the Receive name it).
template <typename R>
class TimeWordCodec : public FieldCodec<R>
{
public:
    TimeWordCodec(int pos, Slot<R, quint8> hours, Slot<R, quint8> minutes)
        : m_pos(pos), m_hours(std::move(hours)), m_minutes(std::move(minutes)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        const int v = decodeTimeWord(d[m_pos], d[m_pos - 1]);
        m_hours.ref(r) = quint8(v / 60);
        m_minutes.ref(r) = quint8(v % 60);
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        const int v = decodeTimeWord(d[m_pos], d[m_pos - 1]);
        return (m_hours.get(r) != v / 60 ? FirstLine : NoDiff)
               | (m_minutes.get(r) != v % 60 ? SecondLine : NoDiff);
    }
    void write(const R &r, FrameBytes &d) const override
    {
        encodeTimeWord(d, m_pos, m_hours.get(r), m_minutes.get(r));
    }

private:
    int m_pos;
    Slot<R, quint8> m_hours;
    Slot<R, quint8> m_minutes;
};

// A flag that is true while bit `bit` of Data[pos] is clear (a mask byte: the byte is
// built from its bits alone on writing).
template <typename R>
class ClearBitCodec : public FieldCodec<R>
{
public:
    ClearBitCodec(int pos, int bit, Slot<R, bool> slot) : m_pos(pos), m_bit(bit), m_slot(std::move(slot)) {}
    void read(R &r, const FrameBytes &d) const override { m_slot.ref(r) = isClear(d); }
    int compare(const R &r, const FrameBytes &d) const override
    {
        return m_slot.get(r) != isClear(d) ? FirstLine : NoDiff;
    }
    void clearForWrite(FrameBytes &d) const override { d[m_pos] = 0; }
    void write(const R &r, FrameBytes &d) const override
    {
        if (!m_slot.get(r))
            d[m_pos] |= quint8(1 << m_bit);
    }

private:
    bool isClear(const FrameBytes &d) const { return (d[m_pos] & (1 << m_bit)) == 0; }
    int m_pos;
    int m_bit;
    Slot<R, bool> m_slot;
};

// A name: its byte length at pos, character i at pos - i. A length of unsetLength or
// more means the device holds none: reading then stores unsetText, comparing gives the
// second ("not set") line. Blanks at the ends are read as they are: the texts the record
// keeps are put right after the read, and named (holdableText).
template <typename R>
class NameCodec : public FieldCodec<R>
{
public:
    NameCodec(int pos, int maxLength, int unsetLength, Slot<R, QString> slot,
              std::function<QString()> unsetText)
        : m_pos(pos), m_maxLength(maxLength), m_unsetLength(unsetLength), m_slot(std::move(slot)),
          m_unsetText(std::move(unsetText)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        QString name;
        if (!decodeName(d, m_pos, m_maxLength, m_unsetLength, &name))
            name = m_unsetText ? m_unsetText() : QString();
        m_slot.ref(r) = name.left(m_maxLength);
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        QString name;
        if (!decodeName(d, m_pos, m_maxLength, m_unsetLength, &name))
            return SecondLine;
        return name != m_slot.get(r).trimmed() ? FirstLine : NoDiff;
    }
    bool holdsValue(const FrameBytes &d) const override
    {
        QString name;
        return decodeName(d, m_pos, m_maxLength, m_unsetLength, &name);
    }
    void write(const R &r, FrameBytes &d) const override
    {
        encodeName(d, m_pos, m_slot.get(r), m_maxLength);
    }
    int writtenSpan(const R &r) const override
    {
        FrameBytes scratch{};
        return encodeName(scratch, m_pos, m_slot.get(r), m_maxLength) + 1 + (32 - m_pos);
    }

private:
    int m_pos;
    int m_maxLength;
    int m_unsetLength;
    Slot<R, QString> m_slot;
    std::function<QString()> m_unsetText;
};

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
    std::optional<int> deviceValue(const FrameBytes &d) const override { return value(d); }

private:
    quint16 value(const FrameBytes &d) const { return quint16(d[m_pos] * 256 + d[m_pos - 1]); }
    int m_pos;
    Slot<R, quint16> m_slot;
};

// A flag written as one of two byte values; only exactly the "on" value reads as set
// (an erased byte reads as off, and so does any other byte, which the write then replaces
// by the "off" value: Field::rewriteNamed names it).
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
    std::optional<int> deviceValue(const FrameBytes &d) const override { return d[m_pos]; }

private:
    int m_pos;
    Slot<R, bool> m_slot;
    quint8 m_on;
    quint8 m_off;
};

// Write only: a byte computed from the record (a constant, the current bus address).
template <typename R>
class ComputedCodec : public FieldCodec<R>
{
public:
    ComputedCodec(int pos, std::function<quint8(const R &)> value) : m_pos(pos), m_value(std::move(value)) {}
    void read(R &, const FrameBytes &) const override {}
    int compare(const R &, const FrameBytes &) const override { return NoDiff; }
    void write(const R &r, FrameBytes &d) const override { d[m_pos] = m_value(r); }
    bool reads() const override { return false; }
    bool compares() const override { return false; }

private:
    int m_pos;
    std::function<quint8(const R &)> m_value;
};

} // namespace vc
