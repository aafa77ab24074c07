#pragma once
// Counting frames on a link that resends. During a run the link's repeat beat sends the
// outstanding request again whenever it fires, also when the reply is already on its way,
// so on a busy machine a device may get a request twice. A test that counts what a device
// got folds each such repeat back into the request it repeats, and only repeats the link
// really made: a page that sends a request twice on its own is still seen twice.

#include "link/core/buslink.h"
#include "link/core/linkobserver.h"

#include <QList>

#include <algorithm>
#include <array>

namespace vc::test {

class ResendWatch : public LinkObserver
{
public:
    using Bytes = std::array<quint8, 33>; // Data[0..32] of a frame, as the simulator keeps them

    ResendWatch() { BusLink::instance().addObserver(this); }
    ~ResendWatch() override { BusLink::instance().removeObserver(this); }
    ResendWatch(const ResendWatch &) = delete;
    ResendWatch &operator=(const ResendWatch &) = delete;

    void frameSent(const SentFrame &f) override
    {
        ++m_sent;
        if (!f.resend)
            return;
        Bytes b{};
        std::copy_n(f.tx.Data.begin(), b.size(), b.begin());
        m_resent.append(b);
    }

    void frameReceived(const ReceivedFrame &) override { ++m_received; }

    int resends() const { return int(m_resent.size()); }
    int framesSent() const { return m_sent; }         // every frame the link sent, resends too
    int framesReceived() const { return m_received; } // every frame the link scanned
    void clear() { m_resent.clear(); }
    // Takes frames a test sent itself off the count of frames sent.
    void forgetSent(int frames) { m_sent -= frames; }

    // `frames` (in the order the device got them) without the link's repeats: a frame equal
    // to the one before it is dropped when the link resent that frame, once per resend.
    // bytesOf gives a frame's Data[0..32].
    template <typename List, typename BytesOf>
    List folded(const List &frames, BytesOf bytesOf) const
    {
        QList<Bytes> unmatched = m_resent;
        List out;
        for (const auto &frame : frames) {
            if (!out.isEmpty() && sameData(bytesOf(out.last()), bytesOf(frame))) {
                const auto it = std::find_if(unmatched.begin(), unmatched.end(), [&](const Bytes &b) {
                    return sameData(b, bytesOf(frame));
                });
                if (it != unmatched.end()) {
                    unmatched.erase(it);
                    continue;
                }
            }
            out.append(frame);
        }
        return out;
    }
    template <typename List>
    List folded(const List &frames) const
    {
        return folded(frames, [](const Bytes &b) -> const Bytes & { return b; });
    }

private:
    static bool sameData(const Bytes &a, const Bytes &b)
    {
        return std::equal(a.begin() + 1, a.end(), b.begin() + 1);
    }
    QList<Bytes> m_resent;
    int m_sent = 0;
    int m_received = 0;
};

} // namespace vc::test
