/*
 * Describes the GK3V page as data for the shared record page: a device-name field, sixteen
 * register-name fields whose slot follows the record's current division, services that exchange
 * nothing with the device, and address defaults. It also keeps a record's division, note and
 * output selection in range and finds the sound cell that selection picks. gk3vDescription builds
 * the description only once.
 */
#include "pages/inputs/gk3vdescription.h"

#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TGK3V>;

// The division a register name editor writes to; normalizeSelection keeps it in range.
int division(const TGK3V &r)
{
    return r.Manual_GK3V >= 1 && r.Manual_GK3V <= kGK3VDivisions ? r.Manual_GK3V : 1;
}

QVector<Field<TGK3V>> projectFields()
{
    QVector<Field<TGK3V>> fields;
    fields.append(deviceNameField<TGK3V>(kGK3VMaxNameLength));
    for (int n = 1; n <= kGK3VRegisters; ++n) {
        // The slot reads the division at each access, so the same editor edits another division's
        // names once the page switches; e.g. division 4 and n = 3 edit Registername_GK3V[4][3].
        fields.append(F::value(Slot<TGK3V, QString>::of([n](auto &r) -> auto & {
                                   return r.Registername_GK3V[size_t(division(r))][size_t(n)];
                               }))
                          .text(QStringLiteral("EReg%1").arg(n), kGK3VMaxNameLength));
    }
    return fields;
}

PageDescription<TGK3V> buildDescription()
{
    PageDescription<TGK3V> d;
    d.projectFields = projectFields();
    d.services = servicesOf<TGK3V>();
    d.services.names.current = QStringLiteral("EAdr_GK3V");
    d.services.names.useUnsuffixedCounters();
    d.services.identityDisplay.board = BoardVersionRule::pointBeforeLastStoring11();
    d.services.withdrawn = {{d.services.names.receive, d.services.names.compare, d.services.names.send},
                            {"Das GK3V tauscht keine Daten mit dem PC aus.", "The GK3V exchanges no data with the PC."}};
    d.zeroPortBecomes = defaults::kPort;
    d.emptyIpBecomes = defaults::kLanIp;
    return d;
}

} // namespace

void normalizeSelection(TGK3V &r)
{
    if (r.Manual_GK3V < 1 || r.Manual_GK3V > kGK3VDivisions)
        r.Manual_GK3V = 1;
    if (r.Note_GK3V < 1 || r.Note_GK3V > kGK3VNotes)
        r.Note_GK3V = 1;
    // For the pedal, an out-of-range note is clamped rather than reset: note 1 becomes 12 and note
    // 50 becomes 44.
    if (r.Manual_GK3V == kGK3VPedal)
        r.Note_GK3V = quint8(qBound(kGK3VPedalLow, int(r.Note_GK3V), kGK3VPedalHigh));
    if (r.Ausgang_GK3V > kGK3VOutputs)
        r.Ausgang_GK3V = 0;
}

quint8 *selectedCell(TGK3V &r)
{
    normalizeSelection(r);
    if (r.Ausgang_GK3V < 1)
        return nullptr;
    return &r.Sound_GK3V[r.Manual_GK3V][r.Note_GK3V][r.Ausgang_GK3V];
}

bool isBlackKey(int key)
{
    switch ((key - 1) % 12) {
    case 1: case 3: case 6: case 8: case 10: return true;
    default: return false;
    }
}

const PageDescription<TGK3V> &gk3vDescription()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
