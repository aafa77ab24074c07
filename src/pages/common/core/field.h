#pragma once
// A device field declared once: where it sits in device memory and how it is coded
// (its codec), which editor shows it with which range and default, and the compare
// line a difference gives in both languages. Memory maps, runs and the page's editors
// are generic code over these declarations.

#include "pages/common/core/fieldbinding.h"
#include "pages/common/core/fieldcodec.h"
#include "pages/common/core/fieldrules.h"

#include <optional>
#include <type_traits>

namespace vc {

enum class EditorKind { None, Number, Time, Text, Ip, Flag };

struct EditorSpec {
    EditorKind kind = EditorKind::None;
    QString name;     // object name (the hours field of a time)
    QString name2;    // minutes field of a time
    QString unit1;    // unit labels of a time ("h", "min"); empty: "hh:mm"
    QString unit2;
    NumberRule rule = kByteRule;
    int maxBytes = 29;
    int fieldChars = 0; // a text field that takes more than the record keeps (0: maxBytes)
    bool readOnly = false;
    std::function<QString(int)> format; // number shown otherwise than in digits
    // A typed text that is not a plain number of the rule (a temperature for a raw
    // value): the value, or nullopt with the reason shown to the user. A parsed field
    // takes only what the user typed; leaving it unchanged stores nothing.
    std::function<std::optional<int>(const QString &text, QString *refusal)> parse;
};

// A value a field does not keep as it stands (an interval of 241..254, a blank device
// name): put right wherever it reaches the record, by the page's refresh (typed, loaded
// from a file) and by the decode of a device's reply alike, so a Receive stores and a
// Compare expects the same value.
template <typename R>
struct FieldRepair {
    QString name;                             // the record field the Receive's report names
    std::function<QString(const R &)> shown;  // the field's value as the report shows it
    std::function<void(R &)> apply;           // puts the value right (nothing if it stands)
    // The value as the device sent it, shown like `shown`, for a field whose record cannot
    // hold every value the device may send (a time word past 23:59, which the codec reads
    // as 00:00). None: the record holds what was sent until `apply` puts it right.
    std::function<QString(const FrameBytes &)> sent{};

    QString sentBy(const R &read, const FrameBytes &data) const { return sent ? sent(data) : shown(read); }
};

// A value the device does not hold (an erased name): the codec keeps the field's stand-in,
// the Receive's report names it, and a Compare expects it.
template <typename R>
struct UnsetValue {
    QString name;                            // the record field the Receive's report names
    std::function<QString(const R &)> shown; // the value kept, as the report shows it
};

// A device value the field keeps as another one (a flag byte that is neither its on nor its
// off value, kept as off; a stand-in, kept as the entry it stands for): a Send would write
// the kept value in its place, so the Receive names it. The Compare takes it as kept.
template <typename R>
struct RewrittenValue {
    QString name;                            // the record field the Receive's report names
    std::function<QString(const R &)> shown; // the value kept, as the report shows it
};

template <typename R>
struct Field {
    CodecPtr<R> codec;  // null: the field lives only in the project
    MessageText diff;   // first compare line
    MessageText diff2;  // second compare line
    int n1 = 0;         // numbers put into the lines (output, code...)
    int n2 = 0;
    EditorSpec editor;
    std::function<EditorBinding(const RecordFn<R> &)> bind;
    std::function<void(R &)> afterEdit; // a rule that follows an edit of this field
    // The typed text read against the record (see EditorSpec::parse).
    std::function<std::optional<int>(const R &, const QString &, QString *)> parser;
    // The values a device may send (an index into a list, a mode, an address...).
    std::optional<DeviceRange> range;
    std::optional<FieldRepair<R>> repair;
    std::optional<UnsetValue<R>> unset;
    std::optional<RewrittenValue<R>> rewritten;

