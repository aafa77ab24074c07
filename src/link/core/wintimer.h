#pragma once
// A QTimer with the semantics the link's timing relies on: enabling a running timer does
// not restart it, and changing the interval restarts it only when the value differs.
// A scale factor lets tests run the described intervals faster.

#include <QObject>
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
        connect(&m_timer, &QTimer::timeout, this, &WinTimer::timeout);
    }

    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool on)
    {
        if (on == m_timer.isActive())
            return;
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
        if (m_timer.isActive())
            m_timer.start(scaled());
        else
            m_timer.setInterval(scaled());
    }
    // Restarts the period from now (used where a fresh time-out is wanted).
    void restart() { m_timer.start(scaled()); }
    void setScale(double factor)
    {
        m_scale = factor > 0 ? factor : 1.0;
        if (m_timer.isActive())
            m_timer.start(scaled());
        else
            m_timer.setInterval(scaled());
    }

signals:
    void timeout();

private:
    int scaled() const { return std::max(1, int(std::lround(m_interval * m_scale))); }

    QTimer m_timer;
    int m_interval;
    double m_scale = 1.0;
};

} // namespace vc
