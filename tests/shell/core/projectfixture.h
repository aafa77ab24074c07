#pragma once
// Projects for the project-file tests.

#include "shell/core/project.h"

#include <memory>

namespace vc::test {

// All twenty groups, in group-code order, with `perFamily` devices each (at most the
// family's maximum); records hold their defaults.
std::unique_ptr<Project> projectWithDevices(int perFamily);

// One device of every family (two ZLx: a ZL4 with its whole event table and a ZL3), and
// every field the file carries set by hand away from its default.
std::unique_ptr<Project> projectAwayFromDefaults();

} // namespace vc::test
