// A full ZLx event Receive (the opening, both halves of all 252 events, the end) beside
// the raw UDP ping-pong of a datagram of the same size.
#include "pagebench.h"
#include "pages/clocks/zlxevents.h"
#include "pages/clocks/zlxpage.h"

#include <optional>

namespace {
vc::TPZLx &record()
{
    return vc::project().pools.ZLx.records[0];
}
} // namespace

int main(int argc, char **argv)
{
    vc::bench::PageBench<vc::TFZL41> b{"ZLx event Receive", 153, 27, 4, 2 * vc::kZLxEvents + 2, {}, {}, {}, {}, {}};
    b.rawRequest.Data[1] = 43;
    b.rawRequest.DestAdd = 27;
    b.prepare = [](quint16 port, vc::devsim::SimDevice &device) {
        // The device holds 252 named events, written into it as the page writes them.
        vc::TPZLx events;
        vc::initRecord(events);
        for (int n = 1; n <= vc::kZLxEvents; ++n) {
            events.Ereignisname_ZLx[size_t(n)] = QStringLiteral("Glocke %1").arg(n);
            events.Einschaltzeit_ZLx[size_t(n)] = QStringLiteral("07:30");
        }
        for (int half = 0; half < 2 * vc::kZLxEvents; ++half) {
            vc::FrameBytes d{};
            vc::buildEventWrite(d, vc::zlxEventAddress(half / 2 + 1) + 16 * (half % 2), events);
            vc::devsim::Request q;
            std::copy_n(d.begin(), q.data.size(), q.data.begin());
            device.handle(q);
        }
        auto &pool = vc::project().pools.ZLx;
        pool.records.resize(1);
        pool.count = 1;
        pool.knoten = 0;
        vc::initRecord(pool.records[0]);
        pool.records[0].IP_ZLx = QStringLiteral("127.0.0.2");
        pool.records[0].Port_ZLx = port;
        pool.records[0].Kennung_FW_ZLx = 153;
        pool.records[0].Events_ZLx = vc::kZLxEvents;
    };
    // Every event's name comes from the device on every run, the same each time.
    static std::optional<vc::TPZLx> reference;
    b.spoil = [] {
        for (int n = 1; n <= vc::kZLxEvents; ++n)
            record().Ereignisname_ZLx[size_t(n)] = QStringLiteral("x");
    };
    b.check = []() -> QString {
        for (int n = 1; n <= vc::kZLxEvents; ++n) {
            if (record().Ereignisname_ZLx[size_t(n)] != QStringLiteral("Glocke %1").arg(n))
                return QStringLiteral("record wrong: event %1 '%2'").arg(n).arg(record().Ereignisname_ZLx[size_t(n)]);
        }
        if (!reference)
            reference = record();
        else if (!(record() == *reference))
            return QStringLiteral("record wrong: not the same as after the first run");
        return {};
    };
    b.start = [](vc::TFZL41 &page) { page.BReceive_ZLxClick(); };
    return vc::bench::runPageBench(argc, argv, b);
}
