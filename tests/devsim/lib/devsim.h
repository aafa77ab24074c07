#pragma once
// Device simulator (filled in by the link work).
namespace vc::devsim {
}
