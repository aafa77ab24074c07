#include "pages/common/serviceoutputs.h"

#include "link/core/wintimer.h"

#include <QTimer>

namespace vc {

ServiceOutputs::ServiceOutputs(int count, Hooks hooks, QObject *parent)
    : QObject(parent), m_hooks(std::move(hooks)), m_on(count + 1, false), m_pending(count + 1, false),
      m_light(new WinTimer(500, this))
{
    connect(m_light, &WinTimer::timeout, this, [this] {
        if (m_hooks.runActive())
            return;
        if (++m_lightStep > 2 * (m_on.size() - 1))
            m_lightStep = 1;
        lightStep();
    });
}

bool ServiceOutputs::isOn(int n) const
{
    return valid(n) && m_on[n];
}

bool ServiceOutputs::isPending(int n) const
{
    return valid(n) && m_pending[n];
}

bool ServiceOutputs::lightOn() const
{
    return m_light->isEnabled();
}

void ServiceOutputs::setLightInterval(int ms)
{
    m_light->setInterval(ms);
}

void ServiceOutputs::click(int n)
{
    if (!valid(n) || !m_hooks.mayStart())
        return;
    if (!m_asked && !(m_asked = m_hooks.confirm()))
        return;
    switchOutput(n);
}

void ServiceOutputs::switchOutput(int n)
{
    if (!m_active) {
        // Every later frame, the final all-off included, goes to this device.
        m_target = m_hooks.selected();
        m_active = true;
    }
    m_on[n] = !m_on[n];
    m_pending[n] = true;
    m_hooks.show(n);
    m_unanswered.append({n, m_on[n]});
    m_hooks.send(m_target, n, m_on[n]);
}

void ServiceOutputs::startLight()
{
    if (!m_hooks.mayStart())
        return;
    if (!m_asked && !(m_asked = m_hooks.confirm()))
        return;
    m_light->setInterval(500);
    m_lightStep = 1;
    m_light->setEnabled(true);
    lightStep();
}

void ServiceOutputs::lightStep()
{
    if (m_lightStep >= 1 && m_lightStep <= 2 * (m_on.size() - 1))
        switchOutput((m_lightStep + 1) / 2);
}

void ServiceOutputs::switchAllOff()
{
    m_light->setEnabled(false);
    m_light->setInterval(0);
    m_lightStep = 0;
    if (m_target.recordIndex < 0)
        m_target = m_hooks.selected();
    for (int n = 1; n < m_on.size(); ++n) {
        m_on[n] = false;
        m_pending[n] = true;
        m_hooks.show(n);
    }
    // The all-off settles every output, so the frames before it need no answer of their
    // own: after Stop the link takes no reply to them, and the first answer that comes
    // now is taken for the all-off. Kept, they would hold an output pending for good.
    m_unanswered.clear();
    m_unanswered.append({kAllOutputs, false});
    m_hooks.send(m_target, kAllOutputs, false);
    m_active = false;
    m_target = RunBinding();
}

void ServiceOutputs::acknowledged()
{
    if (m_unanswered.isEmpty())
        return;
    const auto [n, on] = m_unanswered.takeFirst();
    // A click that came after the frame this answers keeps its output pending for its
    // own answer.
    for (int k = 1; k < m_on.size(); ++k) {
        if ((n == kAllOutputs || n == k) && m_pending[k] && m_on[k] == on) {
            m_pending[k] = false;
            m_hooks.show(k);
        }
    }
}

void ServiceOutputs::recordSelected(int index)
{
    if (index == m_lastRecord)
        return;
    m_lastRecord = index;
    m_asked = false;
    if (m_active && m_target.recordIndex != index)
        switchAllOff();
}

void ServiceOutputs::stopped()
{
    const bool switched = m_active || m_light->isEnabled();
    m_light->setEnabled(false);
    m_lightStep = 0;
    if (!switched || m_releasing)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!m_hooks.runActive())
            switchAllOff();
    });
}

bool ServiceOutputs::beginRelease()
{
    m_releasing = true;
    return m_active || m_light->isEnabled();
}

void ServiceOutputs::deviceRemoved(int index)
{
    if (m_active) {
        if (index == m_target.recordIndex)
            switchAllOff(); // to the address captured when switching began
        else if (index < m_target.recordIndex)
            --m_target.recordIndex;
    }
    if (index < m_lastRecord)
        --m_lastRecord;
    else if (index == m_lastRecord)
        m_lastRecord = -1;
}

} // namespace vc
