#include "pages/common/pagewidgets.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace vc {

namespace {

// A value keeps some room before it is known, and never less than its text needs: a fixed
// least width would let a squeezed layout cut a longer value.
class ValueLabel : public QLabel
{
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override
    {
        const QSize text = QLabel::minimumSizeHint();
        return {std::max(text.width(), 60), text.height()};
    }
    QSize sizeHint() const override
    {
        const QSize text = QLabel::sizeHint();
        return {std::max(text.width(), 60), text.height()};
    }
};

} // namespace
QLabel *captionRow(Captions &captions, QFormLayout *form, const char *name, const char *german,
                   const char *english, QWidget *field)
{
    auto *l = named(new QLabel(form->parentWidget()), QString::fromLatin1(name));
    captions.add(l, german, english);
    l->setBuddy(field);
    form->addRow(l, field);
    return l;
}

QLabel *valueLabel(const QString &name, QWidget *parent)
{
    auto *l = named(new ValueLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLineEdit *shownEdit(const QString &name, QWidget *parent)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QWidget *tabSheet(QWidget *content, const char *name)
{
    // The frame of the tab already sets the content off: a narrow rim leaves the height
    // to the rows, which a laptop's page area needs at larger fonts.
    if (QLayout *layout = content->layout())
        layout->setContentsMargins(6, 6, 6, 6);
    auto *area = new QScrollArea;
    area->setObjectName(QString::fromLatin1(name));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

QLabel *columnHead(QGridLayout *grid, Captions &captions, int column, const char *name, const char *german,
                   const char *english, int span)
{
    auto *l = named(new QLabel(grid->parentWidget()), QString::fromLatin1(name));
    captions.add(l, german, english);
    grid->addWidget(l, 0, column, 1, span);
    return l;
}

void panelRows(QGridLayout *grid, int perRow, std::initializer_list<QWidget *> panels)
{
    int i = 0;
    for (QWidget *panel : panels) {
        grid->addWidget(panel, i / perRow, i % perRow);
        ++i;
    }
    grid->setRowStretch((i + perRow - 1) / perRow, 1);
    grid->setColumnStretch(perRow, 1);
}

void RememberedTab::track(QTabWidget *tabs)
{
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, tabs] { m_index = tabs->currentIndex(); });
}

void RememberedTab::restore(QTabWidget *tabs) const
{
    const QSignalBlocker block(tabs);
    if (m_index >= 0 && m_index < tabs->count() && tabs->isTabVisible(m_index))
        tabs->setCurrentIndex(m_index);
}

void ElidedTitleBox::setFullTitle(const QString &title)
{
    m_fullTitle = title;
    elide();
}

QSize ElidedTitleBox::minimumSizeHint() const
{
    // QGroupBox's own hint is at least as wide as the whole title.
    return QWidget::minimumSizeHint();
}

void ElidedTitleBox::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    elide();
}

void ElidedTitleBox::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        elide();
}

void ElidedTitleBox::elide()
{
    // Until a layout gave the box its width there is nothing to elide to.
    // A group box takes '&' as a shortcut mark; a node name shows it as typed.
    const auto literal = [](QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); };
    if (!testAttribute(Qt::WA_Resized)) {
        if (title() != literal(m_fullTitle))
            setTitle(literal(m_fullTitle));
        return;
    }
    // The style puts the title at an indent, with some room around its text: the text
    // gets the box's width less both.
    QStyleOptionGroupBox opt;
    initStyleOption(&opt);
    opt.text = m_fullTitle;
    const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, this);
    const QFontMetrics metrics = fontMetrics();
    const int around = std::max(0, label.width() - metrics.horizontalAdvance(m_fullTitle));
    const int room = std::max(0, width() - label.left() - around);
    const QString shown = literal(metrics.elidedText(m_fullTitle, Qt::ElideRight, room));
    if (shown != title())
        setTitle(shown);
}

} // namespace vc
