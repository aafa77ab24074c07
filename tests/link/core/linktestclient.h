/*
 * Stands in for a device page on the BusLink singleton, registering on construction and
 * unregistering on destruction. startRun stores a chain of (command, sub-code) pairs and sends the
 * first through sendStep, which writes the request into the link's shared LinkState and calls
 * Senden. Each reply the link routes to the page arrives in Datenempfang and is appended to
 * replies. While the run is a sequence, each reply triggers the next step until the chain is used
 * up. RecordingObserver keeps everything the link reports to its observers, with an event list
 * giving the order of arrival.
 */
#pragma once
// A device page reduced to what the link sees: it sends a chain of requests the way a
// page does (globals, connect, Senden) and records every reply routed to it.

#include "link/core/buslink.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace vc::test {

// Sockets and timers need an application object; gtest_main does not make one.
inline void ensureCoreApp()
{
    // Only the first caller creates the application, and it is never deleted, so later tests reuse
    // it; argc and argv are static because Qt needs them to stay valid while the application
    // exists.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_link";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

class LinkTestClient : public LinkClient
{
public:
    // Registration happens in the constructor, so the page can be routed replies from the moment
    // it exists until its destructor runs.
    LinkTestClient(int familyCode, int busAddress, QString ip, quint16 port)
        : m_family(familyCode), m_address(busAddress), m_ip(std::move(ip)), m_port(port)
    {
        BusLink::instance().registerPage(this);
    }
    ~LinkTestClient() override { BusLink::instance().unregisterPage(this); }

    int familyCode() const override { return m_family; }
    int deviceBusAddress() const override { return m_address; }
    bool befehlsfolge() const override { return m_sequence; }
    bool wiederholung() const override { return busTestRepeating; }
    void setBefehlsfolge(bool on) override { m_sequence = on; }
    void stopRun() override { ++stopRuns; }
    // Counts each call and zeroes the link's resend counter, so tests can check both that the
    // buttons came back and that no resend is pending.
    void Sendenausblenden() override
    {
        ++buttonsEnabled;
        linkState().Sendewiederholung = 0;
    }
    // Hands out the pending error text and leaves it empty, so a second call returns an empty
    // string.
    QString takeFehlertext() override { return std::exchange(fehlertext, QString()); }

    void Datenempfang(const Type_RXData &rx) override
    {
        replies.append(rx);
        // A chain of N steps gives N replies: startRun sends step 0, replies 1 to N-1 each send
        // the next step, and reply N ends the run; with sequence false the reply is only recorded.
        if (m_sequence && m_next < chain.size()) {
            sendStep(chain[m_next++]);
            return;
        }
        if (m_sequence) {
            m_sequence = false; // the last reply ends the run
            linkState().Connected = false;
        }
    }

    // Starts a run over the chain of (command, sub-code) requests.
    void startRun(QList<std::pair<int, int>> requests, bool sequence = true)
    {
        chain = std::move(requests);
        m_next = 0;
        m_sequence = sequence;
        replies.clear();
        sendStep(chain[m_next++]);
    }

    void sendStep(std::pair<int, int> step)
    {
        BusLink &link = BusLink::instance();
        LinkState &s = link.state();
        // Data is zeroed first so bytes 3 to 32 left over from an earlier request cannot reach
        // this one.
        s.TXData.Data.fill(0);
        s.TXData.Data[1] = quint8(step.first);
        s.TXData.Data[2] = quint8(step.second);
        s.Sendekennung = m_family;
        s.Sende_IP = m_ip;
        s.IP_Address = m_ip;
        s.Sende_Port = m_port;
        s.Port = m_port;
        link.COMConnect();
        s.geradrsend = m_address;
        s.TXData.DestAdd = m_address;
        link.armTimeconnect(1000);
        // These header values match the 0x58 and 0x4A that the scan tests pass to scanDatagram,
        // and every step carries 32 data bytes.
        s.HDB2 = 0x59;
        s.HDB2_RF = 0x58;
        s.HDB1 = 0x4A;
        s.TXData.NumOfDataBytes = 32;
        link.Senden();
    }

    QList<std::pair<int, int>> chain;
    QList<Type_RXData> replies;
    QString fehlertext;
    bool busTestRepeating = false; // Wiederholung_<m>
    int stopRuns = 0;
    int buttonsEnabled = 0;

private:
    int m_family;
    int m_address;
    QString m_ip;
    quint16 m_port;
    bool m_sequence = false;
    qsizetype m_next = 0;
};

// Records everything the link reports to the monitor.
class RecordingObserver : public LinkObserver
{
public:
    RecordingObserver() { BusLink::instance().addObserver(this); }
    ~RecordingObserver() override { BusLink::instance().removeObserver(this); }
    void frameSent(const SentFrame &f) override { sent.append(f); events << QStringLiteral("sent"); }
    void frameReceived(const ReceivedFrame &f) override
    {
        received.append(f);
        events << QStringLiteral("received");
    }
    void datagramReceived(const QByteArray &d) override
    {
        datagrams.append(d);
        events << QStringLiteral("datagram");
    }
    void memoLine(const QString &line) override { memo << line; }

    QList<SentFrame> sent;
    QList<ReceivedFrame> received;
    QList<QByteArray> datagrams;
    QStringList memo;
    QStringList events;
};

} // namespace vc::test
