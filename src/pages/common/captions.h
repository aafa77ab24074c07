#pragma once
// The captions of a page in both languages: each widget is registered once with its
// German and English text and set anew on a language switch. A tab sheet's caption is
// its tab's text.

#include <QPointer>
#include <QVector>
#include <QWidget>

namespace vc {

class Captions
{
public:
    void add(QWidget *w, const char *german, const char *english);
    // The widget's hint (tool tip) in both languages.
    void hint(QWidget *w, const char *german, const char *english);
    // Sets every registered caption and hint in the language of app().Sprache.
    void apply() const;

private:
    struct Entry {
        QPointer<QWidget> widget;
        const char *german;
        const char *english;
    };
    QVector<Entry> m_entries;
    QVector<Entry> m_hints;
};

// Object name set on a new widget, for layouts that build named controls.
template <typename W>
W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

} // namespace vc
