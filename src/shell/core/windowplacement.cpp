#include "shell/core/windowplacement.h"

#include <algorithm>

namespace vc {

QRect placeInside(const QRect &wanted, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    const QRect free = available.marginsRemoved(frame);
    const int w = std::max(std::min(wanted.width(), free.width()), minimum.width());
    const int h = std::max(std::min(wanted.height(), free.height()), minimum.height());
    // Right and bottom edges first: a window larger than the area keeps its top left
    // corner (title bar and menu) reachable.
    const int x = std::max(std::min(wanted.x(), free.right() + 1 - w), free.left());
    const int y = std::max(std::min(wanted.y(), free.bottom() + 1 - h), free.top());
    return {x, y, w, h};
}

QRect centredIn(const QSize &size, const QRect &available, const QMargins &frame)
{
    const QRect free = available.marginsRemoved(frame);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(free.center());
    return placeInside(r, available, frame);
}

} // namespace vc
