/*
 * Writes the packet log in batches. appendFrame, WriteLog and rotate only queue frames and marks,
 * and flush() formats the frames and writes them interleaved with each mark's text. At a rotation
 * mark it starts the next numbered file. m_queueNumber holds the file the batch belongs to, so
 * lines queued before a rotation still go to the old file. flush() returns write errors, and
 * WriteLog reports the last one.
 */
#include "link/core/packetlog.h"

#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/safefile.h"

#include <cstring>

namespace vc {

PacketLog::~PacketLog()
{
    close();
}

QString PacketLog::filePath(const QString &home, int number)
{
    return home + QStringLiteral("Log/VelmoraConfig_") + QString::number(number)
        + QStringLiteral(".log");
}

int PacketLog::currentNumber()
{
    int &nr = app().Log_nr;
    // Log numbers run 1..9; any other value is reset to 1 in the shared state.
    if (nr < 1 || nr > 9)
        nr = 1;
    return nr;
}

int PacketLog::ensureOpen(int number, bool truncate)
{
    const QString &home = app().Hauptpfad;
    // The file stays open across batches while the number and home path stay the same; truncate
    // always reopens it.
    if (!truncate && m_file.isOpen() && number == m_number && home == m_home)
        return 0;
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(filePath(home, number));
    // A file that starts over is removed and made anew rather than cut to nothing: cutting
    // a file makes some file systems (ext4) write its old content out first, and wait.
    if (truncate)
        QFile::remove(m_file.fileName());
    // Unbuffered: each batch goes to the file in one write of its own.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered
        | (truncate ? QIODevice::Truncate : QIODevice::Append);
    // Never through a link put in the log's place: it could point at any file.
    if (!openNoFollow(m_file, m_file.fileName(), mode))
        return int(QFileDevice::OpenError);
    m_home = home;
    m_number = number;
    return 0;
}

void PacketLog::startQueue()
{
    // Only the first item of a batch fixes the file number; later items, rotations included, leave
    // it unchanged.
    if (m_frames.empty() && m_marks.empty())
        m_queueNumber = currentNumber();
}

void PacketLog::appendFrame(const LoggedFrame &frame)
{
    startQueue();
    m_frames.push_back(frame);
}

int PacketLog::WriteLog(const QString &line)
{
    startQueue();
    Mark &mark = m_marks.emplace_back();
    // mark.at records how many queued frames come before this line, so flush() writes those frames
    // first.
    mark.at = m_frames.size();
    mark.text = toCp1252(line);
    mark.text.append("\r\n", 2);
    // Returns the error of the last flush, since this line is only queued.
    return m_lastError;
}

void PacketLog::rotate()
{
    startQueue();
    int &nr = app().Log_nr;
    // 3 becomes 4, and 9 wraps to 1.
    nr = currentNumber() < 9 ? currentNumber() + 1 : 1;
    Mark &mark = m_marks.emplace_back();
    mark.at = m_frames.size();
    // A mark without text is a rotation; its number is the file it starts.
    mark.number = nr;
}

void PacketLog::formatFrames(size_t from, size_t to)
{
    if (from >= to)
        return;
    static constexpr char kNak[] = "CRC-Fehler\r\n";
    static constexpr char kCrcError[] = "CRC-Fehler bei R\xFC" "cksendung\r\n"; // Windows-1252
    static constexpr char kBlank[] = " \r\n";
    constexpr int kMaxEntry = kMaxLogLineBytes + int(sizeof kCrcError) + 2;
    const qsizetype size = m_bytes.size();
    m_bytes.resize(size + qsizetype(to - from) * kMaxEntry);
    char *const start = m_bytes.data();
    char *p = start + size;
    const auto put = [&p](const char *text, size_t n) {
        std::memcpy(p, text, n);
        p += n;
    };
    for (size_t i = from; i < to; ++i) {
        const LoggedFrame &frame = m_frames[i];
        p += formatLogLine(frame, p);
        put("\r\n", 2);
        // Ack 2 adds a blank line, ack 3 and 4 a CRC error line, and other values add nothing.
        switch (frame.row.ack) {
        case 2: put(kBlank, sizeof kBlank - 1); break;
        case 3: put(kNak, sizeof kNak - 1); break;
        case 4: put(kCrcError, sizeof kCrcError - 1); break;
        default: break;
        }
    }
    m_bytes.truncate(p - start);
}

int PacketLog::writeBytes()
{
    int error = 0;
    if (!m_bytes.isEmpty()) {
        error = ensureOpen(m_queueNumber, false);
        // A short write counts as an error, and the file is closed so the next batch reopens it.
        if (!error && m_file.write(m_bytes) != m_bytes.size()) {
            error = int(m_file.error());
            if (!error)
                error = int(QFileDevice::WriteError);
            m_file.close();
        }
        m_bytes.resize(0); // keeps its capacity for the next batch
    }
    return error;
}

int PacketLog::flush()
{
    int error = 0;
    size_t done = 0;
    for (Mark &mark : m_marks) {
        formatFrames(done, mark.at);
        done = mark.at;
        // A rotation first writes what belongs to the old file, then opens the new one empty.
        if (mark.text.isEmpty()) {
            if (const int e = writeBytes())
                error = e;
            m_queueNumber = mark.number;
            if (const int e = ensureOpen(mark.number, true))
                error = e;
        } else {
            m_bytes += mark.text;
        }
    }
    formatFrames(done, m_frames.size());
    if (const int e = writeBytes())
        error = e;
    m_frames.clear();
    m_marks.clear();
    m_lastError = error;
    return error;
}

void PacketLog::close()
{
    flush();
    if (m_file.isOpen())
        m_file.close();
}

} // namespace vc
