/*
 * A test UDP peer: start binds a loopback socket, and readPending passes each datagram to process.
 * process scans it for frames, records each as a Request, lets the SimDevice at the destination
 * bus address answer, and builds reply datagrams with the configured Faults applied; readPending
 * then sends them, possibly delayed or duplicated. Devices live in a map keyed by bus address and
 * point at this object's m_codes, so setCodes and loadSettings reach all of them. The counters are
 * never reset by start or stop.
 */
#include "devicesimulator.h"

#include "link/core/framecodec.h"
#include "shell/core/accesscodes.h"
#include "shell/core/inifile.h"

#include <QFileInfo>
#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>

namespace vc::devsim {

DeviceSimulator::DeviceSimulator(QObject *parent) : QObject(parent), m_codes(app().codes)
{
}

DeviceSimulator::~DeviceSimulator()
{
    stop();
}

bool DeviceSimulator::start(const QString &address, quint16 port, QString *error)
{
    // A repeated start first drops the old sockets, so the new bind starts from nothing.
    stop();
    const QHostAddress a(address);
    // Only loopback addresses are accepted; text that does not parse gives a null address and
    // fails the same way.
    if (a.isNull() || !a.isLoopback()) {
        if (error)
            *error = QStringLiteral("not a loopback address: %1").arg(address);
        return false;
    }
    m_socket = new QUdpSocket(this);
    // DontShareAddress makes the bind fail when another socket already holds this address and
    // port.
    if (!m_socket->bind(a, port, QUdpSocket::DontShareAddress)) {
        if (error)
            *error = m_socket->errorString();
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    m_address = a;
    // localPort gives the port actually bound, which matters when 0 was passed and the system
    // chose one.
    m_port = m_socket->localPort();
    // Devices added before start learn the address and port only here; addDevice covers those
    // added later.
    for (const auto &entry : m_devices)
        entry.second->answerAt(m_address, m_port);
    connect(m_socket, &QUdpSocket::readyRead, this, &DeviceSimulator::readPending);
    // The wrong-sender fault answers from a second loopback address; any free port will do.
    if (m_wrongAddress.isLoopback() && m_wrongAddress != m_address) {
        m_wrongSocket = new QUdpSocket(this);
        if (!m_wrongSocket->bind(m_wrongAddress, 0)) {
            delete m_wrongSocket;
            m_wrongSocket = nullptr;
        }
    }
    return true;
}

void DeviceSimulator::stop()
{
    delete m_socket;
    m_socket = nullptr;
    delete m_wrongSocket;
    m_wrongSocket = nullptr;
}

bool DeviceSimulator::isRunning() const
{
    return m_socket != nullptr;
}

SimDevice &DeviceSimulator::addDevice(int familyCode, int busAddress)
{
    return addDevice(createDevice(familyCode, busAddress));
}

SimDevice &DeviceSimulator::addDevice(std::unique_ptr<SimDevice> device)
{
    // Every device points at m_codes, so a later setCodes or loadSettings changes what each device
    // checks.
    device->setCodes(&m_codes);
    const int address = device->busAddress();
    // The reference is taken before the move; the object itself stays put inside the map, so ref
    // stays valid until that address is replaced or removed.
    SimDevice &ref = *device;
    if (isRunning())
        ref.answerAt(m_address, m_port);
    // Assigning over an existing key destroys the device that was there, so earlier references to
    // it dangle.
    m_devices[address] = std::move(device);
    return ref;
}

SimDevice *DeviceSimulator::device(int busAddress) const
{
    const auto it = m_devices.find(busAddress);
    return it == m_devices.end() ? nullptr : it->second.get();
}

void DeviceSimulator::removeDevice(int busAddress)
{
    m_devices.erase(busAddress);
}

QList<SimDevice *> DeviceSimulator::devices() const
{
    QList<SimDevice *> out;
    for (const auto &[address, dev] : m_devices)
        out.append(dev.get());
    return out;
}

bool DeviceSimulator::loadSettings(const QString &settingsFile, const QString &defaultsFile)
{
    IniFile settings;
    IniFile defaults;
    // Only a failed load of the settings file gives false, and then m_codes is unchanged; the
    // result of loading the defaults file is ignored.
    if (!settings.load(settingsFile))
        return false;
    if (!defaultsFile.isEmpty())
        defaults.load(defaultsFile);
    m_codes = readAccessCodes(settings, defaults);
    return true;
}

QList<Request> DeviceSimulator::requestsFor(int busAddress) const
{
    QList<Request> out;
    for (const Request &r : m_requests) {
        if (r.destAddress == busAddress)
            out.append(r);
    }
    return out;
}

QByteArray DeviceSimulator::buildReply(const Request &request, const Reply &reply,
                                       int deviceAddress) const
{
    Type_TXData tx;
    std::copy(reply.data.begin() + 1, reply.data.end(), tx.Data.begin() + 1);
    tx.NumOfDataBytes = 32;
    tx.DestAdd = request.sourceAddress;
    FrameHeader header;
    header.hdb2 = reply.hdb2;
    // hdb2rf is hdb2 with its two low bits cleared, e.g. 0x5A gives 0x58.
    header.hdb2rf = quint8(reply.hdb2 & 0xFC);
    header.hdb1 = 0x4A;
    // wrongSourceAddress overrides everything; otherwise a reply's own sourceAddress, set when a
    // device changes address, wins over the address the request reached.
    if (m_faults.wrongSourceAddress >= 0)
        header.myAddress = m_faults.wrongSourceAddress;
    else
        header.myAddress = reply.sourceAddress >= 0 ? reply.sourceAddress : deviceAddress;
    QByteArray datagram = buildFrame(tx, header, false).datagram;
    // Flipping every bit of the datagram's last byte makes the receiver's CRC check fail.
    if (m_faults.corruptCrc)
        datagram[datagram.size() - 1] = char(quint8(datagram.back()) ^ 0xFF);
    return datagram;
}

QList<QByteArray> DeviceSimulator::process(const QByteArray &datagram, const QHostAddress &sender,
                                           quint16 senderPort)
{
    // The devices speak 32-byte frames under any of the three protocol identifiers.
    ScanResult scan;
    // The first identifier whose scan finds frames is used; a datagram matching none is kept in
    // m_ignored.
    for (quint8 hdb2rf : {quint8(0x58), quint8(0x50), quint8(0x5C)}) {
        scan = scanDatagram(datagram, hdb2rf, 0x4A);
        if (!scan.frames.isEmpty())
            break;
    }
    QList<QByteArray> out;
    if (scan.frames.isEmpty())
        m_ignored.append(datagram);
    for (const ScannedFrame &f : scan.frames) {
        Request req;
        req.destAddress = f.rx.DestAdd;
        req.sourceAddress = f.rx.SourceAdd;
        req.hdb2 = quint8(datagram.at(f.offset + 1));
        req.hdb1 = quint8(datagram.at(f.offset + 2));
        req.crcOk = f.crcOk();
        std::copy(f.rx.Data.begin() + 1, f.rx.Data.begin() + 33, req.data.begin() + 1);
        req.datagram = datagram;
        req.sender = sender;
        req.senderPort = senderPort;
        m_requests.append(req);
        ++m_framesReceived;
        // index is fixed before any handling, so requestReceived names this request even after
        // later frames are appended.
        const int index = int(m_requests.size()) - 1;

        SimDevice *dev = device(req.destAddress);
        // A corrupted request or a broadcast gets no answer; nor does an absent device.
        if (req.crcOk && dev && req.destAddress != 0) {
            // silentAfterReplies counts all replies: with 3, the fourth answerable request and
            // every later one get none, and handle is not even called, so the device's state stays
            // as it was.
            const bool silent = m_faults.silentAfterReplies >= 0
                                && m_replies >= m_faults.silentAfterReplies;
            const int addressBefore = dev->busAddress();
            std::optional<Reply> reply = silent ? std::nullopt : dev->handle(req);
            // handle can change the device's address; extracting the node and reinserting it moves
            // the same object to its new key without destroying it.
            if (dev->busAddress() != addressBefore) {
                // Address change: the device moves to its new key.
                auto node = m_devices.extract(addressBefore);
                node.key() = dev->busAddress();
                m_devices.insert(std::move(node));
            }
            // Replacement frames are used only when the device would have answered, one per reply,
            // in list order.
            if (reply && !m_faults.nextRepliesInstead.isEmpty())
                reply->data = m_faults.nextRepliesInstead.takeFirst();
            if (reply) {
                ++m_replies;
                m_requests[index].answered = true;
                const QByteArray frame = buildReply(req, *reply, addressBefore);
                QByteArray packed;
                // framesPerDatagram below 1 still yields one frame; with 3 the datagram holds the
                // same frame three times.
                for (int i = 0; i < std::max(1, m_faults.framesPerDatagram); ++i)
                    packed += frame;
                out.append(packed);
            }
        }
        // Emitted for every scanned frame, answered or not.
        emit requestReceived(index);
    }
    return out;
}

void DeviceSimulator::readPending()
{
    // m_socket is checked on each pass because a slot on requestReceived may call stop, which
    // deletes it.
    while (m_socket && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram dg = m_socket->receiveDatagram();
        if (!dg.isValid())
            break;
        const QHostAddress to = dg.senderAddress();
        const quint16 toPort = quint16(dg.senderPort());
        const QList<QByteArray> replies = process(dg.data(), to, toPort);
        for (const QByteArray &reply : replies) {
            // The lambda holds the reply and destination by value so a delayed send still has
            // them; the socket is chosen at send time, so a stop before a delayed send drops that
            // send.
            auto send = [this, reply, to, toPort] {
                --m_repliesPending;
                QUdpSocket *via = m_faults.replyFromWrongIp && m_wrongSocket ? m_wrongSocket : m_socket;
                if (!via)
                    return;
                // duplicates counts extra copies: 0 sends once, 2 sends three times, and a
                // negative value counts as 0.
                for (int i = 0; i <= std::max(0, m_faults.duplicates); ++i) {
                    via->writeDatagram(reply, to, toPort);
                    ++m_datagramsSent;
                }
            };
            // Raised here and lowered when send runs, so the count is non-zero only while delayed
            // replies wait.
            ++m_repliesPending;
            if (m_faults.replyDelayMs > 0)
                QTimer::singleShot(m_faults.replyDelayMs, this, send);
            else
                send();
        }
    }
}

} // namespace vc::devsim
