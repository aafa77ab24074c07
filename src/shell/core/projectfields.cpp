/*
 * Turns the records of the families in kFileFamilies into "n;code;index;key;value" field lines and
 * back. Each record type's key table is flattened once, on first use, into a list of slots in
 * writer order plus a hash from key text to slot. Writing walks the slots in order, skipping runs
 * whose present test fails and indices past lastA, and passes every text through fileText. Reading
 * looks the key up, applies the same conditions to the record as read so far, and parses the value
 * by the field's type. makeTextsHoldable uses the list of text slots to put device texts right in
 * place.
 */
#include "shell/core/projectfields.h"

#include "shell/core/cp1252.h"
#include "shell/core/projectkeys.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace vc::projectfields {

using namespace projectkeys;

namespace {

// Replaces %1, %2 and %3 with idx.a, idx.b and idx.c; with pad2, %2 and %3 are zero-padded to two
// digits while %1 never is, so "K%1_%2" with a=3, b=5 gives "K3_05". Every other character, a lone
// '%' included, is copied as Latin-1.
QString formatKey(const char *pattern, const Idx &idx, bool pad2)
{
    QString out;
    for (const char *s = pattern; *s; ++s) {
        if (s[0] == '%' && (s[1] == '1' || s[1] == '2' || s[1] == '3')) {
            const int v = s[1] == '1' ? idx.a : s[1] == '2' ? idx.b : idx.c;
            const int width = (pad2 && s[1] != '1') ? 2 : 0;
            out += QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
            ++s;
        } else {
            out += QLatin1Char(*s);
        }
    }
    return out;
}

// Parses decimal into 64 bits and refuses values outside T's range, leaving out untouched: "300"
// fails for an 8-bit unsigned T since it exceeds 255.
template <typename T>
bool parseNumber(const QString &text, T &out)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v < qlonglong(std::numeric_limits<T>::min())
        || v > qlonglong(std::numeric_limits<T>::max()))
        return false;
    out = T(v);
    return true;
}

// One key of a family at one index: which run and row it belongs to, and its text.
template <typename R>
struct Slot {
    const KeyRun<R> *run;
    const KeyRow<R> *row;
    Idx idx;
    QString key;
};

// The flattened table of one family: every key in writer order and a lookup by key.
template <typename R>
class Codec
{
public:
    static const Codec &instance()
    {
        static const Codec codec;
        return codec;
    }

    // A text the file cannot hold as it stands is written as fileText makes it and added
    // to *changed, its key after `where`.
    void write(const R &rec, const QString &head, QStringList &lines, QList<HeldText> *changed,
               const QString &where) const
    {
        R &r = const_cast<R &>(rec); // accessors hand out non-const refs; nothing is changed
        // Slots of one run are consecutive (the constructor pushes them run by run), so present
        // and lastA are evaluated once per run, not once per key.
        const KeyRun<R> *lastRun = nullptr;
        bool present = true;
        int lastA = 0;
        for (const Slot<R> &s : m_slots) {
            if (s.run != lastRun) {
                lastRun = s.run;
                present = !s.run->present || s.run->present(r);
                // A run without lastA has no limit: INT_MAX lets every index through.
                lastA = s.run->lastA ? s.run->lastA(r) : std::numeric_limits<int>::max();
            }
            if (!present || s.idx.a > lastA)
                continue;
            QString value;
            bool altered = false;
            // False means an omitted default: no line is appended and no line number is used.
            if (!valueText(*s.row, s, r, s.run->omitDefault, value, altered))
                continue;
            if (altered && changed)
                changed->append({where + s.key, *std::get<QString *>(s.row->field(r, s.idx)), value});
            QString line;
            line.reserve(head.size() + s.key.size() + value.size() + 8);
            // The leading number is the list's size before the append, so numbering runs on across
            // records, families and any lines the caller appended first.
            line += QString::number(lines.size());
            line += head;
            line += s.key;
            line += QLatin1Char(';');
            line += value;
            lines.append(line);
        }
    }