    // ---- the editor ----
    Field &number(const QString &name, const NumberRule &rule)
    {
        editor.kind = EditorKind::Number;
        editor.name = name;
        editor.rule = rule;
        return *this;
    }
    Field &time(const QString &hours, const QString &minutes, const QString &unit1 = QString(),
                const QString &unit2 = QString())
    {
        editor.kind = EditorKind::Time;
        editor.name = hours;
        editor.name2 = minutes;
        editor.unit1 = unit1;
        editor.unit2 = unit2;
        return *this;
    }
    // fieldChars: the field takes more characters than the record keeps (blanks around
    // the name are trimmed before it is cut).
    Field &text(const QString &name, int maxBytes, int fieldChars = 0)
    {
        editor.kind = EditorKind::Text;
        editor.name = name;
        editor.maxBytes = maxBytes;
        editor.fieldChars = fieldChars;
        return *this;
    }
    Field &ip(const QString &name)
    {
        editor.kind = EditorKind::Ip;
        editor.name = name;
        editor.maxBytes = 15;
        return *this;
    }
    Field &flag(const QString &name)
    {
        editor.kind = EditorKind::Flag;
        editor.name = name;
        return *this;
    }
    // The monitoring interval: off (255) shows as an empty field, and leaving the field
    // empty switches monitoring on again.
    Field &interval(const QString &name)
    {
        number(name, kIntervalRule);
        return formatted([](int v) { return v == 255 ? QString() : QString::number(v); });
    }
    Field &readOnly()
    {
        editor.readOnly = true;
        return *this;
    }
    Field &formatted(std::function<QString(int)> format)
    {
        editor.format = std::move(format);
        return *this;
    }
    Field &parsedBy(std::function<std::optional<int>(const R &, const QString &, QString *)> parse)
    {
        parser = std::move(parse);
        return *this;
    }
    // A device value outside min..max (or off the step) is reported and not kept.
    Field &ranged(const QString &fieldName, int min, int max, int step = 1)
    {
        range = DeviceRange{fieldName, min, max, step};
        return *this;
    }
    // An index into a list of `count` entries.
    Field &indexInto(const QString &fieldName, int count) { return ranged(fieldName, 0, count - 1); }
    // After ranged(): the device value `deviceValue` stands for `kept`, which the record
    // takes and the compare expects in its place; a Send writes `kept`, so the Receive
    // names the stand-in it keeps.
    Field &standingIn(int deviceValue, int kept);
    // After number(): a value outside the editor's rule (a delay of 255 where 0..254 are
    // kept) becomes the rule's fallback, from a device as when typed or loaded.
    Field &repairedToRule(const QString &fieldName);
    // After the binding: a device value the field keeps as another one, so that a Send
    // would write another value in its place, is named when read (standingIn() names its
    // stand-in so by the range's name).
    Field &rewriteNamed(const QString &fieldName);
    // After the binding: the monitoring interval is kept as keptMonitoringInterval says
    // (fieldName: the record field a repaired device value is reported by).
    Field &repairedInterval(const QString &fieldName);
    // After the binding: an empty or blank text becomes `text`.
    Field &blankBecomes(const QString &fieldName, const QString &text);
    // After the binding: a text the device does not hold is named when read, and compares
    // as the stand-in a Receive keeps (another text in the record gives the second line).
    Field &unsetNamed(const QString &fieldName);
    // After the binding: a flag the model decides (a clock without a switching clock has
    // its switching options off): while `holds` says so of the record, the flag is
    // `value`. Read after the model, the rule puts a device's value right in the decode.
    Field &forcedWhile(const QString &fieldName, std::function<bool(const R &)> holds, bool value);
    Field &then(std::function<void(R &)> rule)
    {
        afterEdit = std::move(rule);
        return *this;
    }
    Field &lines(MessageText first, MessageText second = {}, int a = 0, int b = 0)
    {
        diff = first;
        diff2 = second;
        n1 = a;
        n2 = b;
        return *this;
    }
};

namespace fielddetail {
template <typename R, typename T>
std::function<EditorBinding(const RecordFn<R> &)> binder(Slot<R, T> slot)
{
    return [slot](const RecordFn<R> &record) -> EditorBinding {
        if constexpr (std::is_same_v<T, QString>) {
            return TextBinding{[record, slot] { R *r = record(); return r ? slot.get(*r) : QString(); },
                               [record, slot](const QString &v) {
                                   if (R *r = record())
                                       slot.ref(*r) = v;
                               }};
        } else if constexpr (std::is_same_v<T, bool>) {
            return FlagBinding{[record, slot] { R *r = record(); return r && slot.get(*r); },
                               [record, slot](bool v) {
                                   if (R *r = record())
                                       slot.ref(*r) = v;
                               }};
        } else {
            return IntBinding{[record, slot] { R *r = record(); return r ? int(slot.get(*r)) : 0; },
                              [record, slot](int v) {
                                  if (R *r = record())
                                      slot.ref(*r) = T(v);
                              }};
        }
    };
}
// The field's binding on one record (read through a const record: it only reads there).
template <typename B, typename R>
B boundTo(const std::function<EditorBinding(const RecordFn<R> &)> &bind, const R &record)
{
    R *r = const_cast<R *>(&record);
    return std::get<B>(bind([r] { return r; }));
}
} // namespace fielddetail

// Declarations of the common kinds of field. A family with another coding adds a codec
// class and builds its Field with it the same way.
template <typename R>
struct FieldsOf {
    using F = Field<R>;

