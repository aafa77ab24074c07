// A full KV16 Receive (31 exchanges: opening, identity, 28 blocks, end) beside the raw
// UDP ping-pong of a datagram of the same size.
#include "pagebench.h"
#include "pages/outputs/kv16page.h"

int main(int argc, char **argv)
{
    vc::bench::PageBench<vc::TFKV161> b{"KV16 Receive", 160, 64, 20, 31, {}, {}, {}};
    b.rawRequest.Data[1] = 181;
    b.rawRequest.Data[2] = 17;
    b.rawRequest.DestAdd = 64;
    b.prepare = [](quint16 port) {
        auto &pool = vc::project().pools.KV16;
        pool.records.resize(1);
        pool.count = 1;
        pool.knoten = 0;
        vc::initRecord(pool.records[0]);
        pool.records[0].IP_KV16 = QStringLiteral("127.0.0.2");
        pool.records[0].Port_KV16 = port;
    };
    b.start = [](vc::TFKV161 &page) { page.receive(); };
    return vc::bench::runPageBench(argc, argv, b);
}
