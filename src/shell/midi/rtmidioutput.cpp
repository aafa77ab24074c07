/*
 * Wraps one RtMidiOut client on the ALSA sequencer, created lazily. send calls ensureOpen, which
 * makes one attempt per preference to list the ports, pick one with choosePort and open it. A
 * failed attempt leaves m_tried set, so later messages return at once until setPreferredPort or
 * close clears it. RtMidi errors, whether thrown or reported through the callback, are swallowed
 * so the preview goes on silently.
 */
#include "shell/midi/rtmidioutput.h"

#include <RtMidi.h>

#include <vector>

namespace vc {

namespace {

// RtMidi reports failures by exception or through this callback; both end silently here.
void ignoreError(RtMidiError::Type, const std::string &, void *) {}

std::unique_ptr<RtMidiOut> makeClient()
{
    try {
        auto out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, "VelmoraConfig");
        out->setErrorCallback(&ignoreError, nullptr);
        return out;
    } catch (const RtMidiError &) {
        return nullptr; // no sequencer on this PC
    }
}

} // namespace

RtMidiOutput::RtMidiOutput() = default;

RtMidiOutput::~RtMidiOutput()
{
    close();
}

QStringList RtMidiOutput::portNames()
{
    QStringList names;
    // A separate short-lived client, so listing ports leaves the open port alone.
    std::unique_ptr<RtMidiOut> out = makeClient();
    if (!out)
        return names;
    const unsigned count = out->getPortCount();
    for (unsigned i = 0; i < count; ++i)
        names.append(QString::fromStdString(out->getPortName(i)));
    return names;
}

QString RtMidiOutput::choosePort(const QStringList &ports, const QString &preferred)
{
    // Example: for the ports "Midi Through Port-0" and "Synth" with no preference, the result is
    // "Synth"; the "Through" match ignores case.
    if (!preferred.isEmpty() && ports.contains(preferred))
        return preferred;
    for (const QString &p : ports) {
        if (!p.contains(QLatin1String("Through"), Qt::CaseInsensitive))
            return p;
    }
    return QString();
}

void RtMidiOutput::setPreferredPort(const QString &name)
{
    // The same name after an attempt changes nothing. Any other name closes the port and resets
    // m_tried, so the next message tries again.
    if (name == m_preferred && m_tried)
        return;
    m_preferred = name;
    close();
}

bool RtMidiOutput::ensureOpen()
{
    if (m_out)
        return true;
    if (m_tried)
        return false;
    m_tried = true;
    std::unique_ptr<RtMidiOut> out = makeClient();
    if (!out)
        return false;
    QStringList ports;
    const unsigned count = out->getPortCount();
    for (unsigned i = 0; i < count; ++i)
        ports.append(QString::fromStdString(out->getPortName(i)));
    const QString port = choosePort(ports, m_preferred);
    // An empty choice is not in the list, so indexOf gives -1 and no port is opened.
    const qsizetype index = ports.indexOf(port);
    if (index < 0)
        return false;
    try {
        out->openPort(unsigned(index), "VelmoraConfig preview");
    } catch (const RtMidiError &) {
        return false;
    }
    if (!out->isPortOpen())
        return false;
    m_out = std::move(out);
    m_openPort = port;
    return true;
}

void RtMidiOutput::close()
{
    if (m_out)
        m_out->closePort();
    m_out.reset();
    m_openPort.clear();
    // Clearing the flag allows one fresh attempt on the next message.
    m_tried = false;
}

void RtMidiOutput::send(const QByteArray &message)
{
    if (message.isEmpty() || !ensureOpen())
        return;
    // RtMidi takes the message as a vector of unsigned char.
    const std::vector<unsigned char> bytes(message.begin(), message.end());
    try {
        m_out->sendMessage(&bytes);
    } catch (const RtMidiError &) {
        // a vanished device: the preview goes on silently
    }
}

} // namespace vc
