#pragma once
// The bus link (TForm_Main without its monitor widgets): owns the UDP endpoint and the
// link timers, frames and sends TXData, scans received datagrams, routes each accepted
// reply to the page that asked, resends and aborts, and runs Stop and Cancel over all
// open pages. Exists from start-up whether or not the monitor window is shown.

#include "link/core/frames.h"
#include "link/core/linkclient.h"
#include "link/core/linkobserver.h"
#include "link/core/progressmodel.h"

#include <QHostAddress>
#include <QList>
#include <functional>
#include <QObject>
#include <QString>

namespace vc {

// Link globals, owned by the link (pages write most of them before each send).
struct LinkState {
    Type_TXData TXData;
    Type_RXData RXData;
    Type_Packet Packet;
    int HDB2 = 0;
    quint8 HDB2_RF = 0;
    int HDB1 = 0;
    bool Connected = false;
    int Sendekennung = 0;
    QString Sende_IP;
    quint16 Sende_Port = 2004;
    int Sendewiederholung = 0;
    QString IP_Address;
    int Port = 0;
    QString Zielname;
    int geradr = 0;
    int geradrsend = 0;
    bool Rundfunkflag = false;   // set by the monitor's own send only
    int Eepradr = 0;
    quint8 Testzaehlerbyte = 0;  // bus-test filler shared by all pages, 0..254
    quint8 crc1 = 0, crc2 = 0;
    int TXCount = 0, RXCount = 0;
};

class BusLink : public QObject
{
    Q_OBJECT
public:
    static BusLink &instance(); // Form_Main

    LinkState &state();

    // Page registry: open pages register on creation and unregister when released.
    void registerPage(LinkClient *page);
    void unregisterPage(LinkClient *page);
    LinkClient *openPage(int familyCode) const;
    QList<LinkClient *> openPages() const;

    void addObserver(LinkObserver *observer);
    void removeObserver(LinkObserver *observer);

    // Frame TXData with the header globals and send it to Sende_IP:Sende_Port.
    // broadcast and command: the monitor's own send with "Broadcast" chosen and with its
    // command bit ticked (HDB1 bit 7); both hold for that one frame only.
    void Senden(bool broadcast = false, bool command = false);
    void COMConnect();
    void COMdisconnect();
    void armTimeconnect(int intervalMs); // Timeconnect interval + enabled
    void disableTimeconnect();
    // Timeconnect.Interval := ms without enabling (the reply handlers' 1000 ms).
    void setTimeconnectInterval(int intervalMs);
    bool timeconnectActive() const;
    // Sends LAN_string (the datagram Senden built last) to Sende_IP:Sende_Port.
    void Udpsenden();
    // Refreshes the connection texts (emits connectedChanged with the current state).
    void Comanzeigen();

    // Receive path; public so tests can feed datagrams without a socket.
    void receiveDatagram(const QByteArray &datagram, const QString &senderIp);
    void receiveDatagram(const QByteArray &datagram, const QHostAddress &sender);
    void Lan_lesen(const QByteArray &datagram);

    // Stop (main window) and Cancel (progress window) sequences.
    void BCancelClick();
    void PStopClick();

    bool repeatTimerActive() const;
    void disableRepeatTimer();
    int repeatIntervalMs() const;       // 400 until the first send without a sequence, then 500
    QString connectionText() const;     // text of the link's status line
    QString connectionPanelText() const; // panel 4 of the main window

    ProgressModel &progress();

    // Work the receive path does per datagram and per event-loop turn, so a flood from the
    // device's address cannot stall the program: a device sends one 41-byte frame per
    // datagram; more frames are counted and dropped, and so are large datagrams beyond a
    // few per turn. Drops are reported in the text pane at most once a second.
    static constexpr int kMaxFramesPerDatagram = 8;
    static constexpr int kLargeDatagramBytes = 512;
    static constexpr int kMaxLargeDatagramsPerTurn = 4;
    static constexpr int kMaxDatagramsPerTurn = 256;
    static constexpr int kTurnBudgetMs = 8;
    static constexpr int kDropReportMs = 1000;
    // Totals since start (or resetForTests).
    qint64 droppedDatagrams() const;
    qint64 droppedFrames() const;

    // The UDP port another socket on this PC holds, so the link could not bind it
    // (0: none). Shown in the status texts and the abort message.
    quint16 portTaken() const;
    QString portTakenText() const;

    // Test hook: scales every link timer interval (1.0 = the described timings).
    void setTimeScaleForTests(double factor);
    // Binds the local endpoint for tests to a given address (default: any).
    void setLocalAddressForTests(const QString &address);
    // Test hook: datagrams go to sink instead of a socket, and no socket is bound at all
    // (fuzzers, link-level tests without a network). An empty function restores the socket.
    using SendSink = std::function<void(const QByteArray &, const QHostAddress &, quint16)>;
    void setSendSinkForTests(SendSink sink);
    // Test hook: back to the state at start-up (timers off, 400 ms beat, state cleared,
    // socket closed); registered pages and observers stay.
    void resetForTests();
    // The port the endpoint is bound to (0 while unbound).
    quint16 boundPort() const;

signals:
    void connectedChanged(bool connected);
    void txLamp();
    void rxLamp();
    // The abort after the last resend happened (the timed message was shown).
    void runAborted();

private:
    BusLink();
    void dispatch();     // Datenempfang for the frame in RXData
    void stopAllRuns();  // the common part of Stop and Cancel
    void drainSocket();  // reads pending datagrams within one turn's budget
    bool bindSocket(quint16 port);
    void countDropped(qint64 datagrams, qint64 frames);
    void reportOverload(); // the text-pane line of what was dropped since the last one
    struct Private;
    Private *d;
};

inline LinkState &linkState() { return BusLink::instance().state(); }

} // namespace vc
