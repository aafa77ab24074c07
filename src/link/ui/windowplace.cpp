#include "link/ui/windowplace.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

namespace vc {

void openAtRememberedPlace(QWidget &window, const RememberedPlace &place, const QSize &minimum)
{
    // Sizes the layouts cached while the window was built are stale once the style has
    // polished it (group box titles, margins), and a hidden window's children do not
    // refresh them: refreshed here, the minimum is the one the window shows with.
    window.ensurePolished();
    for (QWidget *child : window.findChildren<QWidget *>())
        child->updateGeometry();
    for (QLayout *layout : window.findChildren<QLayout *>())
        layout->invalidate();
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    const QRect r = openingGeometry(place, screens, minimum.expandedTo(window.minimumSizeHint()));
    window.resize(r.size());
    window.move(r.topLeft());
}

} // namespace vc
