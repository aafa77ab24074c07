#include "link/core/codemask.h"

#include "link/core/framecodec.h"

#include <algorithm>

namespace vc {

namespace {

// Where each family's frames carry a code, as the devices take them. Devices echo a
// request's bytes in their acknowledgement, so each position holds in both directions.
// The table is here, not with the pages: the monitor and the log see frames from start-up,
// before any page is opened (and frames typed by hand or sent by a stray device), so every
// position must be known from the first frame on.
//
// Only the requests that need a code carry one: bytes a code left in the frame are
// cleared before the next request is built (clearCodeBytes), so block writes, setup,
// start and status frames stand here with no position of their own.
constexpr CodePosition kOpening{63, 245, 5, 4};   // opening of a run: 4-byte write code
constexpr CodePosition kFactoryData{99, -1, 2, 6}; // factory data: 6-byte factory code
constexpr CodePosition kServiceRead{63, 7, 3, 7};  // factory report: 7-byte service code
constexpr CodePosition kServiceWrite{63, 8, 3, 7}; // factory writes over the service command
constexpr CodePosition kDcfOn{63, 9, 3, 2};        // DCF output on: 2-byte DCF code

struct FamilyCodes {
    int family; // device type code
    std::vector<CodePosition> positions;
};

const std::vector<FamilyCodes> &familyCodeTable()
{
    static const std::vector<FamilyCodes> table = {
        {160, {kOpening, kFactoryData, {63, 70, 3, 7}}}, // KV16; 63/70: service outputs, service code
        {165, {kOpening, kFactoryData}},                 // KX8
        {171, {kOpening, kFactoryData,                   // WE1: the cable test's frames
               {64, -1, 2, 4},                           //   drive a pin: write code
               {68, -1, 2, 4}}},                         //   read the inputs: write code (echoed)
        {162, {kOpening, kServiceRead, kServiceWrite}},  // TY4
        {161, {kOpening, kFactoryData, kServiceRead}},   // PW16
        {163, {kServiceRead, kServiceWrite}},            // XU20
        {121, {kOpening, kFactoryData, kServiceRead}},   // HT2
        {150, {kOpening, kServiceRead, kServiceWrite, kDcfOn}},                  // QVx
        {96, {kOpening, kFactoryData, kServiceRead, kServiceWrite}},             // JG1
        {153, {kOpening, kFactoryData, kDcfOn, {98, -1, 2, 6}}},                 // ZLx; 98: protected memory
    };
    return table;
}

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
        for (const FamilyCodes &f : familyCodeTable())
            add(f.family, f.positions);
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

namespace {

// Every place any frame type of any family carries a code: what a frame whose command
// byte was cut off must hide, since nothing tells which frame it was.
quint64 anyFrameCodeMask(FrameDirection direction)
{
    quint64 mask = 0;
    for (const auto &rules : registry().byCommand) {
        for (const Registry::Rule &rule : rules) {
            if (rule.direction & quint8(direction))
                mask |= rule.mask;
        }
    }
    return mask;
}

} // namespace

std::vector<int> datagramCodeOffsets(const QByteArray &datagram, FrameDirection direction)
{
    std::vector<int> offsets;
    const auto *bytes = reinterpret_cast<const quint8 *>(datagram.constData());
    const int size = int(datagram.size());
    // Any sync byte with a 32-byte CRC-16 header behind it, whatever the protocol bits and
    // the CRC say, and however much of the frame arrived: a line of bytes as they came
    // must not show a code a scan would reject, nor one of a frame cut short. Data[1] and
    // Data[2] come last on the wire; a frame cut before them hides what any frame could.
    for (int i = 0; i + 2 < size; ++i) {
        if (bytes[i] != kSync || (bytes[i + 2] & 0x7F) != 0x4A)
            continue;
        quint64 mask = 0;
        if (dataOffset(i, 1) < size) {
            std::array<quint8, 33> data{};
            data[1] = bytes[dataOffset(i, 1)];
            data[2] = bytes[dataOffset(i, 2)];
            mask = codeMask(data, direction);
        } else {
            mask = anyFrameCodeMask(direction);
        }
        for (int k = 32; k >= 1; --k) { // ascending wire offsets
            if (mask >> k & 1 && dataOffset(i, k) < size)
                offsets.push_back(dataOffset(i, k));
        }
    }
    std::sort(offsets.begin(), offsets.end());
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    return offsets;
}

} // namespace vc
