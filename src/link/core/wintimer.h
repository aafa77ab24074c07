#pragma once
// A QTimer with the semantics the link's timing relies on: enabling a running timer does
// not restart it, and changing the interval restarts it only when the value differs.
// A scale factor lets tests run the described intervals faster.

#include <QObject>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vc {

class WinTimer : public QObject
{
    Q_OBJECT
public:
    explicit WinTimer(int intervalMs, QObject *parent = nullptr)
        : QObject(parent), m_interval(intervalMs)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(scaled());
        connect(&m_timer, &QTimer::timeout, this, &WinTimer::fired);
    }

    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool on)
    {
        if (on == m_timer.isActive())
            return;
        m_restarted = false;
        if (on)
            m_timer.start(scaled());
        else
            m_timer.stop();
    }
    int interval() const { return m_interval; }
    void setInterval(int ms)
    {
        if (ms == m_interval)
            return;
        m_interval = ms;
        m_restarted = false;
        if (m_timer.isActive())
            m_timer.start(scaled());
        else
            m_timer.setInterval(scaled());
    }
    // Restarts the period from now (used where a fresh time-out is wanted, once per request
    // on the link's path). A running timer is not armed again on every call, which would
    // cost a timer registration each time: when it fires at its old time it finds the
    // period restarted since and waits out the rest first.
    void restart()
    {
        m_due.setRemainingTime(scaled(), Qt::PreciseTimer);
        if (m_timer.isActive() && m_timer.interval() == scaled()) {
            m_restarted = true;
            return;
        }
        m_restarted = false;
        m_timer.start(scaled());
    }
    void setScale(double factor)
    {
        m_scale = factor > 0 ? factor : 1.0;
        m_restarted = false;
        if (m_timer.isActive())
            m_timer.start(scaled());
        else
            m_timer.setInterval(scaled());
    }

signals:
    void timeout();

private:
    void fired()
    {
        if (m_restarted) {
            const qint64 left = m_due.remainingTime();
            if (left > 0) {
                m_timer.start(int(left)); // the rest of the restarted period, then on as before
                return;
            }
            m_restarted = false;
        }
        if (m_timer.interval() != scaled())
            m_timer.start(scaled()); // back to the full period after waiting out a rest
        emit timeout();
    }
    int scaled() const { return std::max(1, int(std::lround(m_interval * m_scale))); }

    QTimer m_timer;
    int m_interval;
    double m_scale = 1.0;
    QDeadlineTimer m_due;     // end of the period restart() began
    bool m_restarted = false; // restart() moved the end past the timer's own time-out
};

} // namespace vc
