// Project file: the exact lines of a new project, round trips of every family, a
// hand-written file, damaged files and the version rules.

#include "projectfixture.h"
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"
#include "shell/core/projectfile.h"
#include "support/testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace vc;

namespace {

QByteArray header(int lastId, const char *version = "1.0.5.07")
{
    // Starting with a QByteArray makes each following + append bytes to it, rather than adding two
    // C string literals.
    return QByteArray("0;Global;0;Softwareversion;") + version + "\r\n"
           + "1;Global;0;Importpfad;/imp/\r\n2;Global;0;Exportpfad;/exp/\r\n"
           + "3;Global;0;LastID;" + QByteArray::number(lastId) + "\r\n";
}

// Compares two projects in three steps: the global values, the group tree in order (node and
// device id, code and text), then every family's record pool.
void expectSameProject(const Project &a, const Project &b)
{
    EXPECT_EQ(a.LastID, b.LastID);
    EXPECT_EQ(a.Kennung, b.Kennung);
    EXPECT_EQ(a.Importpfad, b.Importpfad);
    EXPECT_EQ(a.Exportpfad, b.Exportpfad);
    // ASSERT_EQ leaves the helper on a size mismatch, so the index loops below never read past the
    // shorter list.
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (int g = 0; g < a.groups.size(); ++g) {
        EXPECT_EQ(a.groups[g].node.id, b.groups[g].node.id);
        EXPECT_EQ(a.groups[g].node.code, b.groups[g].node.code);
        EXPECT_EQ(a.groups[g].node.text, b.groups[g].node.text);
        ASSERT_EQ(a.groups[g].devices.size(), b.groups[g].devices.size());
        for (int d = 0; d < a.groups[g].devices.size(); ++d) {
            EXPECT_EQ(a.groups[g].devices[d].id, b.groups[g].devices[d].id);
            EXPECT_EQ(a.groups[g].devices[d].code, b.groups[g].devices[d].code);
            EXPECT_EQ(a.groups[g].devices[d].text, b.groups[g].devices[d].text);
        }
    }
    // For each family the record counts must agree before the records themselves are compared with
    // their type's operator==.
    for (const FamilyInfo &info : families()) {
        SCOPED_TRACE(info.model);
        ASSERT_EQ(a.count(info.family), b.count(info.family));
        a.pools.visit(info.family, [&](const auto &pa) {
            b.pools.visit(info.family, [&](const auto &pb) {
                using PA = std::remove_cvref_t<decltype(pa)>;
                // Both visits get the same family, so at run time pb holds pa's record type; the
                // cast gives it that type so the records can be compared.
                const auto &pbSame = reinterpret_cast<const PA &>(pb);
                for (int i = 0; i < pa.count; ++i)
                    EXPECT_TRUE(pa.records[i] == pbSame.records[i]) << "record " << i;
            });
        });
    }
}

// Keeps the lines whose second ';' field equals the code, in their written order. Header lines
// carry "Global" and tree lines carry "E1" or "E2" there, so only one family's field lines remain.
// For example, "12;160;0;Adresse_KV16;66" matches code 160.
QStringList fieldLinesOf(const QStringList &lines, int code)
{
    QStringList out;
    for (const QString &l : lines)
        if (l.section(QLatin1Char(';'), 1, 1) == QString::number(code))
            out << l;
    return out;
}

} // namespace

// A saved new project is exactly the four header lines plus six E1 group lines with ids 0 to 5, so
// LastID is 5.
TEST(ProjectFile, NewProjectIsExactlyTenLines)
{
    test::TestHome home;
    Project p;
    // The expected bytes name home.path() for both paths, so they rely on app().Hauptpfad being
    // that directory while TestHome lives.
    p.Importpfad = p.Exportpfad = app().Hauptpfad;
    p.initialDefault();
    const QByteArray expected =
        "0;Global;0;Softwareversion;1.0.5.07\r\n"
        "1;Global;0;Importpfad;" + home.path().toLocal8Bit() + "\r\n"
        "2;Global;0;Exportpfad;" + home.path().toLocal8Bit() + "\r\n"
        "3;Global;0;LastID;5\r\n"
        "4;E1;0;1012;TY4 Button Field\r\n"
        "5;E1;1;1013;HT2 Master Control\r\n"
        "6;E1;2;1009;JG1 LAN Adaptor\r\n"
        "7;E1;3;1003;QVx NTP to DCF Converter\r\n"
        "8;E1;4;1010;KV16 Relay Driver\r\n"
        "9;E1;5;1020;ZLx NTP/DCF Master Clock\r\n";
    // Comparing raw bytes pins the line order, the separators and the CRLF endings, not just the
    // parsed values.
    EXPECT_EQ(projectFileBytes(p), expected);
}

