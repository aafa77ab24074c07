/*
 * Checks a widget tree for controls that are cut off or placed outside the part of the window that
 * shows them. collect walks the children of a root. Each visible control of a known kind has its
 * rectangle, mapped into the root's coordinates, tested against an area, and textCut measures it.
 * textCut picks a per-type routine that compares the pixels the text needs with the pixels the
 * style gives it. checkTab chooses that area for a tab page, and forEachTab makes each tab current
 * and settles layouts before the checks run. Every problem comes back as one line built by
 * describe and cut.
 */
#include "layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>

namespace vc::test {

namespace {

// Names a widget by its class and object name, with "(unnamed)" standing in for an empty name,
// e.g. "QLabel LTitle".
QString describe(const QWidget *w)
{
    const QString name = w->objectName().isEmpty() ? QStringLiteral("(unnamed)") : w->objectName();
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// Produces lines such as "QLabel LTitle: "Abc" needs 120 px, has 100".
QString cut(const QWidget *w, const QString &what, int need, int have)
{
    return QStringLiteral("%1: %2 needs %3 px, has %4").arg(describe(w), what).arg(need).arg(have);
}

// Each line break starts a new measurement and the widest line wins. Empty text gives 0.
int widestLine(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// A button's caption as drawn: mnemonic markers removed.
QString shownCaption(QString text)
{
    // A doubled "&&" stands for a literal ampersand. It is parked as \x01 so that removing the
    // single mnemonic marks does not eat it; for example, "Kessel && &Pumpe" becomes "Kessel &
    // Pumpe".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Wrapping labels and rich text are judged only by height, through heightForWidth at the label's
// current width. Plain text is judged by its widest line against the usable width, then by its
// line count against the usable height.
QString labelCut(QLabel *l)
{
    const QString text = l->text();
    if (text.isEmpty())
        return {};
    if (l->wordWrap() || (l->textFormat() != Qt::PlainText && Qt::mightBeRichText(text))) {
        const int need = l->heightForWidth(l->width());
        if (need > l->height())
            return cut(l, QStringLiteral("height for \"%1\"").arg(text.left(40)), need, l->height());
        return {};
    }
    const QFontMetrics fm = l->fontMetrics();
    int indent = l->indent();
    // A negative indent is replaced here. With a frame it becomes half the width of 'x', without
    // one it becomes 0.
    if (indent < 0)
        indent = l->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    // The usable width is the contents width minus the margin on both sides and the indent.
    const int have = l->contentsRect().width() - 2 * l->margin() - indent;
    const int need = widestLine(fm, text);
    if (need > have)
        return cut(l, QStringLiteral("\"%1\"").arg(text), need, have);
    // Height grows by line spacing for each line after the first. For example, two lines need
    // fm.height() plus one lineSpacing().
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    const int needH = fm.height() + (lines - 1) * fm.lineSpacing();
    const int haveH = l->contentsRect().height() - 2 * l->margin();
    if (needH > haveH)
        return cut(l, QStringLiteral("height of \"%1\"").arg(text), needH, haveH);
    return {};
}

QString buttonCut(QAbstractButton *b)
{
    const QString text = shownCaption(b->text());
    if (text.isEmpty())
        return {};
    QStyle::SubElement element;
    // Check boxes, radio buttons and push buttons are measured against the contents rectangle
    // their style reports. Any other button, such as a tool button, is only compared with its own
    // sizeHint width.
    if (qobject_cast<QCheckBox *>(b))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(b))
        element = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<QPushButton *>(b))
        element = QStyle::SE_PushButtonContents;
    else
        return b->width() < b->sizeHint().width() ? cut(b, QStringLiteral("\"%1\"").arg(text), b->sizeHint().width(), b->width())
                                                   : QString();
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = text;
    const QRect contents = b->style()->subElementRect(element, &opt, b);
    int need = widestLine(b->fontMetrics(), text);
    // An icon adds its width plus a 4 px gap to the caption's width.
    if (!b->icon().isNull())
        need += b->iconSize().width() + 4;
    if (need > contents.width())
        return cut(b, QStringLiteral("\"%1\"").arg(text), need, contents.width());
    if (b->height() < b->minimumSizeHint().height())
        return cut(b, QStringLiteral("height of \"%1\"").arg(text), b->minimumSizeHint().height(), b->height());
    return {};
}

QString lineEditCut(QLineEdit *e)
{
    // displayText is what the edit draws, so masked input is measured as shown. An empty edit
    // needs 0 px and can only fail the height test.
    const QString text = e->displayText();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    r = r.marginsRemoved(e->textMargins());
    const int have = r.width() - 4; // the edit's own margin of two pixels on each side
    const int need = e->fontMetrics().horizontalAdvance(text);
    if (need > have)
        return cut(e, QStringLiteral("\"%1\"").arg(text), need, have);
    if (r.height() < e->fontMetrics().height())
        return cut(e, QStringLiteral("height"), e->fontMetrics().height(), r.height());
    return {};
}

QString comboCut(QComboBox *c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    // The edit field's rectangle is the room for the current item, so every item is measured
    // against it. Only the first item that is too wide is reported; an empty combo box gets only
    // the height test.
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QFontMetrics fm = c->fontMetrics();
    for (int i = 0; i < c->count(); ++i) {
        int need = fm.horizontalAdvance(c->itemText(i));
        if (!c->itemIcon(i).isNull())
            need += c->iconSize().width() + 4;
        if (need > field.width())
            return cut(c, QStringLiteral("item \"%1\"").arg(c->itemText(i)), need, field.width());
    }
    if (c->height() < c->minimumSizeHint().height())
        return cut(c, QStringLiteral("height"), c->minimumSizeHint().height(), c->height());
    return {};
}

QString spinCut(QAbstractSpinBox *s)
{
    const QSize need = s->minimumSizeHint();
    // The test fails when either the width or the height is short of minimumSizeHint, but the
    // message always gives the widths.
    if (s->width() < need.width() || s->height() < need.height())
        return cut(s, QStringLiteral("\"%1\"").arg(s->text()), need.width(), s->width());
    return {};
}

QString groupCut(QGroupBox *g)
{
    if (g->title().isEmpty())
        return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = shownCaption(g->title());
    // The label's rectangle comes from the style, with the check box included when the box is
    // checkable. QRect::right() is the last pixel inside, hence the +1 in the width the message
    // reports.
    opt.subControls = QStyle::SC_GroupBoxLabel | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    opt.textAlignment = g->alignment();
    opt.lineWidth = 1;
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (label.right() >= g->width())
        return cut(g, QStringLiteral("title \"%1\"").arg(opt.text), label.right() + 1, g->width());
    return {};
}

int headerNeed(QHeaderView *h, int section, Qt::Orientation o, QSize *size)
{
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.section = section;
    opt.orientation = o;
    opt.text = h->model()->headerData(section, o, Qt::DisplayRole).toString();
    opt.fontMetrics = h->fontMetrics();
    *size = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h);
    return o == Qt::Horizontal ? size->width() : size->height();
}

QStringList gridCuts(QTableView *t)
{
    QStringList out;
    QAbstractItemModel *m = t->model();
    if (!m)
        return out;
    QHeaderView *hh = t->horizontalHeader();
    // Columns that are hidden or zero wide are skipped. For every other column the header section
    // is checked for width and for height, then the cells.
    for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c) || t->columnWidth(c) <= 0)
            continue;
        const QString head = m->headerData(c, Qt::Horizontal).toString();
        if (!hh->isHidden()) {
            QSize need;
            headerNeed(hh, c, Qt::Horizontal, &need);
            if (need.width() > hh->sectionSize(c))
                out << cut(t, QStringLiteral("column head \"%1\"").arg(head), need.width(), hh->sectionSize(c));
            if (need.height() > hh->height())
                out << cut(t, QStringLiteral("height of column head \"%1\"").arg(head), need.height(), hh->height());
        }
        // Cells: the first that does not fit stands for its column.
        const int rows = std::min(m->rowCount(), 400);
        for (int r = 0; r < rows; ++r) {
            if (t->isRowHidden(r))
                continue;
            const QModelIndex index = m->index(r, c);
            // The view draws its grid line inside the cell, to the right of the text.
            const int need = t->sizeHintForIndex(index).width() + (t->showGrid() ? 1 : 0);
            if (need > t->columnWidth(c)) {
                out << cut(t, QStringLiteral("cell %1 of \"%2\" (\"%3\")").arg(r).arg(head, index.data().toString()),
                           need, t->columnWidth(c));
                break;
            }
        }
    }
    QHeaderView *vh = t->verticalHeader();
    if (!vh->isHidden()) {
        // Row heads are checked only for width against the vertical header, within the same
        // 400-row cap. The first one that is too wide is reported, and the loop stops there.
        for (int r = 0; r < std::min(m->rowCount(), 400); ++r) {
            QSize need;
            headerNeed(vh, r, Qt::Vertical, &need);
            if (need.width() > vh->width()) {
                out << cut(t, QStringLiteral("row head \"%1\"").arg(m->headerData(r, Qt::Vertical).toString()),
                           need.width(), vh->width());
                break;
            }
        }
    }
    return out;
}

