#pragma once
// Simulated TY4 button field: six configuration blocks read with 180 + b and written
// with 100 + b (only inside a write run opened with the write code), its identity reply
// with the room temperature (42), reset counters (63/1), factory data read and written
// over the service command (63/7, 63/8, service code) and the address change with
// 17/62/0/16. After a setup it takes the bus address carried in block 0 when that is a
// valid TY4 address, as a module would.

#include "simdevice.h"

#include <array>
#include <map>

namespace vc::devsim {

class TY4Device : public SimDevice
{
public:
    static constexpr int kFamilyCode = 162;
    static constexpr int kBlocks = 6;

    explicit TY4Device(int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;
    std::optional<Reply> answer(const Request &request);

    // Block b as the device holds it: Data[1..32] of its read reply (Data[1] = 180 + b).
    std::array<BlockImage, kBlocks> blocks{};
    // A name block: length byte at Data[32], characters from Data[31] down.
    void setName(int block, const QByteArray &name);

    quint16 temperature = 215; // tenths of a degree
    // Factory commands taken (63/8 with the service code), their Data[10..16].
    QList<QByteArray> serviceWrites;
    int rejectedServiceFrames = 0;
    // Faults: the setup acknowledgement's flag byte (-1: as asked); a reply code to
    // answer a request code with.
    int setupFlag = -1;
    std::map<int, int> answerWith;

private:
    Reply identityWithTemperature() const;
    std::optional<Reply> serviceRead(const Request &request) const;
    std::optional<Reply> serviceWrite(const Request &request);

};

} // namespace vc::devsim
