#pragma once
// The open project: the tree of group and device nodes with their IDs and type codes,
// and one pool of records per family. A device node's record is the pool element whose
// index is the node's position among the family's devices in tree order: its position
// among its siblings, plus the devices under earlier group nodes of the same family
// (a file may hold more than one group node of a family). Plain data, no widgets: the
// tree view of the main window mirrors it.

#include "shell/core/families.h"
#include "shell/core/records.h"

#include <QList>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

namespace vc {

// The longest name a device node takes where it is typed (a file may hold longer ones):
// more than any family's device name field holds, and still readable in a page's title.
inline constexpr int kMaxNodeNameLength = 40;

struct TreeNode {
    int id = 0;
    int code = 0;     // group code 1001..1020 or device type code
    QString text;
};

// Where a device is reached: IP address and UDP port of its LAN access and its bus address.
struct LinkAddress {
    QString ip;
    quint16 port = 0;
    int busAddress = 0;
    bool operator==(const LinkAddress &) const = default;
};

struct TreeGroup {
    TreeNode node;
    QList<TreeNode> devices;
};

class Project
{
public:
    Project();

    // ---- tree ----
    QList<TreeGroup> groups;
    QVector<int> Kennung; // type code per node ID; LastID + 1 entries
    int LastID = -1;

    // ---- file state ----
    QString openname = QStringLiteral("default.vlp");
    QString opennamekurz = QStringLiteral("default");
    QString Lastsavepath;
    QString Versionsnummer;
    QString Importpfad;
    QString Exportpfad;
    bool savebit = false;
    bool loadbit = false;

    // ---- pools (one per family; see records.h) ----
    Pools pools;

    // Generic access by family.
    int count(Family f) const;            // <m>_i
    void setCount(Family f, int n);
    int poolSize(Family f) const;
    void resizePool(Family f, int n);      // new elements zero-filled
    int knoten(Family f) const;           // <m>_Knoten
    void setKnoten(Family f, int index);
    void initRecord(Family f, int index);  // init_<family>; no-op for families without one
    void removeRecord(Family f, int index);

    // The default project of a new start: six empty groups (TY4, HT2, JG1, QVx, KV16, ZLx).
    void initialDefault();

    // Tree operations. addDevice follows the add rules (count below maximum, LastID,
    // Kennung, pool growth, default record) and returns the new node's ID, or -1 at the
    // maximum. removeDevice removes the node and its record so the others keep theirs.
    int addDevice(int groupIndex);
    bool removeDevice(int groupIndex, int deviceIndex);

    // IP, port and bus address of the family's selected record (<m>_Knoten); empty for
    // families without a page and while the family has no device.
    std::optional<LinkAddress> selectedLinkAddress(Family f) const;

    // Device records of every family whose LAN access is ip:port (a LAN adaptor and the
    // devices reached through it), and moving them all to newIp:newPort (returns how many
    // moved). Addresses are compared trimmed.
    int countReachedAt(const QString &ip, quint16 port) const;
    int moveReachedAt(const QString &ip, quint16 port, const QString &newIp, quint16 newPort);

    // Record index of the device at deviceIndex under group groupIndex (deviceIndex may
    // be the group's device count: where a new device's record goes); -1 when invalid.
    int recordIndexOf(int groupIndex, int deviceIndex) const;

    // Lookups.
    int groupIndexOfCode(int groupCode) const;
    const TreeNode *nodeById(int id) const;
};

// The current project. Loading builds a new Project and swaps it in on success.
Project &project();
void replaceProject(std::unique_ptr<Project> p);

} // namespace vc
