#pragma once
// Makes the editor a declared field asks for (one editor per value type), gives it its
// described object name and keeps the editors so the page refreshes them together.
// Repeated rows (one per output, channel...) are laid out from a table of columns that
// name the editors already made, plus labels and state lamps.

#include "pages/common/core/field.h"
#include "pages/common/fieldeditors.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

class QGridLayout;
class QButtonGroup;
class QLabel;

namespace vc {

enum class ColumnType {
    Editor, // the editor made for the field whose object name is `name` for the row
    Label,  // QLabel with a fixed caption or one refreshed from `display`
    Panel,  // a framed QLabel (state lamp) with the row number or `caption`
};

struct ColumnDef {
    ColumnType type = ColumnType::Editor;
    // Object name; "%1" is the row number, "%2" the row number with two digits.
    QString name;
    QString caption;
    std::function<QString(int n)> display; // Label / Panel text on refresh

    static ColumnDef editor(const QString &name) { return {ColumnType::Editor, name, {}, {}}; }
    static ColumnDef label(const QString &name, const QString &caption = QString(),
                           std::function<QString(int)> display = {})
    {
        return {ColumnType::Label, name, caption, std::move(display)};
    }
    static ColumnDef panel(const QString &name) { return {ColumnType::Panel, name, {}, {}}; }
};

QString rowObjectName(const QString &pattern, int n);

class FieldFactory
{
public:
    // onCommit runs after any created editor took its value.
    FieldFactory(QWidget *parent, std::function<void()> onCommit);
    // The editors outlive the factory (they go with the page's widgets): a field that
    // loses its focus while the page is destroyed must not reach the page any more.
    ~FieldFactory();
    FieldFactory(const FieldFactory &) = delete;
    FieldFactory &operator=(const FieldFactory &) = delete;

    // The editor of a declared field; null when the field has none.
    QWidget *create(const EditorSpec &what, EditorBinding binding);
    // An editor made before, by its object name (a time by its hours field).
    QWidget *editor(const QString &name) const { return m_byName.value(name); }
    template <typename W>
    W *editorAs(const QString &name) const { return qobject_cast<W *>(editor(name)); }

    // Rows first..last; row n goes to grid row gridRow + (n - first), column c of the
    // table to grid column gridColumn + c.
    void buildRows(QGridLayout *grid, int gridRow, int gridColumn, int first, int last,
                   const QVector<ColumnDef> &columns);

    void refreshAll();
    QList<QWidget *> rowWidgets(int n) const { return m_rows.value(n); }

private:
    QWidget *makeCell(const ColumnDef &column, int n);
    template <typename E>
    E *keep(E *editor, const QString &name);

    QWidget *m_parent;
    std::function<void()> m_onCommit;
    QList<FieldEditor *> m_editors;
    QList<QMetaObject::Connection> m_commits;
    QHash<QString, QWidget *> m_byName;
    QList<std::function<void()>> m_refreshers; // labels and panels
    QHash<int, QList<QWidget *>> m_rows;
    // The page's check boxes, in one non-exclusive group: unchecking a box outside a group
    // makes Qt search every button of its parent, on every refresh that unchecks it.
    QButtonGroup *m_flags = nullptr;
};

} // namespace vc
