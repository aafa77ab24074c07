/*
 * Keeps the per-family data in one constant table and maps group codes and device type codes back
 * to families. familyInfo and familyByGroupCode rely on the rows being in enum order, because they
 * compute positions instead of searching.
 */
#include "shell/core/families.h"

namespace vc {

namespace {
using F = Family;
// Row i must describe Family(i), with group code 1001 + i. Columns follow FamilyInfo: family,
// group code, caption, type code, model, maximum devices, default address, hasPage, hasInit.
constexpr std::array<FamilyInfo, kFamilyCount> kFamilies{{
    {F::D8, 1001, "D8 Dimm Control", 110, "D8", 4, -1, false, false},
    {F::Z16, 1002, "Z16 Switch Control", 71, "Z16", 4, -1, false, false},
    {F::QVx, 1003, "QVx NTP to DCF Converter", 150, "QVx", 255, 31, true, true},
    {F::V1, 1004, "V1 DCF Bus Receiver", 57, "V1", 1, -1, false, false},
    {F::G2, 1005, "G2 Bus Master", 140, "G2", 24, -1, false, false},
    {F::X3, 1006, "X3 Multi Sensor", 141, "X3", 4, -1, false, false},
    {F::J8, 1007, "J8 Main Clock", 120, "J8", 4, -1, false, false},
    {F::Y16, 1008, "Y16 Switch Control", 48, "Y16", 4, 49, true, true},
    {F::JG1, 1009, "JG1 LAN Adaptor", 96, "JG1", 4, 31, true, true},
    {F::KV16, 1010, "KV16 Relay Driver", 160, "KV16", 16, 64, true, true},
    {F::PW16, 1011, "PW16 Input Card", 161, "PW16", 16, 80, true, true},
    {F::TY4, 1012, "TY4 Button Field", 162, "TY4", 32, 100, true, true},
    {F::HT2, 1013, "HT2 Master Control", 121, "HT2", 2, 96, true, true},
    {F::XU20, 1014, "XU20 LCD Module", 163, "XU20", 16, 132, true, true},
    {F::PK1, 1015, "PK1 DALI Light Control", 164, "PK1", 240, 1, true, true},
    {F::HT4, 1016, "HT4 Master Control", 122, "HT4", 16, 241, true, true},
    {F::WE1, 1017, "WE1 Cable Checker", 171, "WE1", 1, 148, true, true},
    {F::GK3V, 1018, "GK3V Sampler Module", 172, "GK3V", 4, 152, true, true},
    {F::KX8, 1019, "KX8 Output Module", 165, "KX8", 16, 176, true, true},
    {F::ZLx, 1020, "ZLx NTP/DCF Master Clock", 153, "ZLx", 4, 27, true, true},
}};
} // namespace

const std::array<FamilyInfo, kFamilyCount> &families()
{
    return kFamilies;
}

const FamilyInfo &familyInfo(Family f)
{
    // The enum value is used directly as the row index, so there is no bounds check beyond what
    // the Family enum allows.
    return kFamilies[static_cast<int>(f)];
}

std::optional<Family> familyByGroupCode(int groupCode)
{
    if (!isGroupCode(groupCode))
        return std::nullopt;
    // For example, 1017 - 1001 = 16 gives WE1.
    return static_cast<Family>(groupCode - 1001);
}

std::optional<Family> familyByTypeCode(int typeCode)
{
    // This is checked before the table, whose QVx row holds only 150.
    if (typeCode == 151 || typeCode == 152)
        return Family::QVx;
    // This is a linear search; each type code in the table appears in exactly one row, and an
    // unknown code gives nullopt.
    for (const auto &f : kFamilies)
        if (f.typeCode == typeCode)
            return f.family;
    return std::nullopt;
}

} // namespace vc
