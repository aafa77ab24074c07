#pragma once
// The program's window icon, drawn at run time so no image files need to be shipped.

#include <QIcon>

namespace vc {
QIcon appIcon();
} // namespace vc
