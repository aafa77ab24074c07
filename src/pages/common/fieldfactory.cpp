#include "pages/common/fieldfactory.h"

#include <QGridLayout>
#include <QLabel>

namespace vc {

QString rowObjectName(const QString &pattern, int n)
{
    QString s = pattern;
    s.replace(QStringLiteral("%2"), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    s.replace(QStringLiteral("%1"), QString::number(n));
    return s;
}

FieldFactory::FieldFactory(QWidget *parent, std::function<void()> onCommit)
    : m_parent(parent), m_onCommit(std::move(onCommit))
{
}

void FieldFactory::buildRows(QGridLayout *grid, int gridRow, int gridColumn, int first, int last,
                             const QVector<ColumnDef> &columns)
{
    for (int n = first; n <= last; ++n) {
        for (int c = 0; c < columns.size(); ++c) {
            QWidget *cell = makeCell(columns.at(c), n);
            if (!cell)
                continue;
            grid->addWidget(cell, gridRow + n - first, gridColumn + c);
            m_rows[n].append(cell);
        }
    }
}

QWidget *FieldFactory::makeCell(const ColumnDef &column, int n)
{
    const QString name = rowObjectName(column.name, n);
    switch (column.type) {
    case ColumnType::Number:
        return number(name, column.rule, column.number(n));
    case ColumnType::Time: {
        auto *field = new TimeField(name, rowObjectName(column.name2, n), column.hours(n),
                                    column.minutes(n), m_parent, rowObjectName(column.name3, n),
                                    rowObjectName(column.name4, n));
        field->setObjectName(name + QStringLiteral("_time"));
        QObject::connect(field, &TimeField::committed, m_parent, [this] { m_onCommit(); });
        m_editors.append(field);
        return field;
    }
    case ColumnType::Text: {
        TextField *field = text(name, column.maxBytes, column.text(n));
        if (column.readOnly) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::NoFocus);
        }
        return field;
    }
    case ColumnType::Label:
    case ColumnType::Panel: {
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
            m_refreshers.append([label, display, n] {
                const QString text = display(n);
                if (text != label->text())
                    label->setText(text);
            });
        }
        return label;
    }
    }
    return nullptr;
}

NumberField *FieldFactory::number(const QString &name, const NumberRule &rule, IntBinding binding)
{
    auto *field = new NumberField(name, rule, std::move(binding), m_parent);
    QObject::connect(field, &NumberField::committed, m_parent, [this] { m_onCommit(); });
    m_editors.append(field);
    return field;
}

TextField *FieldFactory::text(const QString &name, int maxBytes, TextBinding binding)
{
    auto *field = new TextField(name, maxBytes, std::move(binding), m_parent);
    QObject::connect(field, &TextField::committed, m_parent, [this] { m_onCommit(); });
    m_editors.append(field);
    return field;
}

IpField *FieldFactory::ip(const QString &name, TextBinding binding)
{
    auto *field = new IpField(name, std::move(binding), m_parent);
    QObject::connect(field, &TextField::committed, m_parent, [this] { m_onCommit(); });
    m_editors.append(field);
    return field;
}

FlagField *FieldFactory::flag(const QString &name, const QString &caption, FlagBinding binding)
{
    auto *field = new FlagField(name, caption, std::move(binding), m_parent);
    QObject::connect(field, &FlagField::committed, m_parent, [this] { m_onCommit(); });
    m_editors.append(field);
    return field;
}

void FieldFactory::refreshAll()
{
    for (FieldEditor *e : std::as_const(m_editors))
        e->refresh();
    for (const auto &r : std::as_const(m_refreshers))
        r();
}

} // namespace vc
