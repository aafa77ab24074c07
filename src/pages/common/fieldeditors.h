#pragma once
// One editor per value type, bound to a record field through get/set functions that
// resolve the page's current record at call time. Every editor takes its value when
// it is left (Enter leaves it too), writes it into the record and emits committed();
// the page then refreshes and marks the project changed.

#include "pages/common/core/fieldbinding.h"
#include "pages/common/core/fieldrules.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>

namespace vc {

class FieldEditor
{
public:
    virtual ~FieldEditor() = default;
    virtual void refresh() = 0; // record -> control
    virtual void commit() = 0;  // control -> record
};

// A byte or word with range and fallback.
class NumberField : public QLineEdit, public FieldEditor
{
    Q_OBJECT
public:
    NumberField(const QString &objectName, const NumberRule &rule, IntBinding binding,
                QWidget *parent = nullptr);
    void refresh() override;
    void commit() override;
    // Replaces the plain number display (e.g. an empty field for "off").
    void setFormatter(std::function<QString(int)> format) { m_format = std::move(format); }
    // Reads typed texts otherwise than by the rule (see EditorSpec::parse).
    void setParser(std::function<std::optional<int>(const QString &, QString *)> parse) { m_parse = std::move(parse); }
    const NumberRule &rule() const { return m_rule; }

signals:
    void committed();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    NumberRule m_rule;
    IntBinding m_binding;
    std::function<QString(int)> m_format;
    std::function<std::optional<int>(const QString &, QString *)> m_parse;
    bool m_committedOnLeave = false;
    std::optional<int> m_shownValue; // the value the text shows, while it shows one
};

// Hours and minutes of one time as a pair of fields (each named as the page says),
// joined by ":" or, when unit label names are given, followed by "h" and "min" labels.
class TimeField : public QWidget, public FieldEditor
{
    Q_OBJECT
public:
    TimeField(const QString &hoursName, const QString &minutesName, IntBinding hours,
              IntBinding minutes, QWidget *parent = nullptr,
              const QString &hoursUnitName = QString(), const QString &minutesUnitName = QString());
    void refresh() override;
    void commit() override;
    NumberField *hoursEdit() const { return m_hours; }
    NumberField *minutesEdit() const { return m_minutes; }

signals:
    void committed();

private:
    NumberField *m_hours;
    NumberField *m_minutes;
};

// A text with a byte limit (names; an IP address text uses a limit of 15).
class TextField : public QLineEdit, public FieldEditor
{
    Q_OBJECT
public:
    // The field takes fieldChars characters (0: maxBytes); the record keeps the trimmed
    // text cut to maxBytes.
    TextField(const QString &objectName, int maxBytes, TextBinding binding,
              QWidget *parent = nullptr, int fieldChars = 0);
    void refresh() override;
    void commit() override;

signals:
    void committed();

protected:
    // Shows the stored value again, whatever the field holds.
    void showStored();

private:
    int m_maxBytes;
    TextBinding m_binding;
    std::optional<QString> m_shown; // the value the text shows, while it shows one
};

// An IP address text of the LAN access.
class IpField : public TextField
{
    Q_OBJECT
public:
    IpField(const QString &objectName, TextBinding binding, QWidget *parent = nullptr);
    // The record keeps the address as the device will hold it ("192.168.000.7" becomes
    // "192.168.0.7"); a part above 255 is no address and keeps the stored one.
    void commit() override;
};

// A check box over a flag (a bit of a mask, a Boolean of the record). Takes its value on
// the user's click, not on programmatic changes.
class FlagField : public QCheckBox, public FieldEditor
{
    Q_OBJECT
public:
    FlagField(const QString &objectName, const QString &caption, FlagBinding binding,
              QWidget *parent = nullptr);
    void refresh() override;
    void commit() override;

signals:
    void committed();

private:
    FlagBinding m_binding;
};

} // namespace vc
