/*
 * Sends program changes and notes through a MidiOut and keeps the set of sounding notes, so that
 * allNotesOff, stopSequence and the destructor can silence them. The test sequence is a list of
 * steps that runStep executes until one has a pause. A single-shot timer then calls runStep again,
 * and m_step at -1 means no sequence runs.
 */
#include "shell/midi/midipreview.h"

#include "shell/midi/midiout.h"

namespace vc {

namespace {

// Set by setMidiPreview; the destructor clears it only while it still points at the dying object.
MidiPreview *g_preview = nullptr;

constexpr int kProgramChange = 0xC0;
constexpr int kNoteOn = 0x90;
constexpr int kNoteOff = 0x80;

} // namespace

MidiPreview::MidiPreview(MidiOut *out, QObject *parent) : QObject(parent), m_out(out)
{
    m_pause.setSingleShot(true);
    connect(&m_pause, &QTimer::timeout, this, &MidiPreview::runStep);
}

MidiPreview::~MidiPreview()
{
    // stopSequence silences notes only when a sequence runs; allNotesOff also covers notes played
    // directly.
    stopSequence();
    allNotesOff();
    if (g_preview == this)
        g_preview = nullptr;
}

quint32 MidiPreview::MIDIEncodeMessage(int status, int data1, int data2)
{
    // Example: note on 0x90, note 60 (0x3C), velocity 127 (0x7F) gives 0x7F3C90.
    return quint32(status & 0xFF) | quint32(data1 & 0xFF) << 8 | quint32(data2 & 0xFF) << 16;
}

bool MidiPreview::send(int status, int data1, int data2, bool withData2)
{
    const quint32 m = MIDIEncodeMessage(status, data1, data2);
    const quint8 d1 = quint8(m >> 8);
    const quint8 d2 = quint8(m >> 16);
    // A byte above 127 would be read as a status byte by the receiver.
    if (d1 > 127 || (withData2 && d2 > 127))
        return false;
    if (!m_out)
        return true; // silent preview: the note counts as played
    QByteArray bytes;
    bytes.append(char(quint8(m)));
    bytes.append(char(d1));
    if (withData2)
        bytes.append(char(d2));
    m_out->send(bytes);
    return true;
}

void MidiPreview::SetCurrentInstrument(int instrument)
{
    // A program change has one data byte.
    send(kProgramChange, instrument, 0, false);
}

void MidiPreview::NoteOn(int note, int velocity)
{
    // Masking keeps the low byte, so note 316 (0x13C) becomes 60; anything still above 127 is
    // dropped.
    const int n = note & 0xFF;
    if (n > 127)
        return;
    // Only a note that was sent, or counted as played while silent, is tracked as sounding.
    if (send(kNoteOn, n, velocity))
        m_sounding.insert(n);
}

void MidiPreview::NoteOff(int note, int velocity)
{
    const int n = note & 0xFF;
    send(kNoteOff, n, velocity);
    // Erased even when send refused the velocity, so the note is no longer tracked.
    m_sounding.erase(n);
}

void MidiPreview::allNotesOff()
{
    // A copy, because NoteOff erases from m_sounding during the loop.
    const std::set<int> notes = m_sounding;
    for (int n : notes)
        NoteOff(n, 127);
}

void MidiPreview::Button1Click()
{
    if (sequenceRunning())
        return;
    m_steps = {
        {[this] { SetCurrentInstrument(22); }, 0},
        {[this] { NoteOn(50, 127); }, 200},
        {[this] { NoteOn(60, 127); }, 200},
        {[this] { NoteOn(70, 127); }, 200},
        {[this] {
             NoteOff(70, 127);
             NoteOff(60, 127);
             NoteOff(50, 127);
             SetCurrentInstrument(0);
             NoteOn(70, 127);
             NoteOn(80, 127);
         },
         1000},
        {[this] {
             SetCurrentInstrument(126);
             NoteOn(64, 127);
         },
         2000},
        {[this] { NoteOff(64, 127); }, 0},
    };
    m_step = 0;
    runStep();
}

void MidiPreview::runStep()
{
    // m_step advances before the action runs, so the timer resumes at the following step. Steps
    // without a pause run back to back.
    while (m_step >= 0 && m_step < int(m_steps.size())) {
        const Step &s = m_steps[size_t(m_step++)];
        s.action();
        if (s.pauseAfterMs > 0) {
            // Example: with a time scale of 0.01, the 2000 ms pause becomes 20 ms.
            m_pause.start(int(s.pauseAfterMs * m_timeScale));
            return;
        }
    }
    // Nothing keeps sounding after the sequence (notes 70 and 80 included).
    stopSequence();
    emit sequenceFinished();
}

void MidiPreview::stopSequence()
{
    m_pause.stop();
    // Already stopped: returns without touching notes played outside a sequence.
    if (m_step < 0)
        return;
    m_step = -1;
    m_steps.clear();
    allNotesOff();
}

MidiPreview *midiPreview()
{
    return g_preview;
}

void setMidiPreview(MidiPreview *preview)
{
    g_preview = preview;
}

} // namespace vc
