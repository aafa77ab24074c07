#pragma once
// The requests and replies every family shares, with the family's own byte layout as
// data: bus test, address change, identity, counters, setup and factory data. Plain
// functions over the frame and the record; the page's panels call them.

#include "link/core/frames.h"
#include "pages/common/core/blockcodec.h"
#include "pages/common/core/factorywrites.h"
#include "pages/common/core/identitydisplay.h"
#include "pages/common/core/recordtraits.h"
#include "shell/core/cp1252.h"
#include "shell/core/pagehelpers.h"

#include <QByteArray>
#include <QVector>
#include <array>
#include <optional>

namespace vc {

// Four bytes a request starts with (Data[1..4]).
using FrameHead = std::array<quint8, 4>;

struct AddressChangeData {
    FrameHead request{17, 62, 0, 15}; // Data[1..4]; the new address follows in Data[5]
    FrameHead acknowledge{17, 62, 0, 15}; // Data[1..4] of the device's acknowledgement
    // Shown for a typed address outside the family's range (%1, %2: its limits).
    MessageText outOfRange{"Die Adresse muss im Bereich %1 bis %2 liegen!",
                           "The range of addresses must be from %1 to %2!"};

    // The later modules' change: request and acknowledgement 17/62/0/16.
    void useCode16()
    {
        request = {17, 62, 0, 16};
        acknowledge = {17, 62, 0, 16};
    }
    // The range message of the later modules ("im Bereich von %1 bis %2").
    void useRangeFromTo()
    {
        outOfRange = {"Die Adresse muss im Bereich von %1 bis %2 liegen!",
                      "The range of addresses must be from %1 to %2!"};
    }
};

struct IdentityLayout {
    // Modules whose identity reply starts with the serial number (year, month, number),
    // then board version and device id.
    static IdentityLayout serialFirst()
    {
        IdentityLayout l;
        l.year = 2;
        l.month = 3;
        l.numberHigh = 4;
        l.numberLow = 5;
        l.boardVersion = 6;
        l.deviceId = 7;
        return l;
    }

    // The factory report 63/7 (Data[10] = 1 marks it as carrying values): board version,
    // device id and the serial number at the places given; no firmware.
    static IdentityLayout factoryReport(int boardVersion = 11, int deviceId = 12, int serialFirst = 13)
    {
        return {7, boardVersion, deviceId, serialFirst, serialFirst + 1, serialFirst + 2, serialFirst + 3, 0, 0};
    }

    int request = 42;      // Data[1] of the request and its reply (the report: its Data[2])
    int boardVersion = 2;  // Data positions in the reply
    int deviceId = 3;
    int year = 4;
    int month = 5;
    int numberHigh = 6;
    int numberLow = 7;
    int firmwareFirst = 13; // 0: the reply carries no firmware text
    int firmwareLast = 32;
};

struct CounterLayout {
    FrameHead request{63, 1, 0, 0}; // Data[1..2] matter; the rest is 0
    int okPos = 3;                  // the reply counts only when Data[okPos] is 0 (0: always)
    int powerOn = 8;                // big-endian words
    int brownOut = 10;
    int watchdog = 12;
    int processorId = 14;           // three bytes as six hex digits
};

// A counter that can be reset, with the factory write that clears it.
struct CounterReset {
    const char *objectName; // the radio button that chooses it
    const char *caption;
    FactoryFrame frame;
};

// ---- frames ----

// 63, 0, then the bus-test filler in Data[3..32].
inline void buildBusTest(FrameBytes &d, quint8 filler)
{
    d[1] = 63;
    d[2] = 0;
    fillData(d, 3, 32, filler);
}

inline void buildAddressChange(FrameBytes &d, const AddressChangeData &a, int newAddress, quint8 filler)
{
    for (int i = 0; i < 4; ++i)
        d[1 + i] = a.request[size_t(i)];
    d[5] = quint8(newAddress);
    fillData(d, 6, 32, filler);
}

inline bool isAddressAcknowledge(const Type_RXData &rx, const AddressChangeData &a)
{
    for (int i = 0; i < 4; ++i) {
        if (rx.Data[1 + i] != a.acknowledge[size_t(i)])
            return false;
    }
    return true;
}

// The factory data read over the service command: 63/7, the service code, 1 in Data[10].
inline void buildServiceRead(FrameBytes &d, const QByteArray &serviceCode)
{
    d[1] = 63;
    d[2] = 7;
    putBytes(d, 3, serviceCode, 7);
    d[10] = 1;
    fillData(d, 11, 32, 0);
}

// A whole typed number in min..max, else the fallback.
int typedNumber(const QString &text, int min, int max, int fallback);
// The same, checked: nullopt when the text is no whole number in min..max.
std::optional<int> checkedNumber(const QString &text, int min, int max);

// ---- replies into the record ----

template <typename R>
void storeIdentity(R &r, const Type_RXData &rx, const IdentityLayout &l = {})
{
    using T = RecordTraits<R>;
    r.*T::boardVersion = rx.Data[l.boardVersion];
    r.*T::deviceId = rx.Data[l.deviceId];
    r.*T::serial = GetSeriennummer(rx.Data[l.year], rx.Data[l.month], rx.Data[l.numberLow],
                                   rx.Data[l.numberHigh]);
    if (l.firmwareFirst <= 0)
        return;
    QByteArray firmware;
    for (int i = l.firmwareFirst; i <= l.firmwareLast; ++i)
        firmware.append(char(rx.Data[i]));
    r.*T::firmware = identityText(firmware);
}

// False when the reply carries no counters (Data[okPos] not 0).
template <typename R>
bool storeCounters(R &r, const Type_RXData &rx, const CounterLayout &l = {})
{
    using T = RecordTraits<R>;
    if (l.okPos > 0 && rx.Data[l.okPos] != 0)
        return false;
    r.*T::powerOn = rx.Data[l.powerOn] * 256 + rx.Data[l.powerOn + 1];
    r.*T::brownOut = rx.Data[l.brownOut] * 256 + rx.Data[l.brownOut + 1];
    r.*T::watchdog = rx.Data[l.watchdog] * 256 + rx.Data[l.watchdog + 1];
    r.*T::processorId = GetHexstring(rx.Data[l.processorId]) + GetHexstring(rx.Data[l.processorId + 1])
                        + GetHexstring(rx.Data[l.processorId + 2]);
    return true;
}

// The firmware text names a version the configuration needs a newer one of: the number
// in its characters 13-14 is 1, 2 or 3.
bool firmwareTooOld(const QString &firmware);

} // namespace vc
