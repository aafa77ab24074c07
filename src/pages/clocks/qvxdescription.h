#pragma once
// The QVx network clock (QV1, QV2, QV3) as data on the clock description: its record
// traits, its three memory blocks (identity 42, network block 21/1, name block 25/5),
// its clock protocol (bus address 31, rows 6..13 / 26..33) and its shared services.

#include "pages/clocks/clockprotocol.h"
#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/qvxrecord.h"

namespace vc {

VC_RECORD_TRAITS(TPQVx, QVx, 150, 31, 31);

// Blocks of the QVx memory map, in transfer order.
enum QvxBlock { kQvxIdentityBlock = 0, kQvxNetworkBlock = 1, kQvxNameBlock = 2 };
constexpr int kQvxNameLength = 29;
// The QV3 drives its DCF24 output never inverted.
constexpr int kQvxTypeQV3 = 152;

const MemoryMap<TPQVx> &qvxMemoryMap();
const PageDescription<TPQVx> &qvxDescription();
const ClockProtocol &qvxProtocol();

// Model text of a device type id ("QV1" for 150...), "QVx" for others.
QString qvxModel(int typeId);
// Firmware older than the page needs: major version 1 with a minor version 1..11.
bool qvxFirmwareTooOld(const QString &firmware);

} // namespace vc
