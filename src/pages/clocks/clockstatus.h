#pragma once
// The status reply (63/1) of the network and master clocks: the device clock, the last
// SNTP synchronisation, the DCF output state, daylight saving, counters and processor.
// Each clock names the record members that take the values.

#include "pages/clocks/clocktime.h"
#include "shell/core/pagehelpers.h"
#include "pages/common/core/blockcodec.h"

#include <algorithm>

namespace vc {

template <typename R>
struct ClockStatusMembers {
    QString R::*weekday;
    QString R::*date;
    QString R::*time;
    QString R::*ntpWeekday;
    QString R::*ntpDate;
    QString R::*ntpTime;
    quint8 R::*dcfOut;
    quint8 R::*summerTime;
    quint8 R::*summerTimeOld;
    qint32 R::*powerOn;
    qint32 R::*brownOut;
    qint32 R::*watchdog;
    qint32 R::*ntpErrors;
    QString R::*processorId;
    QString R::*processorRevision;
    QString R::*gatewayMac; // the bus test's echo (63/0) carries it, and the DCF output state
    bool R::*clockUnknown;
    bool R::*ntpUnknown;
};

template <typename R>
void storeClockStatus(R &r, const FrameBytes &d, const ClockStatusMembers<R> &m)
{
    r.*m.dcfOut = d[4];
    r.*m.powerOn = d[5] * 256 + d[6];
    r.*m.processorId = GetHexstring(d[8]) + GetHexstring(d[9]) + GetHexstring(d[10]);
    // The year byte (year - 2000) serves both readings; the weekday bytes count from
    // Sunday = 0. A reading that names no day and time that exist (a clock never set
    // answers zeros) is unknown, and its bytes are never taken for a time.
    r.*m.clockUnknown = !clockStatusReadingExists(d[13], d[12], d[11], d[15], d[16], d[17]);
    if (!(r.*m.clockUnknown)) {
        r.*m.date = clockStatusDate(d[13], d[12], d[11]);
        r.*m.weekday = WT_to_String(d[14] + 1, r.*m.weekday);
        r.*m.time = clockStatusTime(d[15], d[16], d[17]);
    }
    r.*m.ntpUnknown = !clockStatusReadingExists(d[22], d[21], d[11], d[24], d[25], d[26]);
    if (!(r.*m.ntpUnknown)) {
        r.*m.ntpDate = clockStatusDate(d[22], d[21], d[11]);
        r.*m.ntpWeekday = WT_to_String(d[23] + 1, r.*m.ntpWeekday);
        r.*m.ntpTime = clockStatusTime(d[24], d[25], d[26]);
    }
    r.*m.summerTime = d[18];
    r.*m.summerTimeOld = d[19];
    r.*m.ntpErrors = d[27];
    r.*m.brownOut = d[28] * 256 + d[29];
    r.*m.watchdog = d[30] * 256 + d[31];
    r.*m.processorRevision = QString(QChar(QLatin1Char('A').unicode() + std::min<int>(d[32], 25)));
}

} // namespace vc
