#include "link/core/codemask.h"

#include "link/core/framecodec.h"

#include <algorithm>

namespace vc {

namespace {

// KV16 relay driver (device type 160). Devices echo a request's bytes in their
// acknowledgement, so each position holds in both directions.
const std::vector<CodePosition> kKv16CodePositions = [] {
    std::vector<CodePosition> p = {
        {63, 245, 5, 4, FrameDirection::Both}, // opening of a run: 4-byte write code
        {63, 70, 3, 7, FrameDirection::Both},  // service outputs: 7-byte service code
        {99, -1, 2, 6, FrameDirection::Both},  // factory data: 6-byte factory code
    };
    for (int command = 100; command <= 127; ++command) // block writes: write code
        p.push_back({command, -1, 5, 4, FrameDirection::Both});
    return p;
}();

// Frames of the other families that carry a code, kept here until their pages register
// their own (family code 0 stands for "not yet a family's own").
const std::vector<CodePosition> kOtherFamiliesCodePositions = {
    {63, 7, 3, 7, FrameDirection::Both}, // service identity read: 7-byte service code
    {63, 8, 3, 7, FrameDirection::Both}, // factory writes through the service command
    {63, 9, 3, 2, FrameDirection::Both}, // switch the DCF output on: 2-byte DCF code
    {64, -1, 2, 4, FrameDirection::Both}, // cable checker drive pin: 4-byte write code
    {68, -1, 2, 4, FrameDirection::Both}, // cable checker read inputs: 4-byte write code
};

struct Registered {
    int family;
    CodePosition position;
};

struct Registry {
    std::vector<Registered> entries;
    // Per command byte: (sub-code or -1, direction bits, mask bits), rebuilt on change.
    struct Rule {
        int subCode;
        quint8 direction;
        quint64 mask;
    };
    std::array<std::vector<Rule>, 256> byCommand;

    Registry()
    {
        add(160, kKv16CodePositions);
        add(0, kOtherFamiliesCodePositions);
    }

    void add(int family, const std::vector<CodePosition> &positions)
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [family](const Registered &r) { return r.family == family; }),
                      entries.end());
        for (const CodePosition &p : positions)
            entries.push_back({family, p});
        rebuild();
    }

    void rebuild()
    {
        for (auto &rules : byCommand)
            rules.clear();
        for (const Registered &r : entries) {
            const CodePosition &p = r.position;
            if (p.command < 0 || p.command > 255)
                continue;
            quint64 mask = 0;
            for (int k = std::max(1, p.firstPos); k < p.firstPos + p.length && k <= 32; ++k)
                mask |= quint64(1) << k;
            byCommand[size_t(p.command)].push_back({p.subCode, quint8(p.direction), mask});
        }
    }
};

Registry &registry()
{
    static Registry r;
    return r;
}

// Data[1] and Data[2] of a frame starting with its sync byte at offset i of the datagram
// (32 data bytes, reversed on the wire): Data[k] is at i + 37 - k.
constexpr int dataOffset(int sync, int k) { return sync + 37 - k; }

} // namespace

void registerCodePositions(int familyCode, const std::vector<CodePosition> &positions)
{
    registry().add(familyCode, positions);
}

void registerCodePosition(int familyCode, int command, int subCode, int firstPos, int length,
                          FrameDirection direction)
{
    std::vector<CodePosition> own;
    for (const Registered &r : registry().entries) {
        if (r.family == familyCode)
            own.push_back(r.position);
    }
    own.push_back({command, subCode, firstPos, length, direction});
    registry().add(familyCode, own);
}

quint64 codeMask(const std::array<quint8, 33> &data, FrameDirection direction)
{
    quint64 mask = 0;
    for (const Registry::Rule &rule : registry().byCommand[data[1]]) {
        if ((rule.direction & quint8(direction)) && (rule.subCode < 0 || rule.subCode == data[2]))
            mask |= rule.mask;
    }
    return mask;
}

std::vector<int> datagramCodeOffsets(const QByteArray &datagram, FrameDirection direction)
{
    std::vector<int> offsets;
    const auto *bytes = reinterpret_cast<const quint8 *>(datagram.constData());
    const int size = int(datagram.size());
    // Any sync byte with a 32-byte CRC-16 header behind it, whatever the protocol bits and
    // the CRC say: a line of bytes as they came must not show a code a scan would reject.
    for (int i = 0; i + kFrameBytesAfterSync < size; ++i) {
        if (bytes[i] != kSync || (bytes[i + 2] & 0x7F) != 0x4A)
            continue;
        std::array<quint8, 33> data{};
        data[1] = bytes[dataOffset(i, 1)];
        data[2] = bytes[dataOffset(i, 2)];
        const quint64 mask = codeMask(data, direction);
        for (int k = 32; k >= 1; --k) { // ascending wire offsets
            if (mask >> k & 1)
                offsets.push_back(dataOffset(i, k));
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

} // namespace vc
