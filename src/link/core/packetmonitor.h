#pragma once
// The bus monitor without its window: watches the link from start-up (whether or not the
// window is ever shown) and keeps the "My Packets" and "All Packets" grids, the text pane,
// the counters and packet lengths, and writes the packet log (logschreiben / WriteLog).
// The window (link/ui) is a view over it.
//
// Cost on the link's path: a frame only leaves a light row (bytes, time, the log options
// of that moment) in the grids, the pane and the file queue. The views get their rows within
// kViewFlushMs (one screen refresh), the file is formatted and written in batches within kFileFlushMs;
// nothing on the link's path waits for text, a view or the disk.

#include "link/core/linkobserver.h"
#include "link/core/memolinemodel.h"
#include "link/core/packetgridmodel.h"
#include "link/core/packetlog.h"

#include <QObject>
#include <QTime>
#include <QTimer>
#include <array>
#include <optional>

namespace vc {

// The log options that are not kept in the settings file (the kept ones, Log_aktiv,
// Log_Fehler, Log_Address, Log_Daten, Log_CRC, Log_Eepradr and Log_nr, live in app()).
struct MonitorOptions {
    bool Log_Status = false;  // "mit Status"
    bool Log_Filtadr = false; // "Adressfilter"
    bool Log_Roh = false;     // "Rohdaten"
    bool Log_Paket = false;   // "Paketlänge"
    int Log_SAD = 0;
    int Log_DAD = 0;
    int Maxlog = 5000;        // lines per log file, at least 1
};

class PacketMonitor : public QObject, public LinkObserver
{
    Q_OBJECT
public:
    // The program's monitor (Form_Main's model); registered with the link on first use.
    static PacketMonitor &instance();

    explicit PacketMonitor(QObject *parent = nullptr);
    ~PacketMonitor() override;

    // Registers / unregisters with BusLink.
    void attach();
    void detach();

    // LinkObserver
    void frameSent(const SentFrame &frame) override;
    void frameReceived(const ReceivedFrame &frame) override;
    void datagramReceived(const QByteArray &datagram) override;
    void memoLine(const QString &line) override;

    PacketGridModel &myPackets() { return m_myPackets; }
    PacketGridModel &allPackets() { return m_allPackets; }
    MemoLineModel &memo() { return m_memo; }
    MonitorOptions &options() { return m_options; }
    const MonitorOptions &options() const { return m_options; }

    // Writes the line of a row just added to "All Packets" to the pane and the log file,
    // and moves to the next file once Maxlog lines went into this one.
    void logschreiben(const PacketRow &row, quint8 crc2, quint8 crc1);
    // The text of that line (without the extra lines that follow some ACK kinds).
    QString logLine(int number, const PacketRow &row, quint8 crc2, quint8 crc1) const;
    // Queues one line for the log file (written with the next batch).
    int WriteLog(const QString &line) { return m_log.WriteLog(line); }

    int Logzeile() const { return m_Logzeile; }
    int Paketlaenge_alt() const { return m_Paketlaenge_alt; }

    // Counter fields of the send page: CRC bytes of the last received frame, negative
    // responses received and frames sent again unchanged, since the last reset.
    QString counterText(int index) const; // index 1..4 = Edit1..Edit4
    // Last datagram length (Edit5) and the largest seen (Edit6); empty after a reset.
    QString lengthText() const;
    QString maxLengthText() const;

    // B_logreset: line count 0, pane cleared, lengths emptied.
    void B_logreset();
    // BReset1: empties the counter fields.
    void BReset1();
    // A new project forgets the largest datagram length seen (Edit6), nothing else.
    void resetPaketlaenge_alt()
    {
        m_Paketlaenge_alt = 0;
        emit countersChanged();
    }

    // Form_Main.aktualisieren: pages call it before they send; the window refreshes.
    void aktualisieren() { emit refreshRequested(); }

    // Hands queued rows and lines to the views and flushes the log file. By itself the
    // views get their rows within kViewFlushMs and the file is flushed within kFileFlushMs
    // of a line (and at exit); tests and shut-down call this directly.
    void flushNow();
    static constexpr int kViewFlushMs = 16;
    static constexpr int kFileFlushMs = 200;
    // Closes the log file (it is reopened on the next line).
    void closeLog();

signals:
    void refreshRequested();
    void countersChanged();

private:
    bool logEnabled() const;
    void logFailureLine(const QString &text);
    void countLine();
    LoggedFrame loggedFrame(int number, const PacketRow &row, quint8 crc2, quint8 crc1) const;
    void scheduleViewFlush();
    void flushViews();
    void scheduleFileFlush();
    QTime now();

    PacketGridModel m_myPackets;
    PacketGridModel m_allPackets;
    MemoLineModel m_memo;
    PacketLog m_log;
    MonitorOptions m_options;
    int m_Logzeile = 0;
    int m_Paketlaenge_alt = 0;
    std::optional<int> m_lastLength;
    std::optional<int> m_crc2, m_crc1, m_nak, m_repeat;
    // The last frame sent, to count a frame sent again unchanged.
    bool m_haveLastSent = false;
    int m_lastSentSab = -1;
    qint32 m_lastSentDest = 0;
    int m_lastSentCount = 0;
    std::array<quint8, 513> m_lastSentData{};
    bool m_countersChanged = false; // told to the views with the next batch
    QTimer m_viewFlush;
    QTimer m_fileFlush;
    bool m_attached = false;
};

} // namespace vc
