#include "link/core/packetmonitor.h"

#include "link/core/buslink.h"
#include "link/core/linkclock.h"
#include "shell/core/appstate.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace vc {

namespace {

const QString kTooShortPrefix = QStringLiteral("Paket zu kurz: ");

} // namespace

PacketMonitor &PacketMonitor::instance()
{
    static PacketMonitor monitor;
    static const bool attached = (monitor.attach(), true);
    Q_UNUSED(attached);
    return monitor;
}

PacketMonitor::PacketMonitor(QObject *parent)
    : QObject(parent)
{
    // The views take their rows at most once per screen refresh: an exchange with a device
    // spans several event-loop turns, and a flush per turn cost each exchange a timer of
    // its own. A timer rather than a posted call: arming it needs no wake-up of the loop.
    m_viewFlush.setSingleShot(true);
    m_viewFlush.setInterval(kViewFlushMs);
    connect(&m_viewFlush, &QTimer::timeout, this, &PacketMonitor::flushViews);
    m_fileFlush.setSingleShot(true);
    m_fileFlush.setInterval(kFileFlushMs);
    connect(&m_fileFlush, &QTimer::timeout, this, [this] { m_log.flush(); });
    if (auto *core = QCoreApplication::instance())
        connect(core, &QCoreApplication::aboutToQuit, this, &PacketMonitor::flushNow);
}

PacketMonitor::~PacketMonitor()
{
    detach();
    m_log.close();
}

void PacketMonitor::attach()
{
    if (!m_attached) {
        BusLink::instance().addObserver(this);
        m_attached = true;
    }
}

void PacketMonitor::detach()
{
    if (m_attached) {
        BusLink::instance().removeObserver(this);
        m_attached = false;
    }
}

bool PacketMonitor::logEnabled() const
{
    return app().Log_aktiv;
}

void PacketMonitor::frameSent(const SentFrame &frame)
{
    const PacketRow row = PacketRow::fromSent(frame);
    m_allPackets.addRow(row);
    scheduleViewFlush();

    // A frame sent again unchanged (a resend, or the same frame by hand) counts as repeat.
    const int count = std::clamp<int>(frame.tx.NumOfDataBytes, 0, 512);
    const auto data = frame.tx.Data.begin() + 1;
    if (m_haveLastSent && m_lastSentSab == frame.sourceAddress
        && m_lastSentDest == frame.tx.DestAdd && m_lastSentCount == frame.tx.NumOfDataBytes
        && std::equal(data, data + count, m_lastSentData.begin() + 1)) {
        m_repeat = m_repeat.value_or(0) + 1;
        m_countersChanged = true;
    }
    std::copy(data, data + count, m_lastSentData.begin() + 1);
    m_lastSentDest = frame.tx.DestAdd;
    m_lastSentCount = frame.tx.NumOfDataBytes;
    m_lastSentSab = frame.sourceAddress;
    m_haveLastSent = true;

    // A sent frame is never a failure: with "only failures" it is not logged.
    if (logEnabled() && !app().Log_Fehler)
        logschreiben(row, frame.crc2, frame.crc1);
}

void PacketMonitor::frameReceived(const ReceivedFrame &frame)
{
    const PacketRow row = PacketRow::fromReceived(frame);
    m_allPackets.addRow(row);
    if (frame.mine)
        m_myPackets.addRow(row);
    scheduleViewFlush();

    m_crc2 = frame.crc2;
    m_crc1 = frame.crc1;
    if (row.ack == 3)
        m_nak = m_nak.value_or(0) + 1;
    m_countersChanged = true;

    if (!logEnabled())
        return;
    const bool failure = row.ack == 3 || row.ack == 4;
    if (!app().Log_Fehler || failure)
        logschreiben(row, frame.crc2, frame.crc1);
}

void PacketMonitor::datagramReceived(const QByteArray &datagram)
{
    if (m_options.Log_Roh && logEnabled()) {
        ++m_Logzeile;
        m_memo.appendLine(QString());
        m_memo.appendRaw(m_Logzeile, now(), datagram);
        scheduleViewFlush();
    }
    const int length = int(datagram.size());
    if (length > 39) {
        m_lastLength = length;
        if (length > m_Paketlaenge_alt)
            m_Paketlaenge_alt = length;
        if (logEnabled() && m_options.Log_Paket)
            m_memo.appendLength(length);
        m_countersChanged = true;
        scheduleViewFlush();
    }
}

void PacketMonitor::memoLine(const QString &line)
{
    m_memo.appendLine(line);
    scheduleViewFlush();
    // A datagram too short to hold a frame is a failure: it goes to the file as well
    // (numbered and timed like the frame lines), in the full and the failures-only log.
    if (logEnabled() && line.startsWith(kTooShortPrefix))
        logFailureLine(line);
}

