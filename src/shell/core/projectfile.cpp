#include "shell/core/projectfile.h"

#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"
#include "shell/core/projectkeys.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <cstring>
#include <vector>

namespace vc {

namespace {

// A file this large is no project: the largest possible project has 51,716 lines of at
// most a few hundred bytes each.
constexpr qint64 kMaxFileSize = 64ll * 1024 * 1024;
// Longer lines are no lines of a project file; they are skipped as faulty. Reading keeps
// at most one line in memory, so this also bounds what a line can cost.
constexpr qsizetype kMaxLineBytes = 64 * 1024;

struct FileLine {
    QString section, index, key, value;
};

// Calls fn(line, overlong) for every line of the device from where it stands, split at
// CR LF, LF or CR. A line longer than kMaxLineBytes is cut there and marked overlong.
// Returns false when the device reports a read error. The file is read in blocks, never
// held in memory as a whole.
template <typename Fn>
bool forEachLine(QIODevice &in, Fn fn)
{
    QByteArray block(64 * 1024, Qt::Uninitialized);
    QByteArray line;
    bool overlong = false;
    bool afterCR = false;
    bool pending = false; // a line has begun (so a last line without its end is not lost)
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        const char *b = block.constData();
        qint64 i = 0;
        while (i < n) {
            if (afterCR && b[i] == '\n') {
                afterCR = false;
                ++i;
                continue;
            }
            afterCR = false;
            qint64 j = i;
            while (j < n && b[j] != '\n' && b[j] != '\r')
                ++j;
            if (j < n && !pending) {
                // The whole line lies in this block: handed on where it stands, no copy.
                const qint64 len = j - i;
                fn(QByteArrayView(b + i, qsizetype(std::min<qint64>(len, kMaxLineBytes))), len > kMaxLineBytes);
                afterCR = b[j] == '\r';
                i = j + 1;
                continue;
            }
            if (j > i) {
                pending = true;
                const qsizetype room = kMaxLineBytes - line.size();
                if (j - i > room)
                    overlong = true;
                line.append(b + i, qsizetype(std::min<qint64>(j - i, room)));
            }
            if (j < n) {
                fn(QByteArrayView(line), overlong);
                line.truncate(0);
                overlong = false;
                pending = false;
                afterCR = b[j] == '\r';
                ++j;
            }
            i = j;
        }
    }
    if (pending)
        fn(QByteArrayView(line), overlong);
    return true;
}

// Leading and trailing blanks and control characters (everything up to ' ') go; other
// characters, a no-break space among them, are part of the value.
QByteArrayView trimBlanks(QByteArrayView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20)
        --e;
    return s.sliced(b, e - b);
}

QString decode(QByteArrayView v)
{
    return fromCp1252(QByteArray::fromRawData(v.data(), v.size()));
}

// Exact comparison with a literal (the sections and keys the reader looks for).
template <qsizetype N>
bool is(QByteArrayView v, const char (&literal)[N])
{
    return v.size() == N - 1 && std::memcmp(v.data(), literal, N - 1) == 0;
}

// A line has the five fields of a project line when it holds four ';'.
bool hasFiveFields(QByteArrayView line)
{
    if (line.isEmpty())
        return false;
    int n = 0;
    for (const char *p = line.data(), *e = p + line.size(); n < 4; ++p, ++n) {
        p = static_cast<const char *>(std::memchr(p, ';', size_t(e - p)));
        if (!p)
            return false;
    }
    return true;
}

// The second field (the section), trimmed, without splitting the rest of the line.
QByteArrayView sectionField(QByteArrayView line)
{
    if (line.isEmpty())
        return {};
    const char *b = line.data();
    const char *e = b + line.size();
    const char *first = static_cast<const char *>(std::memchr(b, ';', size_t(e - b)));
    if (!first)
        return {};
    const char *second = static_cast<const char *>(std::memchr(first + 1, ';', size_t(e - first - 1)));
    return trimBlanks(QByteArrayView(first + 1, (second ? second : e) - first - 1));
}

// The raw fields of a line at ';', each trimmed; the value ends at a fifth ';'.
struct RawLine {
    QByteArrayView section, index, key, value;
    // The value is not what was written: cut at a fifth ';', or trimmed of control
    // characters at its ends (emptied by them, too). Such a line is counted.
    bool valueChanged = false;
};

// Whether trimming the field drops a control character (blanks alone are no change).
bool trimDropsControl(QByteArrayView field, QByteArrayView trimmed)
{
    const qsizetype head = trimmed.isEmpty() ? field.size() : trimmed.data() - field.data();
    const qsizetype tail = field.size() - head - trimmed.size();
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
    return std::any_of(field.begin(), field.begin() + head, isControl)
           || std::any_of(field.end() - tail, field.end(), isControl);
}

