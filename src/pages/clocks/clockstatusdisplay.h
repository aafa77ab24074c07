#pragma once
// The device clock as a clock's status reports it (QVx, ZLx): "Systemzeit <model>" with
// the status button, the polling box and the summer-time state, the last SNTP
// synchronisation, the DCF output state with its button and the manual synchronisation,
// in rows 2..4 of the settings tab's grid.

#include "pages/clocks/clockpanels.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;

namespace vc {

class ClockStatusDisplay
{
public:
    struct Handlers {
        std::function<void()> take, dcf, sync;
        // Registers a button that sends (enabled only while the link is idle).
        std::function<void(QWidget *)> addTransferControl;
    };
    void build(Captions &captions, QWidget *page, QGridLayout *grid, const QString &suffix,
               const ClockStatusTexts &texts, const char *syncGerman, const Handlers &handlers);

    // What the record holds of the status.
    struct Values {
        QString weekday, date, time, ntpWeekday, ntpDate, ntpTime;
        int summerTime = 255;
        int dcfOut = 255;
        bool clockUnknown = false; // the status named no time: shown as unknown
        bool ntpUnknown = false;
    };
    // A manual synchronisation counts as done once the SNTP time agrees with the device
    // clock and `moved` holds (the ZLx: it moved on from the one before); then the
    // polling stops and *syncStart clears. An unknown reading never agrees.
    void show(const Values &v, bool moved, bool *overcurrent, bool *syncStart, bool german);
    QCheckBox *polling() const { return m_status.poll; }

private:
    ClockStatusBox m_status;
    QLabel *m_ntpWeekday = nullptr;
    QLabel *m_ntpDate = nullptr;
    QLabel *m_ntpTime = nullptr;
    QLabel *m_dcfState = nullptr;
    QLabel *m_syncState = nullptr;
};

} // namespace vc
