// The project-file reader on arbitrary bytes: it never crashes, a project it accepts
// keeps its tree and pools aligned (one record per device node of a family, counts within the
// family maximum, every node ID inside Kennung with its code), and writing what it read
// settles after one more round: write(read(x)) read and written again gives the same bytes.
#include "shell/core/projectfile.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "projectfile_fuzz: %s\n", what);
        std::abort();
    }
}

void checkAligned(const vc::Project &p)
{
    require(p.LastID >= -1 && p.LastID <= vc::kMaxLastID, "LastID out of bounds");
    require(p.Kennung.size() == p.LastID + 1, "Kennung size");
    for (const vc::TreeGroup &g : p.groups) {
        require(g.node.id >= 0 && g.node.id <= p.LastID, "group ID");
        require(p.Kennung[g.node.id] == g.node.code, "group code");
        const auto f = vc::familyByGroupCode(g.node.code);
        require(f.has_value(), "group family");
        // A family may have several group nodes; their devices together are its count.
        qsizetype devices = 0;
        for (const vc::TreeGroup &other : p.groups)
            devices += other.node.code == g.node.code ? other.devices.size() : 0;
        require(devices == p.count(*f), "devices vs count");
        require(p.poolSize(*f) >= p.count(*f), "pool smaller than count");
        require(p.count(*f) <= vc::familyInfo(*f).maxDevices, "count beyond maximum");
        for (const vc::TreeNode &d : g.devices) {
            require(d.id >= 0 && d.id <= p.LastID, "device ID");
            require(p.Kennung[d.id] == d.code, "device code");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const vc::LoadResult first = vc::parseProjectFile(bytes);
    require((first.status == vc::LoadStatus::Loaded) == (first.project != nullptr),
            "project without Loaded");
    if (!first.project)
        return 0;
    checkAligned(*first.project);

    const vc::LoadResult second = vc::parseProjectFile(vc::projectFileBytes(*first.project));
    require(second.status == vc::LoadStatus::Loaded, "own file refused");
    checkAligned(*second.project);
    const QByteArray gen2 = vc::projectFileBytes(*second.project);
    const vc::LoadResult third = vc::parseProjectFile(gen2);
    require(third.status == vc::LoadStatus::Loaded && third.skippedLines == 0,
            "own file not clean");
    require(vc::projectFileBytes(*third.project) == gen2, "write/read not stable");
    return 0;
}