    FieldRead read(R &r, const QString &key, const QString &value) const
    {
        const auto it = m_byKey.constFind(key);
        if (it == m_byKey.cend())
            return FieldRead::UnknownKey;
        const Slot<R> &s = m_slots[*it];
        // Conditions are tested against the record as read so far: the head with the
        // device id and Events_ZLx come before the event lines.
        if (s.run->present && !s.run->readAlways && !s.run->present(r))
            return FieldRead::Absent;
        // With Events_ZLx at 4, say, a key with a = 5 is reported Absent and nothing is stored.
        if (s.run->lastA && s.idx.a > s.run->lastA(r))
            return FieldRead::Absent;
        const FieldRef ref = s.row->field(r, s.idx);
        switch (s.row->type) {
        case ValueType::Text:
            *std::get<QString *>(ref) = value.left(s.row->len);
            return value.size() > s.row->len ? FieldRead::StoredChanged : FieldRead::Stored;
        case ValueType::Bool: {
            // Anything but exactly "true" stores false; only "true" and "false" count as Stored.
            const bool on = value == QLatin1String("true");
            *std::get<bool *>(ref) = on;
            return on || value == QLatin1String("false") ? FieldRead::Stored
                                                         : FieldRead::StoredChanged;
        }
        case ValueType::Number:
            break;
        }
        // A number is parsed into the field's own integer width; on failure the row's default is
        // stored and StoredDefault returned.
        bool ok = false;
        std::visit([&](auto *field) {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
                ok = parseNumber(value, *field);
                if (!ok)
                    *field = T(s.row->def);
            }
        }, ref);
        return ok ? FieldRead::Stored : FieldRead::StoredDefault;
    }

    // Visits every text slot whatever the record's present or lastA conditions say, and rewrites
    // the record's texts in place; the entry key has no model prefix.
    QList<HeldText> makeHoldable(R &r) const
    {
        QList<HeldText> held;
        for (const int i : m_texts) {
            const Slot<R> &s = m_slots[size_t(i)];
            QString &text = *std::get<QString *>(s.row->field(r, s.idx));
            QString now = holdableText(text);
            if (now == text)
                continue;
            held.append({s.key, text, now});
            text = std::move(now);
        }
        return held;
    }

    QStringList keys() const
    {
        QStringList out;
        for (const auto &s : m_slots)
            out << s.key;
        return out;
    }

private:
    // Loops a outermost, then b, then c, then the run's rows; this nesting fixes writer order. A
    // Loop of 0..0 gives one pass with index 0, for an index the key does not use. Duplicate keys
    // are caught by Q_ASSERT only in debug builds.
    Codec()
    {
        for (const KeyRun<R> &run : keyTable<R>().runs) {
            const auto each = [](const Loop &l, auto &&fn) {
                if (l.from == 0 && l.to == 0)
                    fn(0);
                else
                    for (int v = l.from; v <= l.to; ++v)
                        fn(v);
            };
            each(run.a, [&](int a) {
                each(run.b, [&](int b) {
                    each(run.c, [&](int c) {
                        for (const KeyRow<R> &row : run.rows) {
                            const Idx idx{a, b, c, row.p};
                            Slot<R> s{&run, &row, idx, formatKey(row.key, idx, run.pad2)};
                            Q_ASSERT(!m_byKey.contains(s.key));
                            if (row.type == ValueType::Text)
                                m_texts.push_back(int(m_slots.size()));
                            m_byKey.insert(s.key, int(m_slots.size()));
                            m_slots.push_back(std::move(s));
                        }
                    });
                });
            });
        }
    }

    // omitDefault skips empty texts and numbers equal to zero; a Boolean is always written, false
    // included.
    static bool valueText(const KeyRow<R> &row, const Slot<R> &s, R &r, bool omitDefault,
                          QString &out, bool &altered)
    {
        const FieldRef ref = row.field(r, s.idx);
        switch (row.type) {
        case ValueType::Text: {
            const QString &t = *std::get<QString *>(ref);
            if (omitDefault && t.isEmpty())
                return false;
            out = fileText(t, &altered);
            return true;
        }
        case ValueType::Bool:
            out = *std::get<bool *>(ref) ? QStringLiteral("true") : QStringLiteral("false");
            return true;
        case ValueType::Number:
            break;
        }
        // Every integer field is widened to qint64 before formatting, so signed and unsigned
        // widths print alike.
        qint64 v = 0;
        std::visit([&](auto *field) {
            using T = std::remove_pointer_t<decltype(field)>;
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                v = qint64(*field);
        }, ref);
        if (omitDefault && v == 0)
            return false;
        out = QString::number(v);
        return true;
    }

    std::vector<Slot<R>> m_slots;
    // m_byKey maps a key's text to its index in m_slots.
    std::vector<int> m_texts; // the slots of text keys
    QHash<QString, int> m_byKey;
};

} // namespace

