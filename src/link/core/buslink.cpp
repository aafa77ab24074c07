#include "link/core/buslink.h"

#include "link/core/framecodec.h"
#include "link/core/linkaddress.h"
#include "link/core/linkclock.h"
#include "link/core/wintimer.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTime>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <exception>

namespace vc {

namespace {

constexpr int kTimeconnectAtStart = 15000;
constexpr int kRepeatFirstInterval = 400;
constexpr int kRepeatInterval = 500;
// The tick that finds the counter here moves the PC's own bus address on.
constexpr int kRotateAtCount = 48;
// The tick that finds the counter here (the 51st) gives up.
constexpr int kAbortAtCount = 50;

// Families whose page gets its replies routed (device type codes). QV2/QV3 (151, 152) and
// the families without a page are shown and logged only.
bool isRoutedFamily(int code)
{
    switch (code) {
    case 96: case 121: case 122: case 150: case 153: case 160: case 161:
    case 162: case 163: case 164: case 165: case 171: case 172:
        return true;
    default:
        return false;
    }
}

// Datagrams the system dropped for the UDP socket on this local port because its receive
// queue was full (Linux: the drops column of /proc/net/udp); 0 where that is not known.
qint64 systemDrops(quint16 port)
{
    if (port == 0)
        return 0;
    QFile f(QStringLiteral("/proc/net/udp"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray portHex = QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    qint64 drops = 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl local_address rem_address st ... drops (the last field)
        if (fields.size() > 12 && fields[1].endsWith(':' + portHex))
            drops += fields.last().toLongLong();
    }
    return drops;
}

// Order in which Stop and Cancel release the open pages; families not listed follow.
int stopOrder(int code)
{
    static const int order[] = {161, 162, 171, 164, 163, 121, 122, 150, 165, 160, 153, 172, 96};
    const auto *it = std::find(std::begin(order), std::end(order), code);
    return int(it - std::begin(order));
}

} // namespace

struct BusLink::Private {
    LinkState state;
    // IP_Address as an address, parsed again only when the text changes (every datagram
    // is checked against it).
    QString expectedText;
    QHostAddress expected;
    const QHostAddress &expectedSender()
    {
        if (state.IP_Address != expectedText) {
            expectedText = state.IP_Address;
            expected = parseLinkAddress(expectedText);
        }
        return expected;
    }
    // Sende_IP as an address, the same way (every request is sent to it).
    QString targetText;
    QHostAddress target;
    const QHostAddress &sendTarget()
    {
        if (state.Sende_IP != targetText || target.isNull()) {
            targetText = state.Sende_IP;
            target = parseLinkAddress(targetText);
        }
        return target;
    }
    QList<LinkClient *> pages;
    QList<LinkObserver *> observers;
    ProgressModel progress;
    QUdpSocket *socket = nullptr;
    QHostAddress localAddress = QHostAddress(QHostAddress::AnyIPv4);
    SendSink sendSink;
    quint16 portTaken = 0;
    QByteArray readBuffer;       // one datagram at a time, reused
    QTimer drainLater;           // the rest of a burst, in the next turn
    QTimer dropReport;           // at most one overload line a second
    qint64 droppedDatagrams = 0, droppedFrames = 0;       // totals
    qint64 reportDatagrams = 0, reportFrames = 0;         // since the last line
    qint64 systemDropsSeen = 0;  // the system's count at the last line (or bind)
    WinTimer *timeconnect = nullptr;
    WinTimer *repeat = nullptr;
    QByteArray lanString;        // the datagram built last (LAN_string)
    QByteArray lastReceived;     // the datagram scanned last
    // A request was sent and no reply to it has been routed since. A reply is routed only
    // while this holds, so a duplicate or a reply after Stop never reaches a page.
    bool outstanding = false;
    bool resending = false;  // Senden runs for the repeat beat

