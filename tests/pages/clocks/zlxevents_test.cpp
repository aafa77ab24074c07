// The event layout of the ZLx: the bytes of a settings half, dates the device can and
// cannot hold, the round trip of start, end and duration, the compare lines and the
// plausibility check.
#include "pages/clocks/zlxevents.h"

#include <gtest/gtest.h>
#include <functional>

using namespace vc;

namespace {

TPZLx blankRecord()
{
    TPZLx r;
    initRecord(r);
    return r;
}

// Event 1 active on Monday and Friday, 06:30 to 07:00, K1 on, code 0.
TPZLx exampleRecord()
{
    TPZLx r = blankRecord();
    r.Uhrstatus_ZLx[1] = {false, true, true, true, false, false, true, false, false};
    r.Schaltwochentag_ZLx[1] = {false, false, true, false, false, false, true, false};
    r.Einschaltzeit_ZLx[1] = QStringLiteral("06:30");
    r.Ausschaltzeit_ZLx[1] = QStringLiteral("07:00");
    r.Dauer_ZLx[1] = 0;
    r.Zielcode_ZLx[1] = 0;
    r.Startdatum_ZLx[1] = QStringLiteral("01.01.2024");
    r.Enddatum_ZLx[1] = QStringLiteral("31.12.2050");
    r.Ereignisname_ZLx[1] = QStringLiteral("Pause");
    return r;
}

// buildEventWrite at address 0 fills the four header bytes and event 1's settings half, and
// returns true when the record's dates can be sent.
TEST(ZlxEvents, ExampleSettingsHalfBytes)
{
    FrameBytes d{};
    // These leftovers sit in the unused byte Data[19] and the code byte Data[17], so the zero
    // checks below show that the build overwrites every byte of the half.
    d[19] = 'x'; // left over from an earlier frame
    d[17] = 'y';
    ASSERT_TRUE(buildEventWrite(d, 0, exampleRecord()));
    // Data[1] is the write command 53, Data[2] the 16 bytes of one half, and Data[3..4] the
    // address, high byte first.
    EXPECT_EQ(d[1], 53);
    EXPECT_EQ(d[2], 16);
    EXPECT_EQ(d[3], 0);
    EXPECT_EQ(d[4], 0);
    // The half is laid out from Data[32] downward: status, start year/month/day, end
    // year/month/day, weekdays, start hour and minute, end hour and minute, pulse, an unused byte,
    // code and a last zero byte. Years are stored from 2000, so 24 is 2024 and 50 is 2050. The
    // weekday flags at indices 2 and 6 give bits 1 and 5, which is 2 + 32 = 34.
    const int expected[] = {216, 24, 1, 1, 50, 12, 31, 34, 6, 30, 7, 0, 0, 0, 0, 0};
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(d[32 - k], expected[k]) << "Data[" << 32 - k << "]";
    // Data[5..16] carry nothing of an event, so they must stay zero.
    for (int i = 5; i <= 16; ++i)
        EXPECT_EQ(d[i], 0) << "Data[" << i << "]";
}

// Each event takes 32 bytes of device memory, with its name half at offset 16. Event 37 therefore
// starts at 36 * 32 = 1152, and its name half is at 1168.
TEST(ZlxEvents, NameHalfAtTheSecondSixteenBytes)
{
    FrameBytes d{};
    ASSERT_TRUE(buildEventWrite(d, zlxEventAddress(37) + 16, [] {
        TPZLx r = exampleRecord();
        r.Ereignisname_ZLx[37] = QStringLiteral("Glocke");
        return r;
    }()));
    EXPECT_EQ(d[3] * 256 + d[4], 36 * 32 + 16);
    // The name runs from Data[32] downward: "Glocke" fills Data[32..27], and blanks pad the rest
    // down to Data[17].
    EXPECT_EQ(d[32], 'G');
    EXPECT_EQ(d[26], ' ');
    EXPECT_EQ(d[17], ' ');
}

// A pulse goes out whenever it is set, and the device is never told of an end time
// beside it (flag 3 clear); what was sent comes back on a Receive and compares equal.
TEST(ZlxEvents, PulseStartAndEndTimeRoundTrip)
{
    // data20 is the pulse byte. endHour is Data[22], which is 99 when no end time goes out. flag3
    // holds exactly when bit 0x04 of the status byte is clear.
    struct Case {
        const char *start;
        const char *end;
        int duration;
        int data20;
        int endHour;
        bool flag3; // the end-time flag the device gets and the record keeps
    } cases[] = {
        {"06:30", "07:00", 0, 0, 7, true},
        {"06:30", "", 5, 5, 99, false},
        {"06:30", "07:00", 5, 5, 7, false}, // both: the pulse switches
        {"", "", 5, 5, 99, false},          // a pulse without a start time still goes out
        {"", "07:00", 0, 0, 7, true},
    };
    // Each row is encoded, checked byte by byte, decoded into a blank record and compared. So a
    // row passes only if the bytes, the decoded fields and the compare all agree.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + "-" + c.end + "/" + std::to_string(c.duration));
        TPZLx r = exampleRecord();
        r.Einschaltzeit_ZLx[1] = QString::fromLatin1(c.start);
        r.Ausschaltzeit_ZLx[1] = QString::fromLatin1(c.end);
        r.Dauer_ZLx[1] = quint8(c.duration);
        FrameBytes d{};
        encodeSettingsHalf(r, 1, d);
        EXPECT_EQ(d[20], c.data20);
        EXPECT_EQ(d[22], c.endHour);
        EXPECT_EQ((d[32] & 0x04) == 0, c.flag3);
        // Bit 0x02 of the status byte is clear exactly when a start time is set.
        EXPECT_EQ((d[32] & 0x02) == 0, *c.start != 0);
        TPZLx back = blankRecord();
        EXPECT_TRUE(decodeSettingsHalf(back, 1, d));
        EXPECT_EQ(back.Einschaltzeit_ZLx[1], r.Einschaltzeit_ZLx[1]);
        EXPECT_EQ(back.Ausschaltzeit_ZLx[1], r.Ausschaltzeit_ZLx[1]);
        EXPECT_EQ(back.Dauer_ZLx[1], c.duration);
        EXPECT_EQ(back.Uhrstatus_ZLx[1][3], c.flag3);
        EXPECT_TRUE(compareSettingsHalf(r, 1, d, true).isEmpty());
    }