namespace {
// What fileText writes for a character of a text; the character itself when it is held.
QChar heldCharacter(QChar c)
{
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
        return QLatin1Char(' ');
    if (c == kValueSeparator)
        return kSeparatorStandIn;
    return inCp1252(c) ? c : QLatin1Char('?');
}
} // namespace

QString fileText(const QString &text, bool *changed)
{
    // Most texts hold nothing to change: they are passed on shared, without a copy.
    qsizetype i = 0;
    // Finds the first character that needs changing; when there is none the input is returned as
    // it is.
    while (i < text.size() && heldCharacter(text[i]) == text[i])
        ++i;
    if (changed)
        *changed = i < text.size();
    if (i == text.size())
        return text;
    // Characters before i are already held, so rewriting starts at i.
    QString out = text;
    for (; i < out.size(); ++i)
        out[i] = heldCharacter(out[i]);
    return out;
}

// Unlike fileText, characters outside Windows-1252 are left alone here; control characters are
// removed rather than blanked, and code units up to 0x20 are trimmed from both ends. Example:
// "\0AB;C " becomes "AB,C".
QString holdableText(const QString &text)
{
    const auto isControl = [](QChar c) { return c.category() == QChar::Other_Control; };
    const auto blank = [](QChar c) { return c.unicode() <= 0x20; };
    const bool controls = std::any_of(text.cbegin(), text.cend(), isControl);
    const bool blankEnds = !text.isEmpty() && (blank(text.front()) || blank(text.back()));
    if (fileHoldsText(text) && !controls && !blankEnds)
        return text;
    QString out = text;
    out.replace(kValueSeparator, kSeparatorStandIn);
    out.removeIf(isControl);
    qsizetype b = 0;
    qsizetype e = out.size();
    while (b < e && blank(out[b]))
        ++b;
    while (e > b && blank(out[e - 1]))
        --e;
    return out.mid(b, e - b);
}

QStringList unheldCharacters(const QString &text)
{
    QStringList lost;
    // Iterates code points: one above 0xFFFF cannot pass the QChar test and is always listed.
    for (const char32_t c : text.toUcs4()) {
        // What the writer keeps as it is comes back from the file as it was.
        if (c <= 0xFFFF && heldCharacter(QChar(char16_t(c))) == QChar(char16_t(c)))
            continue;
        // Code points below 0x20 are shown as "U+000A" style; every character is listed once, in
        // the order first met.
        const QString shown = c < 0x20 ? QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                                       : QString::fromUcs4(&c, 1);
        if (!lost.contains(shown))
            lost.append(shown);
    }
    return lost;
}

// The separator check comes first, so a text holding ';' and other unheld characters gets only the
// separator reason. An empty result means the text is accepted.
QString typedTextRefusal(const QString &text, bool german)
{
    if (!fileHoldsText(text))
        return separatorRefusal(german);
    const QStringList lost = unheldCharacters(text);
    if (lost.isEmpty())
        return QString();
    return (german ? QStringLiteral("Der Text wurde nicht übernommen: die Projektdatei kann die Zeichen %1 "
                                    "nicht speichern (sie hält nur Zeichen von Windows-1252).")
                   : QStringLiteral("The text was not taken: the project file cannot store the characters %1 "
                                    "(it holds only characters of Windows-1252)."))
        .arg(lost.join(QLatin1Char(' ')));
}