// A project set away from the defaults is written, read and written again. The read must skip no
// line and carry no version note, and it must equal the original.
TEST(ProjectFile, EveryFamilyRoundTrips)
{
    test::TestHome home;
    const auto original = test::projectAwayFromDefaults();
    const QByteArray bytes = projectFileBytes(*original);

    LoadResult r = parseProjectFile(bytes);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 0);
    EXPECT_EQ(r.versionNote, VersionNote::None);
    expectSameProject(*original, *r.project);
    // The loaded records differ from new ones, so nothing came from the defaults.
    Project fresh;
    fresh.resizePool(Family::HT4, 1);
    fresh.initRecord(Family::HT4, 0);
    EXPECT_FALSE(r.project->pools.HT4.records[0] == fresh.pools.HT4.records[0]);

    // The second write being byte-identical to the first shows that a read followed by a write
    // loses nothing.
    EXPECT_EQ(projectFileBytes(*r.project), bytes);
}

TEST(ProjectFile, FieldLineCountsAndOrder)
{
    test::TestHome home;
    const auto p = test::projectAwayFromDefaults();
    const QStringList lines = Schreibe_Projekt(*p);
    // Every line begins with its own index, so numbering runs from 0 without gaps across the
    // header, tree and field lines.
    for (int i = 0; i < lines.size(); ++i)
        ASSERT_TRUE(lines[i].startsWith(QString::number(i) + QLatin1Char(';'))) << i;

    // KV16: 10 head lines, 8 bistable pairs, 5 x 16 names and times, 64 codes, 2 x 16 delays.
    const QStringList kv16 = fieldLinesOf(lines, 160);
    // The bistable lines take indices 10 to 17 and the 80 names and times take 18 to 97, so the
    // switch codes start at index 98.
    ASSERT_EQ(kv16.size(), 194);
    EXPECT_TRUE(kv16[0].endsWith(";160;0;Geraetename_KV16;Relais Keller"));
    EXPECT_TRUE(kv16[8].endsWith(";Intervall_KV16;90"));
    EXPECT_TRUE(kv16[9].endsWith(";Protokoll_KV16;0"));
    EXPECT_TRUE(kv16[10].endsWith(";Bistabil-1;true"));
    // Within relay 1 the code number counts up first: Schaltcode-1 is at 98 and Schaltcode-2 is at
    // 99.
    EXPECT_TRUE(kv16[98].endsWith(";Schaltcode-1 Relais-1;11"));
    EXPECT_TRUE(kv16[99].endsWith(";Schaltcode-2 Relais-1;12"));

    // A ZL4 with 252 events writes them all; the ZL3 none of its event keys.
    const QStringList zlx = fieldLinesOf(lines, 153);
    // 28 + 16 + 3 + 252 * 20 = 5087 lines belong to the ZL4 record, and the ZL3 after it adds 28,
    // for 5115 in all.
    const int zl4 = 28 + 16 + 3 + 252 * 20;
    ASSERT_EQ(zlx.size(), zl4 + 28);
    // With 20 lines per event, Status5-252 is the ZL4's last line (zl4 - 1), OK3-252 comes two
    // lines earlier, and zl4 is the first line of record 1.
    EXPECT_TRUE(zlx[zl4 - 3].endsWith(";153;0;OK3-252;false"));
    EXPECT_TRUE(zlx[zl4 - 1].endsWith(";153;0;Status5-252;true"));
    EXPECT_TRUE(zlx[zl4].contains(";153;1;Geraetename_ZLx;"));

    // HT2 writes Monday first, then Sunday after Saturday.
    const QStringList ht2 = fieldLinesOf(lines, 121);
    // 11 + 48 + 16 * 13 = 267 lines. The 16 blocks start at 11 + 48 = 59, with Status_HT2-1.
    EXPECT_EQ(ht2.size(), 11 + 48 + 16 * 13);
    // section(';', 3) with no end returns key and value; section(';', 3, 3) returns only the key.
    EXPECT_EQ(ht2[9].section(';', 3), "Beeper_HT2;true");
    EXPECT_EQ(ht2[59].section(';', 3, 3), "Status_HT2-1");
    // Mo-1 is two lines into the first block. Mo to Sa take indices 61 to 66, so So-1 follows at
    // 67.
    EXPECT_EQ(ht2[61].section(';', 3, 3), "Mo-1");
    EXPECT_EQ(ht2[67].section(';', 3, 3), "So-1");

    // GK3V: only the names and sound bytes that are set, two-digit numbers.
    const QStringList gk = fieldLinesOf(lines, 172);
    QStringList gkKeys;
    // mid(8) skips the GK3V head lines. What is left runs by manual, with register names before
    // note outputs within a manual, and numbers padded to two digits, as in "Man3Note01Out01".
    for (const QString &l : gk.mid(8))
        gkKeys << l.section(';', 3);
    EXPECT_EQ(gkKeys, QStringList({"Man1Reg07Name;Prinzipal 8'", "Man1Note05Out12;3",
                                   "Man1Note61Out16;16", "Man2Reg12Name;Gedackt 8'",
                                   "Man3Note01Out01;1", "Man4Reg16Name;Subbaß 16'",
                                   "Man4Note44Out09;7"}));

    // XU20 keeps its odd key; Y16 writes its head in its own order.
    EXPECT_EQ(fieldLinesOf(lines, 163)[9].section(';', 3), "Zieladresse_XU2;99");
    // Index 3 pins Port_Y16's place within the Y16 head.
    EXPECT_EQ(fieldLinesOf(lines, 48)[3].section(';', 3), "Port_Y16;2017");
}

