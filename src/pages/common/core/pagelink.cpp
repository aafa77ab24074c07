#include "pages/common/core/pagelink.h"

#include "link/core/buslink.h"
#include "link/core/codemask.h"
#include "link/core/packetmonitor.h"

namespace vc {

namespace {
// Acknowledge requested, CRC-16, 32 data bytes: the header every page sends.
constexpr int kPageHdb2 = 0x59;
constexpr int kPageHdb1 = 0x4A;
} // namespace

PageLink &PageLink::instance()
{
    static PageLink link;
    return link;
}

void PageLink::registerPage(LinkClient *page)
{
    BusLink::instance().registerPage(page);
}

void PageLink::unregisterPage(LinkClient *page)
{
    BusLink::instance().unregisterPage(page);
}

FrameBytes &PageLink::request()
{
    return BusLink::instance().state().TXData.Data;
}

const Type_TXData &PageLink::outstanding() const
{
    return BusLink::instance().state().TXData;
}

void PageLink::send(int family, const RunBinding &target, int timeconnectMs)
{
    BusLink &bus = BusLink::instance();
    LinkState &s = bus.state();
    s.Sendekennung = family;
    s.Sende_IP = target.ip;
    s.IP_Address = target.ip;
    s.Sende_Port = target.port;
    s.Port = target.port;
    bus.COMConnect();
    s.geradrsend = target.busAddress;
    s.geradr = target.busAddress;
    s.TXData.DestAdd = target.busAddress;
    if (timeconnectMs > 0)
        bus.armTimeconnect(timeconnectMs);
    else
        bus.disableTimeconnect();
    setPageHeader();
    s.TXData.NumOfDataBytes = 32;
    PacketMonitor::instance().aktualisieren(); // the monitor shows the protocol just set
    bus.Senden();
    // A single request is not sent again: a code it carried goes no further than this
    // frame (the next request is built in the same bytes). A request of a sequence keeps
    // it until its reply came, for the resend; the run clears it then.
    if (!bus.repeatTimerActive())
        clearCodeBytes(s.TXData.Data);
}

quint8 PageLink::nextTestCounter()
{
    LinkState &s = BusLink::instance().state();
    s.Testzaehlerbyte = s.Testzaehlerbyte < 254 ? quint8(s.Testzaehlerbyte + 1) : 0;
    return s.Testzaehlerbyte;
}

quint8 PageLink::testCounter() const
{
    return BusLink::instance().state().Testzaehlerbyte;
}

void PageLink::replyReceived()
{
    BusLink &bus = BusLink::instance();
    LinkState &s = bus.state();
    bus.setTimeconnectInterval(1000);
    s.Sendewiederholung = 0;
    s.TXData.DestAdd = s.geradrsend;
}

bool PageLink::connected() const
{
    return BusLink::instance().state().Connected;
}

void PageLink::disconnect()
{
    BusLink &bus = BusLink::instance();
    bus.state().Sendewiederholung = 0;
    bus.COMdisconnect();
}

void PageLink::stopResend()
{
    BusLink &bus = BusLink::instance();
    bus.state().Sendewiederholung = 0;
    bus.disableRepeatTimer();
}

void PageLink::clearResendCount()
{
    BusLink::instance().state().Sendewiederholung = 0;
}

void PageLink::setPageHeader()
{
    LinkState &s = BusLink::instance().state();
    s.HDB2 = kPageHdb2;
    s.HDB2_RF = quint8(kPageHdb2 - 1);
    s.HDB1 = kPageHdb1;
}

ProgressModel &PageLink::progress()
{
    return BusLink::instance().progress();
}

} // namespace vc
