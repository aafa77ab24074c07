// A full PW16 Receive (31 exchanges: opening, identity, 27 memory spans, live values, end)
// beside the raw UDP ping-pong of a datagram of the same size.
#include "pagebench.h"
#include "pages/inputs/pw16page.h"

namespace {
vc::TPW16 &record()
{
    return vc::project().pools.PW16.records[0];
}
} // namespace

int main(int argc, char **argv)
{
    vc::bench::PageBench<vc::TFPW161> b{"PW16 Receive", 161, 80, 20, 31, {}, {}, {}, {}, {}};
    b.rawRequest.Data[1] = 1;
    b.rawRequest.Data[2] = 28;
    b.rawRequest.Data[4] = 188;
    b.rawRequest.DestAdd = 80;
    b.prepare = [](quint16 port, vc::devsim::SimDevice &device) {
        // A card with every name set: one without names is reported by the Receive.
        device.setMemoryName(160, "Messprobe");
        for (int n = 1; n <= 16; ++n)
            device.setMemoryName(188 + 28 * (n - 1), "Eingang " + QByteArray::number(n));
        auto &pool = vc::project().pools.PW16;
        pool.records.resize(1);
        pool.count = 1;
        pool.knoten = 0;
        vc::initRecord(pool.records[0]);
        pool.records[0].IP_PW16 = QStringLiteral("127.0.0.2");
        pool.records[0].Port_PW16 = port;
    };
    b.spoil = [] {
        record().Geraetename_PW16 = QStringLiteral("x");
        record().Eingangsname_PW16[16] = QStringLiteral("x");
    };
    b.check = []() -> QString {
        if (record().Geraetename_PW16 != QStringLiteral("Messprobe") || record().Eingangsname_PW16[16] != QStringLiteral("Eingang 16"))
            return QStringLiteral("record wrong: names '%1', '%2'").arg(record().Geraetename_PW16, record().Eingangsname_PW16[16]);
        return {};
    };
    b.start = [](vc::TFPW161 &page) { page.BReceive_PW16Click(); };
    return vc::bench::runPageBench(argc, argv, b);
}
