#include "shell/core/projectfile.h"

#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"
#include "shell/core/projectkeys.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringView>
#include <vector>

namespace vc {

namespace {

// A file this large is no project: the largest possible project is a few MB.
constexpr qint64 kMaxFileSize = 64ll * 1024 * 1024;

struct FileLine {
    QString section, index, key, value;
};

// Splits the text into lines at CR LF, LF or CR.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> out;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            out.append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        out.append(text.mid(start));
    return out;
}

// Leading and trailing blanks and control characters (everything up to ' ') go; other
// characters, a no-break space among them, are part of the value.
QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Fields at ';', each trimmed; the value ends at a fifth ';'. False for fewer than five.
bool splitFields(QStringView line, FileLine &out)
{
    QStringView f[5];
    qsizetype start = 0;
    int k = 0;
    for (qsizetype i = 0; i <= line.size() && k < 5; ++i) {
        if (i == line.size() || line[i] == QLatin1Char(';')) {
            f[k++] = line.mid(start, i - start);
            start = i + 1;
        }
    }
    if (k < 5)
        return false;
    out.section = trimBlanks(f[1]).toString();
    out.index = trimBlanks(f[2]).toString();
    out.key = trimBlanks(f[3]).toString();
    out.value = trimBlanks(f[4]).toString();
    return true;
}

bool toInt(const QString &text, int &out)
{
    bool ok = false;
    out = text.toInt(&ok, 10);
    return ok;
}

const QHash<QString, Family> &fieldSections()
{
    static const QHash<QString, Family> map = [] {
        QHash<QString, Family> m;
        for (Family f : projectkeys::kFileFamilies)
            m.insert(QString::number(familyInfo(f).typeCode), f);
        return m;
    }();
    return map;
}

// Rebuilds the tree from the E1 / E2 lines. A device's record index is its position
// under its group, so each device line adds the family's next record; lines that would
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
        const int existing = m_p.groupIndexOfCode(code);
        if (existing >= 0) {
            // A second line of the same group: its devices join the first one.
            m_current = existing;
            return false;
        }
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

QString Kopfzeile()
{
    return QStringLiteral("VelmoraConfig ") + QLatin1String(kProgramVersion);
}

QStringList Schreibe_Projekt(const Project &p)
{
    using projectfields::fileText;
    QStringList lines;
    const auto add = [&lines](const QString &rest) {
        lines.append(QString::number(lines.size()) + rest);
    };
    add(QStringLiteral(";Global;0;Softwareversion;") + QLatin1String(kProgramVersion));
    add(QStringLiteral(";Global;0;Importpfad;") + fileText(p.Importpfad));
    add(QStringLiteral(";Global;0;Exportpfad;") + fileText(p.Exportpfad));
    add(QStringLiteral(";Global;0;LastID;") + QString::number(p.LastID));

    const auto treeLine = [&](const TreeNode &node) {
        const int code = node.id >= 0 && node.id < p.Kennung.size() ? p.Kennung[node.id]
                                                                     : node.code;
        add(QLatin1Char(';') + (isGroupCode(code) ? QStringLiteral("E1") : QStringLiteral("E2"))
            + QLatin1Char(';') + QString::number(node.id) + QLatin1Char(';')
            + QString::number(code) + QLatin1Char(';') + fileText(node.text));
    };
    for (const TreeGroup &g : p.groups) {
        treeLine(g.node);
        for (const TreeNode &d : g.devices)
            treeLine(d);
    }

    projectfields::writeFieldLines(p.pools, lines);
    return lines;
}

QByteArray projectFileBytes(const Project &p)
{
    const QStringList lines = Schreibe_Projekt(p);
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

bool saveProjectFile(const Project &p, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = projectFileBytes(p);
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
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

LoadResult parseProjectFile(const QByteArray &bytes)
{
    LoadResult result;
    auto p = std::make_unique<Project>();
    p->Importpfad = app().Hauptpfad;
    p->Exportpfad = app().Hauptpfad;

    const QString text = fromCp1252(bytes);
    const QList<QStringView> raw = splitLines(text);
    std::vector<FileLine> lines;
    lines.reserve(raw.size());
    for (QStringView r : raw) {
        if (trimBlanks(r).isEmpty())
            continue;
        FileLine l;
        if (splitFields(r, l))
            lines.push_back(std::move(l));
        else
            ++result.skippedLines;
    }

    // The header first: version and LastID decide whether and how the rest is read.
    bool haveVersion = false;
    for (const FileLine &l : lines) {
        if (l.section != QLatin1String("Global"))
            continue;
        if (l.key == QLatin1String("Softwareversion")) {
            if (isRefusedVersion(l.value)) {
                result.status = LoadStatus::TooOld;
                return result;
            }
            haveVersion = true;
            p->Versionsnummer = l.value.left(31);
        } else if (l.key == QLatin1String("Importpfad")) {
            p->Importpfad = l.value.left(255);
        } else if (l.key == QLatin1String("Exportpfad")) {
            p->Exportpfad = l.value.left(255);
        } else if (l.key == QLatin1String("LastID")) {
            int id = 0;
            if (!toInt(l.value, id) || id < -1 || id > kMaxLastID) {
                result.status = LoadStatus::Damaged;
                result.detail = QStringLiteral("LastID");
                return result;
            }
            p->LastID = id;
            p->Kennung = QVector<int>(id + 1, 0);
        } else {
            ++result.skippedLines;
        }
    }
    if (!haveVersion) {
        result.status = LoadStatus::NotAProject;
        return result;
    }

    // The tree, in file order.
    TreeBuilder tree(*p);
    for (const FileLine &l : lines) {
        bool ok = true;
        if (l.section == QLatin1String("E1"))
            ok = tree.groupLine(l);
        else if (l.section == QLatin1String("E2"))
            ok = tree.deviceLine(l);
        else
            continue;
        if (!ok)
            ++result.skippedLines;
    }

    // The field lines, in file order, into the records the tree lines made.
    const auto &sections = fieldSections();
    for (const FileLine &l : lines) {
        if (l.section == QLatin1String("Global") || l.section == QLatin1String("E1")
            || l.section == QLatin1String("E2"))
            continue;
        const auto it = sections.constFind(l.section);
        int index = 0;
        if (it == sections.cend() || !toInt(l.index, index) || index < 0
            || index >= p->count(*it)) {
            ++result.skippedLines;
            continue;
        }
        const auto read = projectfields::readFieldLine(*it, p->pools, index, l.key, l.value);
        if (read != projectfields::FieldRead::Stored)
            ++result.skippedLines;
    }

    result.versionNote = versionNoteOf(p->Versionsnummer);
    result.project = std::move(p);
    result.status = LoadStatus::Loaded;
    return result;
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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.status = LoadStatus::Unreadable;
        result.detail = file.errorString();
        return result;
    }
    result = parseProjectFile(bytes);
    if (result.project) {
        result.project->openname = info.absoluteFilePath();
        result.project->opennamekurz = info.fileName().chopped(std::min<qsizetype>(4, info.fileName().size()));
    }
    return result;
}

} // namespace vc
