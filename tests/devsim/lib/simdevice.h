#pragma once
// One simulated bus device: its bus address, a 64 KiB memory image and the answers every
// device family shares (run framing 63/245, 63/244, 63/227, bus-test echo 63/0, identity 42,
// address change 17, byte-addressed memory read 1 / write 10). A family with frames of its
// own derives from SimDevice, overrides handle() for its commands and falls back to
// SimDevice::handle() for the rest; it registers itself with a FamilyRegistrar so the
// simulator creates it for that device type code.

#include "shell/core/appstate.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace vc::devsim {

// A request frame as the device received it. data is 1-based: data[1] is the command.
struct Request {
    int destAddress = 0;   // DAB
    int sourceAddress = 0; // SAB (the PC's own address)
    quint8 hdb2 = 0;
    quint8 hdb1 = 0;
    bool crcOk = true;
    std::array<quint8, 33> data{};
    QByteArray datagram;   // the whole datagram it came in
    QHostAddress sender;
    quint16 senderPort = 0;
    bool answered = false; // set by the simulator once a reply went out (or was scheduled)

    quint8 command() const { return data[1]; }
};

// A reply frame. data is 1-based; payload from data[32] down, as the pages expect.
struct Reply {
    std::array<quint8, 33> data{};
    quint8 hdb2 = 0x5A;      // VELMORA, acknowledge response
    int sourceAddress = -1;  // SAB; -1: the device's bus address when the reply is sent
};

class SimDevice
{
public:
    SimDevice(int familyCode, int busAddress);
    virtual ~SimDevice();

    int familyCode() const { return m_familyCode; }
    int busAddress() const { return m_busAddress; }
    void setBusAddress(int address) { m_busAddress = address; }

    // The answer to one request addressed to this device; nullopt: the device stays silent.
    virtual std::optional<Reply> handle(const Request &request);

    // Memory image (erased EEPROM reads $FF).
    static constexpr int kMemorySize = 65536;
    quint8 memoryAt(int address) const;
    QByteArray memoryRange(int address, int length) const;
    void setMemory(int address, const QByteArray &bytes);
    void setMemoryByte(int address, quint8 value);

    // The configuration the device keeps: every byte of its stores (this memory image, or
    // a family's own blocks and arrays), visited in a fixed order. The factory identity
    // (ids, serial number, firmware, type id) is no part of it: a cleared device keeps it.
    virtual void visitConfiguration(const std::function<void(quint8 &)> &visit);
    // Fills every configuration byte from `next`, in the order memoryImage() lists them.
    void fillMemory(const std::function<quint8()> &next);
    // Every configuration byte as one image, for comparing before and after a run.
    QByteArray memoryImage() const;
    // Presets: erased (0xFF, a new or cleared device), all zero, and a seeded random
    // image (the same seed gives the same bytes) that mixes values of every size with
    // small numbers and printable characters, so fields find values inside their ranges
    // as well as outside.
    void eraseMemory();
    void zeroMemory();
    void randomMemory(quint32 seed);
    // The address and port the simulator answers the device's frames at (told on start and
    // when the device is added to a running simulator). A device that takes the datagrams
    // itself (a network clock, the LAN adaptor) holds them in its network block, as it must
    // to be reached there, whatever a preset fills its memory with.
    void answerAt(const QHostAddress &address, quint16 port);

    // Identity (reply 42): board version, device id, serial YYMMNNN parts, firmware text.
    struct Identity {
        quint8 boardVersion = 1;
        quint8 deviceId = 1;
        quint8 year = 24;
        quint8 month = 1;
        quint16 number = 1;
        QByteArray firmware = "VELMORA-SIM-1.00"; // up to 20 characters
    } identity;
    quint16 powerOn = 0, brownOut = 0, watchdog = 0; // reset counters
    std::array<quint8, 3> processorId{0x1E, 0x95, 0x0F};
    quint8 countersCondition = 0; // Data[3] of the counters reply
    // A fault: memory reads (command 1) answer naming this address instead (-1: none).
    int readReplyAddress = -1;
    // A name in memory: its length byte at address, the characters after it.
    void setMemoryName(int address, const QByteArray &name);
    // The characters the length byte counts; none when it says more than 27 (erased).
    QByteArray memoryName(int address) const;
    int operatingHours = 0;   // bus-test echo Data[3..4]
    int operatingMinutes = 0; // bus-test echo Data[5]

