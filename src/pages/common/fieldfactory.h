#pragma once
// Builds a page's repeated rows (one per output, channel, ...) from a table of columns,
// giving every control its described object name, and keeps the editors so the page
// refreshes them together.

#include "pages/common/fieldeditors.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

class QGridLayout;
class QLabel;

namespace vc {

enum class ColumnType {
    Number, // NumberField
    Time,   // TimeField (hours and minutes)
    Text,   // TextField
    Label,  // QLabel with a fixed caption or one refreshed from `display`
    Panel,  // a framed QLabel (state lamp) with the row number or `caption`
};

struct ColumnDef {
    ColumnType type = ColumnType::Number;
    // Object name; "%1" is the row number, "%2" the row number with two digits.
    QString name;
    QString name2; // minutes field of a Time column
    QString name3; // hours unit label of a Time column (optional)
    QString name4; // minutes unit label of a Time column
    NumberRule rule = kByteRule;
    int maxBytes = 29;
    QString caption;
    std::function<IntBinding(int n)> number;
    std::function<IntBinding(int n)> hours;
    std::function<IntBinding(int n)> minutes;
    std::function<TextBinding(int n)> text;
    std::function<QString(int n)> display; // Label / Panel text on refresh
    bool readOnly = false;                 // Text shown, not edited
};

QString rowObjectName(const QString &pattern, int n);

class FieldFactory
{
public:
    // onCommit runs after any created editor took its value.
    FieldFactory(QWidget *parent, std::function<void()> onCommit);

    // Rows first..last; row n goes to grid row gridRow + (n - first), column c of the
    // table to grid column gridColumn + c.
    void buildRows(QGridLayout *grid, int gridRow, int gridColumn, int first, int last,
                   const QVector<ColumnDef> &columns);

    // Single editors placed by the page's own layout, connected like the rows.
    NumberField *number(const QString &name, const NumberRule &rule, IntBinding binding);
    TextField *text(const QString &name, int maxBytes, TextBinding binding);
    IpField *ip(const QString &name, TextBinding binding);
    FlagField *flag(const QString &name, const QString &caption, FlagBinding binding);

    void refreshAll();
    QList<QWidget *> rowWidgets(int n) const { return m_rows.value(n); }

private:
    QWidget *makeCell(const ColumnDef &column, int n);

    QWidget *m_parent;
    std::function<void()> m_onCommit;
    QList<FieldEditor *> m_editors;
    QList<std::function<void()>> m_refreshers; // labels and panels
    QHash<int, QList<QWidget *>> m_rows;
};

} // namespace vc