TEST(ProjectFile, KeysOfAFamilyAreUnique)
{
    // The fourteen families are checked one by one. Building a QSet drops repeated keys, so a
    // smaller set means two fields would write the same key.
    for (Family f : {Family::PW16, Family::TY4, Family::WE1, Family::PK1, Family::XU20,
                     Family::HT2, Family::HT4, Family::JG1, Family::QVx, Family::KX8,
                     Family::KV16, Family::ZLx, Family::GK3V, Family::Y16}) {
        const QStringList keys = projectfields::allKeys(f);
        EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size())
            << familyInfo(f).model;
    }
}

TEST(ProjectFile, TextsStayOnTheirLine)
{
    test::TestHome home;
    auto p = test::projectWithDevices(1);
    // fromLatin1 with length 7 keeps the embedded NUL, where a plain C string would end at it.
    p->pools.KV16.records[0].Geraetename_KV16 = QString::fromLatin1("a\r\nb\0c", 7);
    p->groups[9].devices[0].text = "Relais\nOst";
    const LoadResult r = parseProjectFile(projectFileBytes(*p));
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 0);
    // After a write and a read, each CR, LF and NUL shows as one blank: "a\r\nb\0c" becomes "a  b
    // c", with two blanks for the CR and the LF. None of these lines is counted as skipped.
    EXPECT_EQ(r.project->pools.KV16.records[0].Geraetename_KV16, "a  b c");
    EXPECT_EQ(r.project->groups[9].devices[0].text, "Relais Ost");
}

TEST(ProjectFile, HandWrittenFileLoadsAsDescribed)
{
    test::TestHome home;
    // The file is typed by hand, with LF endings, blanks around values, a stored group caption and
    // texts that hold ';'.
    const QString text = QString::fromUtf8(
        "0;Global;0;Softwareversion;1.0.5.07\n"
        "1;Global;0;Importpfad;  /imp/  \n"
        "2;Global;0;Exportpfad;/exp/\n"
        "3;Global;0;LastID;3\n"
        "4;E1;0;1010;stored text is not used\n"
        "5;E2;1;160;  Relais Küche  \n"
        "6;E1;2;1012;x\n"
        "7;E2;3;162;Taster;mit Rest\n"
        "8;160;0;Geraetename_KV16;  Küche Süd  \n"
        "9;160;0;Relaisname-3;Licht;Rest\n"
        "10;160;0;Adresse_KV16; 66 \n"
        "11;162;0;Tastenname-2;Öffner\n"
        "12;162;0;Beeper;true\n"
        "13;160;0;Port_KV16;abc\n"
        "14;160;0;Geradr_KV16;70\n");
    // toCp1252 turns the umlauts and ß into single bytes, as a saved file holds them.
    const LoadResult r = parseProjectFile(toCp1252(text));
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    // The port that is no number, the unknown key, and the device name and the relay name
    // the reader cut at a ';'.
    EXPECT_EQ(r.skippedLines, 4);
    const Project &p = *r.project;
    // The blanks around the import path are trimmed and the line is not counted.
    EXPECT_EQ(p.Importpfad, "/imp/");
    ASSERT_EQ(p.groups.size(), 2);
    // The group caption in the file is replaced by the family's own caption.
    EXPECT_EQ(p.groups[0].node.text, "KV16 Relay Driver");
    EXPECT_EQ(p.groups[0].devices[0].text, "Relais Küche");
    EXPECT_EQ(p.groups[1].devices[0].text, "Taster");
    // Kennung lists the codes of the four tree lines in file order.
    EXPECT_EQ(p.Kennung, QVector<int>({1010, 160, 1012, 162}));
    const TKV16 &kv = p.pools.KV16.records[0];
    EXPECT_EQ(kv.Geraetename_KV16, "Küche Süd");
    // Relaisname-3 goes to index 3 and keeps only the text before the ';'. Relay 4 has no line, so
    // it keeps its default name.
    EXPECT_EQ(kv.Relaisname_KV16[3], "Licht");
    EXPECT_EQ(kv.Relaisname_KV16[4], "Relais-4");
    // The address is read from Adresse_KV16, so 66 is kept and the Geradr_KV16 line is the unknown
    // key that is counted.
    EXPECT_EQ(kv.Geradr_KV16, 66);
    // "abc" is no number, so the port keeps its default of 2004.
    EXPECT_EQ(kv.Port_KV16, 2004);
    // The "Beeper" key under code 162 is taken for TY4 and counted as nothing.
    EXPECT_EQ(p.pools.TY4.records[0].Tastenname_TY4[2], "Öffner");
    EXPECT_TRUE(p.pools.TY4.records[0].Beeper_TY4);
}

