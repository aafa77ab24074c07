#pragma once

namespace vc {
// Registers the pages of the input, key and sound modules with the page registry.
void registerInputPages();
} // namespace vc
