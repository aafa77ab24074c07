#pragma once
// The twenty device families: group code, caption, device type code, maximum per
// project, default bus address and whether a page exists. Everything that differs per
// family is looked up here instead of being written out twenty times.

#include <QString>
#include <array>
#include <optional>

namespace vc {

// In group-code order: Family(i) has group code 1001 + i.
enum class Family : int {
    D8, Z16, QVx, V1, G2, X3, J8, Y16, JG1, KV16,
    PW16, TY4, HT2, XU20, PK1, HT4, WE1, GK3V, KX8, ZLx,
};
constexpr int kFamilyCount = 20;

struct FamilyInfo {
    Family family;
    int groupCode;        // 1001..1020
    const char *caption;  // group node and new device node text
    int typeCode;         // device type code, Sendekennung of its page
    const char *model;    // "KV16", used in names and file keys
    int maxDevices;       // per project
    int defaultAddress;   // -1 where the family has none
    bool hasPage;         // a device page exists (Y16: the placeholder page)
    bool hasInit;         // an init_<family> default record exists
};

const std::array<FamilyInfo, kFamilyCount> &families();
const FamilyInfo &familyInfo(Family f);
std::optional<Family> familyByGroupCode(int groupCode);
// Device type code to family; 151 and 152 open the QVx page and map to QVx.
std::optional<Family> familyByTypeCode(int typeCode);
inline bool isGroupCode(int code) { return code >= 1001 && code <= 1020; }

} // namespace vc
