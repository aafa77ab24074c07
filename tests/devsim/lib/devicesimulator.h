#pragma once
// A real UDP peer that answers bus frames like the devices behind a LAN adaptor do. It
// binds its own loopback address and port, keeps one SimDevice per bus address, records
// every request it receives and can misbehave on demand (silence, bad CRC, wrong sender
// address, wrong bus address, duplicates, several frames per datagram, delay).

#include "simdevice.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QUdpSocket;

namespace vc::devsim {

struct Faults {
    int silentAfterReplies = -1; // stop answering after this many replies (-1: never)
    bool corruptCrc = false;     // flip the CRC low byte of every reply
    bool replyFromWrongIp = false; // send replies from the second address instead
    int wrongSourceAddress = -1; // SAB of every reply (-1: the device's own)
    int duplicates = 0;          // extra copies of each reply datagram
    int framesPerDatagram = 1;   // the reply frame this many times back to back in one datagram
    int replyDelayMs = 0;        // wait before replying
    // The device answers its next requests with these frames (Data[1..32]), one each,
    // in place of what it would answer; then as before.
    QList<std::array<quint8, 33>> nextRepliesInstead;
};

class DeviceSimulator : public QObject
{
    Q_OBJECT
public:
    explicit DeviceSimulator(QObject *parent = nullptr);
    ~DeviceSimulator() override;

    // Binds address:port (loopback only). Also binds the second address used for the
    // wrong-sender fault when it is free. False with a reason in *error otherwise.
    bool start(const QString &address = QStringLiteral("127.0.0.2"), quint16 port = 2004,
               QString *error = nullptr);
    void stop();
    bool isRunning() const;
    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }
    void setWrongAddress(const QString &address) { m_wrongAddress = QHostAddress(address); }

    // Devices by bus address; a new device replaces one at the same address.
    SimDevice &addDevice(int familyCode, int busAddress);
    SimDevice &addDevice(std::unique_ptr<SimDevice> device);
    SimDevice *device(int busAddress) const;
    void removeDevice(int busAddress);
    QList<SimDevice *> devices() const;

    // Access codes the devices check; starts as vc::app().codes.
    void setCodes(const AccessCodes &codes) { m_codes = codes; }
    const AccessCodes &codes() const { return m_codes; }
    // Reads [Codes] from a settings file, falling back to the defaults file as the program
    // does. False when the file exists but cannot be read.
    bool loadSettings(const QString &settingsFile, const QString &defaultsFile = QString());

    Faults &faults() { return m_faults; }

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsFor(int busAddress) const;
    void clearRequests() { m_requests.clear(); }
    // Frames received since start, also those cleared from requests() since.
    int framesReceived() const { return m_framesReceived; }
    // Takes the requests that match off the list and the count (a test's own frames);
    // returns how many.
    template <typename Match>
    int forgetRequests(Match match)
    {
        const int n = int(m_requests.removeIf(match));
        m_framesReceived -= n;
        return n;
    }
    // Datagrams no device took a frame from (too short, a header no device speaks, such as
    // a set command bit): a device ignores them; kept so a test sees what went out.
    const QList<QByteArray> &ignoredDatagrams() const { return m_ignored; }
    int replyCount() const { return m_replies; }
    int datagramsSent() const { return m_datagramsSent; }
    // Replies held back by the delay fault and not sent yet.
    int repliesPending() const { return m_repliesPending; }

    // Handles one datagram as if it had arrived (no socket needed); returns the datagrams
    // the devices answer with, faults applied. Used by the socket path and by benchmarks.
    QList<QByteArray> process(const QByteArray &datagram, const QHostAddress &sender = {},
                              quint16 senderPort = 0);

signals:
    void requestReceived(int index); // index into requests()

private:
    void readPending();
    QByteArray buildReply(const Request &request, const Reply &reply, int deviceAddress) const;

    QUdpSocket *m_socket = nullptr;
    QUdpSocket *m_wrongSocket = nullptr;
    QHostAddress m_address;
    QHostAddress m_wrongAddress = QHostAddress(QStringLiteral("127.0.0.3"));
    quint16 m_port = 0;
    std::map<int, std::unique_ptr<SimDevice>> m_devices;
    AccessCodes m_codes;
    Faults m_faults;
    QList<Request> m_requests;
    QList<QByteArray> m_ignored;
    int m_replies = 0;
    int m_datagramsSent = 0;
    int m_repliesPending = 0;
    int m_framesReceived = 0;
};

} // namespace vc::devsim
