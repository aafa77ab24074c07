// The MIDI preview: the bytes of each message, the 7-bit limit, the notes switched off
// after the test sequence, and the port choice.
#include "shell/midi/midiout.h"
#include "shell/midi/midipreview.h"
#include "shell/midi/rtmidioutput.h"
#include "support/testsupport.h"
#include "support/midirecorder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace vc;
using namespace vc::test;

namespace {

// Creates a QCoreApplication only when none exists yet, so the timer-driven tests below have an
// application object whichever test runs first; argc and argv are static because the application
// keeps referring to them for as long as it lives.
QCoreApplication &coreApp()
{
    static int argc = 1;
    static char name[] = "test_midi";
    static char *argv[] = {name, nullptr};
    // When another test already created an application, a stays null and that instance is returned
    // instead.
    static QCoreApplication *a = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(a);
    return *QCoreApplication::instance();
}

} // namespace

TEST(MidiPreview, EncodesStatusAndLowBytesOfTheData)
{
    // The status goes in the lowest byte, then the two data bytes: 144 + 60 × 256 + 127 × 65536 =
    // 8338576.
    EXPECT_EQ(MidiPreview::MIDIEncodeMessage(144, 60, 127), 8338576u);
    // Only the low byte of 300 is kept: 300 − 256 = 44, so the value stays in its own byte and
    // does not spill into the velocity.
    EXPECT_EQ(MidiPreview::MIDIEncodeMessage(128, 300, 127), 128u + 44u * 256u + 127u * 65536u);
}

TEST(MidiPreview, SendsEachMessageWithItsOwnLength)
{
    Recorder out;
    MidiPreview midi(&out);
    midi.SetCurrentInstrument(22);
    midi.NoteOn(60, 127);
    midi.NoteOff(60, 127);
    midi.NoteOn(300, 127); // low byte 44
    // A program change goes out as two bytes and each note message as three; the recorder holds
    // each message as one QByteArray, so a wrong length shows as a mismatch.
    const QList<QByteArray> expected{bytes({0xC0, 22}), bytes({0x90, 60, 127}), bytes({0x80, 60, 127}),
                                     bytes({0x90, 44, 127})};
    EXPECT_EQ(out.sent, expected);
}