TEST(ProjectFile, TextsAreCutToTheirFieldAndNumbersNeverWrap)
{
    test::TestHome home;
    // Each of the four field lines holds a value out of range.
    const QByteArray file = header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n"
                            "6;160;0;Geraetename_KV16;123456789012345678901234567890XYZ\r\n"
                            "7;160;0;Endstunde-1;300\r\n"
                            "8;160;0;Port_KV16;70000\r\n"
                            "9;160;0;Endminute-2;-1\r\n";
    const LoadResult r = parseProjectFile(file);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 4); // every line: none was taken as written
    const TKV16 &kv = r.project->pools.KV16.records[0];
    // A 33-character name is cut to its first 29 characters.
    EXPECT_EQ(kv.Geraetename_KV16, "12345678901234567890123456789");
    EXPECT_EQ(kv.EndStunde_KV16[1], 0);
    // An hour of 300, a port of 70000 and a minute of -1 each leave their field as it was. Neither
    // a wrapped value nor a clamped one is stored.
    EXPECT_EQ(kv.Port_KV16, 2004);
    EXPECT_EQ(kv.EndMinute_KV16[2], 0);
}

// Every field line whose value the reader cannot take as it stands is counted, so the
// message after Open tells the user; a line taken as written is not.
TEST(ProjectFile, LinesNotTakenAsWrittenAreCounted)
{
    // One HT2 field line to try: its key, its raw value, and whether the reader must count it as
    // not taken as written.
    struct Row {
        const char *key;
        QByteArray value;
        bool counted;
    };
    // 25 characters is the longest event name taken unchanged; one more character gets the line
    // counted.
    const QByteArray name25(25, 'n');
    const Row rows[] = {
        {"Beeper_HT2", "true", false},   {"Beeper_HT2", "false", false},
        {"Beeper_HT2", "1", true},       {"Beeper_HT2", "TRUE", true},
        {"Beeper_HT2", "", true},        {"Beeper_HT2", "-1", true},
        {"Mo-3", "wahr", true},          {"Ereignisname-2", name25, false},
        {"Ereignisname-2", name25 + "x", true},
        {"Seriennummer_HT2", "1234567", false}, {"Seriennummer_HT2", "12345678", true},
        {"Vorrang-4", "255", false},     {"Vorrang-4", "256", true},
        {"Vorrang-4", "-1", true},       {"Port_HT2", "65535", false},
        {"Port_HT2", "65536", true},     {"Port_HT2", "-1", true},
        {"Port_HT2", "20x4", true},
        // A value ends at the next ';' whatever follows; one made only of control
        // characters is emptied by the trim, one that begins or ends in them is trimmed
        // of them. Blanks around a value are no change, nor is a control character inside.
        {"Ereignisname-2", "Kessel;Nord", true}, {"Ereignisname-2", "Kessel;", true},
        {"Port_HT2", "2004;", true},    {"Ereignisname-2", "\x01\x02", true},
        {"Ereignisname-2", " \t ", true}, {"Ereignisname-2", "   ", false},
        {"Ereignisname-2", "", false},  {"Ereignisname-2", " Kessel ", false},
        {"Ereignisname-2", "Kessel\x01", true}, {"Ereignisname-2", "\x1f Kessel", true},
        {"Ereignisname-2", QByteArray("Ab") + QByteArray(14, '\0'), true},
        {"Ereignisname-2", "Kessel \t", true}, {"Port_HT2", "2004\x01", true},
        {"Ereignisname-2", "Kes\x01sel", false},
    };
    // Collects every row's line under one HT2 device, with group code 1013 and device code 121,
    // for the combined check after the loop.
    QByteArray hostile = header(1) + "4;E1;0;1013;x\r\n5;E2;1;121;x\r\n";
    int expected = 0;
    // Numbering starts at 6 because the header uses 0 to 3 and the two tree lines use 4 and 5.
    // Line numbers keep rising across the combined file.
    int n = 6;
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.key) + "=" + row.value.toStdString());
        const QByteArray line = QByteArray::number(n++) + ";121;0;" + row.key + ";" + row.value + "\r\n";
        // Each row is also read in a file of its own, so a wrong count names its row through
        // SCOPED_TRACE.
        const LoadResult one = parseProjectFile(header(1) + "4;E1;0;1013;x\r\n5;E2;1;121;x\r\n" + line);
        ASSERT_EQ(one.status, LoadStatus::Loaded);
        EXPECT_EQ(one.skippedLines, row.counted ? 1 : 0);
        hostile += line;
        expected += row.counted ? 1 : 0;
    }
    // All of them in one file: the count is the sum, whatever the order.
    const LoadResult all = parseProjectFile(hostile);
    ASSERT_EQ(all.status, LoadStatus::Loaded);
    EXPECT_EQ(all.skippedLines, expected);

    // A header path of 255 characters is taken; one longer is cut, and counted.
    for (const int length : {255, 256}) {
        QByteArray file = header(1);
        file.replace("/imp/", QByteArray(length, 'p'));
        const LoadResult r = parseProjectFile(file);
        ASSERT_EQ(r.status, LoadStatus::Loaded);
        EXPECT_EQ(r.skippedLines, length > 255 ? 1 : 0) << length;
        EXPECT_EQ(r.project->Importpfad.size(), 255);
    }
    // A header path cut at a ';' is counted too.
    QByteArray cut = header(1);
    // The value ends at the ';', so Importpfad becomes "/imp" and the line counts once.
    cut.replace("/imp/", "/imp;ort/");
    const LoadResult r = parseProjectFile(cut);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 1);
    EXPECT_EQ(r.project->Importpfad, QStringLiteral("/imp"));
}

