// The receive scan on arbitrary datagrams: it never crashes or reads out of bounds, every
// frame it reports lies inside the datagram with the CRC verdict the bytes give, and the
// link hands a page only frames whose CRC holds. No socket: sends go to a sink and the
// datagrams are fed straight into the receive path.
#include "link/core/buslink.h"
#include "link/core/framecodec.h"
#include "shell/core/appstate.h"

#include <QCoreApplication>
#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "scan_fuzz: %s\n", what);
        std::abort();
    }
}

// A page that takes every reply of its device and asks again at once, so every frame of
// a datagram that the link considers a reply reaches it.
class GreedyPage : public vc::LinkClient
{
public:
    int familyCode() const override { return 160; }
    int deviceBusAddress() const override { return address; }
    void Datenempfang(const vc::Type_RXData &rx) override
    {
        routed.append(rx);
        vc::BusLink::instance().Senden();
    }
    void Sendenausblenden() override {}
    bool befehlsfolge() const override { return false; }
    void setBefehlsfolge(bool) override {}
    bool answersRequest(const vc::Type_RXData &, const vc::Type_TXData &) const override
    {
        return true;
    }

    int address = 64;
    QList<vc::Type_RXData> routed;
};

GreedyPage *g_page = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    vc::BusLink &link = vc::BusLink::instance();
    link.setSendSinkForTests([](const QByteArray &, const QHostAddress &, quint16) {});
    vc::LinkState &s = link.state();
    s.HDB2 = 0x59;
    s.HDB2_RF = 0x58;
    s.HDB1 = 0x4A;
    s.Sendekennung = 160;
    s.IP_Address = QStringLiteral("127.0.0.2");
    s.Sende_IP = QStringLiteral("127.0.0.2"); // handed to the sink, never to a socket
    s.Sende_Port = 2004;
    g_page = new GreedyPage;
    link.registerPage(g_page);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));

    // The pure scan, with the header values of the pages and with ones taken from the input.
    const quint8 hdb2rf = size > 0 ? quint8(data[0] & 0xFC) : 0x58;
    const int hdb1 = size > 1 ? data[1] : 0x4A;
    for (const auto &[rf, h1] : {std::pair<quint8, int>{0x58, 0x4A}, {hdb2rf, hdb1}}) {
        const vc::ScanResult scan = vc::scanDatagram(datagram, rf, h1);
        require(scan.tooShort == (size <= 39), "too-short verdict");
        int last = -1;
        for (const vc::ScannedFrame &f : scan.frames) {
            require(f.offset > last && f.offset + 38 < int(size), "frame outside the datagram");
            require(quint8(datagram.at(f.offset)) == vc::kSync, "frame without sync");
            const bool crcOk = vc::crc16(reinterpret_cast<const quint8 *>(datagram.constData()) + f.offset + 1, 38) == 0;
            require(f.crcOk() == crcOk, "CRC verdict");
            last = f.offset + 38;
        }
    }

    // Through the link: only CRC-sound frames of the page's device reach the page, and no
    // more frames of one datagram than the link takes from it.
    const vc::ScanResult scan =
        vc::scanDatagram(datagram, 0x58, 0x4A, vc::BusLink::kMaxFramesPerDatagram);
    require(scan.frames.size() <= vc::BusLink::kMaxFramesPerDatagram, "frame limit");
    g_page->routed.clear();
    g_page->address = size > 6 ? data[size / 2] : 64;
    vc::BusLink &link = vc::BusLink::instance();
    link.Senden();
    link.receiveDatagram(datagram, QStringLiteral("127.0.0.2"));
    QList<vc::Type_RXData> expected;
    for (const vc::ScannedFrame &f : scan.frames) {
        if (f.crcOk() && f.rx.SourceAdd == g_page->address)
            expected.append(f.rx);
    }
    require(g_page->routed.size() == expected.size(), "routed frames");
    for (qsizetype i = 0; i < expected.size(); ++i) {
        require(g_page->routed[i].ACKBits != 4, "CRC-failed frame routed");
        require(g_page->routed[i].Data == expected[i].Data, "routed data differs");
    }
    return 0;
}