bool isControl(QWidget *w)
{
    // Only these kinds are checked for position and text. Any other widget, such as a plain frame,
    // is only walked through to reach the controls inside it.
    return qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
        || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QGroupBox *>(w)
        || qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QTabWidget *>(w);
}

// Controls whose inner widgets are their own business.
bool isClosed(QWidget *w)
{
    // A group box is a control but not closed, so the controls inside it are still visited.
    return qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QTabWidget *>(w);
}

void collect(QWidget *root, QWidget *w, const QRect &area, QStringList &out)
{
    for (QObject *child : w->children()) {
        auto *c = qobject_cast<QWidget *>(child);
        // Separate windows and hidden widgets are skipped together with everything below them.
        if (!c || c->isWindow() || !c->isVisible())
            continue;
        if (isControl(c)) {
            // Mapping to root puts the control's rectangle in the same coordinates as area,
            // however deeply the control is nested.
            const QRect r(c->mapTo(root, QPoint(0, 0)), c->size());
            if (!area.contains(r)) {
                out << QStringLiteral("%1: at %2,%3 %4x%5 lies outside the area %6,%7 %8x%9")
                           .arg(describe(c))
                           .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                           .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
            }
            const QString t = textCut(c);
            if (!t.isEmpty())
                out << t;
            if (auto *tabs = qobject_cast<QTabWidget *>(c)) {
                // A tab bar whose size hint is wider than the bar itself has captions that do not
                // all fit.
                if (tabs->tabBar()->sizeHint().width() > tabs->tabBar()->width())
                    out << cut(tabs, QStringLiteral("tab captions"), tabs->tabBar()->sizeHint().width(),
                               tabs->tabBar()->width());
            }
        }
        // The walk continues below non-closed controls and below containers that are not controls
        // at all.
        if (!isClosed(c))
            collect(root, c, area, out);
    }
}

} // namespace

