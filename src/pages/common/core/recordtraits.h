#pragma once
// The fields every device record has (name, firmware, serial, board version, device
// id, LAN access, bus address and its range, reset counters, processor id), reached
// through one traits type per family. A family without one of them leaves its member
// pointer null. RecordAccess finds the selected record and the one a run is bound to.

#include "pages/common/core/runrecipe.h"
#include "shell/core/project.h"

#include <QString>
#include <type_traits>

namespace vc {

// Specialised once per family (next to its description):
//   static constexpr int typeCode; static constexpr const char *suffix;
//   static Pool<R> &pool();
//   static constexpr <member pointers> name, firmware, serial, boardVersion, deviceId,
//       ip, port, busAddress, powerOn, brownOut, watchdog, processorId;
//   static constexpr int busMin, busMax;
template <typename R>
struct RecordTraits;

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
