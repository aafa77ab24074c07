#pragma once

namespace vc {
// Registers the pages of the output and test modules with the page registry.
void registerOutputPages();
} // namespace vc
