#pragma once
// A hostile sender for the tests and benchmarks: a thread that sends large datagrams packed
// with valid bus frames from a loopback address (the device's, say) to the program's port,
// at a given rate, bounded in count and in time. Plain sockets: it needs no event loop.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <thread>

namespace vc::devsim {

struct FloodPlan {
    QString fromAddress = QStringLiteral("127.0.0.2"); // loopback only
    QString toAddress = QStringLiteral("127.0.0.1");
    quint16 toPort = 0;
    int perSecond = 10000;      // datagrams a second (paced per millisecond)
    int maxDatagrams = 100000;  // the thread stops after this many
    int maxMs = 10000;          // or after this long
    int sourceBusAddress = 64;  // SAB of the frames
    int command = 77;           // Data[1] of the frames (one no request asks for)
};

// A datagram of up to 65507 bytes: "UU" + frame back to back, as many as fit (1,597).
QByteArray packedFloodDatagram(int sourceBusAddress, int command);

class Flooder
{
public:
    explicit Flooder(FloodPlan plan);
    ~Flooder(); // stops and joins

    // Starts the thread; false when the sending socket cannot be bound.
    bool start();
    void stop();
    qint64 sent() const { return m_sent.load(); }
    bool running() const { return m_running.load(); }

private:
    void run(int fd);

    FloodPlan m_plan;
    QByteArray m_datagram;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::atomic<qint64> m_sent{0};
};

} // namespace vc::devsim
