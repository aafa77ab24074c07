#pragma once
// Fixture of the QVx page tests: the generic page fixture with a simulated QVx, the PC's
// daylight-saving table at its defaults, and the device holding the same table.

#include "../common/pagefixture.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/qvxpage.h"
#include "qvxdevice.h"
#include "shell/core/settings.h"

namespace vc::test {

// The settings' defaults: summer time from the last Sunday of March 2:00 to the last
// Sunday of October 3:00.
inline void setDefaultDstTable()
{
    for (int y = 1; y <= kSummerYears; ++y) {
        const SummerEntry start = defaultSummerStart(kFirstSummerYear - 1 + y);
        const SummerEntry end = defaultSummerEnd(kFirstSummerYear - 1 + y);
        for (int k = 0; k < 4; ++k) {
            app().Sommerstart[size_t(k + 1)][size_t(y)] = start[size_t(k)];
            app().Sommerende[size_t(k + 1)][size_t(y)] = end[size_t(k)];
        }
    }
}

// A simulated clock holding the settings' default summer-time rows, the settings set to
// them too.
template <typename Device>
void holdDefaultDstTable(Device &device)
{
    setDefaultDstTable();
    device.setDstRows(app().Sommerstart, app().Sommerende);
}

// A clock's name block holding `name` as a Send writes it: `length` characters from
// Data[32] down, blank-padded.
inline void putClockName(std::array<quint8, 33> &block, const QString &name, int length)
{
    const QByteArray bytes = name.toLatin1();
    for (int i = 0; i < length; ++i)
        block[size_t(32 - i)] = i < bytes.size() ? quint8(bytes.at(i)) : quint8(' ');
}

class QvxFixture : public PageFixture<TFNTP1, TPQVx, devsim::QvxDevice>
{
protected:
    QvxFixture() : PageFixture("127.0.30.2", "127.0.30.1") {}

    void SetUp() override
    {
        PageFixture::SetUp();
        holdDefaultDstTable(*device);
        // The device's network block holds the record's address.
        FrameBytes d{};
        putNetworkAddress(d, qvxProtocol(), {rec().IP_QVx, rec().Port_QVx});
        for (int i = 12; i <= 32; ++i)
            device->network[size_t(i)] = d[i];
        device->network[12] = rec().Zeitzone_QVx;
        // The device holds the record's name (an erased one is named by the Receive).
        putClockName(device->name, rec().Geraetename_QVx, kQvxNameLength);
        page->afterOpen();
    }
};

} // namespace vc::test
