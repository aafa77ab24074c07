#pragma once
// Writes and reads the field lines of the project file by walking the key tables of
// projectkeys.h: one generic path for all fourteen families.

#include "shell/core/families.h"
#include "shell/core/records.h"

#include <QString>
#include <QStringList>

namespace vc::projectfields {


// The file ends a value at the next ';' (files written elsewhere rely on it), so a text
// holding one would come back cut: typed, it is refused with this reason; from a device,
// the ';' becomes kSeparatorStandIn and the Receive names the text as put right.
inline constexpr QChar kValueSeparator = QLatin1Char(';');
inline constexpr QChar kSeparatorStandIn = QLatin1Char(',');
inline bool fileHoldsText(const QString &text) { return !text.contains(kValueSeparator); }
QString separatorRefusal(bool german);

// A device text the file could not hold as it stands, put right: the separator becomes
// the stand-in, and control characters (a device's NUL padding, say) and blanks at the
// ends go, since the reader would trim them off the ends unseen.
// A text that needs none of this comes back unchanged.
QString holdableText(const QString &text);
// The characters of a text the file cannot give back as they stand (those fileText
// changes): outside Windows-1252 (written as '?'), the line breaks and NUL it writes as
// blanks and the separator; each once, in the order of the text, a control character as
// "U+000A".
QStringList unheldCharacters(const QString &text);
// Why a typed text cannot be taken (a ';', or the characters the file cannot hold, named),
// in the technician's language; empty when the file holds it as typed. Every place where a
// text is typed asks this one check.
QString typedTextRefusal(const QString &text, bool german);

// A text of a record changed so the file holds it: its key, its text before and now.
struct HeldText {
    QString key;
    QString was;
    QString now;
};

// Every text goes to the file through this one place, so that no value holds what would
// split or cut its line: CR, LF and NUL become a blank, the separator its stand-in, a
// character outside Windows-1252 a '?'. *changed says whether the text was altered.
QString fileText(const QString &text, bool *changed = nullptr);

// Appends "<n>;<code>;<index>;<key>;<value>" for every record 0 .. count - 1 of the
// fourteen families, family by family in writer order; n is the list's current size.
// A text fileText alters is added to *changed, named "<model> <record> <key>".
void writeFieldLines(const Pools &pools, QStringList &lines, QList<HeldText> *changed = nullptr);
// Every text of the record that the file carries (whatever the record's conditions say
// now) is put right as holdableText says; one entry per text changed.
// For the record types with field lines.
template <typename R>
QList<HeldText> makeTextsHoldable(R &record);

enum class FieldRead {
    Stored,        // the value went into the record
    StoredDefault, // the value was no number of the field's width: the key's default went in
    StoredChanged, // the value went in other than written: a Boolean neither "true" nor
                   // "false" (read as false), a text longer than its field (cut)
    UnknownKey,    // the family has no such key
    Absent,        // the key exists but not for this record now (a ZL3's events, an
                   // event past Events_ZLx)
};

// True for the fourteen families whose field lines the file carries.
bool hasFieldLines(Family f);
// Stores one field line's value (already trimmed) into record `index` of the family's
// pool; the caller makes sure the record exists.
FieldRead readFieldLine(Family f, Pools &pools, int index, const QString &key,
                        const QString &value);
// Every key of a family at its largest extent, in writer order (for tests and checks).
QStringList allKeys(Family f);

} // namespace vc::projectfields
