/*
 * Builds a page's field editors from declared specs, keeps them findable by object name, and lays
 * out repeated rows of editors and labels in a grid. create() picks the editor class from the
 * spec's kind, takes the matching alternative out of the binding variant, and passes the widget
 * through keep(), which ties its committed() signal to the page's callback and registers it.
 * buildRows() asks makeCell() for each column of each row: editor columns look up widgets create()
 * made earlier, so create() must run first. refreshAll() refreshes the editors first, then the
 * label and panel texts.
 */
#include "pages/common/fieldfactory.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>

namespace vc {

QString rowObjectName(const QString &pattern, int n)
{
    QString s = pattern;
    // "%2" gets the zero-padded number, "%1" the plain one: "lamp%2" with n 7 becomes "lamp07",
    // "out%1" with n 12 becomes "out12"; a pattern with neither gives every row the same name.
    s.replace(QStringLiteral("%2"), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    s.replace(QStringLiteral("%1"), QString::number(n));
    return s;
}

FieldFactory::FieldFactory(QWidget *parent, std::function<void()> onCommit)
    : m_parent(parent), m_onCommit(std::move(onCommit))
{
}

FieldFactory::~FieldFactory()
{
    // The lambdas capture this, so editors that outlive the factory would otherwise call into a
    // destroyed object.
    for (const QMetaObject::Connection &c : std::as_const(m_commits))
        QObject::disconnect(c);
}

template <typename E>
E *FieldFactory::keep(E *editor, const QString &name)
{
    // The connection's context is m_parent, so it also ends with the parent. The editor is
    // registered under the spec's name; a repeated name replaces the earlier entry in m_byName,
    // but both editors stay in m_editors.
    m_commits.append(QObject::connect(editor, &E::committed, m_parent, [this] { m_onCommit(); }));
    m_editors.append(editor);
    m_byName.insert(name, editor);
    return editor;
}

QWidget *FieldFactory::create(const EditorSpec &what, EditorBinding binding)
{
    switch (what.kind) {
    case EditorKind::None:
        return nullptr;
    case EditorKind::Number: {
        // std::get throws std::bad_variant_access when the binding holds another alternative than
        // the kind needs.
        auto *field = new NumberField(what.name, what.rule, std::get<IntBinding>(std::move(binding)), m_parent);
        if (what.format)
            field->setFormatter(what.format);
        if (what.parse)
            field->setParser(what.parse);
        field->setReadOnly(what.readOnly);
        return keep(field, what.name);
    }
    case EditorKind::Time: {
        TimeBinding time = std::get<TimeBinding>(std::move(binding));
        auto *field = new TimeField(what.name, what.name2, std::move(time.hours), std::move(time.minutes),
                                    m_parent, what.unit1, what.unit2);
        // The TimeField is registered under the hours name, so editor(name) returns this widget,
        // not the hours NumberField; the suffix keeps its object name apart from the hours
        // field's.
        field->setObjectName(what.name + QStringLiteral("_time"));
        return keep(field, what.name);
    }
    case EditorKind::Text: {
        auto *field = new TextField(what.name, what.maxBytes, std::get<TextBinding>(std::move(binding)), m_parent,
                                    what.fieldChars);
        if (what.readOnly) {
            field->setReadOnly(true);
            // NoFocus keeps Tab from stopping on a read-only text; read-only numbers keep their
            // focus.
            field->setFocusPolicy(Qt::NoFocus);
        }
        return keep(field, what.name);
    }
    case EditorKind::Ip:
        return keep(new IpField(what.name, std::get<TextBinding>(std::move(binding)), m_parent), what.name);
    case EditorKind::Flag: {
        auto *field = new FlagField(what.name, QString(), std::get<FlagBinding>(std::move(binding)), m_parent);
        if (!m_flags) {
            m_flags = new QButtonGroup(m_parent);
            // Non-exclusive, so each box still toggles on its own.
            m_flags->setExclusive(false);
        }
        m_flags->addButton(field);
        return keep(field, what.name);
    }
    }
    return nullptr;
}

void FieldFactory::buildRows(QGridLayout *grid, int gridRow, int gridColumn, int first, int last,
                             const QVector<ColumnDef> &columns)
{
    for (int n = first; n <= last; ++n) {
        for (int c = 0; c < columns.size(); ++c) {
            QWidget *cell = makeCell(columns.at(c), n);
            // A null cell is an editor column whose name matches no editor made before; the grid
            // cell stays empty.
            if (!cell)
                continue;
            // With first 3 and gridRow 2, row 5 lands on grid row 4.
            grid->addWidget(cell, gridRow + n - first, gridColumn + c);
            m_rows[n].append(cell);
        }
    }
}

QWidget *FieldFactory::makeCell(const ColumnDef &column, int n)
{
    const QString name = rowObjectName(column.name, n);
    if (column.type == ColumnType::Editor)
        return editor(name);
    auto *label = new QLabel(column.caption, m_parent);
    label->setObjectName(name);
    if (column.type == ColumnType::Panel) {
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setMinimumWidth(28);
        if (column.caption.isEmpty())
            label->setText(QString::number(n));
    }
    if (column.display) {
        const auto display = column.display;
        // The closure holds the label pointer and row number; refreshAll() calls it, and it sets
        // text only when it differs.
        m_refreshers.append([label, display, n] {
            const QString text = display(n);
            if (text != label->text())
                label->setText(text);
        });
    }
    return label;
}

void FieldFactory::refreshAll()
{
    for (FieldEditor *e : std::as_const(m_editors))
        e->refresh();
    for (const auto &r : std::as_const(m_refreshers))
        r();
}

} // namespace vc
