#pragma once
// The ZLx master clocks (ZL3, ZL4) as data on the clock description: record traits, the
// memory map (identity 42, settings block 180/100, network block 181/101, name block
// 185/105), the protected-memory read 98 that follows the identity, the clock protocol
// (bus address 27, rows 106..113 / 186..193) and the shared services.

#include "pages/clocks/clockprotocol.h"
#include "pages/common/core/recordtraits.h"
#include "pages/common/recordpage.h"
#include "shell/core/zlxrecord.h"

#include <optional>

namespace vc {

VC_RECORD_TRAITS(TPZLx, ZLx, 153, 27, 27);

enum ZlxBlock { kZlxIdentityBlock = 0, kZlxSettingsBlock = 1, kZlxNetworkBlock = 2, kZlxNameBlock = 3 };
constexpr int kZlxNameLength = 29;
// The type id's place in the protected-memory reply (98).
constexpr int kZlxProtectedTypePos = 17;
constexpr int kZlxEventStep = 36;
// The manual time corrections: -12:00h to +14:00h in half hours, then a blank entry.
constexpr int kZlxCorrections = 54;
// The entry for no correction (0:00h); a device that holds 255 there means it.
constexpr int kZlxNoCorrection = 24;

const MemoryMap<TPZLx> &zlxMemoryMap();
// The protected memory (read 98, addresses 0..11 in Data[10..21]): device id, serial,
// counters, board version. Read after the identity; never written by the page.
const MemoryBlock<TPZLx> &zlxProtectedBlock();
// What a compare keeps of the identity (the device id) and of the protected memory (the
// counters and the device id).
const MemoryBlock<TPZLx> &zlxIdentityKeptBlock();
const MemoryBlock<TPZLx> &zlxProtectedKeptBlock();
const PageDescription<TPZLx> &zlxDescription();
const ClockProtocol &zlxProtocol();

// "ZL4" for 153, "ZL3" for 154, "ZLx" for an id of neither.
QString zlxModel(int typeId);
// A type id the device sent: an id of no ZLx leaves the clock's model unknown (the id
// itself is refused by its field, the record notes it to show), 153 or 154 makes it known.
void noteZlxModel(TPZLx &r, int deviceTypeId);
// The device id the identity shows: the one the device sent while it leaves the model
// unknown, else the record's.
int zlxShownTypeId(const TPZLx &r);
// What a clock of unknown model may not do, and why (both languages).
inline constexpr MessageText kZlxModelUnknownReason{
    "Modell der Uhr unbekannt (ungültige Gerätekennung): bitte ZL3 oder ZL4 wählen oder die Daten erneut empfangen.",
    "Model of the clock unknown (invalid device id): please choose ZL3 or ZL4 or receive the data again."};
// The Compare's line for a type id of neither model (%1: the id the device sent).
inline constexpr MessageText kZlxModelUnknownLine{"- Modell der Uhr unbekannt: Gerätekennung %1!",
                                                  "- Model of the clock unknown: device id %1!"};
inline constexpr MessageText kZlxNoSwitchingClockReason{"Eine ZL3 hat keine Schaltuhr.", "A ZL3 has no switching clock."};
inline constexpr MessageText kZlxFirstFirmwareReason{"Eine ZL4 mit der Firmware ZL4-DA128-1.01 hat keine Schaltuhr.",
                                                     "A ZL4 with firmware ZL4-DA128-1.01 has no switching clock."};
// An event count the device may hold: 36..252 in steps of 36.
bool zlxEventCountValid(int count);
// The event count of a settings reply (Data[17]) when valid, else nullopt.
std::optional<int> zlxEventCountOf(const FrameBytes &d);

} // namespace vc
