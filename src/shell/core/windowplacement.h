#pragma once
// Where a window opens: the stored or default geometry, kept inside the part of the
// screen that is free of task bars, frame and title bar included.

#include <QList>
#include <QMargins>
#include <QRect>

namespace vc {

// The frame a window manager adds around a window before the window has one to ask:
// generous enough for the usual title bars and borders.
inline constexpr QMargins kAssumedWindowFrame{8, 38, 8, 8};

// The window's own geometry (frame excluded) for wanted on a screen whose free area is
// available: a window too large for the area shrinks to fit (not below minimum), one
// reaching past an edge moves back inside; one that fits stays where it is.
QRect placeInside(const QRect &wanted, const QRect &available, const QMargins &frame,
                  const QSize &minimum = QSize(0, 0));

// The wanted size centred on the free area (a first start, nothing stored).
QRect centredIn(const QSize &size, const QRect &available, const QMargins &frame);

// A window's place as the settings file keeps it: the frame's top left corner (the
// window's position) and the window's own size. Not known: nothing stored yet.
struct RememberedPlace {
    QPoint position;
    QSize size;
    bool known = true;
};

// Where a window with a remembered place opens, as the position to move it to (frame's
// top left corner) and the size to give it. It stays on the screen that holds the
// greater part of it, moved and shrunk into that screen's free area; a place on no
// screen (a monitor unplugged, a smaller laptop) or none known opens centred on the
// primary screen. screens: the free areas of the screens, the primary one first; none
// at all leaves the place as remembered.
QRect openingGeometry(const RememberedPlace &place, const QList<QRect> &screens,
                      const QSize &minimum = QSize(0, 0));

} // namespace vc