    // A value kept only in the project (IP address, port, current bus address).
    template <typename T>
    static F value(Slot<R, T> slot)
    {
        F f;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F byte(int pos, Slot<R, quint8> slot, MessageText diff = {}, int n1 = 0, int n2 = 0)
    {
        F f;
        f.codec = std::make_shared<ByteCodec<R>>(pos, slot, !diff.isEmpty());
        f.diff = diff;
        f.n1 = n1;
        f.n2 = n2;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    // A time word: a device value past 23:59 is read as 00:00 and named by the Receive as
    // `fieldName`; hours past 23 or minutes past 59 typed or loaded become 0.
    static F timeWord(int pos, Slot<R, quint8> hours, Slot<R, quint8> minutes, const QString &fieldName,
                      MessageText hoursDiff, MessageText minutesDiff, int n1 = 0)
    {
        F f;
        f.codec = std::make_shared<TimeWordCodec<R>>(pos, hours, minutes);
        f.diff = hoursDiff;
        f.diff2 = minutesDiff;
        f.n1 = n1;
        f.repair = FieldRepair<R>{
            fieldName,
            [hours, minutes](const R &r) { return formatTime(hours.get(r), minutes.get(r)); },
            [hours, minutes](R &r) {
                if (hours.get(r) > 23)
                    hours.ref(r) = 0;
                if (minutes.get(r) > 59)
                    minutes.ref(r) = 0;
            },
            [pos](const FrameBytes &d) {
                const int sent = d[pos] * 256 + d[pos - 1];
                return formatTime(sent / 60, sent % 60);
            }};
        auto h = fielddetail::binder(std::move(hours));
        auto m = fielddetail::binder(std::move(minutes));
        f.bind = [h, m](const RecordFn<R> &record) -> EditorBinding {
            return TimeBinding{std::get<IntBinding>(h(record)), std::get<IntBinding>(m(record))};
        };
        return f;
    }
    // A field whose codec holds its own copy of the slot; the editor binds the slot.
    template <typename T>
    static F coded(std::shared_ptr<FieldCodec<R>> codec, Slot<R, T> slot, MessageText diff, int n1 = 0)
    {
        F f;
        f.codec = std::move(codec);
        f.diff = diff;
        f.n1 = n1;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F word(int pos, Slot<R, quint16> slot, MessageText diff, int n1 = 0)
    {
        return coded(std::make_shared<WordCodec<R>>(pos, slot), slot, diff, n1);
    }
    // A flag coded as an "on" and an "off" byte; fieldName: the record field a device byte
    // that is neither is named by when read (kept as off, written back as the off byte).
    static F valueFlag(int pos, Slot<R, bool> slot, quint8 on, quint8 off, const QString &fieldName,
                       MessageText diff, int n1 = 0)
    {
        F f = coded(std::make_shared<ValueFlagCodec<R>>(pos, slot, on, off), slot, diff, n1);
        f.rewriteNamed(fieldName);
        return f;
    }
    static F clearBit(int pos, int bit, Slot<R, bool> slot, MessageText diff, int n1 = 0)
    {
        return coded(std::make_shared<ClearBitCodec<R>>(pos, bit, slot), slot, diff, n1);
    }
    static F name(int pos, int maxLength, int unsetLength, Slot<R, QString> slot,
                  std::function<QString()> unsetText, MessageText diff, MessageText notSet, int n1 = 0)
    {
        F f;
        f.codec = std::make_shared<NameCodec<R>>(pos, maxLength, unsetLength, slot, std::move(unsetText));
        f.diff = diff;
        f.diff2 = notSet;
        f.n1 = n1;
        f.bind = fielddetail::binder(std::move(slot));
        return f;
    }
    static F computed(int pos, std::function<quint8(const R &)> value)
    {
        F f;
        f.codec = std::make_shared<ComputedCodec<R>>(pos, std::move(value));
        return f;
    }
    static F constant(int pos, quint8 value)
    {
        return computed(pos, [value](const R &) { return value; });
    }
};

// A field's codec with one device value that stands for another (a device that sends 255
// for "not set" where the list has an entry for it): the record takes the value it stands
// for, the compare expects that value, the write sends the record's value as it is (the
// Receive names the stand-in, see Field::rewriteNamed).
template <typename R>
class StandInCodec : public FieldCodec<R>
{
public:
    StandInCodec(CodecPtr<R> inner, int standIn, int kept, std::function<EditorBinding(const RecordFn<R> &)> bind)
        : m_inner(std::move(inner)), m_standIn(standIn), m_kept(kept), m_bind(std::move(bind)) {}
    void read(R &r, const FrameBytes &d) const override
    {
        if (m_inner->deviceValue(d) == m_standIn)
            binding(&r).set(m_kept);
        else
            m_inner->read(r, d);
    }
    int compare(const R &r, const FrameBytes &d) const override
    {
        if (m_inner->deviceValue(d) == m_standIn)
            return binding(const_cast<R *>(&r)).get() != m_kept ? FirstLine : NoDiff; // only read
        return m_inner->compare(r, d);
    }
    void write(const R &r, FrameBytes &d) const override { m_inner->write(r, d); }
    void clearForWrite(FrameBytes &d) const override { m_inner->clearForWrite(d); }
    int writtenSpan(const R &r) const override { return m_inner->writtenSpan(r); }
    std::optional<int> deviceValue(const FrameBytes &d) const override { return m_inner->deviceValue(d); }
    bool holdsValue(const FrameBytes &d) const override { return m_inner->holdsValue(d); }
    bool reads() const override { return m_inner->reads(); }
    bool compares() const override { return m_inner->compares(); }

private:
    IntBinding binding(R *r) const { return std::get<IntBinding>(m_bind([r] { return r; })); }

    CodecPtr<R> m_inner;
    int m_standIn;
    int m_kept;
    std::function<EditorBinding(const RecordFn<R> &)> m_bind;
};

template <typename R>
Field<R> &Field<R>::standingIn(int deviceValue, int kept)
{
    if (range) {
        range->standIn = deviceValue;
        range->standsFor = kept;
    }
    if (codec && bind)
        codec = std::make_shared<StandInCodec<R>>(codec, deviceValue, kept, bind);
    if (range && bind)
        rewriteNamed(range->name);
    return *this;
}

template <typename R>
Field<R> &Field<R>::rewriteNamed(const QString &fieldName)
{
    const auto b = bind;
    rewritten = RewrittenValue<R>{fieldName, [b](const R &r) {
                                      const EditorBinding v = b([&r] { return const_cast<R *>(&r); });
                                      if (const auto *flag = std::get_if<FlagBinding>(&v))
                                          return flag->get() ? QStringLiteral("true") : QStringLiteral("false");
                                      return QString::number(std::get<IntBinding>(v).get());
                                  }};
    return *this;
}

template <typename R>
Field<R> &Field<R>::repairedToRule(const QString &fieldName)
{
    const auto b = bind;
    const NumberRule rule = editor.rule;
    repair = FieldRepair<R>{
        fieldName,
        [b](const R &r) { return QString::number(fielddetail::boundTo<IntBinding>(b, r).get()); },
        [b, rule](R &r) {
            const IntBinding v = fielddetail::boundTo<IntBinding>(b, r);
            if (v.get() < rule.min || v.get() > rule.max)
                v.set(rule.fallback);
        }};
    return *this;
}

template <typename R>
Field<R> &Field<R>::repairedInterval(const QString &fieldName)
{
    const auto b = bind;
    repair = FieldRepair<R>{
        fieldName,
        [b](const R &r) { return QString::number(fielddetail::boundTo<IntBinding>(b, r).get()); },
        [b](R &r) {
            const IntBinding v = fielddetail::boundTo<IntBinding>(b, r);
            v.set(keptMonitoringInterval(v.get()));
        }};
    return *this;
}

template <typename R>
Field<R> &Field<R>::blankBecomes(const QString &fieldName, const QString &text)
{
    const auto b = bind;
    repair = FieldRepair<R>{
        fieldName,
        [b](const R &r) { return QLatin1Char('"') + fielddetail::boundTo<TextBinding>(b, r).get() + QLatin1Char('"'); },
        [b, text](R &r) {
            const TextBinding v = fielddetail::boundTo<TextBinding>(b, r);
            if (v.get().trimmed().isEmpty())
                v.set(text);
        }};
    return *this;
}

template <typename R>
Field<R> &Field<R>::unsetNamed(const QString &fieldName)
{
    const auto b = bind;
    unset = UnsetValue<R>{
        fieldName,
        [b](const R &r) { return QLatin1Char('"') + fielddetail::boundTo<TextBinding>(b, r).get() + QLatin1Char('"'); }};
    return *this;
}

template <typename R>
Field<R> &Field<R>::forcedWhile(const QString &fieldName, std::function<bool(const R &)> holds, bool value)
{
    const auto b = bind;
    repair = FieldRepair<R>{
        fieldName,
        [b](const R &r) {
            return fielddetail::boundTo<FlagBinding>(b, r).get() ? QStringLiteral("true") : QStringLiteral("false");
        },
        [b, holds = std::move(holds), value](R &r) {
            if (holds(r))
                fielddetail::boundTo<FlagBinding>(b, r).set(value);
        }};
    return *this;
}

} // namespace vc
