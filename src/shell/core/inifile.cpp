/*
 * Reads, edits and writes profile-style settings text. parse turns Windows-1252 text into preamble
 * lines and named sections; each section keeps its entries in file order plus a folded-key index
 * of their positions. Reads go through findSection and firstEntry. Writes go through sectionFor
 * and append. removeKey only marks entries, and serialize skips the marked ones when it emits CR
 * LF lines. m_sectionIndex must stay in step with m_sections, so loadFile and parse clear the
 * preamble, sections and index together.
 */
#include "shell/core/inifile.h"

#include "shell/core/cp1252.h"

namespace vc {

namespace {
// Every index insert and lookup goes through this case fold, so "Geräte", "geräte" and "GERÄTE"
// all reach the same section or key.
QString fold(const QString &s)
{
    return s.toCaseFolded();
}
} // namespace

bool IniFile::holdsUnchanged(const QString &value)
{
    // The round trip itself, so the answer follows whatever the writer and reader do.
    const QString section = QStringLiteral("S");
    const QString key = QStringLiteral("K");
    IniFile written;
    written.writeString(section, key, value);
    IniFile read;
    read.parse(written.serialize());
    return read.readString(section, key) == value;
}

// Each code point is encoded to Windows-1252 and decoded back; a mismatch means it cannot be
// stored. CR, LF and NUL are always listed, because writeString turns them into blanks. Code
// points below 0x20 are shown by number, so '\n' gives "U+000A". Repeats are listed once: "a\n\n"
// gives just "U+000A".
QStringList IniFile::lostCharacters(const QString &value)
{
    QStringList lost;
    for (const char32_t c : value.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        const bool lineBreak = c == U'\r' || c == U'\n' || c == 0;
        if (!lineBreak && fromCp1252(toCp1252(one)) == one)
            continue;
        const QString shown = c < 0x20 ? QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper()
                                       : one;
        if (!lost.contains(shown))
            lost.append(shown);
    }
    return lost;
}

FileOutcome IniFile::loadFile(const QString &path)
{
    // The profile is cleared before reading, so after a failed read the object is empty rather
    // than holding the previous file.
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    QByteArray bytes;
    const FileOutcome o = readBoundedFile(path, kMaxFileBytes, bytes);
    if (o)
        parse(bytes);
    return o;
}

void IniFile::parse(const QByteArray &content)
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    const QString text = fromCp1252(content);
    Section *current = nullptr;
    qsizetype start = 0;
    // Using <= still handles a last line that has no line break. Text ending in '\n' gives one
    // extra empty pass, which the blank-line check skips.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        QStringView line = QStringView(text).mid(start, end - start);
        start = end + 1;
        // Dropping a trailing CR lets both CR LF and bare LF files parse the same way.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        // The name is the trimmed text between '[' and the first ']', so "[ Net ] x" gives "Net".
        // A repeated header reopens the existing section through sectionFor, and later keys append
        // to it.
        if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']'))) {
            current = &sectionFor(t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed().toString());
            continue;
        }
        Entry e;
        // The split is at the first '=', so "a = b=c " gives key "a" and value "b=c". Lines
        // starting with ';' and lines without '=' are kept whole as raw text.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (t.startsWith(QLatin1Char(';')) || eq < 0) {
            e.raw = line.toString();
        } else {
            e.key = line.left(eq).trimmed().toString();
            e.value = line.mid(eq + 1).trimmed().toString();
        }
        // Lines before any header go to the preamble. They are written back but are never indexed,
        // so readString cannot see them.
        if (current)
            append(*current, std::move(e));
        else
            m_preamble.append(std::move(e));
    }
}

QByteArray IniFile::serialize() const
{
    QString out;
    // An empty raw marks a key=value entry. Parse drops blank lines, so a kept raw line is never
    // empty.
    auto put = [&out](const QList<Entry> &entries) {
        for (const Entry &e : entries) {
            if (e.removed)
                continue;
            if (e.raw.isEmpty()) {
                out += e.key;
                out += QLatin1Char('=');
                out += e.value;
            } else {
                out += e.raw;
            }
            out += QLatin1String("\r\n");
        }
    };
    put(m_preamble);
    for (const Section &s : m_sections) {
        out += QLatin1Char('[');
        out += s.name;
        out += QLatin1String("]\r\n");
        put(s.entries);
        out += QLatin1String("\r\n");
    }
    return toCp1252(out);
}