TEST(ProjectFile, ZL3IgnoresEventLinesAndEventsStopAtEventsInUse)
{
    test::TestHome home;
    // The ZL3 takes no event lines: Eventname-1 comes before the Kennung_FW_ZLx line and is
    // counted. After Events_ZLx is 36, Eventname-36 is taken and Eventname-37 is counted, which
    // gives 2.
    const QByteArray file = header(1) + "4;E1;0;1020;x\r\n5;E2;1;153;x\r\n"
                            "6;153;0;Eventname-1;zu früh\r\n"    // still a ZL3
                            "7;153;0;Kennung_FW_ZLx;153\r\n"
                            "8;153;0;Events_ZLx;36\r\n"
                            "9;153;0;Eventname-36;letztes\r\n"
                            "10;153;0;Eventname-37;zu weit\r\n";
    const LoadResult r = parseProjectFile(file);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 2);
    const TPZLx &z = r.project->pools.ZLx.records[0];
    EXPECT_EQ(z.Ereignisname_ZLx[1], "");
    EXPECT_EQ(z.Ereignisname_ZLx[36], "letztes");
    EXPECT_EQ(z.Ereignisname_ZLx[37], "");
}

TEST(ProjectFile, ZLxRelayListIsReadWhateverTheLineOrder)
{
    test::TestHome home;
    // The relay list before the device id, and for a ZL3: both are kept.
    const QByteArray file = header(2) + "4;E1;0;1020;x\r\n5;E2;1;153;x\r\n6;E2;2;153;y\r\n"
                            "7;153;0;KV16-3;true\r\n"
                            "8;153;0;Kennung_FW_ZLx;153\r\n"
                            "9;153;1;KV16-16;true\r\n";
    const LoadResult r = parseProjectFile(file);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 0);
    EXPECT_TRUE(r.project->pools.ZLx.records[0].KV16_ZLx[3]);
    EXPECT_TRUE(r.project->pools.ZLx.records[1].KV16_ZLx[16]);
    EXPECT_FALSE(r.project->pools.ZLx.records[1].KV16_ZLx[15]);
}

TEST(ProjectFile, SecondLineOfAGroupAddsASecondGroupNode)
{
    test::TestHome home;
    // A second E1 line with code 1010 starts a third group node with id 4. Devices A and B of the
    // first KV16 group come before C and D.
    const QByteArray file = header(6) + "4;E1;0;1010;x\r\n5;E2;1;160;A\r\n6;E2;2;160;B\r\n"
                            "7;E1;3;1012;x\r\n"
                            "8;E1;4;1010;x\r\n9;E2;5;160;C\r\n10;E2;6;160;D\r\n"
                            "11;160;0;Geraetename_KV16;a\r\n12;160;2;Geraetename_KV16;c\r\n"
                            "13;160;3;Geraetename_KV16;d\r\n";
    LoadResult r = parseProjectFile(file);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 0);
    Project &p = *r.project;
    ASSERT_EQ(p.groups.size(), 3);
    // The KV16 records follow the tree: A = 0, B = 1, C = 2, D = 3. Pool index 3 is D, so its name
    // is "d", and B has no name line.
    EXPECT_EQ(p.groups[2].node.id, 4);
    EXPECT_EQ(p.groups[2].node.code, 1010);
    ASSERT_EQ(p.groups[2].devices.size(), 2);
    EXPECT_EQ(p.groups[2].devices[1].text, "D");
    EXPECT_EQ(p.count(Family::KV16), 4);
    // Records follow the family's devices in tree order.
    EXPECT_EQ(p.recordIndexOf(2, 0), 2);
    EXPECT_EQ(p.pools.KV16.records[3].Geraetename_KV16, "d");
    const QStringList lines = Schreibe_Projekt(p);
    // On writing, the second node keeps its place and id, but its caption "x" is replaced by the
    // family caption.
    EXPECT_EQ(lines.value(8), "8;E1;4;1010;KV16 Relay Driver");
    EXPECT_EQ(lines.value(9), "9;E2;5;160;C");
    // Written and read again: the same tree and records.
    LoadResult again = parseProjectFile(projectFileBytes(p));
    ASSERT_EQ(again.status, LoadStatus::Loaded);
    expectSameProject(p, *again.project);

    // A device added under the first group gets the record behind B, before C.
    const int id = p.addDevice(0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(p.recordIndexOf(0, 2), 2);
    EXPECT_EQ(p.pools.KV16.records[3].Geraetename_KV16, "c");
    EXPECT_EQ(p.pools.KV16.records[4].Geraetename_KV16, "d");
    // Deleting C removes its record, not the first group's third one.
    ASSERT_TRUE(p.removeDevice(2, 0));
    EXPECT_EQ(p.count(Family::KV16), 4);
    EXPECT_EQ(p.pools.KV16.records[3].Geraetename_KV16, "d");
    EXPECT_EQ(p.pools.KV16.records[0].Geraetename_KV16, "a");
}

