// Nothing the writer writes holds what would cut or split its line, whatever the text's
// source (a header path, a tree name, a record's text): a ';' becomes ',', a line break or
// NUL a blank, a character outside Windows-1252 a '?'. Each such text is named with what
// was written, and the file reads back whole, with no line counted.
#include "shell/core/appstate.h"
#include "shell/core/projectfields.h"
#include "shell/core/projectfile.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

struct Source {
    const char *name; // as the writer names it
    QString &(*text)(Project &p);
};

// The first KV16 device of the default project with one device added.
const Source kSources[] = {
    {"Importpfad", [](Project &p) -> QString & { return p.Importpfad; }},
    {"Exportpfad", [](Project &p) -> QString & { return p.Exportpfad; }},
    {"E2 6", [](Project &p) -> QString & { return p.groups[4].devices[0].text; }},
    {"KV16 1, Relaisname-3", [](Project &p) -> QString & { return p.pools.KV16.records[0].Relaisname_KV16[3]; }},
};

struct Text {
    const char *text;    // UTF-8
    const char *written; // UTF-8
};

const Text kTexts[] = {
    {"/home/anlage;2/", "/home/anlage,2/"},
    {"Zeile\r\nzwei", "Zeile  zwei"},
    {"Łódź;Süd", "?ód?,Süd"},
    {"Kessel Süd €", nullptr}, // held as it stands: no change, nothing named
};

TEST(WrittenTexts, NoValueHoldsWhatWouldCutItsLineAndEachChangeIsNamed)
{
    test::TestHome home;
    for (const Source &s : kSources) {
        for (const Text &t : kTexts) {
            SCOPED_TRACE(std::string(s.name) + " <- " + t.text);
            Project p;
            p.Importpfad = p.Exportpfad = QStringLiteral("/imp/");
            p.initialDefault();
            ASSERT_EQ(p.addDevice(4), 6);
            const QString typed = QString::fromUtf8(t.text);
            const QString written = t.written ? QString::fromUtf8(t.written) : typed;
            s.text(p) = typed;

            QList<projectfields::HeldText> changed;
            const QByteArray bytes = projectFileBytes(p, &changed);
            for (const QByteArray &line : bytes.split('\n')) {
                if (!line.isEmpty()) {
                    EXPECT_EQ(line.count(';'), 4) << line.toStdString();
                }
            }
            ASSERT_EQ(changed.size(), t.written ? 1 : 0);
            if (t.written) {
                EXPECT_EQ(changed[0].key.toStdString(), s.name);
                EXPECT_EQ(changed[0].was, typed);
                EXPECT_EQ(changed[0].now, written);
            }

            const LoadResult back = parseProjectFile(bytes);
            ASSERT_EQ(back.status, LoadStatus::Loaded);
            EXPECT_EQ(back.skippedLines, 0);
            EXPECT_EQ(s.text(*back.project).toStdString(), written.toStdString());
        }
    }
}

} // namespace
