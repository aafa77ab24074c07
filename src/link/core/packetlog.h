#pragma once
// The packet log files: Log/VelmoraConfig_<n>.log under the program home, n = 1..9 used in
// turn. The current file stays open between lines (appending, Windows-1252, CR LF); it is
// flushed once per event-loop turn by its owner and on close, so nothing is lost at exit.

#include <QFile>
#include <QString>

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

    // Appends one line to the current file, opening (or creating) it when needed.
    // Returns 0, or the error code of the failed open or write (not shown to anyone).
    int WriteLog(const QString &line);
    // Moves on to the next file (9 is followed by 1); that file starts empty.
    int rotate();

    void flush();
    void close();
    bool isOpen() const { return m_file.isOpen(); }

private:
    int ensureOpen(bool truncate);

    QFile m_file;
    QByteArray m_buffer; // encoded line, reused
    QString m_home;   // program home the open file belongs to
    int m_number = 0; // number of the open file
};

} // namespace vc
