#pragma once
// The bus link as a device page sees it: build a request, send it to a device (in a
// run, or as a single request), take the bus-test counter, and end the exchange. The
// link's own state (header bytes, addresses, resend counter) is written here and
// nowhere else on the page side.

#include "link/core/frames.h"
#include "pages/common/core/blockcodec.h"
#include "pages/common/core/runrecipe.h"

namespace vc {

class LinkClient;
class ProgressModel;

class PageLink
{
public:
    static PageLink &instance();

    void registerPage(LinkClient *page);
    void unregisterPage(LinkClient *page);

    // The request being built (TXData's data bytes).
    FrameBytes &request();
    const Type_TXData &outstanding() const;
    // Sends the request to the device of `family` at `target`, 32 data bytes with the
    // pages' header. timeconnectMs = 0 sends without arming the connect period (a bus
    // frame whose echo ends nothing).
    void send(int family, const RunBinding &target, int timeconnectMs);
    // The next bus-test filler byte (0..254, shared by all pages).
    quint8 nextTestCounter();
    quint8 testCounter() const;

    // The reply prologue of every page.
    void replyReceived();
    bool connected() const;
    // Ends the exchange: no resend, connection down.
    void disconnect();
    void stopResend();
    void clearResendCount();
    // The pages' header while the link is idle (shown by the monitor).
    void setPageHeader();
    ProgressModel &progress();

private:
    PageLink() = default;
};

} // namespace vc
