/*
 * Computes window geometry inside a screen's free area less the frame margins: placeInside clamps
 * the size and then the position, centredIn centres a size and passes it through placeInside, and
 * openingGeometry turns a remembered frame position into the inner window rectangle, picks the
 * screen covering most of the framed window, clamps it there and turns it back into a frame
 * position.
 */
#include "shell/core/windowplacement.h"

#include <algorithm>

namespace vc {

QRect placeInside(const QRect &wanted, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    const QRect free = available.marginsRemoved(frame);
    // Example: wanted width 1200 in a free width of 1000 gives 1000; a minimum of 1100 would give
    // 1100, wider than the area.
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

QRect openingGeometry(const RememberedPlace &place, const QList<QRect> &screens, const QSize &minimum)
{
    const QSize wanted = place.size.expandedTo(minimum);
    if (screens.isEmpty())
        return {place.position, wanted};
    const QPoint frameOffset(kAssumedWindowFrame.left(), kAssumedWindowFrame.top());
    const QRect inner(place.position + frameOffset, wanted);
    const QRect outer = inner.marginsAdded(kAssumedWindowFrame);
    const QRect *home = nullptr;
    qint64 largest = 0;
    if (place.known) {
        for (const QRect &screen : screens) {
            const QRect common = screen.intersected(outer);
            const qint64 area = qint64(common.width()) * common.height();
            // On equal areas the earlier screen stays; a window touching no screen leaves home
            // null and opens on the primary screen.
            if (!common.isEmpty() && area > largest) {
                largest = area;
                home = &screen;
            }
        }
    }
    const QRect r = home ? placeInside(inner, *home, kAssumedWindowFrame, minimum)
                         : placeInside(centredIn(wanted, screens.first(), kAssumedWindowFrame),
                                       screens.first(), kAssumedWindowFrame, minimum);
    return {r.topLeft() - frameOffset, r.size()};
}

} // namespace vc
