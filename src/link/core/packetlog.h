#pragma once
// The packet log files: Log/VelmoraConfig_<n>.log under the program home, n = 1..9 used in
// turn (Windows-1252, CR LF). Lines and the moves to the next file are queued as light
// entries and carried out in batches: flush() formats everything queued and appends it to
// its file with one write per file. The file stays open between batches; close() writes
// what is queued, so nothing is lost.

#include "link/core/packetrow.h"

#include <QFile>
#include <QString>
#include <vector>

namespace vc {

class PacketLog
{
public:
    PacketLog() = default;
    ~PacketLog();
    PacketLog(const PacketLog &) = delete;
    PacketLog &operator=(const PacketLog &) = delete;

    static QString filePath(const QString &home, int number);
    // The number of the current file (app().Log_nr); a value outside 1..9 counts as 1.
    static int currentNumber();

    // Queues the line of a logged frame and the line some ACK kinds add after it
    // ("CRC-Fehler", "CRC-Fehler bei Rücksendung", or one blank after a response).
    void appendFrame(const LoggedFrame &frame);
    // Queues one line after everything queued before it. Returns the error code of the
    // last failed batch (0 once a batch went through); nobody is shown it.
    int WriteLog(const QString &line);
    // Writes everything queued, opening (or creating) the files when needed. Returns 0 or
    // the error code of the failed open or write; the queued lines are gone either way.
    int flush();
    // Moves on to the next file (9 is followed by 1, app().Log_nr follows at once); the
    // lines queued so far still go to the file before, the one moved to starts empty.
    void rotate();

    void close();
    bool isOpen() const { return m_file.isOpen(); }
    // Frames and lines waiting for the next flush().
    int queuedLines() const { return int(m_frames.size() + m_marks.size()); }
    // The owner should flush() once this many lines are queued.
    static constexpr int kBatchLines = 4096;

private:
    // A text line or a move to the next file, placed before m_frames[at].
    struct Mark {
        size_t at = 0;
        QByteArray text; // encoded, with its line end; empty for a move
        int number = 0;  // the file moved to
    };

    void startQueue();
    int ensureOpen(int number, bool truncate);
    void formatFrames(size_t from, size_t to);
    int writeBytes();

    QFile m_file;
    std::vector<LoggedFrame> m_frames;
    std::vector<Mark> m_marks;
    int m_queueNumber = 0; // the file the first queued line belongs to
    QByteArray m_bytes;    // formatted lines waiting for their write
    QString m_home;        // program home the open file belongs to
    int m_number = 0;      // number of the open file
    int m_lastError = 0;
};

} // namespace vc
