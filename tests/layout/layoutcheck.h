#pragma once
// Geometry checks of a shown window: every visible control lies whole inside the area
// that shows it (a tab's viewport, the page area), and no caption, header or cell text is
// cut. Each finding is one readable line naming the control and what does not fit.

#include <QRect>
#include <QStringList>
#include <functional>

class QTabWidget;
class QWidget;

namespace vc::test {

// Visits every visible tab of tabs and of the tab widgets nested in them, making each the
// current one and laying it out; visit gets the tab's caption path and its page widget.
void forEachTab(QTabWidget *tabs, const std::function<void(const QString &, QWidget *)> &visit,
                const QString &path = QString());

// The area a tab's content is seen through: the viewport of its scrolling sheet, or the
// tab page itself. Content that needs a scroll bar is reported.
QStringList checkTab(QWidget *tabPage);

// For a tab that scrolls: every visible control lies inside the scrolled content (reached
// by scrolling) and shows its text whole.
QStringList checkScrolledContent(QWidget *tabPage);

// Every visible control below root lies inside area (in root's coordinates) and shows its
// text whole. Controls inside a tab widget are left to checkTab.
QStringList checkControls(QWidget *root, const QRect &area);

// The text of a single control that does not fit, or an empty string.
QString textCut(QWidget *control);

// Lays out everything pending (no waiting: posted layout requests are handled at once).
void settleLayouts();

} // namespace vc::test