void settleLayouts()
{
    // A layout pass can post further layout requests for parents and children. Four rounds, each
    // delivering pending requests and then other events, handle chains up to that depth without
    // waiting.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

QString textCut(QWidget *c)
{
    // The first matching cast decides the routine. A table's findings are joined with "; " into
    // one line.
    if (auto *l = qobject_cast<QLabel *>(c))
        return labelCut(l);
    if (auto *b = qobject_cast<QAbstractButton *>(c))
        return buttonCut(b);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return lineEditCut(e);
    if (auto *cb = qobject_cast<QComboBox *>(c))
        return comboCut(cb);
    if (auto *s = qobject_cast<QAbstractSpinBox *>(c))
        return spinCut(s);
    if (auto *g = qobject_cast<QGroupBox *>(c))
        return groupCut(g);
    if (auto *t = qobject_cast<QTableView *>(c))
        return gridCuts(t).join(QStringLiteral("; "));
    return {};
}

QStringList checkControls(QWidget *root, const QRect &area)
{
    QStringList out;
    // The root is only the starting point and frame of reference; it is not tested itself.
    collect(root, root, area, out);
    return out;
}

QStringList checkTab(QWidget *tabPage)
{
    QStringList out;
    if (auto *sheet = qobject_cast<QScrollArea *>(tabPage); sheet && sheet->widget()) {
        QWidget *content = sheet->widget();
        QWidget *viewport = sheet->viewport();
        // A shown scroll bar, or content whose minimum size is larger than the viewport in either
        // direction, means the tab does not fit.
        if (sheet->horizontalScrollBar()->isVisible() || sheet->verticalScrollBar()->isVisible()
            || content->minimumSizeHint().width() > viewport->width()
            || content->minimumSizeHint().height() > viewport->height()) {
            out << QStringLiteral("%1: content needs %2x%3, the viewport is %4x%5")
                       .arg(describe(sheet))
                       .arg(content->minimumSizeHint().width()).arg(content->minimumSizeHint().height())
                       .arg(viewport->width()).arg(viewport->height());
        }
        // The content's position is negative by the scroll offset. For example, content at (0,-50)
        // gives an area from (0,50) the size of the viewport, so only the part in view counts.
        const QRect area(-content->pos(), viewport->size());
        out << checkControls(content, area);
        return out;
    }
    // A page without a scrolling sheet is checked against its own rectangle.
    out << checkControls(tabPage, tabPage->rect());
    return out;
}

QStringList checkScrolledContent(QWidget *tabPage)
{
    auto *sheet = qobject_cast<QScrollArea *>(tabPage);
    if (!sheet || !sheet->widget())
        return {QStringLiteral("%1: not a scrolling sheet").arg(describe(tabPage))};
    QWidget *content = sheet->widget();
    // The area is the whole content, so controls that can only be reached by scrolling still pass,
    // as long as they lie inside it.
    return checkControls(content, content->rect());
}

void forEachTab(QTabWidget *tabs, const std::function<void(const QString &, QWidget *)> &visit, const QString &path)
{
    for (int i = 0; i < tabs->count(); ++i) {
        // Hidden and disabled tabs are skipped. Each remaining tab is made current and laid out
        // first, so its page has real geometry when visit sees it.
        if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
            continue;
        tabs->setCurrentIndex(i);
        settleLayouts();
        QWidget *page = tabs->widget(i);
        // Paths build up from the caller's path, for example "/Settings/Inputs" for an inner tab.
        const QString here = path + QLatin1Char('/') + tabs->tabText(i);
        visit(here, page);
        for (QTabWidget *inner : page->findChildren<QTabWidget *>()) {
            // Only the tab widgets directly inside this tab; deeper ones come with theirs.
            QWidget *up = inner->parentWidget();
            // The climb stops at the page or at the nearest tab widget in between. An inner widget
            // reached through another tab widget is visited later, with that tab widget's current
            // tab.
            while (up && up != page && !qobject_cast<QTabWidget *>(up))
                up = up->parentWidget();
            if (up == page && inner->isVisible())
                forEachTab(inner, visit, here);
        }
    }
}

} // namespace vc::test
