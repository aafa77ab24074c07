#pragma once

namespace vc {
// Registers the pages of the clocks, the LAN adaptor and the master controls.
void registerClockPages();
} // namespace vc