void PacketMonitor::logFailureLine(const QString &text)
{
    ++m_Logzeile;
    m_log.WriteLog(QString::number(m_Logzeile) + QLatin1Char(';')
                   + packetTimeText(now()) + QLatin1Char(';') + text);
    scheduleFileFlush();
    countLine();
}

LoggedFrame PacketMonitor::loggedFrame(int number, const PacketRow &row, quint8 crc2,
                                       quint8 crc1) const
{
    const AppState &a = app();
    LoggedFrame f;
    f.row = row;
    f.number = number;
    f.eepradr = linkState().Eepradr;
    f.crc2 = crc2;
    f.crc1 = crc1;
    f.parts = (a.Log_Address ? LogAddress : 0) | (a.Log_Daten ? LogData : 0)
        | (a.Log_CRC ? LogCrc : 0) | (a.Log_Eepradr ? LogEepradr : 0)
        | (m_options.Log_Status ? LogStatus : 0);
    return f;
}

QString PacketMonitor::logLine(int number, const PacketRow &row, quint8 crc2, quint8 crc1) const
{
    return logLineText(loggedFrame(number, row, crc2, crc1));
}

void PacketMonitor::logschreiben(const PacketRow &row, quint8 crc2, quint8 crc1)
{
    if (!logEnabled())
        return;
    ++m_Logzeile;

    bool write = true;
    if (m_options.Log_Filtadr) {
        // Compared as the cells read: a broadcast (DAB 0) also passes when its data byte 9
        // names the filtered destination and data byte 10 is 50. A masked cell ("**")
        // matches no number.
        const quint64 mask = accessCodeMask(row);
        const auto cellIs = [&row, mask](int position, int value) {
            return row.data[position] == value && !(mask >> position & 1);
        };
        write = m_options.Log_SAD == row.sab || m_options.Log_DAD == row.dab
            || (row.dab == 0 && cellIs(9, m_options.Log_DAD) && cellIs(10, 50));
    }

    if (write) {
        const LoggedFrame frame = loggedFrame(m_Logzeile, row, crc2, crc1);
        m_memo.appendFrame(frame);
        m_log.appendFrame(frame); // the file adds the lines below by itself
        // Within one turn of a burst the queue would wait for the views' flush: it never
        // holds more than a few batches.
        if (m_log.queuedLines() >= 4 * PacketLog::kBatchLines)
            m_log.flush();
        switch (row.ack) {
        case 3: {
            static const QString nak = QStringLiteral("CRC-Fehler");
            m_memo.appendLine(nak);
            break;
        }
        case 4: {
            static const QString crcError = QStringLiteral("CRC-Fehler bei Rücksendung");
            m_memo.appendLine(crcError);
            break;
        }
        case 2:
            m_memo.appendLine(QString());
            break;
        default:
            break;
        }
        scheduleViewFlush();
        scheduleFileFlush();
    }
    countLine();
}

void PacketMonitor::countLine()
{
    if (m_Logzeile > std::max(1, m_options.Maxlog) - 1) {
        m_log.rotate();
        B_logreset();
    }
}

QString PacketMonitor::counterText(int index) const
{
    const std::optional<int> *values[] = {&m_crc2, &m_crc1, &m_nak, &m_repeat};
    if (index < 1 || index > 4 || !values[index - 1]->has_value())
        return QString();
    return QString::number(**values[index - 1]);
}

QString PacketMonitor::lengthText() const
{
    return m_lastLength ? QString::number(*m_lastLength) : QString();
}

QString PacketMonitor::maxLengthText() const
{
    return m_Paketlaenge_alt > 0 ? QString::number(m_Paketlaenge_alt) : QString();
}

void PacketMonitor::B_logreset()
{
    m_Logzeile = 0;
    m_memo.clear();
    m_lastLength.reset();
    m_Paketlaenge_alt = 0;
    emit countersChanged();
}

void PacketMonitor::BReset1()
{
    m_crc2.reset();
    m_crc1.reset();
    m_nak.reset();
    m_repeat.reset();
    emit countersChanged();
}

QTime PacketMonitor::now()
{
    return linkClockNow();
}

void PacketMonitor::scheduleViewFlush()
{
    if (!m_viewFlush.isActive())
        m_viewFlush.start();
}

void PacketMonitor::flushViews()
{
    m_viewFlush.stop();
    m_allPackets.flush();
    m_myPackets.flush();
    m_memo.flush();
    // A long burst does not wait for the file timer: the queue stays small.
    if (m_log.queuedLines() >= PacketLog::kBatchLines)
        m_log.flush();
    if (m_countersChanged) {
        m_countersChanged = false;
        emit countersChanged();
    }
}

void PacketMonitor::scheduleFileFlush()
{
    if (!m_fileFlush.isActive())
        m_fileFlush.start();
}

void PacketMonitor::flushNow()
{
    flushViews();
    m_fileFlush.stop();
    m_log.flush();
}

void PacketMonitor::closeLog()
{
    m_log.close();
}

} // namespace vc
