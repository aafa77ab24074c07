#pragma once
// A page fixture driven by a family row: the row names the family's page, record and
// simulated device, its own loopback addresses and the values the test expects of it, so
// one typed test runs a shared behaviour over every family that has it.

#include "../common/pagefixture.h"

namespace vc::test {

// The family half of a row: its page, record and simulated device, its control-name suffix
// and its loopback addresses (127.0.SUBNET.<HOST>2 for the device, ...<HOST>1 for the
// program), each test with a subnet of its own.
#define VC_FAMILY_ROW(PAGE, RECORD, DEVICE, SUFFIX, SUBNET, HOST)                                              \
    using Page = PAGE;                                                                                        \
    using Record = RECORD;                                                                                    \
    using Device = DEVICE;                                                                                    \
    static constexpr const char *suffix = SUFFIX;                                                             \
    static constexpr const char *deviceIp = "127.0." SUBNET "." HOST "2";                                     \
    static constexpr const char *localIp = "127.0." SUBNET "." HOST "1";

template <typename Row>
class FamilyFixture : public PageFixture<typename Row::Page, typename Row::Record, typename Row::Device>
{
protected:
    using Base = PageFixture<typename Row::Page, typename Row::Record, typename Row::Device>;
    FamilyFixture() : Base(Row::deviceIp, Row::localIp) {}
    static QString name(const char *stem) { return QString::fromLatin1(stem) + QString::fromLatin1(Row::suffix); }
};

// Counts the frames of one command (and sub-code) the link takes from the wire (`count`)
// and those it sends (`sent`). The link tells its observers before the page sees a frame,
// in the same call, so once the count has risen the page has handled the frame too.
class ReplyCounter : public LinkObserver
{
public:
    ReplyCounter(int command, int subCode) : m_command(command), m_subCode(subCode)
    {
        BusLink::instance().addObserver(this);
    }
    ~ReplyCounter() override { BusLink::instance().removeObserver(this); }
    void frameReceived(const ReceivedFrame &f) override
    {
        if (f.rx.Data[1] == m_command && (m_subCode < 0 || f.rx.Data[2] == m_subCode))
            ++count;
    }
    void frameSent(const SentFrame &f) override
    {
        if (f.tx.Data[1] == m_command && (m_subCode < 0 || f.tx.Data[2] == m_subCode))
            ++sent;
    }
    int count = 0;
    int sent = 0;

private:
    int m_command;
    int m_subCode;
};

} // namespace vc::test
