#include "link/core/packetlog.h"

#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"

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
    if (nr < 1 || nr > 9)
        nr = 1;
    return nr;
}

int PacketLog::ensureOpen(bool truncate)
{
    const int number = currentNumber();
    const QString &home = app().Hauptpfad;
    if (!truncate && m_file.isOpen() && number == m_number && home == m_home)
        return 0;
    close();
    m_file.setFileName(filePath(home, number));
    const QIODevice::OpenMode mode = QIODevice::WriteOnly
        | (truncate ? QIODevice::Truncate : QIODevice::Append);
    if (!m_file.open(mode))
        return int(m_file.error());
    m_home = home;
    m_number = number;
    return 0;
}

int PacketLog::WriteLog(const QString &line)
{
    if (const int error = ensureOpen(false))
        return error;
    // Log lines are plain ASCII but for a few German words whose letters sit at the same
    // place in Latin-1 and Windows-1252; anything else goes through the full table.
    const qsizetype n = line.size();
    m_buffer.resize(n + 2);
    char *out = m_buffer.data();
    const QChar *in = line.constData();
    bool simple = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i].unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            simple = false;
            break;
        }
        out[i] = char(u);
    }
    if (simple) {
        out[n] = '\r';
        out[n + 1] = '\n';
    } else {
        m_buffer = toCp1252(line);
        m_buffer.append("\r\n", 2);
    }
    if (m_file.write(m_buffer) != m_buffer.size()) {
        const int error = int(m_file.error());
        close();
        return error ? error : int(QFileDevice::WriteError);
    }
    return 0;
}

int PacketLog::rotate()
{
    int &nr = app().Log_nr;
    nr = currentNumber() < 9 ? currentNumber() + 1 : 1;
    // The file we move to may hold an old round's lines; it starts over.
    return ensureOpen(true);
}

void PacketLog::flush()
{
    if (m_file.isOpen())
        m_file.flush();
}

void PacketLog::close()
{
    if (m_file.isOpen())
        m_file.close();
}

} // namespace vc
