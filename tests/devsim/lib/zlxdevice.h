#pragma once
// Simulated ZLx master clock: runs opened with 63/245 and closed with 63/244, identity
// 42, protected memory 98, settings block 180 / 100, network block 181 / 101, name block
// 185 / 105, daylight-saving rows 186..193 / 106..113, setup frame 56, service switching
// 63/20, status 63/1, DCF activation 63/9, test time stamp 63/6, factory writes 99, and the event table in its memory image (read 43 / write 53, 16 bytes at the
// address in Data[3..4]). Its clock runs, and synchronises again on the setup 63/227.

#include "simclock.h"
#include "simdevice.h"

#include <array>

namespace vc::devsim {

class ZlxDevice : public SimDevice
{
public:
    static constexpr int kFamilyCode = 153;
    using Bytes = std::array<quint8, 33>;

    explicit ZlxDevice(int busAddress);

    std::optional<Reply> handle(const Request &request) override;
    void visitConfiguration(const std::function<void(quint8 &)> &visit) override;

    void setDstRows(const std::array<std::array<quint8, 22>, 5> &start,
                    const std::array<std::array<quint8, 22>, 5> &end);

    Bytes identity42{};           // Data[2..32] of reply 42
    Bytes protectedMemory{};      // Data[10..21] of reply 98
    Bytes settings{};             // Data[5..32] of the settings block
    Bytes network{};              // Data[12..32] of the network block
    Bytes name{};                 // Data[3..32] of the name block
    std::array<Bytes, 9> dst{};   // rows 1..8, Data[12..32]
    Bytes status{};               // Data[3..32] of reply 63/1
    SimClock clock;               // the status's times, over those bytes while running
    int statusRequests = 0;       // 63/1 requests received
    int dcfActivations = 0;       // 63/9 requests received
    QList<Bytes> stampFrames;     // 63/6 frames received
    QList<Bytes> factoryWrites;   // 99 frames received
    QList<Bytes> setupFrames;     // 56 frames received
    QList<Bytes> settingsWrites;  // 100 frames received
    QList<Bytes> networkWriteFrames; // 101 frames received
    QList<Bytes> eventWrites;     // 53 frames received
    QList<Bytes> serviceFrames;   // 63/20 frames received
    QList<Bytes> protectedReads;  // 98 frames received
    // The event memory address whose write is acknowledged but not stored (-1: none).
    int dropEventWriteAt = -1;
    // Acknowledges settings-block writes without storing them (a failed write).
    bool dropSettingsWrites = false;
    // The first this many network-block writes get no answer (a device still busy).
    int ignoreNetworkWrites = 0;
    // The device restarts with the network block's address on the setup 63/227.
    bool restarted = false;

protected:
    // A clock takes the datagrams itself: it holds the address it answers at.
    void keepReachable() override { putOwnAddress(network, answeredAddress(), answeredPort()); }
};

} // namespace vc::devsim
