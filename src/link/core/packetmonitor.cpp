#include "link/core/packetmonitor.h"

#include "link/core/buslink.h"
#include "shell/core/appstate.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace vc {

namespace {

const QString kTooShortPrefix = QStringLiteral("Paket zu kurz: ");

bool sameFrame(const Type_TXData &a, const Type_TXData &b)
{
    if (a.DestAdd != b.DestAdd || a.NumOfDataBytes != b.NumOfDataBytes)
        return false;
    const int n = std::clamp<int>(a.NumOfDataBytes, 0, 512);
    return std::equal(a.Data.begin() + 1, a.Data.begin() + 1 + n, b.Data.begin() + 1);
}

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
    if (m_haveLastSent && m_lastSentSab == frame.sourceAddress && sameFrame(m_lastSent, frame.tx)) {
        m_repeat = m_repeat.value_or(0) + 1;
        emit countersChanged();
    }
    m_lastSent = frame.tx;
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
    emit countersChanged();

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
        QString line = QString::number(m_Logzeile) + QLatin1Char(';')
            + packetTimeText(now()) + QLatin1Char(';');
        for (int i = 0; i < datagram.size(); ++i) {
            if (i > 0)
                line += QLatin1Char(';');
            line += byteText(quint8(datagram[i]));
        }
        m_memo.appendLine(QString());
        m_memo.appendLine(line);
        scheduleViewFlush();
    }
    const int length = int(datagram.size());
    if (length > 39) {
        m_lastLength = length;
        if (length > m_Paketlaenge_alt)
            m_Paketlaenge_alt = length;
        if (logEnabled() && m_options.Log_Paket) {
            m_memo.appendLine(QStringLiteral("Paketlänge ") + QString::number(length));
            scheduleViewFlush();
        }
        emit countersChanged();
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

QString PacketMonitor::logLine(int number, const PacketRow &row, quint8 crc2, quint8 crc1) const
{
    const AppState &a = app();
    QString line;
    line.reserve(200);
    line += QString::number(number);
    line += QLatin1Char(';');
    line += packetTimeText(row.time);
    if (a.Log_Address) {
        line += QLatin1String(";SAD");
        line += byteText(row.sab);
        line += QLatin1String(";DAD");
        line += byteText(row.dab);
    }
    line += QLatin1Char(';');
    line += ackText(row.ack);
    if (a.Log_Daten) {
        static const QString masked = QStringLiteral("**");
        const quint64 mask = accessCodeMask(row.data);
        for (int k = 1; k <= 32; ++k) {
            line += QLatin1Char(';');
            line += (mask >> k & 1) ? masked : byteText(row.data[k]);
        }
    }
    if (a.Log_CRC) {
        line += QLatin1String("; CRC2 ");
        line += byteText(crc2);
        line += QLatin1String("; CRC1 ");
        line += byteText(crc1);
        line += QLatin1Char(';');
    }
    if (a.Log_Eepradr) {
        line += QLatin1Char(';');
        line += QString::number(linkState().Eepradr);
    }
    if (m_options.Log_Status && row.data[1] == 63 && row.data[2] == 1 && row.data[3] == 8
        && row.data[4] == 9) {
        line += QLatin1String("; Status: ");
        line += dataCellText(row.data, 16);
    }
    return line;
}

void PacketMonitor::logschreiben(const PacketRow &row, quint8 crc2, quint8 crc1)
{
    if (!logEnabled())
        return;
    ++m_Logzeile;

    bool write = true;
    if (m_options.Log_Filtadr) {
        // Compared as the cells read: a broadcast (DAB 0) also passes when its data byte 9
        // names the filtered destination and data byte 10 is 50.
        const QString sad = QString::number(m_options.Log_SAD);
        const QString dad = QString::number(m_options.Log_DAD);
        write = sad == byteText(row.sab) || dad == byteText(row.dab)
            || (row.dab == 0 && dad == dataCellText(row.data, 9)
                && dataCellText(row.data, 10) == QLatin1String("50"));
    }

    if (write) {
        const QString line = logLine(m_Logzeile, row, crc2, crc1);
        m_memo.appendLine(line);
        m_log.WriteLog(line);
        switch (row.ack) {
        case 3:
            m_memo.appendLine(QStringLiteral("CRC-Fehler"));
            m_log.WriteLog(QStringLiteral("CRC-Fehler"));
            break;
        case 4:
            m_memo.appendLine(QStringLiteral("CRC-Fehler bei Rücksendung"));
            m_log.WriteLog(QStringLiteral("CRC-Fehler bei Rücksendung"));
            break;
        case 2:
            m_memo.appendLine(QString());
            m_log.WriteLog(QStringLiteral(" "));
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
    // The local time (and its zone file) is looked up at most once a second; in between
    // the time runs on from the monotonic clock.
    if (!m_clock.isValid() || m_clock.elapsed() >= 1000) {
        m_clockBase = QTime::currentTime();
        m_clock.start();
        return m_clockBase;
    }
    return m_clockBase.addMSecs(int(m_clock.elapsed()));
}

void PacketMonitor::scheduleViewFlush()
{
    if (m_viewFlushQueued)
        return;
    m_viewFlushQueued = true;
    QMetaObject::invokeMethod(this, &PacketMonitor::flushViews, Qt::QueuedConnection);
}

void PacketMonitor::flushViews()
{
    m_viewFlushQueued = false;
    m_allPackets.flush();
    m_myPackets.flush();
    m_memo.flush();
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