    // A device that holds both flags beside a pulse: the pulse clears the end-time flag.
    TPZLx r = exampleRecord();
    FrameBytes d{};
    encodeSettingsHalf(r, 1, d);
    // exampleRecord has no pulse, so the encode left the end-time flag set. A pulse of 9 placed
    // beside it must make the decode clear that flag.
    d[20] = 9;
    TPZLx back = blankRecord();
    decodeSettingsHalf(back, 1, d);
    EXPECT_EQ(back.Dauer_ZLx[1], 9);
    EXPECT_FALSE(back.Uhrstatus_ZLx[1][3]);
}

// Only dd.MM.yyyy with two-digit day and month and a real calendar date passes. Of the years
// shown, 2024 and 2098 pass, while 2022 and 2099 fail. Blanks around the text are accepted, and
// 29.02.2028 passes because 2028 is a leap year.
TEST(ZlxEvents, DatesTheDeviceCannotHold)
{
    struct Case {
        const char *text;
        bool sendable;
    } cases[] = {{"01.01.2024", true},  {"31.12.2098", true},  {"31.12.2100", false}, {"31.12.2099", false},
                 {"01.01.2022", false}, {"31.04.2030", false}, {"30.02.2030", false}, {"1.1.2030", false},
                 {"", false},           {"29.02.2028", true},  {"0a.01.2030", false}, {"01/01/2030", false},
                 {"+1.01.2030", false}, {" 02.03.2030 ", true}};
    for (const Case &c : cases)
        EXPECT_EQ(zlxEventDate(QString::fromLatin1(c.text)).has_value(), c.sendable) << c.text;

    TPZLx r = exampleRecord();
    r.Enddatum_ZLx[1] = QStringLiteral("31.12.2100");
    FrameBytes d{};
    // A single event whose end date cannot be held makes the whole write fail, and
    // unsendableEvents names that one event.
    EXPECT_FALSE(buildEventWrite(d, 0, r));
    EXPECT_EQ(unsendableEvents(r, 36, false).size(), 1);
}