QString separatorRefusal(bool german)
{
    return german ? QStringLiteral("Texte dürfen kein \";\" enthalten: die Projektdatei trennt ihre Werte damit. "
                                   "Der Text wurde nicht übernommen.")
                  : QStringLiteral("Texts must not hold \";\": the project file separates its values with it. "
                                   "The text was not taken.");
}

// The template is defined only in this file, so only the record types instantiated below can call
// it.
template <typename R>
QList<HeldText> makeTextsHoldable(R &record)
{
    return Codec<R>::instance().makeHoldable(record);
}

template QList<HeldText> makeTextsHoldable(TPW16 &);
template QList<HeldText> makeTextsHoldable(TTY4 &);
template QList<HeldText> makeTextsHoldable(TWE1 &);
template QList<HeldText> makeTextsHoldable(TPK1 &);
template QList<HeldText> makeTextsHoldable(TXU20 &);
template QList<HeldText> makeTextsHoldable(THT2 &);
template QList<HeldText> makeTextsHoldable(THT4 &);
template QList<HeldText> makeTextsHoldable(TJG1 &);
template QList<HeldText> makeTextsHoldable(TPQVx &);
template QList<HeldText> makeTextsHoldable(TKX8 &);
template QList<HeldText> makeTextsHoldable(TKV16 &);
template QList<HeldText> makeTextsHoldable(TPZLx &);
template QList<HeldText> makeTextsHoldable(TGK3V &);
template QList<HeldText> makeTextsHoldable(TPY16 &);

// Linear membership test over kFileFamilies.
bool hasFieldLines(Family f)
{
    for (Family g : kFileFamilies)
        if (g == f)
            return true;
    return false;
}

// Records past min(count, records.size()) are never written. The head carries the 0-based record
// index while the name for changed texts counts from 1: record 0 is ";<code>;0;" in the file and
// "<model> 1, " in the report.
void writeFieldLines(const Pools &pools, QStringList &lines, QList<HeldText> *changed)
{
    for (Family f : kFileFamilies) {
        const FamilyInfo &info = familyInfo(f);
        pools.visit(f, [&](const auto &pool) {
            using R = std::remove_cvref_t<decltype(pool.records[0])>;
            // Families whose record type has no key table write nothing; the choice is made at
            // compile time.
            if constexpr (kHasKeyTable<R>) {
                const Codec<R> &codec = Codec<R>::instance();
                const int n = std::min<int>(pool.count, int(pool.records.size()));
                for (int i = 0; i < n; ++i) {
                    const QString head = QLatin1Char(';') + QString::number(info.typeCode)
                                         + QLatin1Char(';') + QString::number(i)
                                         + QLatin1Char(';');
                    const QString where = changed ? QString::fromLatin1(info.model) + QLatin1Char(' ')
                                                        + QString::number(i + 1) + QStringLiteral(", ")
                                                  : QString();
                    codec.write(pool.records[i], head, lines, changed, where);
                }
            }
        });
    }
}

FieldRead readFieldLine(Family f, Pools &pools, int index, const QString &key,
                        const QString &value)
{
    // An index outside the pool, or a family without a key table, gives UnknownKey instead of
    // touching a record.
    return pools.visit(f, [&](auto &pool) {
        using R = std::remove_cvref_t<decltype(pool.records[0])>;
        if constexpr (kHasKeyTable<R>) {
            if (index < 0 || index >= int(pool.records.size()))
                return FieldRead::UnknownKey;
            return Codec<R>::instance().read(pool.records[index], key, value);
        } else {
            return FieldRead::UnknownKey;
        }
    });
}

// The default Pools only selects the record type through visit; the keys come from the shared
// codec, which holds every index of every run, so the pool's contents do not matter.
QStringList allKeys(Family f)
{
    Pools dummy;
    return dummy.visit(f, [&](auto &pool) {
        using R = std::remove_cvref_t<decltype(pool.records[0])>;
        if constexpr (kHasKeyTable<R>)
            return Codec<R>::instance().keys();
        else
            return QStringList();
    });
}

} // namespace vc::projectfields
