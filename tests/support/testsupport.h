#pragma once
// Helpers shared by the tests: a temporary program home, a scripted dialog service
// installed for the test's lifetime, and event-loop waits with a deadline.

#include "shell/core/dialogservice.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>

namespace vc::test {

// Resets the program state, makes a temporary program home with its folders and
// installs a ScriptedDialogs; undoes the dialog service on destruction.
class TestHome
{
public:
    TestHome();
    ~TestHome();
    QString path() const; // with trailing '/'
    ScriptedDialogs dialogs;

private:
    QTemporaryDir m_dir;
};

// Processes events until pred() holds or timeoutMs passes; returns pred().
bool waitUntil(const std::function<bool()> &pred, int timeoutMs = 5000);
// Processes events for ms milliseconds.
void pumpFor(int ms);
// Processes events until a timer of intervalMs has fired `ticks` times (or timeoutMs
// passes; returns whether it got there). For "nothing more happens" checks on timers:
// in that window a timer of the code under test with the same interval had as many
// chances to fire, however busy the machine is.
bool waitTimerTicks(int intervalMs, int ticks, int timeoutMs = 30000);

} // namespace vc::test