TEST(ZlxEvents, ErasedSlotsAreDefaultsAndOnlyImpossibleDatesCount)
{
    // A half read from erased memory is 0xFF in every byte from Data[17] to Data[32].
    FrameBytes erased{};
    fillData(erased, 17, 32, 0xFF);
    FrameBytes example{};
    encodeSettingsHalf(exampleRecord(), 1, example);
    struct Case {
        const char *name;
        std::function<void(FrameBytes &)> edit;
        bool possible;
        const char *start;
        const char *end;
    };
    const Case cases[] = {
        {"erased half", [&](FrameBytes &d) { d = erased; }, true, "01.01.2024", "31.12.2050"},
        {"erased dates", [](FrameBytes &d) { fillData(d, 26, 31, 0xFF); }, true, "01.01.2024", "31.12.2050"},
        {"31.04.2050 as end", [](FrameBytes &d) { d[28] = 50; d[27] = 4; d[26] = 31; }, false, "01.01.2024", "31.12.2050"},
        {"start year 2005", [](FrameBytes &d) { d[31] = 5; }, false, "01.01.2024", "31.12.2050"},
        {"start 00.00.2000", [](FrameBytes &d) { fillData(d, 29, 31, 0); }, false, "01.01.2024", "31.12.2050"},
        {"possible dates", [](FrameBytes &d) { d[31] = 28; d[30] = 2; d[29] = 29; }, true, "29.02.2028", "31.12.2050"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameBytes d = example;
        c.edit(d);
        TPZLx r = exampleRecord();
        // Both dates are preset to a value no case expects, so each expectation shows what the
        // decode itself wrote. That is the device's date when it is possible, and otherwise
        // 01.01.2024 / 31.12.2050.
        r.Startdatum_ZLx[1] = r.Enddatum_ZLx[1] = QStringLiteral("15.05.2040");
        // Erased dates count as possible and take the defaults. Only a date that is not 0xFF and
        // still cannot exist makes the decode return false.
        EXPECT_EQ(decodeSettingsHalf(r, 1, d), c.possible);
        EXPECT_EQ(r.Startdatum_ZLx[1], QString::fromLatin1(c.start));
        EXPECT_EQ(r.Enddatum_ZLx[1], QString::fromLatin1(c.end));
    }

    // An erased slot is the default event: nothing active, no times, no days, and the
    // compare with a default event finds nothing.
    TPZLx r = exampleRecord();
    // Decoding an erased half resets event 1's status, times, weekdays and code, whatever
    // exampleRecord held.
    ASSERT_TRUE(decodeSettingsHalf(r, 1, erased));
    EXPECT_FALSE(r.Uhrstatus_ZLx[1][1]);
    EXPECT_TRUE(r.Einschaltzeit_ZLx[1].isEmpty());
    EXPECT_TRUE(r.Ausschaltzeit_ZLx[1].isEmpty());
    EXPECT_EQ(r.Schaltwochentag_ZLx[1], (std::array<bool, 8>{}));
    EXPECT_EQ(r.Zielcode_ZLx[1], 0);
    EXPECT_TRUE(compareSettingsHalf(blankRecord(), 1, erased, true).isEmpty());
    EXPECT_FALSE(compareSettingsHalf(exampleRecord(), 1, erased, true).isEmpty());

    // An impossible date from the device is still a difference in a compare.
    FrameBytes d = example;
    // Start year byte 5 means 2005, a year the device cannot hold. The decode would replace it
    // with the default, but the compare still lists it. The last argument false selects the
    // English text.
    d[31] = 5;
    EXPECT_TRUE(compareSettingsHalf(exampleRecord(), 1, d, false).contains(QStringLiteral("Date of start event 1 ")));
}

// Every value a Receive keeps otherwise than the device sent it is named, one line each,
// and the compare of the device's half with what the Receive kept finds nothing.
TEST(ZlxEvents, ValuesPutRightAreNamedAndCompareAsKept)
{
    FrameBytes example{};
    encodeSettingsHalf(exampleRecord(), 1, example);
    struct Case {
        const char *name;
        std::function<void(FrameBytes &)> edit;
        QStringList lines;
    };
    const Case cases[] = {
        {"as sent", [](FrameBytes &) {}, {}},
        {"start hour 25", [](FrameBytes &d) { d[24] = 25; },
         {"- Wert vom Gerät berichtigt: Startzeit Ereignis 1 = 25:30, übernommen als \"\""}},
        {"start time without its flag", [](FrameBytes &d) { d[32] |= 0x02; },
         {"- Wert vom Gerät berichtigt: Startzeit Ereignis 1 nicht vergeben, übernommen als \"\""}},
        {"end minute 60", [](FrameBytes &d) { d[21] = 60; },
         {"- Wert vom Gerät berichtigt: Endzeit Ereignis 1 = 07:60, übernommen als \"\""}},
        {"end time beside a pulse", [](FrameBytes &d) { d[20] = 9; },
         {"- Wert vom Gerät berichtigt: Endzeit Ereignis 1 = 07:00, übernommen als 07:00 (ohne Wirkung neben der "
          "Impulsdauer)"}},
        {"pulse 200", [](FrameBytes &d) { d[20] = 200; },
         {"- Wert vom Gerät berichtigt: Impulsdauer Ereignis 1 = 200, übernommen als 0"}},
        {"code 255", [](FrameBytes &d) { d[18] = 255; },
         {"- Wert vom Gerät berichtigt: Zielcode Ereignis 1 = 255, übernommen als 0"}},
        {"eighth weekday bit", [](FrameBytes &d) { d[25] |= 0x80; },
         {"- Wert vom Gerät berichtigt: Wochentagseinstellung Ereignis 1 = 162, übernommen als 34"}},
        {"erased end date", [](FrameBytes &d) { fillData(d, 26, 28, 0xFF); },
         {"- Wert vom Gerät berichtigt: Enddatum Ereignis 1 nicht vergeben, übernommen als 31.12.2050"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FrameBytes d = example;
        c.edit(d);
        TPZLx r = blankRecord();
        ZlxEventReport report;
        // The final true selects German texts, as the expected lines show.
        decodeSettingsHalf(r, 1, d, &report, true);
        EXPECT_EQ(report.repairs, c.lines);
        // listLines holds only the summary lines for erased slots, impossible dates and missing
        // names, and none of these cases produces one.
        EXPECT_TRUE(report.listLines(true).isEmpty());
        EXPECT_TRUE(compareSettingsHalf(r, 1, d, true).isEmpty()) << compareSettingsHalf(r, 1, d, true).join('|').toStdString();
    }

    // The same repair with the language flag false gives the English wording.
    ZlxEventReport english;
    FrameBytes d = example;
    d[18] = 255;
    TPZLx r = blankRecord();
    decodeSettingsHalf(r, 1, d, &english, false);
    EXPECT_EQ(english.repairs,
              QStringList{QStringLiteral("- Value from the device put right: Destination code of event 1 = 255, taken as 0")});

    // The name: the padding after it is no value; other blanks at its ends, control
    // characters and a ';' are put right and named; erased memory is listed.
    struct NameCase {
        QByteArray bytes;
        const char *kept;
        QStringList lines;
    };
    const NameCase names[] = {
        {"Glocke          ", "Glocke", {}},
        {" Glocke         ", "Glocke", {"- Wert vom Gerät berichtigt: Eventname-1 = \" Glocke\", übernommen als Glocke"}},
        {QByteArray("Glo\x01" "cke\0\0\0\0\0\0\0\0\0", 16), "Glocke",
         {"- Wert vom Gerät berichtigt: Eventname-1 = Glo<01>cke<00><00><00><00><00><00><00><00><00>, übernommen als "
          "Glocke"}},
        {"Tor;Nord        ", "Tor,Nord", {"- Wert vom Gerät berichtigt: Eventname-1 = Tor;Nord, übernommen als Tor,Nord"}},
    };
    // Each name is placed byte by byte from Data[32] downward, as the device sends it. Control
    // characters are shown as <hh> in the report and dropped from the kept name.
    for (const NameCase &c : names) {
        SCOPED_TRACE(c.bytes.toStdString());
        FrameBytes half{};
        for (int k = 0; k < 16; ++k)
            half[32 - k] = quint8(c.bytes.at(k));
        TPZLx kept = blankRecord();
        ZlxEventReport report;
        decodeNameHalf(kept, 1, half, &report, true);
        EXPECT_EQ(kept.Ereignisname_ZLx[1], QString::fromLatin1(c.kept));
        EXPECT_EQ(report.repairs, c.lines);
        EXPECT_TRUE(compareNameHalf(kept, 1, half, true).isEmpty());
    }
    // This reuses r from the English case and decodes event 7 from fully erased memory. Both
    // halves then go into one report, which yields one summary line each and no repair lines.
    FrameBytes erasedName{};
    fillData(erasedName, 17, 32, 0xFF);
    ZlxEventReport report;
    decodeNameHalf(r, 7, erasedName, &report, true);
    decodeSettingsHalf(r, 7, erasedName, &report, true);
    EXPECT_EQ(report.listLines(true),
              (QStringList{QStringLiteral("Gelöschter Speicher bei 1 Ereignis, leeres Ereignis übernommen: 7"),
                           QStringLiteral("Kein Name im Gerät bei 1 Ereignis, leerer Name übernommen: 7")}));
    EXPECT_TRUE(report.repairs.isEmpty());
}

TEST(ZlxEvents, ImpossibleDatesAreReportedInOneLine)
{
    // An empty list gives an empty text. Otherwise the text has the count, a singular or plural
    // noun, and the event numbers joined with ", ".
    EXPECT_TRUE(impossibleDatesReport({}, true).isEmpty());
    EXPECT_EQ(impossibleDatesReport({7}, true), QStringLiteral("Ungültiges Datum vom Gerät bei 1 Ereignis, Vorgabe übernommen: 7"));
    EXPECT_EQ(impossibleDatesReport({5, 17, 200}, false),
              QStringLiteral("Invalid date from the device in 3 events, default taken: 5, 17, 200"));
}

TEST(ZlxEvents, CompareLinesNameTheEventWithBlanks)
{
    TPZLx r = exampleRecord();
    FrameBytes d{};
    encodeSettingsHalf(r, 1, d);
    // The record's pulse of 7 now stands beside its end time. So beyond the pulse line itself, the
    // status line also differs, because the pulse clears the end-time flag the device holds.
    r.Dauer_ZLx[1] = 7;
    r.Zielcode_ZLx[1] = 12;
    r.Uhrstatus_ZLx[1][7] = true;
    const QStringList lines = compareSettingsHalf(r, 1, d, false);
    // The pulse beside the end time also clears the end-time flag the device holds.
    EXPECT_EQ(lines, (QStringList{"Status configuration event 1 ", "Impulse duration event 1 ",
                                  "Switch Out C2 of event 1 ", "Destination code of event 1 "}));
    FrameBytes name{};
    encodeNameHalf(r, 1, name);
    EXPECT_TRUE(compareNameHalf(r, 1, name, true).isEmpty());
    r.Ereignisname_ZLx[1] = QStringLiteral("Andere");
    EXPECT_EQ(compareNameHalf(r, 1, name, true), QStringList{QStringLiteral("Name Ereignis 1 ")});
}

// Each row sets only event 1's times, pulse, weekday index 2 and code on a blank record, and
// expects exactly the listed findings in English.
TEST(ZlxEvents, PlausibilityTable)
{
    struct Case {
        const char *start;
        const char *end;
        int duration;
        bool weekday;
        int code;
        QStringList findings;
    } cases[] = {
        {"10:00", "09:00", 0, true, 1, {"Start time 1 later than end time 1!"}},
        {"10:00", "10:00", 0, true, 1, {"Start time 1 later than end time 1!"}},
        {"08:00", "09:00", 5, true, 1, {"Event 1 have a duration and a end time!"}},
        {"08:00", "", 0, false, 1, {"Event 1 have no active weekday!"}},
        {"08:00", "", 0, true, 0, {"Event 1 have no active switch code or output!"}},
        {"", "", 0, false, 0, {}},
        {"08:00", "09:00", 0, true, 3, {}},
    };
    for (const Case &c : cases) {
        TPZLx r = blankRecord();
        r.Einschaltzeit_ZLx[1] = QString::fromLatin1(c.start);
        r.Ausschaltzeit_ZLx[1] = QString::fromLatin1(c.end);
        r.Dauer_ZLx[1] = quint8(c.duration);
        r.Schaltwochentag_ZLx[1][2] = c.weekday;
        r.Zielcode_ZLx[1] = quint8(c.code);
        EXPECT_EQ(plausibilityFindings(r, 1, false), c.findings) << c.start << "-" << c.end;
    }
    // The count is bounded by the table.
    TPZLx r = blankRecord();
    EXPECT_TRUE(plausibilityFindings(r, 255, true).isEmpty());
}

} // namespace