    // Run state as the device sees it.
    bool writeAccess = false;          // a 63/245 with the right write code opened a write run
    int setupCount = 0;                // 63/227 requests seen
    int endOfReadCount = 0;            // 63/244 requests seen
    QList<QByteArray> rejectedCodes;   // write codes that did not match (no reply was sent)
    int memoryWrites = 0;              // command 10 writes done
    int blockWrites = 0;               // numbered or block writes taken
    int rejectedBlockWrites = 0;       // of those, refused outside a write run
    int writesWithoutAccess = 0;       // of those, outside a write run

    // Access codes the device checks (set by the simulator).
    void setCodes(const AccessCodes *codes) { m_codes = codes; }
    const AccessCodes &codes() const;
    // The request carries `code` from Data[first] on (an empty code matches nothing).
    static bool codeMatches(const Request &request, int first, const QByteArray &code);

protected:
    // Puts the address the device answers at (answeredAddress(), answeredPort()) where the
    // device keeps its own; nothing for a device on the bus behind a LAN adaptor.
    virtual void keepReachable() {}
    const QHostAddress &answeredAddress() const { return m_answeredAddress; }
    quint16 answeredPort() const { return m_answeredPort; }

    // Helpers for family classes.
    // Bytes first..last of one store, in order (a family's visitConfiguration()).
    template <size_t N>
    static void visitStore(std::array<quint8, N> &store, const std::function<void(quint8 &)> &visit, size_t first = 0,
                           size_t last = N - 1)
    {
        for (size_t i = first; i <= last; ++i)
            visit(store[i]);
    }
    static Reply echo(const Request &request);
    std::optional<Reply> handleRun(const Request &request);     // command 63
    Reply identityReply() const;                               // 42
    // 42 with the serial number first (year, month, number high and low in Data[2..5]),
    // then board version and device id.
    Reply serialFirstIdentityReply() const;
    // 63/7: the identity through the service command (Data[10] 1, then the values).
    Reply serviceIdentityReply() const;
    // 63/1: the reset counters (Data[8..13], high byte first) and the processor id.
    Reply countersReply() const;
    // Command 99 with the factory code in Data[2..7]: Data[8..9] name the first and last
    // address (6..6 board version, 7..7 device id, 8..11 serial number, 0..1, 2..3, 4..5
    // a counter).
    // False when the code does not match: nothing changes.
    bool applyFactoryData(const Request &request);
    std::optional<Reply> addressChange(const Request &request); // 17
    // Byte-addressed memory: Data[2] bytes at Data[3] (high) / Data[4] (low), payload from
    // Data[32] down; at most 28 bytes fit. replyCode is the command answered.
    std::optional<Reply> memoryRead(const Request &request);
    // Numbered blocks of count images: block b is read with 180 + b and written with
    // 100 + b, a write only in a write run. True when the request was one of them; *reply
    // is then its answer (none when refused).
    using BlockImage = std::array<quint8, 33>;
    bool blockRequest(const Request &request, BlockImage *blocks, int count, std::optional<Reply> *reply);
    std::optional<Reply> memoryWrite(const Request &request);

private:
    int m_familyCode;
    int m_busAddress;
    QHostAddress m_answeredAddress;
    quint16 m_answeredPort = 0;
    QByteArray m_memory;
    const AccessCodes *m_codes = nullptr;
};

using SimDeviceFactory = std::function<std::unique_ptr<SimDevice>(int busAddress)>;

// Registers the device class of a family (by device type code). Later calls replace.
void registerFamily(int familyCode, SimDeviceFactory factory);
bool hasFamily(int familyCode);
// The registered class of the family, else a generic SimDevice.
std::unique_ptr<SimDevice> createDevice(int familyCode, int busAddress);

// Registers a family class at static initialisation: `const FamilyRegistrar<KV16Device>
// registration;` in the family's .cpp (the simulator library is linked as object files,
// so it always runs). The class names its type code in kFamilyCode.
template <typename Device>
struct FamilyRegistrar {
    FamilyRegistrar()
    {
        registerFamily(Device::kFamilyCode, [](int busAddress) { return std::make_unique<Device>(busAddress); });
    }
};

// A network block (Data[12..32]) holds the device's own IP address from Data[32] down
// (first octet first) and its port in Data[28] (high) and Data[27] (low).
void putOwnAddress(std::array<quint8, 33> &network, const QHostAddress &address, quint16 port);

// Data[first..last] of one frame's bytes into another's.
inline void copyRange(std::array<quint8, 33> &to, const std::array<quint8, 33> &from, int first, int last)
{
    for (int i = first; i <= last; ++i)
        to[size_t(i)] = from[size_t(i)];
}

} // namespace vc::devsim