// Lines per second of reading a file.
// Best time of several reads, in lines per second. The two files of a comparison are read
// in turn, so a busy spell of the machine falls on both alike.
std::pair<double, double> linesPerSecond(const QByteArray &a, const QByteArray &b)
{
    // Each best time starts at the largest value, so the first run sets it. Taking the minimum
    // over seven runs keeps the fastest time for each file.
    qint64 best[2] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    const QByteArray *files[2] = {&a, &b};
    for (int run = 0; run < 7; ++run) {
        for (int f = 0; f < 2; ++f) {
            QElapsedTimer t;
            t.start();
            const LoadResult r = parseProjectFile(*files[f]);
            best[f] = std::min(best[f], t.nsecsElapsed());
            EXPECT_EQ(r.status, LoadStatus::Loaded);
        }
    }
    auto rate = [](const QByteArray &file, qint64 ns) {
        // The count of '\n' stands for the line count. The floor of 1 ns keeps a zero timer
        // reading from dividing by zero.
        return double(file.count('\n')) / (double(std::max<qint64>(ns, 1)) / 1e9);
    };
    return {rate(a, best[0]), rate(b, best[1])};
}

TEST(ProjectFile, RepeatedLastIDLinesReadAsFastAsOtherLines)
{
    test::TestHome home;
    // The same number of lines: ordinary field lines, or LastID lines at the upper bound
    // (each of which once made a new node table of a million entries).
    constexpr int kLines = 10000;
    // Both files share the same header and tree and differ only in the 10000 lines appended below.
    QByteArray normal = header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n";
    QByteArray lastIds = header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n";
    for (int i = 0; i < kLines; ++i) {
        // Both loops number their lines from 6, so the numbering continues after the tree lines.
        normal += QByteArray::number(6 + i) + ";160;0;Relaisname-3;Licht " + QByteArray::number(i) + "\r\n";
        lastIds += QByteArray::number(6 + i) + ";Global;0;LastID;" + QByteArray::number(kMaxLastID) + "\r\n";
    }
    lastIds += "10006;Global;0;LastID;1\r\n"; // the last one counts
    const auto [normalRate, lastIdRate] = linesPerSecond(normal, lastIds);
    // Linear: a LastID line costs about what any other line costs (the margin absorbs a
    // busy machine; the quadratic reader was a thousand times slower).
    EXPECT_GT(lastIdRate, normalRate / 10) << lastIdRate << " vs " << normalRate;
    // The file is read once more, after timing, to check what it loaded.
    const LoadResult r = parseProjectFile(lastIds);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.project->LastID, 1);
    // Only the two tree lines add codes; the LastID lines add none.
    EXPECT_EQ(r.project->Kennung.size(), 2);
}

// One damaged-file case. name becomes the gtest suffix, and status is the expected result.
struct BadFile {
    const char *name;
    QByteArray bytes;
    LoadStatus status;
    int skipped;       // -1: not checked
    int kv16Devices;   // -1: not checked
};

class ProjectFileBad : public testing::TestWithParam<BadFile> {};

