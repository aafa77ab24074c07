/*
 * Registers the TY4 class for type code 162 and answers its frames. handle() takes the reply from
 * answer() and then applies the two fault settings to it. answer() tries the numbered block reads
 * and writes over blocks first, then identity, address change and the command-63 subcommands, and
 * passes everything else to SimDevice::handle(). Block 0 Data[16] holds the bus address, so the
 * address change writes it and a setup reads it back.
 */
#include "ty4device.h"

namespace vc::devsim {

namespace {
// Constructed during static initialisation, so the family is registered before any device is
// created.
const FamilyRegistrar<TY4Device> ty4Registration;
} // namespace

TY4Device::TY4Device(int busAddress) : SimDevice(kFamilyCode, busAddress)
{
    identity.boardVersion = 12;
    identity.deviceId = 162;
    identity.firmware = "TY4-M168-1.05";
    // Each block starts zeroed with Data[1] set to its read code, e.g. block 2 holds 182.
    for (int b = 0; b < kBlocks; ++b) {
        blocks[b].fill(0);
        blocks[b][1] = quint8(180 + b);
    }
    // A fresh module as a new record describes it: monitoring off, VELMORA, beeper off,
    // all keys bistable with night light and 10 ms beeps, no names.
    blocks[0][31] = 255;
    for (int pos = 8; pos <= 11; ++pos)
        blocks[0][pos] = 10;
    blocks[0][30] = 2;
    blocks[0][29] = 255;
    blocks[0][19] = 0x0F;
    blocks[0][18] = 0x0F;
    blocks[0][17] = 96;
    // Block 0 Data[16] mirrors the bus address; answer() keeps it in step on an address change and
    // adopts it after a setup.
    blocks[0][16] = quint8(busAddress);
    // Blocks 1..5 are name blocks, whose length byte is at Data[32]; 0xFF there marks them erased.
    for (int b = 1; b < kBlocks; ++b)
        blocks[b][32] = 0xFF;
}

void TY4Device::setName(int block, const QByteArray &name)
{
    // The length byte keeps the full size even when characters are cut: only 29 fit, in Data[31]
    // down to Data[3], so a 30-character name stores 30 and its first 29 characters.
    blocks[block][32] = quint8(name.size());
    for (int i = 1; i <= name.size() && 32 - i >= 3; ++i)
        blocks[block][32 - i] = quint8(name.at(i - 1));
}

// The six blocks as their read replies carry them.
void TY4Device::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    // Visits block 0 to block 5, each from index 0 to 32 including its read code.
    for (BlockImage &block : blocks)
        visitStore(block, visit);
}

std::optional<Reply> TY4Device::handle(const Request &request)
{
    std::optional<Reply> reply = answer(request);
    // answerWith is keyed by the request code and only rewrites Data[1] of a reply that exists; a
    // silent request stays silent.
    const auto stray = answerWith.find(request.command());
    if (reply && stray != answerWith.end())
        reply->data[1] = quint8(stray->second);
    if (reply && setupFlag >= 0 && request.command() == 63 && request.data[2] == 227)
        reply->data[3] = quint8(setupFlag);
    return reply;
}

std::optional<Reply> TY4Device::answer(const Request &request)
{
    const int command = request.command();
    // Block codes are decided here first, so they never reach the branches below; a refused write
    // returns an empty reply, i.e. silence.
    if (std::optional<Reply> reply; blockRequest(request, blocks.data(), kBlocks, &reply))
        return reply;
    if (command == 42)
        return identityWithTemperature();
    if (command == 17) {
        Reply r = echo(request);
        // Only 17/62/0/16 moves the device, and only to 100..131. For example, 17/62/0/16/105
        // moves it to 105, while Data[5] 99 is still echoed but changes nothing.
        if (request.data[2] == 62 && request.data[3] == 0 && request.data[4] == 16) {
            const int next = request.data[5];
            if (next >= 100 && next <= 131) {
                setBusAddress(next);
                blocks[0][16] = quint8(next);
            }
        }
        return r;
    }
    if (command == 63) {
        const int sub = request.data[2];
        if (sub == 1)
            return countersReply();
        if (sub == 7)
            return serviceRead(request);
        if (sub == 8)
            return serviceWrite(request);
        std::optional<Reply> reply = SimDevice::handle(request);
        // The base answers the setup first. The switch needs a reply; setting sourceAddress keeps
        // the acknowledgement on the address the request reached before the move.
        if (sub == 227 && request.data[3] == 1) {
            // The module restarts with the configuration written; the address byte of
            // block 0 is its bus address from then on.
            const int next = blocks[0][16];
            if (reply && next >= 100 && next <= 131 && next != busAddress()) {
                reply->sourceAddress = busAddress();
                setBusAddress(next);
            }
        }
        return reply;
    }
    return SimDevice::handle(request);
}

Reply TY4Device::identityWithTemperature() const
{
    Reply r = serialFirstIdentityReply();
    // The temperature goes high byte first, e.g. 215 gives Data[8] 0 and Data[9] 215.
    r.data[8] = quint8(temperature >> 8);
    r.data[9] = quint8(temperature & 0xFF);
    return r;
}

std::optional<Reply> TY4Device::serviceRead(const Request &request) const
{
    // The reply needs both the service code from Data[3] and Data[10] 1; otherwise there is no
    // reply.
    if (!codeMatches(request, 3, codes().serviceCode) || request.data[10] != 1)
        return std::nullopt;
    return serviceIdentityReply();
}

std::optional<Reply> TY4Device::serviceWrite(const Request &request)
{
    if (!codeMatches(request, 3, codes().serviceCode)) {
        ++rejectedServiceFrames;
        return std::nullopt;
    }
    // Every frame with the right code is recorded and echoed, even one whose bytes match none of
    // the forms below.
    serviceWrites.append(QByteArray(reinterpret_cast<const char *>(&request.data[10]), 7));
    const quint8 *c = &request.data[10];
    // 51/1/x/v/62 sets board version (x 0) or device id (x 1). 2/y/m/hi/lo sets the serial, e.g.
    // hi 1, lo 44 gives number 300. 52/1/x/-/62 clears a counter (6, 8, 10).
    if (c[0] == 51 && c[1] == 1 && c[4] == 62) {
        if (c[2] == 0)
            identity.boardVersion = c[3];
        else if (c[2] == 1)
            identity.deviceId = c[3];
    } else if (c[0] == 2) {
        identity.year = c[1];
        identity.month = c[2];
        identity.number = quint16(c[3] * 256 + c[4]);
    } else if (c[0] == 52 && c[1] == 1 && c[4] == 62) {
        if (c[2] == 6)
            powerOn = 0;
        else if (c[2] == 8)
            brownOut = 0;
        else if (c[2] == 10)
            watchdog = 0;
    }
    return echo(request);
}

} // namespace vc::devsim
