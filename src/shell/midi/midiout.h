#pragma once
// Where MIDI short messages go: the PC's MIDI output, or a recorder in tests. An output
// that cannot reach a device swallows the messages without complaint.

#include <QByteArray>

namespace vc {

class MidiOut
{
public:
    virtual ~MidiOut() = default;
    // One complete message (status byte first, then its data bytes).
    virtual void send(const QByteArray &message) = 0;
};

} // namespace vc
