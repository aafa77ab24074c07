#pragma once
// Small widgets every family layout uses: a value label, a scrolling tab sheet, a
// column head with its two captions, and the tab a page shows again when it comes back.

#include "pages/common/captions.h"

#include <QGroupBox>
#include <initializer_list>

class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace vc {

// A label that shows a value (selectable, a minimum width).
QLabel *valueLabel(const QString &name, QWidget *parent);
// A line edit that only shows a value (read-only, never focused).
QLineEdit *shownEdit(const QString &name, QWidget *parent);
// A tab sheet whose content scrolls when the page area is small (its rim kept narrow); the sheet carries the
// described name.
QWidget *tabSheet(QWidget *content, const char *name);
// A tab of a page: its content (in a scrolling sheet named `name`, or as it is when
// name is null), its caption in both languages, and whether only service mode shows it.
struct TabSheet {
    QWidget *content;
    const char *name;
    const char *german;
    const char *english;
    bool serviceOnly = false;
};
// Panels perRow to a row, left to right; the free space stays below and to the right.
// Panels of different heights share fewer rows the more go to a row.
void panelRows(QGridLayout *grid, int perRow, std::initializer_list<QWidget *> panels);
// A captioned row of a form: the caption label (named, in both languages) and its field.
QLabel *captionRow(Captions &captions, QFormLayout *form, const char *name, const char *german,
                   const char *english, QWidget *field);
// A named caption label at row 0 of a grid of rows.
QLabel *columnHead(QGridLayout *grid, Captions &captions, int column, const char *name, const char *german,
                   const char *english, int span = 1);

// A group box whose title (a name the technician chose, of any length) is elided to the
// width the box gets: the title never makes the box, the page or the window wider.
class ElidedTitleBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit ElidedTitleBox(QWidget *parent = nullptr) : QGroupBox(parent) {}
    void setFullTitle(const QString &title);
    QString fullTitle() const { return m_fullTitle; }
    // What the contents need; the title takes what is left.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();
    QString m_fullTitle;
};

// The last active tab of a family's page (<m>_Aktivseite), kept while the program runs.
class RememberedTab
{
public:
    // Follows the user's choice of tab.
    void track(QTabWidget *tabs);
    // Shows the remembered tab again when it exists and is visible.
    void restore(QTabWidget *tabs) const;
    int index() const { return m_index; }

private:
    int m_index = 0;
};

} // namespace vc
