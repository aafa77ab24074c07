/*
 * Keeps a device time as the time it was set to plus the time elapsed since. It writes this time
 * and the last synchronisation into a status reply.
 */
#include "simclock.h"

namespace vc::devsim {

namespace {
constexpr qint64 kSyncedBefore = 600;

// Sunday 0 .. Saturday 6, as the status counts.
quint8 weekdayFromSunday(const QDate &d)
{
    // Qt counts Monday 1 to Sunday 7; modulo 7 turns Sunday into 0 and leaves the other days
    // unchanged.
    return quint8(d.dayOfWeek() % 7);
}
} // namespace

SimClock::SimClock()
{
    set(QDateTime::currentDateTime(), kSyncedBefore);
}

void SimClock::set(const QDateTime &time, qint64 sinceSync)
{
    m_setTo = time;
    // Restarting the timer makes now() begin exactly at time.
    m_since.start();
    m_lastSync = time.addSecs(-sinceSync);
}

QDateTime SimClock::now() const
{
    return m_setTo.addMSecs(m_since.elapsed());
}

void SimClock::fillStatus(std::array<quint8, 33> &data) const
{
    if (!running)
        return;
    const QDateTime t = now();
    // Only years 2000 to 2255 fit the byte. The year of the last synchronisation is not reported.
    data[11] = quint8(t.date().year() - 2000);
    data[12] = quint8(t.date().month());
    data[13] = quint8(t.date().day());
    data[14] = weekdayFromSunday(t.date());
    data[15] = quint8(t.time().hour());
    data[16] = quint8(t.time().minute());
    data[17] = quint8(t.time().second());
    data[21] = quint8(m_lastSync.date().month());
    data[22] = quint8(m_lastSync.date().day());
    data[23] = weekdayFromSunday(m_lastSync.date());
    data[24] = quint8(m_lastSync.time().hour());
    data[25] = quint8(m_lastSync.time().minute());
    data[26] = quint8(m_lastSync.time().second());
}

} // namespace vc::devsim
