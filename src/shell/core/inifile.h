#pragma once
// Settings file with Windows profile semantics: sections and keys match without regard
// to case, the first occurrence wins, values are trimmed, there is no escaping, unknown
// keys and sections are kept in their order. Stored in Windows-1252 with CR LF line
// ends and written atomically.

#include <QList>
#include <QString>
#include <QStringList>

namespace vc {

class IniFile
{
public:
    IniFile() = default;

    // Reads the file; a missing file gives an empty profile and returns true
    // (as the profile API does). Returns false only when the file exists but cannot be read.
    bool load(const QString &path);
    void parse(const QByteArray &content);
    // Writes atomically; false when the file could not be written.
    bool save(const QString &path) const;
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
    // Removes a key (used for stale entries beyond a count).
    void removeKey(const QString &section, const QString &key);

    QStringList sections() const;
    QStringList keys(const QString &section) const;

private:
    struct Entry {
        QString key;   // as first written
        QString value;
        QString raw;   // a line that is not key=value (comment), kept as it stands
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };
    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QList<Entry> m_preamble; // lines before the first section
    QList<Section> m_sections;
};

} // namespace vc
