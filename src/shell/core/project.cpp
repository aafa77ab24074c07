/*
 * Holds the current project in one replaceable instance and keeps its tree and per-family record
 * pools in step. Pool access goes through pools.visit, which hands a lambda the pool of one
 * family, so one generic body serves every record type. addDevice and removeDevice change a
 * group's device list and the matching pool together: recordIndexOf maps a tree position to a
 * record index, and removeRecord then corrects count and the selected index. Overloaded link
 * helpers pick the IP, port and bus address fields of the families that have them, for lookups and
 * for moving devices to a new LAN address.
 */
#include "shell/core/project.h"

#include "shell/core/appstate.h"

namespace vc {

namespace {
// Created on first use with a default project. replaceProject swaps the pointer, which destroys
// the previous project, so references taken from project() before a swap are left dangling.
std::unique_ptr<Project> &current()
{
    static std::unique_ptr<Project> p = std::make_unique<Project>();
    return p;
}

// Records of families with an init_<family> routine.
template <typename R>
void initDefault(R &r)
{
    // The requires-expression picks an initRecord overload for R at compile time where one exists;
    // any other record becomes a value-initialized R.
    if constexpr (requires { initRecord(r); })
        initRecord(r);
    else
        r = R();
}
// The link address fields of each family with a page (and Y16).
template <typename R>
std::optional<LinkAddress> linkOf(const R &)
{
    // Fallback for records without link fields. The macro below adds non-template overloads, which
    // overload resolution prefers for the listed types.
    return std::nullopt;
}
// Builds the address from the IP_, Port_ and Geradr_ fields with the given suffix, widening the
// bus address to int.
#define VC_LINK_OF(Rec, m)                                                         \
    std::optional<LinkAddress> linkOf(const Rec &r)                                \
    {                                                                              \
        return LinkAddress{r.IP_##m, r.Port_##m, int(r.Geradr_##m)};               \
    }
VC_LINK_OF(TPY16, Y16)
VC_LINK_OF(TJG1, JG1)
VC_LINK_OF(TPQVx, QVx)
VC_LINK_OF(TKV16, KV16)
VC_LINK_OF(TPW16, PW16)
VC_LINK_OF(TTY4, TY4)
VC_LINK_OF(THT2, HT2)
VC_LINK_OF(TXU20, XU20)
VC_LINK_OF(TPK1, PK1)
VC_LINK_OF(THT4, HT4)
VC_LINK_OF(TWE1, WE1)
VC_LINK_OF(TGK3V, GK3V)
VC_LINK_OF(TKX8, KX8)
VC_LINK_OF(TPZLx, ZLx)
#undef VC_LINK_OF

// The LAN access fields of the same families, to move them.
template <typename R>
std::pair<QString *, quint16 *> linkFieldsOf(R &)
{
    // Null pointers mark a family without LAN access fields, and forEachReachedAt skips such
    // records.
    return {nullptr, nullptr};
}
#define VC_LINK_FIELDS_OF(Rec, m)                                                  \
    std::pair<QString *, quint16 *> linkFieldsOf(Rec &r)                           \
    {                                                                              \
        return {&r.IP_##m, &r.Port_##m};                                           \
    }
VC_LINK_FIELDS_OF(TPY16, Y16)
VC_LINK_FIELDS_OF(TJG1, JG1)
VC_LINK_FIELDS_OF(TPQVx, QVx)
VC_LINK_FIELDS_OF(TKV16, KV16)
VC_LINK_FIELDS_OF(TPW16, PW16)
VC_LINK_FIELDS_OF(TTY4, TY4)
VC_LINK_FIELDS_OF(THT2, HT2)
VC_LINK_FIELDS_OF(TXU20, XU20)
VC_LINK_FIELDS_OF(TPK1, PK1)
VC_LINK_FIELDS_OF(THT4, HT4)
VC_LINK_FIELDS_OF(TWE1, WE1)
VC_LINK_FIELDS_OF(TGK3V, GK3V)
VC_LINK_FIELDS_OF(TKX8, KX8)
VC_LINK_FIELDS_OF(TPZLx, ZLx)
#undef VC_LINK_FIELDS_OF

// Calls fn(ipField, portField) for every record in use whose LAN access is ip:port.
template <typename Fn>
int forEachReachedAt(Pools &pools, const QString &ip, quint16 port, Fn &&fn)
{
    int n = 0;
    for (int f = 0; f < kFamilyCount; ++f) {
        pools.visit(Family(f), [&](auto &pool) {
            // Only records below count are devices, and a count larger than the pool is capped. A
            // pool of 3 records with count 2 checks records 0 and 1 only.
            const int used = std::min(pool.count, int(pool.records.size()));
            for (int i = 0; i < used; ++i) {
                const auto [ipField, portField] = linkFieldsOf(pool.records[size_t(i)]);
                // Both sides are trimmed for the comparison, but fn receives the stored fields as
                // they stand.
                if (ipField && ipField->trimmed() == ip.trimmed() && *portField == port) {
                    fn(*ipField, *portField);
                    ++n;
                }
            }
        });
    }
    return n;
}
} // namespace

Project &project()
{
    return *current();
}

void replaceProject(std::unique_ptr<Project> p)
{
    current() = std::move(p);
}

Project::Project() = default;

int Project::count(Family f) const
{
    return pools.visit(f, [](const auto &p) { return p.count; });
}

void Project::setCount(Family f, int n)
{
    pools.visit(f, [n](auto &p) { p.count = n; });
}

int Project::poolSize(Family f) const
{
    return pools.visit(f, [](const auto &p) { return int(p.records.size()); });
}

void Project::resizePool(Family f, int n)
{
    // A negative size becomes 0, and growing appends default-constructed records.
    pools.visit(f, [n](auto &p) { p.records.resize(std::max(0, n)); });
}

int Project::knoten(Family f) const
{
    return pools.visit(f, [](const auto &p) { return p.knoten; });
}

void Project::setKnoten(Family f, int index)
{
    pools.visit(f, [index](auto &p) { p.knoten = index; });
}

void Project::initRecord(Family f, int index)
{
    pools.visit(f, [index](auto &p) {
        // An index outside the pool is ignored.
        if (index >= 0 && index < int(p.records.size()))
            initDefault(p.records[index]);
    });
}

void Project::removeRecord(Family f, int index)
{
    pools.visit(f, [index](auto &p) {
        if (index < 0 || index >= int(p.records.size()))
            return;
        p.records.erase(p.records.begin() + index);
        if (p.count > 0)
            --p.count;
        // Keeps the selected index on a device. With count 3 and knoten 2, removing any record
        // gives count 2 and knoten 1; with no device left, knoten becomes 0.
        if (p.knoten >= p.count)
            p.knoten = std::max(0, p.count - 1);
    });
}

void Project::initialDefault()
{
    // The tree is rebuilt from scratch, so IDs restart at 0 and Kennung indices line up with them
    // again.
    groups.clear();
    Kennung.clear();
    LastID = -1;
    for (int i = 0; i < kFamilyCount; ++i) {
        const Family f = static_cast<Family>(i);
        setCount(f, 0);
        resizePool(f, 0);
        setKnoten(f, 0);
    }
    for (Family f : {Family::TY4, Family::HT2, Family::JG1, Family::QVx, Family::KV16, Family::ZLx}) {
        const FamilyInfo &info = familyInfo(f);
        TreeGroup g;
        g.node.id = ++LastID;
        g.node.code = info.groupCode;
        g.node.text = QString::fromLatin1(info.caption);
        groups.append(g);
        // One Kennung entry per group, appended in ID order, keeps its size at LastID + 1.
        Kennung.append(info.groupCode);
        // Each of these families gets one initialized record while its count stays 0, so the
        // record is a spare, not a device.
        resizePool(f, 1);
        setKnoten(f, 0);
        initRecord(f, 0);
    }
}

int Project::recordIndexOf(int groupIndex, int deviceIndex) const
{
    // deviceIndex may equal the device count, which is the slot behind the group's last device.
    if (groupIndex < 0 || groupIndex >= groups.size() || deviceIndex < 0
        || deviceIndex > groups[groupIndex].devices.size())
        return -1;
    const int code = groups[groupIndex].node.code;
    int index = deviceIndex;
    // Example: groups A (family X, 2 devices), B (family Y) and C (family X, 3 devices). Device 1
    // of C maps to record 1 + 2 = 3.
    for (int g = 0; g < groupIndex; ++g)
        if (groups[g].node.code == code)
            index += groups[g].devices.size();
    return index;
}

int Project::addDevice(int groupIndex)
{
    if (groupIndex < 0 || groupIndex >= groups.size())
        return -1;
    const auto fam = familyByGroupCode(groups[groupIndex].node.code);
    if (!fam)
        return -1;
    const Family f = *fam;
    const FamilyInfo &info = familyInfo(f);
    const int n = count(f);
    // At the family maximum nothing changes and -1 is returned.
    if (n >= info.maxDevices)
        return -1;
    // The new device's record goes behind the family's devices up to this group: at the
    // end unless a later group node of the family holds devices too.
    const int r = std::min(recordIndexOf(groupIndex, groups[groupIndex].devices.size()), n);
    // New Kennung entries stay zero until the type code is stored below.
    ++LastID;
    Kennung.resize(LastID + 1);
    setCount(f, n + 1);
    // The insert happens only inside the pool; at or past its end, the resize below appends
    // instead. Example: a family with a spare, n 2 and 3 records, new device last: r is 2, a
    // record is inserted, and resizing to 4 keeps all four.
    pools.visit(f, [r](auto &p) {
        if (r < int(p.records.size()))
            p.records.insert(p.records.begin() + r, typename decltype(p.records)::value_type{});
    });
    // QVx, JG1 and ZLx keep exactly count records; the others one spare.
    const bool exact = f == Family::QVx || f == Family::JG1 || f == Family::ZLx;
    resizePool(f, exact ? n + 1 : n + 2);
    TreeNode node;
    node.id = LastID;
    node.code = info.typeCode;
    node.text = QString::fromLatin1(info.caption);
    groups[groupIndex].devices.append(node);
    Kennung[LastID] = info.typeCode;
    // Families without an init routine keep the value-initialized record inserted above, and their
    // knoten is left unchanged.
    if (info.hasInit) {
        setKnoten(f, r);
        initRecord(f, r);
    }
    return LastID;
}

bool Project::removeDevice(int groupIndex, int deviceIndex)
{
    if (groupIndex < 0 || groupIndex >= groups.size())
        return false;
    auto &devs = groups[groupIndex].devices;
    if (deviceIndex < 0 || deviceIndex >= devs.size())
        return false;
    const auto fam = familyByGroupCode(groups[groupIndex].node.code);
    // The record index must be taken before the node is removed, because it counts the group's
    // devices. Kennung and LastID stay as they are.
    const int record = recordIndexOf(groupIndex, deviceIndex);
    devs.removeAt(deviceIndex);
    // A group code with no family removes the node only.
    if (fam)
        removeRecord(*fam, record);
    return true;
}

std::optional<LinkAddress> Project::selectedLinkAddress(Family f) const
{
    return pools.visit(f, [](const auto &p) -> std::optional<LinkAddress> {
        // No device, or a selected index outside the pool, gives no address.
        if (p.count <= 0 || p.knoten < 0 || p.knoten >= int(p.records.size()))
            return std::nullopt;
        return linkOf(p.records[p.knoten]);
    });
}

int Project::countReachedAt(const QString &ip, quint16 port) const
{
    // The lambda writes nothing, so the pools stay as they were despite the const_cast.
    return forEachReachedAt(const_cast<Pools &>(pools), ip, port, [](QString &, quint16 &) {});
}

int Project::moveReachedAt(const QString &ip, quint16 port, const QString &newIp, quint16 newPort)
{
    // The new address is stored exactly as given, not trimmed. The return value is the number of
    // records moved.
    return forEachReachedAt(pools, ip, port, [&](QString &ipField, quint16 &portField) {
        ipField = newIp;
        portField = newPort;
    });
}

int Project::groupIndexOfCode(int groupCode) const
{
    // The first group with the code wins, because several groups may share one.
    for (int i = 0; i < groups.size(); ++i)
        if (groups[i].node.code == groupCode)
            return i;
    return -1;
}

const TreeNode *Project::nodeById(int id) const
{
    // Groups are searched before their devices, in tree order. The returned pointer points into
    // groups and is valid only while groups is unchanged.
    for (const auto &g : groups) {
        if (g.node.id == id)
            return &g.node;
        for (const auto &d : g.devices)
            if (d.id == id)
                return &d;
    }
    return nullptr;
}

} // namespace vc
