#pragma once
// The clock of a simulated network or master clock as its status reply (63/1) reports it:
// the device time runs on from where it was set, as a real clock's does, and the last SNTP
// synchronisation stays where it happened until the device synchronises again (on its
// setup). A new clock shows the PC's time, synchronised ten minutes before.

#include <QDateTime>
#include <QElapsedTimer>

#include <array>

namespace vc::devsim {

class SimClock
{
public:
    SimClock();

    // False: the status reply carries its bytes as preset (all zeros: a clock never set).
    bool running = true;

    // The device time is `time` now and runs on from there; the last synchronisation
    // lies `sinceSync` seconds before.
    void set(const QDateTime &time, qint64 sinceSync);
    QDateTime now() const;
    QDateTime lastSync() const { return m_lastSync; }
    // The device took its time from the SNTP server just now.
    void synchronise() { m_lastSync = now(); }

    // While running: the device time into Data[11..17] (year - 2000, month, day, weekday
    // from Sunday 0, hour, minute, second) and the last synchronisation into Data[21..26]
    // (month, day, weekday, hour, minute, second).
    void fillStatus(std::array<quint8, 33> &data) const;

private:
    QDateTime m_setTo;
    QElapsedTimer m_since;
    QDateTime m_lastSync;
};

} // namespace vc::devsim