// False for fewer than five fields.
bool splitFields(QByteArrayView line, RawLine &out)
{
    QByteArrayView f[5];
    qsizetype start = 0;
    int k = 0;
    qsizetype end = 0;
    for (qsizetype i = 0; i <= line.size() && k < 5; ++i) {
        if (i == line.size() || line[i] == ';') {
            f[k++] = line.sliced(start, i - start);
            start = i + 1;
            end = i;
        }
    }
    if (k < 5)
        return false;
    out.section = trimBlanks(f[1]);
    out.index = trimBlanks(f[2]);
    out.key = trimBlanks(f[3]);
    out.value = trimBlanks(f[4]);
    out.valueChanged = end < line.size() || trimDropsControl(f[4], out.value);
    return true;
}

FileLine decodeLine(const RawLine &r)
{
    return FileLine{decode(r.section), decode(r.index), decode(r.key), decode(r.value)};
}

// A text cut to its field's length, or changed by the split, is not taken as written:
// the line is counted.
QString cutCounted(const RawLine &r, qsizetype len, int &counted)
{
    const QString text = decode(r.value);
    if (text.size() > len || r.valueChanged)
        ++counted;
    return text.left(len);
}

bool toInt(const QString &text, int &out)
{
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

// The family whose field lines carry this section: its type code in decimal, written
// without leading zeros. A Windows-1252 byte decodes to an ASCII digit only if it is one,
// so the bytes are read as they stand.
const Family *sectionFamily(QByteArrayView section)
{
    static const std::vector<std::pair<int, Family>> table = [] {
        std::vector<std::pair<int, Family>> t;
        for (Family f : projectkeys::kFileFamilies)
            t.emplace_back(familyInfo(f).typeCode, f);
        return t;
    }();
    if (section.isEmpty() || section.size() > 4 || (section.size() > 1 && section[0] == '0'))
        return nullptr;
    int code = 0;
    for (char c : section) {
        if (c < '0' || c > '9')
            return nullptr;
        code = code * 10 + (c - '0');
    }
    for (const auto &entry : table) {
        if (entry.first == code)
            return &entry.second;
    }
    return nullptr;
}

// A record index as the file writes it (plain digits) is read in place; anything else
// goes through the general number rule.
bool toIndex(QByteArrayView text, int &out)
{
    if (text.isEmpty() || text.size() > 9)
        return toInt(decode(text), out);
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return toInt(decode(text), out);
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// Rebuilds the tree from the E1 / E2 lines. Devices' records follow in tree order, so
// each device line adds the family's next record; lines that would
// break that (no group yet, a device of another family, the family full, an ID outside
// the table or used twice) are skipped.
class TreeBuilder
{
public:
    explicit TreeBuilder(Project &p) : m_p(p), m_used(std::max(0, p.LastID + 1), false) {}

    bool groupLine(const FileLine &l)
    {
        m_current = -1;
        int code = 0;
        if (!toInt(l.key, code) || !isGroupCode(code))
            return false;
        const Family f = *familyByGroupCode(code);
        // A second line of a group adds a second group node; its devices' records follow
        // those of the first one (Project::recordIndexOf).
        int id = 0;
        if (!takeId(l.index, id))
            return false;
        TreeGroup g;
        g.node.id = id;
        g.node.code = code;
        g.node.text = QString::fromLatin1(familyInfo(f).caption);
        m_p.groups.append(g);
        m_p.Kennung[id] = code;
        m_current = m_p.groups.size() - 1;
        return true;
    }

    bool deviceLine(const FileLine &l)
    {
        if (m_current < 0)
            return false;
        const Family f = *familyByGroupCode(m_p.groups[m_current].node.code);
        const FamilyInfo &info = familyInfo(f);
        int code = 0;
        if (!toInt(l.key, code) || code != info.typeCode)
            return false;
        const int n = m_p.count(f);
        if (n >= info.maxDevices)
            return false;
        int id = 0;
        if (!takeId(l.index, id))
            return false;
        m_p.setCount(f, n + 1);
        m_p.resizePool(f, n + 1);
        m_p.setKnoten(f, n);
        m_p.initRecord(f, n);
        TreeNode node;
        node.id = id;
        node.code = code;
        node.text = l.value;
        m_p.groups[m_current].devices.append(node);
        m_p.Kennung[id] = code;
        return true;
    }

private:
    bool takeId(const QString &text, int &id)
    {
        if (!toInt(text, id) || id < 0 || id > m_p.LastID || m_used[id])
            return false;
        m_used[id] = true;
        return true;
    }

    Project &m_p;
    std::vector<bool> m_used;
    int m_current = -1;
};

} // namespace

namespace {
// The header's path keys, as the file and the list of texts written otherwise name them.
constexpr char kImportpfad[] = "Importpfad";
constexpr char kExportpfad[] = "Exportpfad";
} // namespace

QString Kopfzeile()
{
    return QStringLiteral("VelmoraConfig ") + QLatin1String(kProgramVersion);
}

QStringList Schreibe_Projekt(const Project &p, QList<projectfields::HeldText> *changed)
{
    QStringList lines;
    const auto add = [&lines](const QString &rest) {
        lines.append(QString::number(lines.size()) + rest);
    };
    // Every text of the header and the tree goes through fileText, as the field lines'
    // do: nothing written holds a ';' inside a value, whatever its source.
    const auto text = [changed](const QString &name, const QString &value) {
        bool altered = false;
        QString written = projectfields::fileText(value, &altered);
        if (altered && changed)
            changed->append({name, value, written});
        return written;
    };
    add(QStringLiteral(";Global;0;Softwareversion;") + QLatin1String(kProgramVersion));
    add(QStringLiteral(";Global;0;Importpfad;") + text(QLatin1String(kImportpfad), p.Importpfad));
    add(QStringLiteral(";Global;0;Exportpfad;") + text(QLatin1String(kExportpfad), p.Exportpfad));
    add(QStringLiteral(";Global;0;LastID;") + QString::number(p.LastID));

    const auto treeLine = [&](const TreeNode &node) {
        const int code = node.id >= 0 && node.id < p.Kennung.size() ? p.Kennung[node.id]
                                                                     : node.code;
        const QString section = isGroupCode(code) ? QStringLiteral("E1") : QStringLiteral("E2");
        add(QLatin1Char(';') + section + QLatin1Char(';') + QString::number(node.id) + QLatin1Char(';')
            + QString::number(code) + QLatin1Char(';')
            + text(section + QLatin1Char(' ') + QString::number(node.id), node.text));
    };
    for (const TreeGroup &g : p.groups) {
        treeLine(g.node);
        for (const TreeNode &d : g.devices)
            treeLine(d);
    }

    projectfields::writeFieldLines(p.pools, lines, changed);
    return lines;
}

void takeWrittenPaths(Project &p, const QList<projectfields::HeldText> &changed)
{
    for (const projectfields::HeldText &t : changed) {
        if (t.key == QLatin1String(kImportpfad) && t.was == p.Importpfad)
            p.Importpfad = t.now;
        else if (t.key == QLatin1String(kExportpfad) && t.was == p.Exportpfad)
            p.Exportpfad = t.now;
    }
}

QByteArray projectFileBytes(const Project &p, QList<projectfields::HeldText> *changed)
{
    const QStringList lines = Schreibe_Projekt(p, changed);
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    QString text;
    text.reserve(size);
    for (const QString &l : lines) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return toCp1252(text);
}

bool saveProjectFile(const Project &p, const QString &path, QString *error, FileOutcome *outcome,
                     QList<projectfields::HeldText> *changed)
{
    const FileOutcome o = writeFileAtomically(path, projectFileBytes(p, changed));
    if (error)
        *error = o.detail;
    if (outcome)
        *outcome = o;
    return bool(o);
}

bool isRefusedVersion(const QString &v)
{
    bool ok = false;
    int n = v.mid(6, 3).toInt(&ok, 10);
    if (!ok)
        n = 0;
    return n < 78 && v.mid(4, 1) == QLatin1String("1");
}

VersionNote versionNoteOf(const QString &v)
{
    if (v.size() <= 5)
        return VersionNote::None;
    const QString own = QLatin1String(kProgramVersion);
    bool ok = false;
    int mine = QString(v[0]).append(v[2]).toInt(&ok, 10);
    if (!ok)
        mine = 0;
    const int program = QString(own[0]).append(own[2]).toInt();
    if (mine < program)
        return VersionNote::TooOld;
    if (mine > program)
        return VersionNote::TooNew;
    return VersionNote::None;
}

namespace {

// The three passes over the file: the header first (version and LastID decide whether
// and how the rest is read), then the tree, then the field lines into the records the
// tree made. Each pass reads the file again from its start.
LoadResult parseProject(QIODevice &in)
{
    LoadResult result;
    auto p = std::make_unique<Project>();
    p->Importpfad = app().Hauptpfad;
    p->Exportpfad = app().Hauptpfad;
    const auto unreadable = [&in]() {
        LoadResult r;
        r.status = LoadStatus::Unreadable;
        r.detail = in.errorString();
        return r;
    };

    bool haveVersion = false;
    bool refused = false;
    bool damaged = false;
    int lastId = p->LastID;
    bool ok = in.seek(0) && forEachLine(in, [&](QByteArrayView line, bool overlong) {
        if (refused || damaged || trimBlanks(line).isEmpty())
            return;
        if (overlong || !hasFiveFields(line)) {
            ++result.skippedLines;
            return;
        }
        if (!is(sectionField(line), "Global"))
            return;
        RawLine r;
        splitFields(line, r);
        if (is(r.key, "Softwareversion")) {
            const QString v = decode(r.value);
            if (isRefusedVersion(v)) {
                refused = true;
                return;
            }
            haveVersion = true;
            p->Versionsnummer = cutCounted(r, 31, result.skippedLines);
        } else if (is(r.key, "Importpfad")) {
            p->Importpfad = cutCounted(r, 255, result.skippedLines);
        } else if (is(r.key, "Exportpfad")) {
            p->Exportpfad = cutCounted(r, 255, result.skippedLines);
        } else if (is(r.key, "LastID")) {
            // Every LastID line is checked; the last one counts. The node table is made
            // once, after the header, however many such lines a file holds.
            int id = 0;
            if (!toInt(decode(r.value), id) || id < -1 || id > kMaxLastID)
                damaged = true;
            else
                lastId = id;
            if (r.valueChanged)
                ++result.skippedLines;
        } else {
            ++result.skippedLines;
        }
    });
    if (!ok)
        return unreadable();
    if (refused) {
        result.status = LoadStatus::TooOld;
        return result;
    }
    if (damaged) {
        result.status = LoadStatus::Damaged;
        result.detail = QStringLiteral("LastID");
        return result;
    }
    if (!haveVersion) {
        result.status = LoadStatus::NotAProject;
        return result;
    }
    if (lastId != p->LastID) {
        p->LastID = lastId;
        p->Kennung = QVector<int>(lastId + 1, 0);
    }

    // The tree, in file order.
    TreeBuilder tree(*p);
    ok = in.seek(0) && forEachLine(in, [&](QByteArrayView line, bool overlong) {
        if (overlong)
            return;
        const QByteArrayView section = sectionField(line);
        const bool group = is(section, "E1");
        RawLine r;
        if ((!group && !is(section, "E2")) || !splitFields(line, r))
            return;
        const bool stored = group ? tree.groupLine(decodeLine(r)) : tree.deviceLine(decodeLine(r));
        if (!stored || (r.valueChanged && !group))
            ++result.skippedLines;
    });
    if (!ok)
        return unreadable();

    // The field lines, in file order.
    ok = in.seek(0) && forEachLine(in, [&](QByteArrayView line, bool overlong) {
        RawLine r;
        if (overlong || !splitFields(line, r))
            return;
        if (is(r.section, "Global") || is(r.section, "E1") || is(r.section, "E2"))
            return;
        const Family *family = sectionFamily(r.section);
        int index = 0;
        if (!family || !toIndex(r.index, index) || index < 0 || index >= p->count(*family)) {
            ++result.skippedLines;
            return;
        }
        const auto read = projectfields::readFieldLine(*family, p->pools, index, decode(r.key), decode(r.value));
        if (read != projectfields::FieldRead::Stored || r.valueChanged)
            ++result.skippedLines;
    });
    if (!ok)
        return unreadable();

    result.versionNote = versionNoteOf(p->Versionsnummer);
    result.project = std::move(p);
    result.status = LoadStatus::Loaded;
    return result;
}

} // namespace

LoadResult parseProjectFile(const QByteArray &bytes)
{
    QByteArray shared = bytes; // shares the data; QBuffer only reads it
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    return parseProject(buffer);
}

LoadResult Lade_Projekt(const QString &path)
{
    LoadResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = LoadStatus::Missing;
        return result;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.status = LoadStatus::Unreadable;
        result.detail = info.isFile() ? file.errorString() : QStringLiteral("not a file");
        return result;
    }
    if (file.size() > kMaxFileSize) {
        result.status = LoadStatus::Damaged;
        result.detail = QStringLiteral("size");
        return result;
    }
    result = parseProject(file);
    if (result.project) {
        result.project->openname = info.absoluteFilePath();
        result.project->opennamekurz = info.fileName().chopped(std::min<qsizetype>(4, info.fileName().size()));
    }
    return result;
}

} // namespace vc
