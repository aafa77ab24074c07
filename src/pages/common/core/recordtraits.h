#pragma once
// The fields every device record has (name, firmware, serial, board version, device
// id, LAN access, bus address and its range, reset counters, processor id, protocol), reached
// through one traits type per family. A family without one of them leaves its member
// pointer null. RecordAccess finds the selected record and the one a run is bound to.

#include "pages/common/core/runrecipe.h"
#include "shell/core/project.h"

#include <QString>
#include <type_traits>

namespace vc {

// Specialised once per family (next to its description, through VC_RECORD_TRAITS):
//   static constexpr int typeCode; static constexpr const char *suffix;
//   static Pool<R> &pool();
//   static constexpr <member pointers> name, firmware, serial, boardVersion, deviceId,
//       ip, port, busAddress, powerOn, brownOut, watchdog, processorId, protocol;
//   static constexpr int busMin, busMax;
template <typename R>
struct RecordTraits;

// The traits of family M, whose record R names its fields in the common way
// (Geraetename_M, Firmware_M, ... Proz_ID_M), type code `code`, bus addresses min..max.
#define VC_RECORD_TRAITS(R, M, code, min, max)                                                                  \
    template <>                                                                                                  \
    struct RecordTraits<R> {                                                                                     \
        static constexpr int typeCode = code;                                                                    \
        static constexpr const char *suffix = #M;                                                                \
        static Pool<R> &pool() { return project().pools.M; }                                                     \
        static constexpr auto name = &R::Geraetename_##M;                                                        \
        static constexpr auto firmware = &R::Firmware_##M;                                                       \
        static constexpr auto serial = &R::Seriennummer_##M;                                                     \
        static constexpr auto boardVersion = &R::Kennung_HW_##M;                                                 \
        static constexpr auto deviceId = &R::Kennung_FW_##M;                                                     \
        static constexpr auto ip = &R::IP_##M;                                                                   \
        static constexpr auto port = &R::Port_##M;                                                               \
        static constexpr auto busAddress = &R::Geradr_##M;                                                       \
        static constexpr int busMin = min;                                                                       \
        static constexpr int busMax = max;                                                                       \
        static constexpr auto powerOn = &R::PowerOn_##M;                                                         \
        static constexpr auto brownOut = &R::BrownOut_##M;                                                       \
        static constexpr auto watchdog = &R::Watchdog_##M;                                                       \
        static constexpr auto processorId = &R::Proz_ID_##M;                                                     \
        static constexpr auto protocol = &R::Protokoll_##M;                                                      \
    }

template <typename R>
class RecordAccess
{
public:
    using Traits = RecordTraits<R>;

    static R *at(int index)
    {
        auto &pool = Traits::pool();
        if (index < 0 || index >= int(pool.records.size()))
            return nullptr;
        return &pool.records[size_t(index)];
    }
    static int selectedIndex() { return Traits::pool().knoten; }
    static R *selected() { return at(selectedIndex()); }

    // Record index, IP, port and bus address of the record at index.
    static RunBinding target(int index)
    {
        RunBinding b;
        const R *r = at(index);
        if (!r)
            return b;
        b.recordIndex = index;
        b.ip = r->*Traits::ip;
        b.port = r->*Traits::port;
        b.busAddress = r->*Traits::busAddress;
        return b;
    }

    // The text shown of a record's identity.
    static QString name(const R &r) { return r.*Traits::name; }
};

} // namespace vc
