/*
 * Builds one maximum-size UDP datagram packed with identical acknowledge frames; start binds a
 * plain socket between two loopback addresses and runs a thread that sends that datagram at a
 * paced rate until it is stopped or its count or time runs out. The sent count and running flag
 * are atomics that other threads read; stop sets m_stop and joins the thread.
 */
#include "flooder.h"

#include "link/core/framecodec.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace vc::devsim {

namespace {

bool loopbackAddress(const QString &text, sockaddr_in *out, quint16 port)
{
    *out = sockaddr_in{};
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &out->sin_addr) != 1)
        return false;
    return (ntohl(out->sin_addr.s_addr) >> 24) == 127; // never anything but loopback
}

} // namespace

QByteArray packedFloodDatagram(int sourceBusAddress, int command)
{
    Type_TXData tx;
    tx.Data[1] = quint8(command);
    tx.DestAdd = 254;
    FrameHeader header;
    header.hdb2 = 0x5A; // an acknowledge response, as devices send
    header.myAddress = sourceBusAddress;
    const QByteArray frame = buildFrame(tx, header, false).datagram;
    QByteArray datagram;
    // 65507 is the largest IPv4 UDP payload, 65535 less 8 UDP and 20 IP header bytes; a frame is
    // appended only while the whole frame still fits.
    while (datagram.size() + frame.size() <= 65507)
        datagram += frame;
    return datagram;
}

Flooder::Flooder(FloodPlan plan)
    : m_plan(std::move(plan)), m_datagram(packedFloodDatagram(m_plan.sourceBusAddress, m_plan.command))
{
}

Flooder::~Flooder()
{
    stop();
}

bool Flooder::start()
{
    sockaddr_in from{}, to{};
    if (!loopbackAddress(m_plan.fromAddress, &from, 0)
        || !loopbackAddress(m_plan.toAddress, &to, m_plan.toPort))
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    // Binding fixes the sender address the receiver sees; connect fixes the destination, so send
    // needs no address.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&from), sizeof from) != 0
        || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        ::close(fd);
        return false;
    }
    m_stop = false;
    m_running = true;
    // From here run owns fd and closes it when it ends.
    m_thread = std::thread([this, fd] { run(fd); });
    return true;
}

void Flooder::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void Flooder::run(int fd)
{
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const auto deadline = begin + std::chrono::milliseconds(m_plan.maxMs);
    qint64 sent = 0;
    while (!m_stop && sent < m_plan.maxDatagrams) {
        const auto now = Clock::now();
        if (now >= deadline)
            break;
        // Pace: as many as the rate allows up to now, then a short sleep.
        const double elapsed = std::chrono::duration<double>(now - begin).count();
        // due is the number allowed so far plus one: at 10000 a second, 2.5 ms in, 25 + 1 = 26 may
        // have gone out.
        const qint64 due = qint64(elapsed * m_plan.perSecond) + 1;
        if (sent >= due) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        // A full receive buffer at the other end (or no one bound yet) only loses datagrams.
        ::send(fd, m_datagram.constData(), size_t(m_datagram.size()), MSG_DONTWAIT);
        ++sent;
        m_sent = sent;
    }
    ::close(fd);
    m_running = false;
}

} // namespace vc::devsim
