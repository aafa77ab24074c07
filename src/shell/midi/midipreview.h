#pragma once
// The MIDI preview of the sampler keyboard: program change, note on and note off on
// channel 1, and the test sequence. It remembers which notes sound so that every one of
// them can be switched off (end of the sequence, page release, program end). Data bytes
// are 7 bit: a note or instrument number above 127 is not sent at all.

#include <QObject>
#include <QTimer>

#include <functional>
#include <set>
#include <vector>

namespace vc {

class MidiOut;

class MidiPreview : public QObject
{
    Q_OBJECT
public:
    explicit MidiPreview(MidiOut *out = nullptr, QObject *parent = nullptr);
    ~MidiPreview() override;

    // Null: silent.
    void setOutput(MidiOut *out) { m_out = out; }

    // status + data1 * 256 + data2 * 65536, each argument's low byte.
    static quint32 MIDIEncodeMessage(int status, int data1, int data2);

    void SetCurrentInstrument(int instrument);
    void NoteOn(int note, int velocity);
    void NoteOff(int note, int velocity);
    // Note off for every note that still sounds.
    void allNotesOff();
    const std::set<int> &soundingNotes() const { return m_sounding; }

    // The test sequence ("Button1"); its pauses run on a timer. A click while it runs
    // does nothing.
    void Button1Click();
    bool sequenceRunning() const { return m_step >= 0; }
    // Ends a running sequence at once, its notes switched off.
    void stopSequence();
    // Test hook: scales the sequence's pauses (1.0 = as described).
    void setTimeScaleForTests(double factor) { m_timeScale = factor; }

signals:
    void sequenceFinished();

private:
    struct Step {
        std::function<void()> action;
        int pauseAfterMs = 0;
    };
    // False when a data byte is above 127 (nothing sent).
    bool send(int status, int data1, int data2, bool withData2 = true);
    void runStep();

    MidiOut *m_out = nullptr;
    std::set<int> m_sounding;
    std::vector<Step> m_steps;
    int m_step = -1;
    double m_timeScale = 1.0;
    QTimer m_pause;
};

// The preview the program's pages use (null: no preview, pages stay silent).
MidiPreview *midiPreview();
void setMidiPreview(MidiPreview *preview);

} // namespace vc