// Each bad file must give its expected status, and a project exactly when it is Loaded. When
// kv16Devices is given, the pool count, the KV16 devices in the tree and the pool size must all
// agree.
TEST_P(ProjectFileBad, IsRefusedOrSkippedWithoutCrash)
{
    test::TestHome home;
    const BadFile &row = GetParam();
    const LoadResult r = parseProjectFile(row.bytes);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.project != nullptr, row.status == LoadStatus::Loaded);
    if (row.skipped >= 0) {
        EXPECT_EQ(r.skippedLines, row.skipped);
    }
    // Agreement of the three numbers shows that a dropped tree device leaves no record behind, and
    // a dropped record no tree device.
    if (row.kv16Devices >= 0 && r.project) {
        EXPECT_EQ(r.project->count(Family::KV16), row.kv16Devices);
        int nodes = 0;
        for (const auto &g : r.project->groups)
            nodes += g.node.code == 1010 ? g.devices.size() : 0;
        EXPECT_EQ(nodes, row.kv16Devices);
        EXPECT_EQ(r.project->poolSize(Family::KV16), row.kv16Devices);
    }
}

// Produces 4096 bytes from a linear congruential sequence with a fixed seed, so every run reads
// the same bytes. Each byte is the top byte of the state.
QByteArray garbage()
{
    QByteArray b;
    quint32 x = 12345;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        b.append(char(x >> 24));
    }
    return b;
}

// Builds one KV16 group with seventeen devices, ids 1 to 17, under LastID 40. Every device line
// carries line number 5, and the table expects just one skipped line, the device over the maximum
// of 16.
QByteArray sixteenKV16()
{
    QByteArray b = header(40) + "4;E1;0;1010;x\r\n";
    for (int i = 1; i <= 17; ++i)
        b += "5;E2;" + QByteArray::number(i) + ";160;x\r\n";
    return b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectFileBad,
    testing::Values(
        BadFile{"EmptyFile", QByteArray(), LoadStatus::NotAProject, -1, -1},
        BadFile{"BinaryGarbage", garbage(), LoadStatus::NotAProject, -1, -1},
        BadFile{"OldFormat", header(1, "1.0.1.77"), LoadStatus::TooOld, -1, -1},
        BadFile{"NegativeLastID", header(-5), LoadStatus::Damaged, -1, -1},
        BadFile{"HugeLastID", header(2000000000), LoadStatus::Damaged, -1, -1},
        BadFile{"LastIDBeyondInt", QByteArray("0;Global;0;Softwareversion;1.0.5.07\n"
                                              "3;Global;0;LastID;99999999999\n"),
                LoadStatus::Damaged, -1, -1},
        BadFile{"E2BeforeE1", header(1) + "4;E2;1;160;x\r\n5;E1;0;1010;x\r\n",
                LoadStatus::Loaded, 1, 0},
        BadFile{"IdBeyondLastID", header(1) + "4;E1;0;1010;x\r\n5;E2;7;160;x\r\n",
                LoadStatus::Loaded, 1, 0},
        BadFile{"IdUsedTwice", header(2) + "4;E1;0;1010;x\r\n5;E2;0;160;x\r\n6;E2;2;160;y\r\n",
                LoadStatus::Loaded, 1, 1},
        BadFile{"DeviceOfAnotherFamily", header(2) + "4;E1;0;1010;x\r\n5;E2;1;162;x\r\n",
                LoadStatus::Loaded, 1, 0},
        BadFile{"MoreDevicesThanTheMaximum", sixteenKV16(), LoadStatus::Loaded, 1, 16},
        BadFile{"PoolIndexBeyondMaximum",
                header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n6;160;16;Geraetename_KV16;z\r\n",
                LoadStatus::Loaded, 1, 1},
        BadFile{"PoolIndexWithoutNode",
                header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n6;160;3;Geraetename_KV16;z\r\n",
                LoadStatus::Loaded, 1, 1},
        BadFile{"NegativeIndex",
                header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n6;160;-1;Geraetename_KV16;z\r\n",
                LoadStatus::Loaded, 1, 1},
        BadFile{"LineLongerThanAnyProjectLine",
                header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;" + QByteArray(70000, 'n') + "\r\n",
                LoadStatus::Loaded, 1, 0},
        BadFile{"CarriageReturnsOnly",
                QByteArray(header(1)).replace("\r\n", "\r") + "4;E1;0;1010;x\r5;E2;1;160;x",
                LoadStatus::Loaded, 0, 1},
        BadFile{"FewerThanFiveFields", header(1) + "4;E1;0;1010\r\n5;E2;1;160;x\r\n",
                LoadStatus::Loaded, 2, 0},
        BadFile{"NonNumericCodes",
                header(2) + "4;E1;0;abc;x\r\n5;E1;zz;1010;x\r\n6;E1;0;1010;x\r\n7;E2;1;1x0;y\r\n"
                            "8;E2;q;160;y\r\n9;E2;1;160;y\r\n10;160;a;Adresse_KV16;70\r\n",
                LoadStatus::Loaded, 5, 1},
        BadFile{"UnknownSectionsAndKeys",
                header(1) + "4;E1;0;1010;x\r\n5;E2;1;160;x\r\n6;Foo;0;Bar;1\r\n"
                            "7;Global;0;Anything;1\r\n8;110;0;Geraetename;x\r\n",
                LoadStatus::Loaded, 3, 1}),
    [](const testing::TestParamInfo<BadFile> &info) { return std::string(info.param.name); });