FileOutcome IniFile::saveFile(const QString &path) const
{
    const QByteArray data = serialize();
    // The size is checked after encoding; an oversized profile returns TooLarge with the byte
    // count and nothing is written.
    if (data.size() > kMaxFileBytes)
        return FileOutcome{FileFailure::TooLarge, QString::number(data.size())};
    return writeFileAtomically(path, data);
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    const int i = m_sectionIndex.value(fold(name), -1);
    return i < 0 ? nullptr : &m_sections[i];
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const int i = m_sectionIndex.value(fold(name), -1);
    return i < 0 ? nullptr : &m_sections[i];
}

// A new section takes the next position in m_sections, and that position is recorded in the index
// before the append. Its name keeps the spelling first given.
IniFile::Section &IniFile::sectionFor(const QString &name)
{
    if (Section *s = findSection(name))
        return *s;
    m_sectionIndex.insert(fold(name), int(m_sections.size()));
    m_sections.append(Section{name, {}, {}});
    return m_sections.last();
}

const IniFile::Entry *IniFile::firstEntry(const Section &s, const QString &key)
{
    const auto it = s.byKey.constFind(fold(key));
    // The first stored position is used, so when a key occurs twice the earlier line wins. An
    // empty position list counts as no key.
    if (it == s.byKey.cend() || it->isEmpty())
        return nullptr;
    return &s.entries[it->first()];
}

void IniFile::append(Section &s, Entry e)
{
    // Only key=value entries are indexed; raw lines have no key to look up.
    if (e.raw.isEmpty())
        s.byKey[fold(e.key)].append(int(s.entries.size()));
    s.entries.append(std::move(e));
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && firstEntry(*s, key);
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    if (const Section *s = findSection(section))
        if (const Entry *e = firstEntry(*s, key))
            return e->value;
    return def;
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    if (!contains(section, key))
        return def;
    const QString v = readString(section, key);
    bool ok = false;
    int n = v.toInt(&ok);
    // Decimal is tried first, then a '$' prefix for hex: "$1F" gives 31, while "12a" or "$G" gives
    // def.
    if (!ok && v.startsWith(QLatin1Char('$')))
        n = v.mid(1).toInt(&ok, 16);
    return ok ? n : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    if (!contains(section, key))
        return def;
    const QString v = readString(section, key);
    bool ok = false;
    const int n = v.toInt(&ok);
    if (ok)
        return n != 0;
    // Any number decides first ("2" and "-1" are true). After that only "true" or "false" in any
    // case are accepted, and "yes" gives def.
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section &s = sectionFor(section);
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // CR, LF and NUL become blanks so that one value can never split into several lines when
    // written.
    v.replace(QChar(0), QLatin1Char(' '));
    const auto it = s.byKey.constFind(fold(key));
    if (it != s.byKey.cend() && !it->isEmpty()) {
        // Only the first occurrence is updated. Later duplicates keep their old values but stay
        // hidden behind it.
        s.entries[it->first()].value = v;
        return;
    }
    // A new key goes to the end of its section with the spelling the caller gave.
    append(s, Entry{key, v, {}, false});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return;
    const auto it = s->byKey.find(fold(key));
    if (it == s->byKey.end())
        return;
    // Marked, not erased: erasing would move every later entry, once per removed key.
    for (int i : *it)
        s->entries[i].removed = true;
    // Dropping the index entry makes the marked lines invisible to reads and keys(). Writing the
    // same key again appends a fresh entry.
    s->byKey.erase(it);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Entry &e : s->entries)
            if (e.raw.isEmpty() && !e.removed)
                out << e.key;
    return out;
}

} // namespace vc
