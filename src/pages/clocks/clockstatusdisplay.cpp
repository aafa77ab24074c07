/*
 * Builds the status column of a clock page and shows a status reply in it. build must run before
 * show, because show writes into the labels and the polling box that build stores. build connects
 * each of the three buttons to its handler and hands it to addTransferControl. show fills both
 * readings, the summer-time state and the DCF state, then picks the synchronisation state from the
 * two readings.
 */
#include "pages/clocks/clockstatusdisplay.h"

#include "pages/common/pagewidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vc {

void ClockStatusDisplay::build(Captions &captions, QWidget *page, QGridLayout *grid, const QString &suffix,
                               const ClockStatusTexts &texts, const char *syncGerman, const Handlers &handlers)
{
    // The suffix gets its leading underscore here: "QVx" becomes "_QVx".
    m_status = clockStatusBox(captions, page, QLatin1Char('_') + suffix, texts);
    QObject::connect(m_status.take, &QPushButton::clicked, page, handlers.take);
    handlers.addTransferControl(m_status.take);
    // The third column: the device's clock, its DCF output and its synchronisation.
    grid->addWidget(m_status.box, 0, 2);

    auto *sync = named(new QGroupBox(page), QStringLiteral("GBSynczeit"));
    captions.add(sync, syncGerman, "Last SNTP synchronization ");
    auto *syncLine = new QHBoxLayout(sync);
    syncLine->addLayout(clockReading(sync, QStringLiteral("_NTP"), &m_ntpWeekday, &m_ntpDate, &m_ntpTime));
    grid->addWidget(sync, 2, 1);

    QPushButton *dcf = nullptr;
    // dcfOutputPanel sets dcf, so it must be called before the connect below uses it.
    grid->addWidget(dcfOutputPanel(captions, page, &m_dcfState, &dcf), 1, 2);
    QObject::connect(dcf, &QPushButton::clicked, page, handlers.dcf);
    handlers.addTransferControl(dcf);

    QPushButton *manual = nullptr;
    grid->addWidget(manualSyncPanel(captions, page, &manual, &m_syncState), 2, 2);
    QObject::connect(manual, &QPushButton::clicked, page, handlers.sync);
    handlers.addTransferControl(manual);
    grid->setRowStretch(3, 1);
}

namespace {
// An unknown reading shows as unknown in its date label, with no weekday and no time.
void showReading(QLabel *weekday, QLabel *date, QLabel *time, const QString &w, const QString &d, const QString &t,
                 bool unknown, bool german)
{
    weekday->setText(unknown ? QString() : w);
    date->setText(unknown ? unknownText(german) : d);
    time->setText(unknown ? QString() : t);
}
} // namespace

void ClockStatusDisplay::show(const Values &v, bool moved, bool *overcurrent, bool *syncStart, bool german)
{
    showReading(m_status.weekday, m_status.date, m_status.time, v.weekday, v.date, v.time, v.clockUnknown, german);
    showReading(m_ntpWeekday, m_ntpDate, m_ntpTime, v.ntpWeekday, v.ntpDate, v.ntpTime, v.ntpUnknown, german);
    showSummerTimeState(m_status.summerTime, v.summerTime, german);
    showDcfOutputState(m_dcfState, v.dcfOut, overcurrent, german);
    // Both readings must be known and agree on date, weekday and hours:minutes; left(5) ignores
    // seconds, so "12:30:05" matches "12:30:59". The time must be non-empty and moved true.
    const bool synchronised = !v.clockUnknown && !v.ntpUnknown && v.ntpDate == v.date && v.ntpWeekday == v.weekday
                              && v.ntpTime.left(5) == v.time.left(5) && !v.time.isEmpty() && moved;
    // A match outranks an unknown device clock, which outranks a pending manual synchronisation.
    const SyncState sync = synchronised     ? SyncState::Synchronised
                           : v.clockUnknown ? SyncState::ClockUnknown
                           : *syncStart     ? SyncState::Waiting
                                            : SyncState::None;
    showSyncState(m_syncState, sync, german);
    // Once synchronised, polling stops and the pending flag clears, so later replies show no state
    // instead of waiting.
    if (synchronised) {
        m_status.poll->setChecked(false);
        *syncStart = false;
    }
}

} // namespace vc