TEST(ProjectFile, MissingAndUnreadableFiles)
{
    test::TestHome home;
    // home.path() is joined without a separator, so these paths rely on it ending in one.
    EXPECT_EQ(Lade_Projekt(home.path() + "nichtda.vlp").status, LoadStatus::Missing);
    QDir(home.path()).mkdir("ordner.vlp");
    // A directory that carries the project suffix counts as unreadable, not missing.
    EXPECT_EQ(Lade_Projekt(home.path() + "ordner.vlp").status, LoadStatus::Unreadable);
}

TEST(ProjectFile, SaveIsAtomicAndReportsFailure)
{
    test::TestHome home;
    const auto p = test::projectWithDevices(1);
    const QString path = home.path() + "anlage.vlp";
    QString error;
    ASSERT_TRUE(saveProjectFile(*p, path, &error)) << error.toStdString();
    const LoadResult r = Lade_Projekt(path);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    // opennamekurz is the file name without its ".vlp" suffix.
    EXPECT_EQ(r.project->opennamekurz, "anlage");
    // Saving into a directory that does not exist returns false and fills the error text.
    EXPECT_FALSE(saveProjectFile(*p, home.path() + "fehlt/anlage.vlp", &error));
    EXPECT_FALSE(error.isEmpty());
}

struct VersionRow {
    const char *version;
    LoadStatus status;
    VersionNote note;
};

class ProjectFileVersion : public testing::TestWithParam<VersionRow> {};

TEST_P(ProjectFileVersion, FollowsTheVersionRules)
{
    test::TestHome home;
    const VersionRow &row = GetParam();
    // LastID -1 loads here, while -5 is Damaged in the bad-file table, so only the version decides
    // these rows.
    const LoadResult r = parseProjectFile(header(-1, row.version));
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.versionNote, row.note);
    if (r.project) {
        // Versionsnummer keeps the file's version string as written, also when a note is set.
        EXPECT_EQ(r.project->Versionsnummer, row.version);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectFileVersion,
    testing::Values(VersionRow{"1.0.1.77", LoadStatus::TooOld, VersionNote::None},
                    VersionRow{"1.0.1.78", LoadStatus::Loaded, VersionNote::None},
                    VersionRow{"1.0.5.07", LoadStatus::Loaded, VersionNote::None},
                    VersionRow{"2.0.0.00", LoadStatus::Loaded, VersionNote::TooNew},
                    VersionRow{"0.9.9.99", LoadStatus::Loaded, VersionNote::TooOld}));

// The families a new project has no group for get one as the README says: a saved new
// project, LastID raised, one group line per family appended. Each group then takes
// devices like any other.
TEST(ProjectFile, GroupsAddedByHandToANewProject)
{
    test::TestHome home;
    Project fresh;
    fresh.initialDefault();
    QByteArray file = projectFileBytes(fresh);
    // Raising LastID from 5 to 12 covers the seven new group ids 6 to 12.
    file.replace("3;Global;0;LastID;5\r\n", "3;Global;0;LastID;12\r\n");
    // These LF-ended lines follow CRLF lines, so one file mixes both endings.
    file += "10;E1;6;1011;PW16 Input Card\n"
            "11;E1;7;1014;XU20 LCD Module\n"
            "12;E1;8;1018;GK3V Sampler Module\n"
            "13;E1;9;1017;WE1 Cable Checker\n"
            "14;E1;10;1019;KX8 Output Module\n"
            "15;E1;11;1015;PK1 DALI Light Control\n"
            "16;E1;12;1016;HT4 Master Control\n";
    LoadResult r = parseProjectFile(file);
    ASSERT_EQ(r.status, LoadStatus::Loaded);
    EXPECT_EQ(r.skippedLines, 0);
    Project &p = *r.project;
    ASSERT_EQ(p.groups.size(), 13);
    const Family added[] = {Family::PW16, Family::XU20, Family::GK3V, Family::WE1,
                            Family::KX8,  Family::PK1,  Family::HT4};
    // With LastID at 12, each addDevice call hands out the next id, starting at 13.
    int id = 13;
    for (const Family f : added) {
        SCOPED_TRACE(familyInfo(f).model);
        const int g = p.groupIndexOfCode(familyInfo(f).groupCode);
        // The six default groups take indices 0 to 5, so every added group lies at 6 or beyond.
        ASSERT_GE(g, 6);
        EXPECT_EQ(p.groups[g].node.text, familyInfo(f).caption);
        EXPECT_EQ(p.addDevice(g), id++);
        EXPECT_EQ(p.count(f), 1);
    }
    // Saved and opened again, every group and device is still there.
    LoadResult again = parseProjectFile(projectFileBytes(p));
    ASSERT_EQ(again.status, LoadStatus::Loaded);
    expectSameProject(p, *again.project);
}
