/*
 * Provides the base simulated device and the registry of family classes. A device keeps a byte
 * memory that starts as 0xFF and answers the frames every family shares: run framing, bus test,
 * identity, address change, and memory read and write. It also offers helpers that family classes
 * call from their own handle overrides: identity and counter replies, block reads and writes,
 * factory data and name spans. Write access opens only with a 245 frame carrying the write code,
 * and closes on 244, 227 or a rejected code. The fill helpers go through visitConfiguration, so
 * they reach whatever stores a family exposes.
 */
#include "simdevice.h"

#include <QHash>
#include <QRandomGenerator>

namespace vc::devsim {

namespace {
QHash<int, SimDeviceFactory> &registry()
{
    // A function-local static lets registrations made during other files' static initialisation
    // reach the table whatever the initialisation order.
    static QHash<int, SimDeviceFactory> r;
    return r;
}

const AccessCodes &noCodes()
{
    static const AccessCodes c{QByteArray(4, '\0'), QByteArray(6, '\0'), QByteArray(7, '\0'),
                               QByteArray(2, '\0'), {}};
    return c;
}
} // namespace

void registerFamily(int familyCode, SimDeviceFactory factory)
{
    // A second registration for the same code replaces the first.
    registry().insert(familyCode, std::move(factory));
}

bool hasFamily(int familyCode)
{
    return registry().contains(familyCode);
}

std::unique_ptr<SimDevice> createDevice(int familyCode, int busAddress)
{
    const auto it = registry().constFind(familyCode);
    // An unregistered code, or an empty factory, yields a plain SimDevice that answers only the
    // shared frames.
    if (it != registry().constEnd() && *it)
        return (*it)(busAddress);
    return std::make_unique<SimDevice>(familyCode, busAddress);
}

SimDevice::SimDevice(int familyCode, int busAddress)
    : m_familyCode(familyCode), m_busAddress(busAddress), m_memory(kMemorySize, char(0xFF))
{
}

SimDevice::~SimDevice() = default;

bool SimDevice::codeMatches(const Request &request, int first, const QByteArray &code)
{
    // An empty code never matches, so a device without that code rejects every frame that asks for
    // it.
    if (code.isEmpty())
        return false;
    for (int i = 0; i < code.size(); ++i) {
        // Code byte i is compared with Data[first + i], so a six-byte code at first 2 covers
        // Data[2..7].
        if (request.data[size_t(first + i)] != quint8(code.at(i)))
            return false;
    }
    return true;
}

const AccessCodes &SimDevice::codes() const
{
    return m_codes ? *m_codes : noCodes();
}

quint8 SimDevice::memoryAt(int address) const
{
    // Addresses are masked to 16 bits, so a range running past 0xFFFF continues at 0.
    return quint8(m_memory.at(address & 0xFFFF));
}

QByteArray SimDevice::memoryRange(int address, int length) const
{
    QByteArray out;
    for (int i = 0; i < length; ++i)
        out.append(char(memoryAt(address + i)));
    return out;
}

void SimDevice::setMemory(int address, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        m_memory[(address + i) & 0xFFFF] = bytes.at(i);
}

void SimDevice::setMemoryByte(int address, quint8 value)
{
    m_memory[address & 0xFFFF] = char(value);
}

void SimDevice::visitConfiguration(const std::function<void(quint8 &)> &visit)
{
    auto *bytes = reinterpret_cast<quint8 *>(m_memory.data());
    // Visits every memory byte in address order; families that keep their own stores override
    // this.
    for (int i = 0; i < kMemorySize; ++i)
        visit(bytes[i]);
}

void SimDevice::fillMemory(const std::function<quint8()> &next)
{
    visitConfiguration([&next](quint8 &b) { b = next(); });
    // Once the device answers at an address, keepReachable runs again after the fill, so a family
    // can put its own address back.
    if (!m_answeredAddress.isNull())
        keepReachable();
}

void SimDevice::answerAt(const QHostAddress &address, quint16 port)
{
    m_answeredAddress = address;
    m_answeredPort = port;
    // The address and port are stored first so that keepReachable sees them.
    keepReachable();
}

QByteArray SimDevice::memoryImage() const
{
    QByteArray image;
    // Only reads: the visitor is the same for filling and for listing.
    const_cast<SimDevice *>(this)->visitConfiguration([&image](quint8 &b) { image.append(char(b)); });
    return image;
}

void SimDevice::eraseMemory()
{
    fillMemory([] { return quint8(0xFF); });
}

void SimDevice::zeroMemory()
{
    fillMemory([] { return quint8(0); });
}

void SimDevice::randomMemory(quint32 seed)
{
    QRandomGenerator random(seed);
    fillMemory([&random] {
        // A quarter of the bytes fall in 0..31, a quarter in printable 0x20..0x7E, and half
        // anywhere in 0..255. The same seed gives the same contents.
        switch (random.bounded(4)) {
        case 0: return quint8(random.bounded(32));          // small numbers, name lengths
        case 1: return quint8(0x20 + random.bounded(0x5F)); // printable characters
        default: return quint8(random.bounded(256));
        }
    });
}

std::optional<Reply> SimDevice::handle(const Request &request)
{
    switch (request.command()) {
    case 63: return handleRun(request);
    case 42: return identityReply();
    case 17: return addressChange(request);
    case 1: return memoryRead(request);
    case 10: return memoryWrite(request);
    // Unknown commands get no reply.
    default: return std::nullopt;
    }
}

Reply SimDevice::echo(const Request &request)
{
    Reply r;
    r.data = request.data;
    return r;
}

std::optional<Reply> SimDevice::handleRun(const Request &request)
{
    Reply r;
    r.data[1] = 63;
    r.data[2] = request.data[2];
    switch (request.data[2]) {
    case 245: {
        // The code is taken from Data[5..8].
        const QByteArray code(reinterpret_cast<const char *>(&request.data[5]), 4);
        if (code == QByteArray(4, '\0')) {
            writeAccess = false; // a read or compare run
        } else if (code == codes().writeCode) {
            writeAccess = true;
        } else {
            // A wrong code is recorded, closes write access and gets no reply.
            rejectedCodes.append(code);
            writeAccess = false;
            return std::nullopt;
        }
        // An accepted opening echoes Data[3..4].
        r.data[3] = request.data[3];
        r.data[4] = request.data[4];
        return r;
    }
    case 244:
        ++endOfReadCount;
        writeAccess = false;
        return r;
    case 227:
        ++setupCount;
        writeAccess = false;
        r.data[3] = request.data[3];
        return r;
    case 0: {
        r = echo(request);
        // Over the echoed request, operating hours go big-endian into Data[3..4] and minutes into
        // Data[5]; 300 hours give 1 and 44.
        r.data[3] = quint8((operatingHours >> 8) & 0xFF);
        r.data[4] = quint8(operatingHours & 0xFF);
        r.data[5] = quint8(operatingMinutes);
        return r;
    }
    default:
        // Other sub-codes (counters, status) answer with their code and zeros unless a
        // family class knows better.
        return r;
    }
}

Reply SimDevice::identityReply() const
{
    Reply r;
    r.data[1] = 42;
    r.data[2] = identity.boardVersion;
    r.data[3] = identity.deviceId;
    r.data[4] = identity.year;
    r.data[5] = identity.month;
    r.data[6] = quint8(identity.number >> 8);
    // The serial number is big-endian in Data[6..7].
    r.data[7] = quint8(identity.number & 0xFF);
    // 20 firmware characters in Data[13..32], ascending, padded with blanks.
    for (int i = 0; i < 20; ++i)
        r.data[13 + i] = i < identity.firmware.size() ? quint8(identity.firmware.at(i)) : quint8(' ');
    return r;
}

Reply SimDevice::serialFirstIdentityReply() const
{
    Reply r = identityReply();
    // The firmware bytes are the same as in identityReply, but year, month and serial number move
    // ahead of board version and device id in Data[2..7].
    r.data[2] = identity.year;
    r.data[3] = identity.month;
    r.data[4] = quint8(identity.number >> 8);
    r.data[5] = quint8(identity.number & 0xFF);
    r.data[6] = identity.boardVersion;
    r.data[7] = identity.deviceId;
    return r;
}

Reply SimDevice::serviceIdentityReply() const
{
    Reply r;
    r.data[1] = 63;
    r.data[2] = 7;
    // Data[10] is 1, followed by board version, device id, year, month and the big-endian serial
    // number in Data[11..16].
    r.data[10] = 1;
    r.data[11] = identity.boardVersion;
    r.data[12] = identity.deviceId;
    r.data[13] = identity.year;
    r.data[14] = identity.month;
    r.data[15] = quint8(identity.number >> 8);
    r.data[16] = quint8(identity.number & 0xFF);
    return r;
}

Reply SimDevice::countersReply() const
{
    Reply r;
    r.data[1] = 63;
    r.data[2] = 1;
    r.data[3] = countersCondition;
    const quint16 counters[] = {powerOn, brownOut, watchdog};
    for (int k = 0; k < 3; ++k) {
        // Counters go big-endian into Data[8..9], [10..11] and [12..13], and processor id byte k
        // into Data[14 + k]. For example, watchdog lands at Data[12..13] beside processorId[2] at
        // Data[16].
        r.data[size_t(8 + 2 * k)] = quint8(counters[k] >> 8);
        r.data[size_t(9 + 2 * k)] = quint8(counters[k] & 0xFF);
        r.data[size_t(14 + k)] = processorId[size_t(k)];
    }
    return r;
}

void SimDevice::setMemoryName(int address, const QByteArray &name)
{
    // The length byte precedes the characters, which is how memoryName reads them back.
    setMemoryByte(address, quint8(name.size()));
    setMemory(address + 1, name);
}

QByteArray SimDevice::memoryName(int address) const
{
    const int length = memoryAt(address);
    // A length above 27, such as the erased value 0xFF, reads as no name.
    return length <= 27 ? memoryRange(address + 1, length) : QByteArray();
}

bool SimDevice::applyFactoryData(const Request &request)
{
    // Needs a six-byte factory code that matches Data[2..7]. Data[8] and Data[9] then give the
    // first and last field the frame sets.
    if (codes().factoryCode.size() != 6 || !codeMatches(request, 2, codes().factoryCode))
        return false;
    const int first = request.data[8];
    const int last = request.data[9];
    if (first == 6 && last == 6) {
        identity.boardVersion = request.data[10];
    } else if (first == 7 && last == 7) {
        identity.deviceId = request.data[10];
    } else if (first == 8 && last == 11) {
        identity.year = request.data[10];
        identity.month = request.data[11];
        // Example: Data[12] = 1 and Data[13] = 44 give serial number 300.
        identity.number = quint16(request.data[12] * 256 + request.data[13]);
    } else if (first == 0 && last == 1) {
        powerOn = 0;
    } else if (first == 2 && last == 3) {
        brownOut = 0;
    } else if (first == 4 && last == 5) {
        watchdog = 0;
    }
    // A range not listed above is still accepted and changes nothing.
    return true;
}

bool SimDevice::blockRequest(const Request &request, BlockImage *blocks, int count, std::optional<Reply> *reply)
{
    const int command = request.command();
    // With count 28, reads are 180..207 and writes 100..127. Block b's image supplies the reply,
    // with Data[1] set to the command and Data[2] taken from the request.
    if (command >= 180 && command < 180 + count) {
        Reply r;
        r.data = blocks[command - 180];
        r.data[1] = quint8(command);
        r.data[2] = request.data[2];
        *reply = r;
        return true;
    }
    if (command >= 100 && command < 100 + count) {
        // A rejected write still returns true with no reply, so the caller treats it as handled
        // and does not pass it on.
        if (!writeAccess) {
            ++rejectedBlockWrites;
            reply->reset();
            return true;
        }
        BlockImage &image = blocks[command - 100];
        // Data[1] and Data[2] of the image keep their values; only Data[3..32] are stored.
        for (int pos = 3; pos <= 32; ++pos)
            image[size_t(pos)] = request.data[size_t(pos)];
        ++blockWrites;
        *reply = echo(request);
        return true;
    }
    // False tells the caller this is not a block command, so it can handle the frame elsewhere.
    return false;
}

std::optional<Reply> SimDevice::addressChange(const Request &request)
{
    Reply r = echo(request);
    r.sourceAddress = m_busAddress; // the acknowledgement still comes from the old address
    // Only a frame carrying 62, 0, 15 in Data[2..4] moves the device; any other command 17 is
    // echoed and changes nothing.
    if (request.data[2] == 62 && request.data[3] == 0 && request.data[4] == 15) {
        const int next = request.data[5];
        // A new address outside 1..252 is acknowledged but ignored.
        if (next >= 1 && next <= 252)
            m_busAddress = next;
    }
    return r;
}

std::optional<Reply> SimDevice::memoryRead(const Request &request)
{
    const int n = request.data[2];
    // Lengths outside 1..28 get no reply.
    if (n < 1 || n > 28)
        return std::nullopt;
    const int address = request.data[3] * 256 + request.data[4];
    Reply r;
    r.data[1] = request.data[1];
    r.data[2] = request.data[2];
    r.data[3] = request.data[3];
    r.data[4] = request.data[4];
    for (int k = 0; k < n; ++k)
        r.data[32 - k] = memoryAt(address + k);
    // When readReplyAddress is set, the reply names that address instead of the one read, while
    // the bytes still come from the requested address.
    if (readReplyAddress >= 0) {
        r.data[3] = quint8(readReplyAddress >> 8);
        r.data[4] = quint8(readReplyAddress & 0xFF);
    }
    return r;
}

std::optional<Reply> SimDevice::memoryWrite(const Request &request)
{
    const int n = request.data[2];
    if (n < 1 || n > 28)
        return std::nullopt;
    const int address = request.data[3] * 256 + request.data[4];
    for (int k = 0; k < n; ++k)
        setMemoryByte(address + k, request.data[32 - k]);
    ++memoryWrites;
    // The write is stored even outside a write run; only this count records it.
    if (!writeAccess)
        ++writesWithoutAccess;
    return echo(request);
}

void putOwnAddress(std::array<quint8, 33> &network, const QHostAddress &address, quint16 port)
{
    const quint32 ip = address.toIPv4Address();
    for (int i = 0; i < 4; ++i)
        network[size_t(32 - i)] = quint8(ip >> (24 - 8 * i));
    network[28] = quint8(port >> 8);
    network[27] = quint8(port & 0xFF);
}

} // namespace vc::devsim
