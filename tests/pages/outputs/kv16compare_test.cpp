// Compare of the KV16 page against the simulated module: one differing byte per kind of
// block gives exactly its line, in both languages; a stopped compare leaves nothing behind.
#include "kv16fixture.h"

#include "pages/outputs/kv16description.h"

using namespace vc;
using namespace vc::test;

namespace {

// One compare row: the module's stored byte at Data[pos] of block 'block' is overwritten with
// 'value', and the compare must then report exactly the given German and English line.
struct CompareCase {
    const char *what;
    int block;
    int pos;
    quint8 value;   // the device's byte at Data[pos]
    const char *german;
    const char *english;
};

// The record behind every row holds the name "Halle" and interval 60. Each row therefore differs
// in one byte only. For example, 17 at Data[31] of block 0 disagrees with interval 60, and a name
// length of 30 or 255 means the module holds no name, which gives the "not set" lines.
const CompareCase kCases[] = {
    {"interval", 0, 31, 17, "- Überwachungsintervall unterschiedlich!", "- Monitoring interval different!"},
    {"bistable pair 3", 0, 27, 0xFB, "- bistabiles Relais-5 unterschiedlich!", "- bistable relay 5 different!"},
    {"end time minutes 2", 1, 29, 5, "- Minute max. Betriebsdauer Relais-2 unterschiedlich!",
     "- Minutes of max. active time relay 2 different!"},
    {"end time hours 10", 2, 29, 60, "- Stunde max. Betriebsdauer Relais-10 unterschiedlich!",
     "- Hours of max. active time for relay 10 different!"},
    {"daily hours 1", 3, 31, 120, "- Stunde max. Tages-Betriebsdauer Relais-1 unterschiedlich!",
     "- Hours of max. active time of day for relay 1 different!"},
    {"daily minutes 16", 4, 17, 7, "- Minute max. Tages-Betriebsdauer Relais-16 unterschiedlich!",
     "- Minutes of max. active time of day for relay 16 different!"},
    {"code 2 of output 4", 6, 29, 99, "- Schaltcode-2 von Relais-4 unterschiedlich!",
     "- Switch code 2 of relay 4 different!"},
    {"device name", 9, 31, 'X', "- Gerätename unterschiedlich!", "- Name of device different!"},
    {"device name unset", 9, 32, 30, "- Gerätename nicht vergeben!", "- Name of device not set!"},
    {"relay 3 name", 12, 30, 'x', "- Name Relais-3 unterschiedlich!", "- Name of relay 3 different!"},
    {"relay 16 name unset", 25, 32, 255, "- Name Relais-16 nicht angegeben!", "- Name of relay 16 not set!"},
    {"start delay 1", 26, 32, 4, "- Startverzögerung Relais-1 unterschiedlich!", "- Start delay of relay 1 different!"},
    {"end delay 16", 27, 17, 4, "- Abschaltverzögerung Relais-16 unterschiedlich!", "- End delay of relay 16 different!"},
};

void PrintTo(const CompareCase &c, std::ostream *os)
{
    *os << c.what;
}

class KV16Compare : public KV16Fixture, public ::testing::WithParamInterface<CompareCase>
{
protected:
    // The module holds exactly the record.
    void loadDeviceFromRecord()
    {
        // Each block is built into a zeroed frame, and only positions 3 to 32 are copied into the
        // module's memory. The header bytes at Data[1] and Data[2] are never stored.
        for (int b = 0; b < kKV16BlockCount; ++b) {
            FrameBytes data{};
            writeBlock(kv16MemoryMap().at(b), rec(), data);
            for (int pos = 3; pos <= 32; ++pos)
                device->blocks[b][pos] = data[pos];
        }
    }
    // Clearing the recorded dialogs first leaves only this compare's texts. Joining them with '|'
    // means a second dialog would show up in the returned string instead of passing unnoticed.
    QString compareOnce(bool german)
    {
        app().Sprache = german;
        home.dialogs.clear();
        click(QStringLiteral("BCompare_KV16"));
        EXPECT_TRUE(waitIdle());
        return home.dialogs.texts().join(QStringLiteral("|"));
    }
};

TEST_P(KV16Compare, OneDifferenceGivesItsLine)
{
    const CompareCase &c = GetParam();
    rec().Geraetename_KV16 = QStringLiteral("Halle");
    rec().Intervall_KV16 = 60;
    loadDeviceFromRecord();
    // The unchanged module must compare identical before any byte is altered. Otherwise a later
    // difference line could come from something other than the row's byte.
    ASSERT_EQ(compareOnce(true), QStringLiteral("Projektdaten und Gerätdaten identisch."));

    device->blocks[c.block][c.pos] = c.value;
    // The expected text is the header, a blank line and a single difference line. Any other block
    // that differed would add a line and fail the row.
    EXPECT_EQ(compareOnce(true), QStringLiteral("Vergleichsfehler aufgetreten: \n\n")
                                     + QString::fromUtf8(c.german) + QLatin1Char('\n'));
    EXPECT_EQ(home.dialogs.shown.first().kind, DialogKind::Error);
    EXPECT_EQ(home.dialogs.shown.first().buttons, int(btnYes));
    // The module is left as it is and compared again in English. This works because a compare only
    // reads.
    EXPECT_EQ(compareOnce(false), QStringLiteral("Compare errors: \n\n")
                                      + QString::fromUtf8(c.english) + QLatin1Char('\n'));
    // Comparing never changes the project.
    EXPECT_EQ(host.changes, 0);
}

// Spaces in 'what' become underscores, since gtest test names allow only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Blocks, KV16Compare, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                             QString name = QString::fromLatin1(info.param.what);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

class KV16CompareStop : public KV16Compare
{
};

TEST_F(KV16CompareStop, CompareAfterStoppedCompareIsNotPolluted)
{
    loadDeviceFromRecord();
    // The 10 ms reply delay keeps the run in flight. By step 4 the differing interval of block 0
    // has already been recorded in Fehlerarray, which the assertion checks before Stop.
    device->blocks[0][31] = 17; // a difference in the first block
    sim.faults().replyDelayMs = 10;
    click(QStringLiteral("BCompare_KV16"));
    ASSERT_TRUE(waitUntil([this] { return page->engine().stepIndex() >= 4; }));
    ASSERT_FALSE(page->flags().Fehlerarray.isEmpty());
    BusLink::instance().PStopClick();
    EXPECT_FALSE(page->runActive());
    EXPECT_TRUE(page->flags().Fehlerarray.isEmpty());
    EXPECT_TRUE(w(QStringLiteral("BCompare_KV16"))->isEnabled());
    // The reply in flight arrives after Stop and does nothing.
    ASSERT_TRUE(waitSettled());
    EXPECT_TRUE(home.dialogs.shown.isEmpty());
    EXPECT_FALSE(page->runActive());

    // The module is reloaded from the record and replies at full speed again. An identical result
    // shows that no error line from the stopped run carried over.
    sim.faults().replyDelayMs = 0;
    loadDeviceFromRecord();
    EXPECT_EQ(compareOnce(true), QStringLiteral("Projektdaten und Gerätdaten identisch."));
}

} // namespace