    void memo(const QString &line) const
    {
        for (LinkObserver *o : observers)
            o->memoLine(line);
    }
};

BusLink &BusLink::instance()
{
    // Never destroyed: the socket and timers must not outlive the application object in
    // static destruction order.
    static BusLink *link = new BusLink;
    return *link;
}

BusLink::BusLink() : d(new Private)
{
    // The address the link's end binds to: all of this PC's by default; a loopback address
    // lets the program and a device simulator on another one use the same port number.
    const QHostAddress bindAddress = parseLinkAddress(QString::fromLocal8Bit(qgetenv("VELMORACONFIG_BIND")));
    if (!bindAddress.isNull())
        d->localAddress = bindAddress;
    d->drainLater.setSingleShot(true);
    d->drainLater.setInterval(0);
    connect(&d->drainLater, &QTimer::timeout, this, &BusLink::drainSocket);
    d->dropReport.setSingleShot(true);
    d->dropReport.setInterval(kDropReportMs);
    connect(&d->dropReport, &QTimer::timeout, this, &BusLink::reportOverload);
    d->timeconnect = new WinTimer(kTimeconnectAtStart, this);
    d->repeat = new WinTimer(kRepeatFirstInterval, this);
    connect(d->timeconnect, &WinTimer::timeout, this, [this] {
        d->timeconnect->setEnabled(false);
        d->state.Connected = false;
        emit connectedChanged(false);
    });
    connect(d->repeat, &WinTimer::timeout, this, [this] {
        LinkState &s = d->state;
        d->resending = true;
        Senden(false);
        d->resending = false;
        if (s.Sendewiederholung == kRotateAtCount)
            app().MyAddress = app().MyAddress < 255 ? app().MyAddress + 1 : 253;
        if (s.Sendewiederholung >= kAbortAtCount) {
            BCancelClick();
            dialogs().beep();
            QString text = app().tr(QStringLiteral("Gerät nicht erreichbar, Sendung abgebrochen!"),
                                    QStringLiteral("Device not available, data transfer breaked!"));
            // The device may well be there: name the real cause when the link knows it.
            if (d->portTaken)
                text += QLatin1Char('\n') + portTakenText();
            dialogs().timedMessage(text, DialogKind::Information, btnOk, 3000, mrYes);
            s.Sendewiederholung = 0;
            emit runAborted();
        } else {
            ++s.Sendewiederholung;
        }
    });
}

LinkState &BusLink::state()
{
    return d->state;
}

void BusLink::registerPage(LinkClient *page)
{
    if (page && !d->pages.contains(page))
        d->pages.append(page);
}

void BusLink::unregisterPage(LinkClient *page)
{
    d->pages.removeAll(page);
}

LinkClient *BusLink::openPage(int familyCode) const
{
    for (LinkClient *p : d->pages) {
        if (p->familyCode() == familyCode)
            return p;
    }
    return nullptr;
}

QList<LinkClient *> BusLink::openPages() const
{
    return d->pages;
}

void BusLink::addObserver(LinkObserver *observer)
{
    if (observer && !d->observers.contains(observer))
        d->observers.append(observer);
}

void BusLink::removeObserver(LinkObserver *observer)
{
    d->observers.removeAll(observer);
}

void BusLink::Senden(bool broadcast, bool command)
{
    LinkState &s = d->state;
    s.TXCount = 0;
    emit txLamp();

    FrameHeader header;
    header.hdb2 = quint8(s.HDB2 & 0xFF);
    header.hdb2rf = s.HDB2_RF;
    header.hdb1 = quint8(s.HDB1 & 0xFF);
    header.myAddress = app().MyAddress;
    header.command = command;
    const BuiltFrame frame = buildFrame(s.TXData, header, broadcast, &s.Packet);
    s.crc2 = frame.crc2;
    s.crc1 = frame.crc1;
    d->lanString = frame.datagram;

    SentFrame sent;
    sent.tx = s.TXData;
    sent.broadcast = broadcast;
    sent.sourceAddress = app().MyAddress;
    sent.crc2 = frame.crc2;
    sent.crc1 = frame.crc1;
    sent.datagram = frame.datagram;
    sent.time = linkClockNow();
    sent.resend = d->resending;
    for (LinkObserver *o : d->observers)
        o->frameSent(sent);

    d->outstanding = true;
    Udpsenden();
}

bool BusLink::bindSocket(quint16 port)
{
    if (!d->socket) {
        d->socket = new QUdpSocket(this);
        connect(d->socket, &QUdpSocket::readyRead, this, &BusLink::drainSocket);
    }
    d->socket->close();
    // Bound without address sharing: on this PC no other socket can then take the port's
    // datagrams, and a socket that already holds the port (on any address the bind
    // covers, with or without its own reuse option) makes the bind fail, so it is found
    // here instead of silently receiving every reply.
    if (d->socket->bind(d->localAddress, port, QUdpSocket::DontShareAddress)) {
        d->systemDropsSeen = systemDrops(port);
        if (d->portTaken) {
            d->portTaken = 0;
            Comanzeigen();
        }
        return true;
    }
    const bool taken = d->socket->error() == QAbstractSocket::AddressInUseError;
    d->socket->close();
    if (taken && d->portTaken != port) {
        d->portTaken = port;
        d->memo(portTakenText());
        Comanzeigen();
    }
    return false;
}

void BusLink::drainSocket()
{
    QUdpSocket *socket = d->socket;
    if (!socket)
        return;
    if (d->readBuffer.size() != 65536)
        d->readBuffer.resize(65536); // the largest UDP payload fits
    const QHostAddress expected = d->expectedSender();
    QElapsedTimer turn;
    turn.start();
    int read = 0;
    int large = 0;
    while (d->socket == socket && socket->state() == QAbstractSocket::BoundState
           && socket->hasPendingDatagrams()) {
        if (read >= kMaxDatagramsPerTurn || turn.elapsed() >= kTurnBudgetMs) {
            // Timers, the window and the other sockets get their turn first. More arrives
            // than is read: the system may be dropping datagrams, which the report counts.
            d->drainLater.start();
            if (!d->dropReport.isActive())
                d->dropReport.start();
            break;
        }
        QHostAddress sender;
        const qint64 size = socket->readDatagram(d->readBuffer.data(), d->readBuffer.size(), &sender);
        ++read;
        if (size < 0) {
            d->memo(QStringLiteral("RX Error"));
            break;
        }
        // Short and foreign datagrams cost nothing more than their read.
        if (size <= 6 || !sameLinkAddress(sender, expected))
            continue;
        if (size > kLargeDatagramBytes && ++large > kMaxLargeDatagramsPerTurn) {
            countDropped(1, 0);
            continue;
        }
        receiveDatagram(QByteArray(d->readBuffer.constData(), size), sender);
    }
}

void BusLink::reportOverload()
{
    const qint64 system = systemDrops(boundPort());
    const qint64 lost = std::max<qint64>(0, system - d->systemDropsSeen);
    d->systemDropsSeen = system;
    if (d->reportDatagrams == 0 && d->reportFrames == 0 && lost == 0)
        return;
    QString line = app().tr(QStringLiteral("Empfang überlastet: %1 Datagramme nicht ausgewertet, "
                                           "%2 Frames verworfen"),
                            QStringLiteral("Receive overloaded: %1 datagrams not evaluated, "
                                           "%2 frames dropped"))
                       .arg(d->reportDatagrams)
                       .arg(d->reportFrames);
    if (lost > 0)
        line += app().tr(QStringLiteral(", %1 Datagramme vom System verworfen"),
                         QStringLiteral(", %1 datagrams dropped by the system"))
                    .arg(lost);
    d->memo(line);
    d->reportDatagrams = 0;
    d->reportFrames = 0;
}

void BusLink::countDropped(qint64 datagrams, qint64 frames)
{
    d->droppedDatagrams += datagrams;
    d->droppedFrames += frames;
    d->reportDatagrams += datagrams;
    d->reportFrames += frames;
    if (!d->dropReport.isActive())
        d->dropReport.start();
}

void BusLink::Udpsenden()
{
    LinkState &s = d->state;
    bool canSend = true;
    if (!d->sendSink) {
        // Replies come back to the device's port number on this PC, so the endpoint listens
        // on the port it sends to, rebinding when a page talks to another port.
        const bool bound = d->socket && d->socket->state() == QAbstractSocket::BoundState
                           && d->socket->localPort() == s.Sende_Port;
        if (!bound && !bindSocket(s.Sende_Port)) {
            // Without the port the reply could not reach us, and an unbound socket would
            // send from a port of the system's choosing: the request is not sent at all.
            d->memo(QStringLiteral("TX Error"));
            canSend = false;
        }
    }

    const QHostAddress target = d->sendTarget();
    if (target.isNull())
        d->memo(QStringLiteral("Invalid Host"));
    else if (d->sendSink)
        d->sendSink(d->lanString, target, s.Sende_Port);
    else if (canSend
             && d->socket->writeDatagram(d->lanString, target, s.Sende_Port) != d->lanString.size())
        d->memo(QStringLiteral("TX Error"));

    // The resend runs while any page has a command sequence going; every request of a
    // sequence arms it (a running timer keeps its beat). Without a sequence it stops, and
    // from the first such send on it beats at 500 ms.
    const bool sequence = std::any_of(d->pages.cbegin(), d->pages.cend(),
                                      [](const LinkClient *p) { return p->befehlsfolge(); });
    if (sequence) {
        d->repeat->setEnabled(true);
    } else {
        d->repeat->setEnabled(false);
        d->repeat->setInterval(kRepeatInterval);
    }
}

void BusLink::COMConnect()
{
    d->state.Connected = true;
    Comanzeigen();
}

void BusLink::COMdisconnect()
{
    d->state.Connected = false;
    Comanzeigen();
}

void BusLink::Comanzeigen()
{
    emit connectedChanged(d->state.Connected);
}

void BusLink::armTimeconnect(int intervalMs)
{
    d->timeconnect->setInterval(intervalMs);
    d->timeconnect->restart();
}

void BusLink::disableTimeconnect()
{
    d->timeconnect->setEnabled(false);
}

void BusLink::setTimeconnectInterval(int intervalMs)
{
    d->timeconnect->setInterval(intervalMs);
}

bool BusLink::timeconnectActive() const
{
    return d->timeconnect->isEnabled();
}

void BusLink::receiveDatagram(const QByteArray &datagram, const QString &senderIp)
{
    receiveDatagram(datagram, parseLinkAddress(senderIp));
}

void BusLink::receiveDatagram(const QByteArray &datagram, const QHostAddress &sender)
{
    if (datagram.size() <= 6)
        return;
    // Only the device (or LAN adaptor) the page talks to may answer; anything else is
    // dropped without a trace.
    if (!sameLinkAddress(sender, d->expectedSender()))
        return;
    try {
        Lan_lesen(datagram);
    } catch (...) {
        d->memo(QStringLiteral("RX Error"));
    }
}

void BusLink::Lan_lesen(const QByteArray &datagram)
{
    LinkState &s = d->state;
    d->lastReceived = datagram;
    for (LinkObserver *o : d->observers)
        o->datagramReceived(datagram);

    const ScanResult scan = scanDatagram(datagram, s.HDB2_RF, s.HDB1, kMaxFramesPerDatagram);
    for (const QString &line : scan.memoLines)
        d->memo(line);
    if (scan.framesOverLimit > 0)
        countDropped(0, scan.framesOverLimit);

    for (const ScannedFrame &f : scan.frames) {
        Type_RXData &rx = s.RXData;
        rx.DestAdd = f.rx.DestAdd;
        rx.SourceAdd = f.rx.SourceAdd;
        std::copy(f.rx.Data.begin() + 1, f.rx.Data.begin() + 33, rx.Data.begin() + 1);
        rx.ACKBits = f.rx.ACKBits;
        rx.CMDBit = f.rx.CMDBit;
        rx.RXTime = f.rx.RXTime;
        s.crc2 = f.crc2;
        s.crc1 = f.crc1;
        try {
            dispatch();
        } catch (const std::exception &e) {
            dialogs().message(QString::fromLocal8Bit(e.what()));
            break;
        }
    }
}

void BusLink::dispatch()
{
    LinkState &s = d->state;
    const Type_RXData rx = s.RXData; // a handler's modal box may let the next datagram in

    ReceivedFrame shown;
    shown.rx = rx;
    shown.crc2 = s.crc2;
    shown.crc1 = s.crc1;
    shown.mine = rx.DestAdd == app().MyAddress;
    shown.time = linkClockNow();
    for (LinkObserver *o : d->observers)
        o->frameReceived(shown);

    // A frame that failed its CRC never reaches a page: corrupted bytes must not land in a
    // record; the resend fetches it again.
    LinkClient *target = nullptr;
    if (rx.ACKBits != 4 && d->outstanding && isRoutedFamily(s.Sendekennung)) {
        for (LinkClient *p : d->pages) {
            if (p->familyCode() == s.Sendekennung && p->deviceBusAddress() == rx.SourceAdd
                && p->answersRequest(rx, s.TXData)) {
                target = p;
                break;
            }
        }
    }

    if (target) {
        d->outstanding = false;
        s.Sendewiederholung = 0;
        target->Datenempfang(rx);
        // The handler may have closed its page.
        if (d->pages.contains(target)) {
            if (!target->wiederholung())
                d->repeat->setEnabled(target->befehlsfolge());
            const QString fehlertext = target->takeFehlertext();
            if (!fehlertext.isEmpty())
                dialogs().ask(DialogKind::Error, QString(), fehlertext, btnYes);
        }
        if (rx.DestAdd != 0)
            d->progress.advance();
    }

    s.RXCount = 0;
    emit rxLamp();
}

void BusLink::stopAllRuns()
{
    LinkState &s = d->state;
    s.Sendewiederholung = 0;
    d->repeat->setEnabled(false);
    QList<LinkClient *> pages = d->pages;
    for (LinkClient *p : pages)
        p->setBefehlsfolge(false);
    s.Connected = false;
    d->outstanding = false;
    std::stable_sort(pages.begin(), pages.end(), [](const LinkClient *a, const LinkClient *b) {
        return stopOrder(a->familyCode()) < stopOrder(b->familyCode());
    });
    for (LinkClient *p : pages) {
        if (!d->pages.contains(p))
            continue;
        p->stopRun();
        p->Sendenausblenden();
    }
    d->progress.hide();
    emit connectedChanged(false);
}

void BusLink::BCancelClick()
{
    stopAllRuns();
}

void BusLink::PStopClick()
{
    stopAllRuns();
}

bool BusLink::repeatTimerActive() const
{
    return d->repeat->isEnabled();
}

void BusLink::disableRepeatTimer()
{
    d->repeat->setEnabled(false);
}

int BusLink::repeatIntervalMs() const
{
    return d->repeat->interval();
}

QString BusLink::connectionText() const
{
    const LinkState &s = d->state;
    if (d->portTaken)
        return connectionPanelText();
    if (!s.Connected)
        return app().tr(QStringLiteral("nicht verbunden"), QStringLiteral("unconnected"));
    QString protocol;
    switch (s.HDB2) {
    case 0x51: protocol = QStringLiteral("\"TALUR-5200\""); break;
    case 0x59: protocol = QStringLiteral("\"VELMORA\""); break;
    case 0x5D: protocol = QStringLiteral("\"OMNIVAL\""); break;
    default: protocol = QStringLiteral("unbekannt"); break;
    }
    QString size;
    if (s.HDB1 >= 0x40 && s.HDB1 <= 0x48)
        size = QString::number(s.HDB1 - 0x40) + QStringLiteral("DB");
    else if (s.HDB1 == 0x49)
        size = QStringLiteral("16DB");
    else if (s.HDB1 == 0x4A)
        size = QStringLiteral("32DB");
    else
        size = QStringLiteral("?DB");
    return connectionPanelText() + QStringLiteral(" - Protokoll ") + protocol
           + QLatin1Char(' ') + size;
}

quint16 BusLink::portTaken() const
{
    return d->portTaken;
}

QString BusLink::portTakenText() const
{
    return app().tr(QStringLiteral("UDP-Port %1 ist von einem anderen Programm belegt! "
                                   "Bitte das andere Programm beenden."),
                    QStringLiteral("UDP port %1 is used by another program! "
                                   "Please close the other program."))
        .arg(d->portTaken);
}

qint64 BusLink::droppedDatagrams() const
{
    return d->droppedDatagrams;
}

qint64 BusLink::droppedFrames() const
{
    return d->droppedFrames;
}

QString BusLink::connectionPanelText() const
{
    const LinkState &s = d->state;
    // Until the port is free nothing can be sent or received: that is the state to show.
    if (d->portTaken)
        return portTakenText();
    if (!s.Connected)
        return app().tr(QStringLiteral("nicht verbunden"), QStringLiteral("unconnected"));
    return app().tr(QStringLiteral("Verbunden an Adresse "), QStringLiteral("Connected to address "))
           + s.IP_Address + QStringLiteral(" - Port ") + QString::number(s.Port)
           + QStringLiteral(" - ") + s.Zielname;
}

ProgressModel &BusLink::progress()
{
    return d->progress;
}

void BusLink::setTimeScaleForTests(double factor)
{
    d->timeconnect->setScale(factor);
    d->repeat->setScale(factor);
}

void BusLink::setLocalAddressForTests(const QString &address)
{
    const QHostAddress a = parseLinkAddress(address);
    d->localAddress = a.isNull() ? QHostAddress(QHostAddress::AnyIPv4) : a;
    if (d->socket)
        d->socket->close(); // the next send binds to the new address
}

void BusLink::setSendSinkForTests(SendSink sink)
{
    d->sendSink = std::move(sink);
    if (d->socket)
        d->socket->close();
}

void BusLink::resetForTests()
{
    d->timeconnect->setEnabled(false);
    d->timeconnect->setInterval(kTimeconnectAtStart);
    d->repeat->setEnabled(false);
    d->repeat->setInterval(kRepeatFirstInterval);
    setTimeScaleForTests(1.0);
    d->state = LinkState{};
    d->outstanding = false;
    d->lanString.clear();
    d->lastReceived.clear();
    d->progress.hide();
    d->localAddress = QHostAddress(QHostAddress::AnyIPv4);
    d->sendSink = nullptr;
    d->portTaken = 0;
    d->drainLater.stop();
    d->dropReport.stop();
    d->droppedDatagrams = d->droppedFrames = 0;
    d->reportDatagrams = d->reportFrames = 0;
    if (d->socket)
        d->socket->close();
}

quint16 BusLink::boundPort() const
{
    if (!d->socket || d->socket->state() != QAbstractSocket::BoundState)
        return 0;
    return d->socket->localPort();
}

} // namespace vc
