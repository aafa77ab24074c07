#include "pages/common/fieldeditors.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/projectfields.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

namespace vc {

namespace {
// An edit with a focused, half-typed value is not overwritten by a refresh (status
// polling refreshes the page every second).
bool editing(const QLineEdit *edit)
{
    return edit->hasFocus() && edit->isModified();
}

int widthForChars(const QWidget *w, int chars)
{
    return QFontMetrics(w->font()).horizontalAdvance(QLatin1Char('0')) * chars + 14;
}
} // namespace

NumberField::NumberField(const QString &objectName, const NumberRule &rule, IntBinding binding,
                         QWidget *parent)
    : QLineEdit(parent), m_rule(rule), m_binding(std::move(binding))
{
    setObjectName(objectName);
    const int chars = std::max<int>(2, int(QString::number(rule.max).size()));
    setFixedWidth(widthForChars(this, chars));
    setAlignment(Qt::AlignRight);
    connect(this, &QLineEdit::editingFinished, this, &NumberField::commit);
}

void NumberField::refresh()
{
    if (editing(this) || !m_binding.get)
        return;
    // A page refreshes every field after each run and edit: an unchanged value costs no
    // formatting (a page's own format may depend on more than the value: it runs always).
    const int v = m_binding.get();
    if (!m_format && m_shownValue == v)
        return;
    const QString shown = m_format ? m_format(v) : formatNumber(v, m_rule);
    if (shown != text())
        setText(shown);
    m_shownValue = v;
}

void NumberField::commit()
{
    m_shownValue.reset(); // the typed text is replaced by the value's own at the refresh
    m_committedOnLeave = true;
    if (m_parse) {
        // Only what the user typed is taken: the shown value need not read back as itself.
        if (!isModified())
            return;
        setModified(false);
        QString refusal;
        const std::optional<int> v = m_parse(text(), &refusal);
        if (!v) {
            refresh();
            if (!refusal.isEmpty())
                dialogs().message(refusal);
            return;
        }
        if (m_binding.set)
            m_binding.set(*v);
        emit committed();
        return;
    }
    if (m_binding.set)
        m_binding.set(parseNumber(text(), m_rule));
    setModified(false);
    emit committed();
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    m_committedOnLeave = false;
    QLineEdit::focusOutEvent(event);
    // Leaving a field takes its value even when nothing was typed, where the text stands
    // for another value than the record holds (the empty field of "monitoring off" means
    // 240). The line edit itself reports only changed texts; a popup menu is no leaving.
    if (m_committedOnLeave || m_parse || event->reason() == Qt::PopupFocusReason || !m_binding.get)
        return;
    if (parseNumber(text(), m_rule) != m_binding.get())
        commit();
}

TimeField::TimeField(const QString &hoursName, const QString &minutesName, IntBinding hours,
                     IntBinding minutes, QWidget *parent, const QString &hoursUnitName,
                     const QString &minutesUnitName)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_hours = new NumberField(hoursName, kHourRule, std::move(hours), this);
    m_minutes = new NumberField(minutesName, kMinuteRule, std::move(minutes), this);
    layout->addWidget(m_hours);
    if (hoursUnitName.isEmpty()) {
        layout->addWidget(new QLabel(QStringLiteral(":"), this));
        layout->addWidget(m_minutes);
    } else {
        auto *h = new QLabel(QStringLiteral("h"), this);
        h->setObjectName(hoursUnitName);
        auto *min = new QLabel(QStringLiteral("min"), this);
        min->setObjectName(minutesUnitName);
        layout->addWidget(h);
        layout->addSpacing(4);
        layout->addWidget(m_minutes);
        layout->addWidget(min);
    }
    layout->addStretch();
    connect(m_hours, &NumberField::committed, this, &TimeField::committed);
    connect(m_minutes, &NumberField::committed, this, &TimeField::committed);
}

void TimeField::refresh()
{
    m_hours->refresh();
    m_minutes->refresh();
}

void TimeField::commit()
{
    m_hours->commit();
    m_minutes->commit();
}

TextField::TextField(const QString &objectName, int maxBytes, TextBinding binding, QWidget *parent, int fieldChars)
    : QLineEdit(parent), m_maxBytes(maxBytes), m_binding(std::move(binding))
{
    setObjectName(objectName);
    setMaxLength(fieldChars > 0 ? fieldChars : maxBytes);
    connect(this, &QLineEdit::editingFinished, this, &TextField::commit);
}

void TextField::refresh()
{
    if (editing(this) || !m_binding.get)
        return;
    const QString value = m_binding.get();
    if (m_shown && *m_shown == value)
        return;
    const QString shown = value.trimmed();
    if (shown != text())
        setText(shown);
    m_shown = value;
}

void TextField::commit()
{
    m_shown.reset();
    // The project file would cut the text at a ";" or could not store a character of it:
    // refused, and the technician told why.
    const QString refusal = projectfields::typedTextRefusal(text(), app().Sprache);
    if (!refusal.isEmpty()) {
        showStored();
        dialogs().message(refusal);
        return;
    }
    if (m_binding.set)
        m_binding.set(parseText(text(), m_maxBytes));
    setModified(false);
    emit committed();
}

void TextField::showStored()
{
    m_shown.reset();
    if (m_binding.get)
        setText(m_binding.get().trimmed());
    setModified(false);
}

IpField::IpField(const QString &objectName, TextBinding binding, QWidget *parent)
    : TextField(objectName, 15, std::move(binding), parent)
{
    setFixedWidth(widthForChars(this, 15));
}

void IpField::commit()
{
    // An empty field stays empty: some records keep "no address" that way.
    if (!text().trimmed().isEmpty()) {
        const std::optional<QString> normal = IP_to_array(text());
        if (!normal) {
            showStored();
            return;
        }
        if (*normal != text())
            setText(*normal);
    }
    TextField::commit();
}

FlagField::FlagField(const QString &objectName, const QString &caption, FlagBinding binding,
                     QWidget *parent)
    : QCheckBox(caption, parent), m_binding(std::move(binding))
{
    setObjectName(objectName);
    connect(this, &QCheckBox::clicked, this, &FlagField::commit);
}

void FlagField::refresh()
{
    if (m_binding.get && m_binding.get() != isChecked())
        setChecked(m_binding.get());
}

void FlagField::commit()
{
    if (m_binding.set)
        m_binding.set(isChecked());
    emit committed();
}

} // namespace vc
