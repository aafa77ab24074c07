#pragma once
// Simulated KV16 relay time-switch module: 28 configuration blocks read with 180 + b and
// written with 100 + b (only inside a write run opened with the write code), reset
// counters (63/1), output status (63/100, 63/101), service switching (63/70, service
// code), factory data (99, factory code, no reply). After a setup it takes the bus
// address carried in block 0 when that is a valid KV16 address, as a module would.

#include "simdevice.h"

#include <array>

namespace vc::devsim {

class KV16Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 160;
    static constexpr int kBlocks = 28;

    explicit KV16Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;

    // Block b as the device holds it: Data[1..32] of its read reply (Data[1] = 180 + b).
    std::array<BlockImage, kBlocks> blocks{};
    void setBlockByte(int block, int pos, quint8 value) { blocks[block][pos] = value; }
    // A name block: length byte at Data[32], characters from Data[31] down.
    void setName(int block, const QByteArray &name);
    void clearName(int block, quint8 lengthByte = 0xFF); // "no name" (length 30 and up)

    // Counters (63/1) and processor id.
    // Live state (63/100, 63/101): output n on, remaining minutes.
    std::array<bool, 17> outputOn{};
    std::array<quint16, 17> remaining{};
    // Service switching seen (63/70): output, 10 on / 0 off.
    QList<QPair<int, int>> serviceSwitches;
    int rejectedServiceFrames = 0;
    int factoryWrites = 0;
    int rejectedFactoryFrames = 0;

private:
    std::optional<Reply> counters(const Request &request) const;
    Reply status(int subCode) const;
    std::optional<Reply> service(const Request &request);
    void factory(const Request &request);

};

} // namespace vc::devsim
