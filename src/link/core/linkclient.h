#pragma once
// What a device page offers the bus link: the link routes a reply to the open page of
// the family whose code is in Sendekennung, when the reply comes from that page's
// selected device and answers the request outstanding.

#include "link/core/frames.h"

#include <QString>

namespace vc {

class LinkClient
{
public:
    virtual ~LinkClient() = default;

    // Device type code of the family (160 for KV16, ...).
    virtual int familyCode() const = 0;
    // Bus address of the device the page's run is bound to (the selected record when idle).
    virtual int deviceBusAddress() const = 0;
    // Reply handler Datenempfang_<m>.
    virtual void Datenempfang(const Type_RXData &rx) = 0;
    // Re-enables the page's transfer buttons (Sendenausblenden_<m>).
    virtual void Sendenausblenden() = 0;
    // Befehlsfolge_<m>: a command sequence runs.
    virtual bool befehlsfolge() const = 0;
    virtual void setBefehlsfolge(bool on) = 0;
    // Wiederholung_<m>: a repeated bus test runs.
    virtual bool wiederholung() const { return false; }
    // Does this reply answer the request outstanding (tx)? Default: same command code,
    // and for command 63 the same sub-code. Byte-addressed families also compare the address.
    virtual bool answersRequest(const Type_RXData &rx, const Type_TXData &tx) const
    {
        if (rx.Data[1] != tx.Data[1])
            return false;
        if (tx.Data[1] == 63)
            return rx.Data[2] == tx.Data[2];
        return true;
    }
    // Stop and Cancel: end every run of this page (flags, page timers that send).
    virtual void stopRun() {}
    // An error text the handler leaves for the link to show after the dispatch
    // (Fehlertext_<m>); cleared by the link once shown.
    virtual QString takeFehlertext() { return {}; }
};

} // namespace vc
