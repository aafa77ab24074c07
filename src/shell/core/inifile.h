#pragma once
// Settings file with Windows profile semantics: sections and keys match without regard
// to case, the first occurrence wins, values are trimmed, there is no escaping, unknown
// keys and sections are kept in their order. Stored in Windows-1252 with CR LF line
// ends and written atomically. Lookups go through hash tables, so reading, writing and
// removing keys take time linear in the file's size.

#include "shell/core/safefile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vc {

class IniFile
{
public:
    // A settings file is a few dozen kilobytes; one beyond this is not read (nor written).
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    IniFile() = default;

    // Reads the file; a missing file gives an empty profile and succeeds (as the profile
    // API does). Fails when the file exists but cannot be read or is above kMaxFileBytes.
    FileOutcome loadFile(const QString &path);
    bool load(const QString &path) { return bool(loadFile(path)); }
    void parse(const QByteArray &content);
    // Writes atomically; a symbolic link at path is replaced, not followed.
    FileOutcome saveFile(const QString &path) const;
    bool save(const QString &path) const { return bool(saveFile(path)); }
    QByteArray serialize() const;

    bool contains(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &def = QString()) const;
    // A value that is not a whole number gives def.
    int readInteger(const QString &section, const QString &key, int def) const;
    // "1"/"0" as written; other numbers count as true when not 0; anything else gives def.
    bool readBool(const QString &section, const QString &key, bool def) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    // Removes a key, every occurrence of it (used for stale entries beyond a count).
    void removeKey(const QString &section, const QString &key);

    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // True when a value written to the file reads back exactly as it stands (the file is
    // Windows-1252, values are trimmed, line breaks become blanks).
    static bool holdsUnchanged(const QString &value);
    // The characters of value the file cannot give back (outside Windows-1252, line breaks),
    // each once, for a message; control characters as "U+000A".
    static QStringList lostCharacters(const QString &value);

private:
    struct Entry {
        QString key;   // as first written
        QString value;
        QString raw;   // a line that is not key=value (comment), kept as it stands
        bool removed = false;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
        QHash<QString, QList<int>> byKey; // folded key -> positions in entries, in order
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;
    Section &sectionFor(const QString &name);
    static const Entry *firstEntry(const Section &s, const QString &key);
    static void append(Section &s, Entry e);

    QList<Entry> m_preamble; // lines before the first section
    QList<Section> m_sections;
    QHash<QString, int> m_sectionIndex; // folded name -> position in m_sections
};

} // namespace vc
