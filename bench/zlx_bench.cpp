// A full ZLx event Receive (the opening, both halves of all 252 events, the end) beside
// the raw UDP ping-pong of a datagram of the same size.
#include "pagebench.h"
#include "pages/clocks/zlxpage.h"

int main(int argc, char **argv)
{
    vc::bench::PageBench<vc::TFZL41> b{"ZLx event Receive", 153, 27, 4, 2 * vc::kZLxEvents + 2, {}, {}, {}};
    b.rawRequest.Data[1] = 43;
    b.rawRequest.DestAdd = 27;
    b.prepare = [](quint16 port) {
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
    b.start = [](vc::TFZL41 &page) { page.BReceive_ZLxClick(); };
    return vc::bench::runPageBench(argc, argv, b);
}
