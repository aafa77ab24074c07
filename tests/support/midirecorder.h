#pragma once
// A MIDI output that keeps what it is sent, and byte strings written as numbers.

#include "shell/midi/midiout.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>

namespace vc::test {

struct Recorder : MidiOut {
    void send(const QByteArray &message) override { sent.append(message); }
    QList<QByteArray> sent;
};

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(quint8(v)));
    return b;
}

} // namespace vc::test
