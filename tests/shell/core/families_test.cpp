/*
 * Checks that the family table's group codes run from 1001 in table order, and that both lookups,
 * by group code and by type code, lead back to each entry.
 */
#include "shell/core/families.h"
#include "shell/core/project.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vc;

TEST(Families, CodesAreConsistent)
{
    for (int i = 0; i < kFamilyCount; ++i) {
        const auto &f = families()[i];
        EXPECT_EQ(f.groupCode, 1001 + i);
        EXPECT_EQ(familyByGroupCode(f.groupCode), f.family);
        EXPECT_EQ(familyByTypeCode(f.typeCode), f.family);
    }
    EXPECT_EQ(familyByTypeCode(151), Family::QVx);
    EXPECT_FALSE(familyByTypeCode(999).has_value());
}