TEST(MidiPreview, NumbersAbove127AreNeverSent)
{
    Recorder out;
    MidiPreview midi(&out);
    struct Case {
        const char *what;
        std::function<void()> call;
    };
    // The cases share one preview and one recorder, so a message sent by any earlier case also
    // fails every later check.
    const Case cases[] = {
        {"note on 128", [&] { midi.NoteOn(128, 127); }},
        {"note on 172", [&] { midi.NoteOn(172, 127); }},
        {"note off 200", [&] { midi.NoteOff(200, 127); }},
        {"instrument 128", [&] { midi.SetCurrentInstrument(128); }},
        {"velocity 128", [&] { midi.NoteOn(60, 128); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.call();
        EXPECT_TRUE(out.sent.isEmpty());
    }
    // A refused note on must not be counted as sounding either.
    EXPECT_TRUE(midi.soundingNotes().empty());
}

TEST(MidiPreview, AllNotesOffSwitchesOffWhatSounds)
{
    Recorder out;
    MidiPreview midi(&out);
    midi.NoteOn(60, 127);
    midi.NoteOn(64, 127);
    midi.NoteOff(60, 127);
    // Cleared so only what allNotesOff sends is compared: note 60 is already off, so a single note
    // off for 64 is expected.
    out.sent.clear();
    midi.allNotesOff();
    EXPECT_EQ(out.sent, QList<QByteArray>{bytes({0x80, 64, 127})});
    EXPECT_TRUE(midi.soundingNotes().empty());
}

TEST(MidiPreview, WithoutAnOutputItStaysSilent)
{
    // A null output: every call must still return, and no note may be tracked as sounding.
    MidiPreview midi(nullptr);
    midi.SetCurrentInstrument(0);
    midi.NoteOn(60, 127);
    midi.allNotesOff();
    EXPECT_TRUE(midi.soundingNotes().empty());
}

TEST(MidiPreview, TestSequenceRunsOnTimersAndLeavesNothingSounding)
{
    coreApp();
    Recorder out;
    MidiPreview midi(&out);
    // Scales the sequence's pauses to a hundredth, so the first pause of 200 ms becomes 2 ms.
    midi.setTimeScaleForTests(0.01);
    bool finished = false;
    QObject::connect(&midi, &MidiPreview::sequenceFinished, [&] { finished = true; });
    midi.Button1Click();
    // The call returns while the sequence waits in its first pause.
    EXPECT_TRUE(midi.sequenceRunning());
    // Before the first pause only the program change to 22 and the note on for 50 have gone out.
    EXPECT_EQ(out.sent.size(), 2);
    midi.Button1Click(); // ignored while it runs
    // The list below holds the sequence once, so the second click added nothing.
    ASSERT_TRUE(test::waitUntil([&] { return finished; }));
    const QList<QByteArray> expected{
        bytes({0xC0, 22}),        bytes({0x90, 50, 127}), bytes({0x90, 60, 127}), bytes({0x90, 70, 127}),
        bytes({0x80, 70, 127}),   bytes({0x80, 60, 127}), bytes({0x80, 50, 127}), bytes({0xC0, 0}),
        bytes({0x90, 70, 127}),   bytes({0x90, 80, 127}), bytes({0xC0, 126}),    bytes({0x90, 64, 127}),
        bytes({0x80, 64, 127}),   bytes({0x80, 70, 127}), bytes({0x80, 80, 127}),
    };
    EXPECT_EQ(out.sent, expected);
    EXPECT_FALSE(midi.sequenceRunning());
    EXPECT_TRUE(midi.soundingNotes().empty());
}

TEST(MidiPreview, StoppedSequenceSwitchesItsNotesOff)
{
    coreApp();
    Recorder out;
    MidiPreview midi(&out);
    midi.Button1Click(); // first pause: 200 ms, note 50 sounds
    midi.stopSequence();
    // The note sounding in the first pause gets its note off when the sequence is stopped.
    EXPECT_EQ(out.sent.last(), bytes({0x80, 50, 127}));
    EXPECT_TRUE(midi.soundingNotes().empty());
    EXPECT_FALSE(midi.sequenceRunning());
}

TEST(RtMidiOutput, ChoosesThePreferredPortElseTheFirstThatIsNoThroughPort)
{
    const QStringList ports{QStringLiteral("Midi Through:Midi Through Port-0 14:0"),
                            QStringLiteral("FLUID Synth:Synth input port 128:0"),
                            QStringLiteral("USB Keys:USB Keys MIDI 1 20:0")};
    struct Case {
        QStringList ports;
        QString preferred;
        QString chosen;
    };
    // Without a preference the first non-through port is taken. A preferred port is taken only
    // when it is listed. A list holding only a through port, or an empty list, yields an empty
    // name.
    const Case cases[] = {
        {ports, QString(), ports.at(1)},
        {ports, ports.at(2), ports.at(2)},
        {ports, QStringLiteral("gone"), ports.at(1)},
        {{ports.at(0)}, QString(), QString()},
        {{}, QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RtMidiOutput::choosePort(c.ports, c.preferred), c.chosen) << qPrintable(c.preferred);
}

TEST(RtMidiOutput, SendsWithoutComplaintWhereThereIsNoPort)
{
    // Passes as long as send returns, with or without a usable port.
    RtMidiOutput out;
    out.setPreferredPort(QStringLiteral("no such port"));
    // On a PC without a sequencer or port this does nothing; with one it is a harmless
    // program change.
    out.send(bytes({0xC0, 0}));
    SUCCEED();
}
