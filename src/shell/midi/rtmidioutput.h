#pragma once
// The PC's MIDI output through RtMidi on the ALSA sequencer. The port is opened on the
// first message: the one chosen in the settings when it is there, else the first port
// that is not a "Through" port. Without a port (or without a sequencer) it stays silent.

#include "shell/midi/midiout.h"

#include <QString>
#include <QStringList>

#include <memory>

class RtMidiOut;

namespace vc {

class RtMidiOutput : public MidiOut
{
public:
    RtMidiOutput();
    ~RtMidiOutput() override;

    // Output ports the sequencer lists now (empty without a sequencer).
    static QStringList portNames();
    // The first port a preview should use: `preferred` when listed, else the first one
    // that is not a "Through" port; empty when there is none.
    static QString choosePort(const QStringList &ports, const QString &preferred);

    // Port to open on the next message (an empty name: the automatic choice). Closes
    // the open port when it differs.
    void setPreferredPort(const QString &name);
    QString openPortName() const { return m_openPort; }
    void send(const QByteArray &message) override;

private:
    bool ensureOpen();
    void close();

    std::unique_ptr<RtMidiOut> m_out;
    QString m_preferred;
    QString m_openPort;
    bool m_tried = false; // one attempt per preference: a missing device is not retried per key
};

} // namespace vc
