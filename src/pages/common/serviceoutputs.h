#pragma once
// A device's outputs switched by hand in service mode, one frame per switch, and the
// running light over them. Switching is asked once per device; each output shows
// "pending" until the device echoes the state; every frame goes to the device the first
// switch went to; and the outputs go off when the page stops, goes or moves on to
// another record, so nothing stays switched on by accident.

#include "pages/common/core/runrecipe.h"

#include <QObject>
#include <QVector>
#include <functional>

namespace vc {

class WinTimer;

class ServiceOutputs : public QObject
{
    Q_OBJECT
public:
    static constexpr int kAllOutputs = 255;

    struct Hooks {
        std::function<bool()> mayStart;          // service mode, no run, a record selected
        std::function<bool()> runActive;
        std::function<RunBinding()> selected;
        std::function<bool()> confirm;           // the one question per device
        // Sends output n's state (kAllOutputs with on = false: every output off).
        std::function<void(const RunBinding &, int n, bool on)> send;
        std::function<void(int n)> show;         // output n's state or pending mark changed
    };

    ServiceOutputs(int count, Hooks hooks, QObject *parent);

    bool isOn(int n) const;
    bool isPending(int n) const;
    bool lightOn() const;
    void setLightInterval(int ms);

    void click(int n);       // an output's button
    void startLight();       // the running light, every output in turn on and off
    void switchAllOff();     // the light stops, every output off
    // The device answered a switching frame (63/70). Its reply need not repeat what was
    // switched: it answers the oldest frame still unanswered.
    void acknowledged();

    // The page shows another record: its switching is asked again, and what was switched
    // on the last one goes off.
    void recordSelected(int index);
    // Stop and Cancel: the outputs go off once the link has ended what it was doing.
    void stopped();
    // The page starts to go: true when outputs were switched (the page switches them off
    // once it has released the rest).
    bool beginRelease();
    void deviceRemoved(int index);

private:
    void switchOutput(int n);
    void lightStep();
    bool valid(int n) const { return n >= 1 && n < m_on.size(); }

    Hooks m_hooks;
    QVector<bool> m_on;      // [1..count]
    QVector<bool> m_pending;
    QList<std::pair<int, bool>> m_unanswered; // frames sent: output (or all) and state
    WinTimer *m_light;
    int m_lightStep = 0;     // 1..2 * count: output (step + 1) / 2 toggles
    bool m_active = false;   // switched since the last all-off
    bool m_asked = false;    // the technician agreed for this device
    bool m_releasing = false;
    int m_lastRecord = -1;
    RunBinding m_target;     // the device the outputs are switched on
};

} // namespace vc
