/*
 * Sets the registered widget texts and tool tips in the language that app().Sprache selects; an
 * entry whose widget is gone is skipped through its QPointer.
 */
#include "pages/common/captions.h"

#include "shell/core/appstate.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace vc {

void Captions::add(QWidget *w, const char *german, const char *english)
{
    m_entries.append({w, german, english});
}

void Captions::hint(QWidget *w, const char *german, const char *english)
{
    m_hints.append({w, german, english});
}

void Captions::apply() const
{
    for (const Entry &e : m_hints) {
        if (e.widget)
            e.widget->setToolTip(QString::fromUtf8(app().Sprache ? e.german : e.english));
    }
    for (const Entry &e : m_entries) {
        if (!e.widget)
            continue;
        const QString text = QString::fromUtf8(app().Sprache ? e.german : e.english);
        // A tab's sheet sits in the tab widget's stack.
        QWidget *stack = e.widget->parentWidget();
        // A tab sheet's parent is the tab widget's internal stack, so the QTabWidget is its
        // grandparent; indexOf gives -1 when the widget is no tab there.
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        // The tab test comes first, so a group box used as a tab sheet gets its tab text rather
        // than a title.
        if (const int index = tabs ? tabs->indexOf(e.widget) : -1; index >= 0)
            tabs->setTabText(index, text);
        else if (auto *box = qobject_cast<QGroupBox *>(e.widget))
            box->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(e.widget))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(e.widget))
            label->setText(text);
    }
}

} // namespace vc
