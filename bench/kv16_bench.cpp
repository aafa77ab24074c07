// A full KV16 Receive (31 exchanges: opening, identity, 28 blocks, end) beside the raw
// UDP ping-pong of a datagram of the same size.
#include "kv16device.h"
#include "pagebench.h"
#include "pages/outputs/kv16page.h"

namespace {
vc::TKV16 &record()
{
    return vc::project().pools.KV16.records[0];
}
} // namespace

int main(int argc, char **argv)
{
    vc::bench::PageBench<vc::TFKV161> b{"KV16 Receive", 160, 64, 20, 31, {}, {}, {}, {}, {}};
    b.rawRequest.Data[1] = 181;
    b.rawRequest.Data[2] = 17;
    b.rawRequest.DestAdd = 64;
    b.prepare = [](quint16 port, vc::devsim::SimDevice &device) {
        // A module with every name set: one without names is reported by the Receive.
        auto &kv16 = static_cast<vc::devsim::KV16Device &>(device);
        kv16.setName(9, "Messprobe");
        for (int n = 1; n <= 16; ++n)
            kv16.setName(9 + n, "Ausgang " + QByteArray::number(n));
        auto &pool = vc::project().pools.KV16;
        pool.records.resize(1);
        pool.count = 1;
        pool.knoten = 0;
        vc::initRecord(pool.records[0]);
        pool.records[0].IP_KV16 = QStringLiteral("127.0.0.2");
        pool.records[0].Port_KV16 = port;
    };
    b.spoil = [] {
        record().Geraetename_KV16 = QStringLiteral("x");
        record().Relaisname_KV16[16] = QStringLiteral("x");
    };
    b.check = []() -> QString {
        if (record().Geraetename_KV16 != QStringLiteral("Messprobe") || record().Relaisname_KV16[16] != QStringLiteral("Ausgang 16"))
            return QStringLiteral("record wrong: names '%1', '%2'").arg(record().Geraetename_KV16, record().Relaisname_KV16[16]);
        return {};
    };
    b.start = [](vc::TFKV161 &page) { page.receive(); };
    return vc::bench::runPageBench(argc, argv, b);
}
