/*
 * Paints the window icon with QPainter at seven square sizes and adds them all to one QIcon, so
 * the platform can pick the closest size.
 */
#include "shell/ui/appicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vc {

namespace {
QPixmap drawIcon(int size)
{
    QPixmap pm(size, size);
    // Transparent first, so the corners outside the rounded tile stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate and pen width is a fraction of the side, so the one drawing scales to all
    // sizes.
    const qreal s = size;
    // A dark blue tile with a bus line and three devices hanging off it, and a "V".
    QPainterPath tile;
    tile.addRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);
    p.fillPath(tile, QColor(0x1F, 0x4E, 0x8C));
    QPen bus(QColor(0xF2, 0xB1, 0x34), s * 0.07, Qt::SolidLine, Qt::RoundCap);
    p.setPen(bus);
    p.drawLine(QPointF(s * 0.18, s * 0.74), QPointF(s * 0.82, s * 0.74));
    for (qreal x : {0.28, 0.5, 0.72})
        p.drawLine(QPointF(s * x, s * 0.74), QPointF(s * x, s * 0.84));
    QPen v(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(v);
    p.drawPolyline(QPolygonF({QPointF(s * 0.26, s * 0.2), QPointF(s * 0.5, s * 0.6), QPointF(s * 0.74, s * 0.2)}));
    return pm;
}
} // namespace

QIcon appIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(drawIcon(size));
    return icon;
}

} // namespace vc
