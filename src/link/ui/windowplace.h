#pragma once
// Opening a window that remembers its place (main window, bus monitor, event calendar):
// one rule for all of them, kept in the lowest widget library so each can use it.

#include "shell/core/windowplacement.h"

class QWidget;

namespace vc {

// Moves and sizes the top-level window to where it opens: the remembered place kept
// inside the free area of the screens (openingGeometry), never smaller than the larger of
// minimum and the minimum the window's layout needs once its style has polished it.
void openAtRememberedPlace(QWidget &window, const RememberedPlace &place, const QSize &minimum = QSize(0, 0));

} // namespace vc
