/*
 * Implements the grid's text conversions and RecordGridModel. When the view asks for a cell, its
 * value is read through the column's getter and formatted by type. An edit goes through setData
 * into commit, which parses the typed text and refuses anything that does not parse or is out of
 * range. The setter runs only when the value really differs. A change emits dataChanged for the
 * whole row and then runs the page's commit callback with m_inCommit set, so a refresh() or
 * reset() that would change the row count is postponed by a zero-delay timer instead of resetting
 * under the closing editor.
 */
#include "pages/common/gridmodel.h"

#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/projectfields.h"

#include <QTimer>

namespace vc {

std::optional<GridTime> parseGridTime(const QString &text)
{
    int h = 0, m = 0;
    // Whatever parseTime accepts becomes the time as is; on refusal nothing is returned, so no
    // partial value reaches a setter.
    if (!parseTime(text, &h, &m))
        return std::nullopt;
    return GridTime{h, m};
}

QString formatGridTime(const std::optional<GridTime> &time)
{
    // No time formats as an empty string, which commit reads back as no time when the column
    // allows none.
    return time ? formatTime(time->hours, time->minutes) : QString();
}

std::optional<GridDate> parseGridDate(const QString &text, GridDateForm form, int checkYear)
{
    const QString t = text.trimmed();
    // The length check comes first: "dd.mm." is 6 characters and "dd.mm.yyyy" 10, so the fixed
    // mid() offsets below always read inside the text; "1.2.2024" (8 characters) is refused here.
    if (t.size() != (form == GridDateForm::DayMonth ? 6 : 10))
        return std::nullopt;
    // The one check of typed dates the pages share: digits, separators, existence.
    if (Datumtest(t, QString(), checkYear).isEmpty())
        return std::nullopt;
    // For DayMonthYear, characters 6 to 9 are the year: "05.03.2024" gives 2024. DayMonth dates
    // carry year 0.
    const int year = form == GridDateForm::DayMonthYear ? t.mid(6, 4).toInt() : 0;
    if (form == GridDateForm::DayMonthYear && year < 1)
        return std::nullopt; // "00.00.0000" style years would be checked as 2000
    // Day and month come from offsets 0 and 3: "05.03." gives day 5, month 3.
    return GridDate{t.mid(0, 2).toInt(), t.mid(3, 2).toInt(), year};
}

QString formatGridDate(const std::optional<GridDate> &date, GridDateForm form)
{
    if (!date)
        return QString();
    // Day and month are zero-padded to two digits, so day 5 month 3 formats as "05.03.", the form
    // parseGridDate accepts back.
    const QString dm = QStringLiteral("%1.%2.")
                           .arg(date->day, 2, 10, QLatin1Char('0'))
                           .arg(date->month, 2, 10, QLatin1Char('0'));
    if (form == GridDateForm::DayMonth)
        return dm;
    // The year is padded to four digits (987 becomes "0987") to keep the 10-character form the
    // parser requires.
    return dm + QStringLiteral("%1").arg(date->year, 4, 10, QLatin1Char('0'));
}

// --- column builders ---

namespace {
// Shared start of every builder; each make function then fills only the accessors its type reads.
GridColumn baseColumn(GridType type, const QString &german, const QString &english)
{
    GridColumn c;
    c.type = type;
    c.german = german;
    c.english = english;
    return c;
}
} // namespace

GridColumn GridColumn::makeLabel(const QString &german, const QString &english,
                                 std::function<QString(int)> text)
{
    GridColumn c = baseColumn(GridType::Label, german, english);
    c.label = std::move(text);
    // isEditable also refuses Label columns, so a Label is read-only both ways.
    c.readOnly = true;
    return c;
}

GridColumn GridColumn::makeNumber(const QString &german, const QString &english, NumberRule rule,
                                  std::function<int(int)> get, std::function<void(int, int)> set)
{
    GridColumn c = baseColumn(GridType::Number, german, english);
    c.rule = rule;
    c.getNumber = std::move(get);
    c.setNumber = std::move(set);
    return c;
}

GridColumn GridColumn::makeTime(const QString &german, const QString &english, bool allowNone,
                                std::function<std::optional<GridTime>(int)> get,
                                std::function<void(int, std::optional<GridTime>)> set)
{
    GridColumn c = baseColumn(GridType::Time, german, english);
    c.allowNone = allowNone;
    c.getTime = std::move(get);
    c.setTime = std::move(set);
    return c;
}

GridColumn GridColumn::makeDate(const QString &german, const QString &english, GridDateForm form,
                                bool allowNone, std::function<std::optional<GridDate>(int)> get,
                                std::function<void(int, std::optional<GridDate>)> set)
{
    GridColumn c = baseColumn(GridType::Date, german, english);
    c.dateForm = form;
    c.allowNone = allowNone;
    c.getDate = std::move(get);
    c.setDate = std::move(set);
    return c;
}

GridColumn GridColumn::makeText(const QString &german, const QString &english, int maxBytes,
                                std::function<QString(int)> get,
                                std::function<void(int, const QString &)> set)
{
    GridColumn c = baseColumn(GridType::Text, german, english);
    c.maxBytes = maxBytes;
    // Text is the only builder that replaces the centred default alignment, here with left
    // alignment.
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    c.getText = std::move(get);
    c.setText = std::move(set);
    return c;
}

GridColumn GridColumn::makeFlag(const QString &german, const QString &english,
                                std::function<bool(int)> get, std::function<void(int, bool)> set)
{
    GridColumn c = baseColumn(GridType::Flag, german, english);
    c.getFlag = std::move(get);
    c.setFlag = std::move(set);
    return c;
}

GridColumn GridColumn::makeChoice(const QString &german, const QString &english,
                                  QVector<QPair<QString, QString>> choices,
                                  std::function<int(int)> get, std::function<void(int, int)> set)
{
    GridColumn c = baseColumn(GridType::Choice, german, english);
    c.choices = std::move(choices);
    c.getChoice = std::move(get);
    c.setChoice = std::move(set);
    return c;
}

// --- model ---

RecordGridModel::RecordGridModel(QVector<GridColumn> columns, std::function<int()> rowCount,
                                 QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_rowCountFn(std::move(rowCount))
{
    // The row count is cached; a negative count from the callback becomes zero, and a missing
    // callback gives no rows.
    m_rows = m_rowCountFn ? qMax(0, m_rowCountFn()) : 0;
}

void RecordGridModel::refresh()
{
    const int rows = m_rowCountFn ? qMax(0, m_rowCountFn()) : 0;
    if (rows != m_rows) {
        // A reset inside a commit would pull the editor from under the view that is
        // closing it; it follows once the view is done.
        if (m_inCommit) {
            // m_resetPending keeps several refreshes within one commit down to one queued timer.
            // The timer calls refresh() after the commit has returned, when m_inCommit is false,
            // so the reset then happens.
            if (!m_resetPending) {
                m_resetPending = true;
                QTimer::singleShot(0, this, [this] {
                    m_resetPending = false;
                    refresh();
                });
            }
            return;
        }
        beginResetModel();
        m_rows = rows;
        endResetModel();
        return;
    }
    // With an unchanged row count, every cell is announced as changed so the view reads all values
    // again without dropping open editors.
    if (m_rows > 0 && !m_columns.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

void RecordGridModel::reset()
{
    // Inside a commit a reset becomes refresh(), which resets later only if the row count changed;
    // otherwise open editors survive.
    if (m_inCommit) {
        refresh();
        return;
    }
    beginResetModel();
    m_rows = m_rowCountFn ? qMax(0, m_rowCountFn()) : 0;
    endResetModel();
}

void RecordGridModel::retranslate()
{
    if (m_columns.isEmpty())
        return;
    // Headers are re-read through headerData. Of the cells, only Choice texts depend on the
    // language, so only those columns are re-announced.
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).type == GridType::Choice && m_rows > 0)
            emit dataChanged(index(0, c), index(m_rows - 1, c));
    }
}

int RecordGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int RecordGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QStringList RecordGridModel::choiceTexts(int column) const
{
    QStringList texts;
    // Texts follow the order of choices, so a text's position in this list is its choice index,
    // which commit relies on when matching a typed text.
    for (const auto &choice : m_columns.at(column).choices)
        texts << app().tr(choice.first, choice.second);
    return texts;
}

QString RecordGridModel::cellText(int row, const GridColumn &c, bool forEdit) const
{
    switch (c.type) {
    case GridType::Label:
        return c.label ? c.label(row) : QString();
    case GridType::Number: {
        const int v = c.getNumber(row);
        // Without a display function the number is formatted by the column's rule for both display
        // and edit.
        if (!c.display)
            return formatNumber(v, c.rule);
        const QString shown = c.display(v);
        // An empty display text (for example for 0) is also the edit text, so the editor opens
        // empty for such a value.
        if (!forEdit || shown.isEmpty())
            return shown;
        return formatNumber(v, c.rule); // the editor gets the bare number, not "5s"
    }
    case GridType::Time:
        return formatGridTime(c.getTime(row));
    case GridType::Date:
        return formatGridDate(c.getDate(row), c.dateForm);
    case GridType::Text:
        return c.getText(row);
    case GridType::Flag:
        return QString();
    case GridType::Choice: {
        const int i = c.getChoice(row);
        // An index out of range shows an empty cell instead of reaching at() with a bad index.
        if (i < 0 || i >= c.choices.size())
            return QString();
        return app().tr(c.choices.at(i).first, c.choices.at(i).second);
    }
    }
    return QString();
}

bool RecordGridModel::rowExists(int row) const
{
    // The cached count can lag behind the record; asking the callback again keeps data() and
    // editing off rows the record no longer has until the next refresh().
    return row >= 0 && row < m_rows && (!m_rowCountFn || row < m_rowCountFn());
}

QVariant RecordGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowExists(index.row()) || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(index.column());
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(row, c, false);
    case Qt::EditRole:
        // Flag and Choice editors get the raw bool and index; every other type gets text, and
        // Number gets the bare number even when display shows it differently.
        if (c.type == GridType::Flag)
            return c.getFlag(row);
        if (c.type == GridType::Choice)
            return c.getChoice(row);
        return cellText(row, c, true);
    case Qt::CheckStateRole:
        if (c.type == GridType::Flag)
            return c.getFlag(row) ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return int(c.alignment);
    case Qt::BackgroundRole:
        if (c.background)
            return c.background(row);
        return {};
    default:
        return {};
    }
}

QVariant RecordGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return app().tr(m_columns.at(section).german, m_columns.at(section).english);
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool RecordGridModel::isEditable(int row, int column) const
{
    if (!rowExists(row) || column < 0 || column >= m_columns.size())
        return false;
    if (m_columns.at(column).readOnly || m_columns.at(column).type == GridType::Label)
        return false;
    return !(m_rowReadOnly && m_rowReadOnly(row));
}

Qt::ItemFlags RecordGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is enabled and selectable. Flag cells never get ItemIsEditable, because the
    // delegate toggles them through setData with CheckStateRole.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Flags are toggled by the delegate, without an editor.
    if (isEditable(index.row(), index.column()) && m_columns.at(index.column()).type != GridType::Flag)
        f |= Qt::ItemIsEditable;
    return f;
}

bool RecordGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isEditable(index.row(), index.column()))
        return false;
    const bool flag = m_columns.at(index.column()).type == GridType::Flag;
    // Only EditRole is taken, plus CheckStateRole for Flag cells; a check state is turned into a
    // bool so commit sees the same value type as an EditRole edit.
    if (role != Qt::EditRole && !(flag && role == Qt::CheckStateRole))
        return false;
    QVariant v = value;
    if (flag && role == Qt::CheckStateRole)
        v = value.toInt() == Qt::Checked;
    return commit(index.row(), index.column(), v);
}

bool RecordGridModel::commit(int row, int column, const QVariant &value)
{
    const GridColumn &c = m_columns.at(column);
    const QString text = value.toString();
    bool changed = false;
    // A typed name, time or date the project file would cut at a ";" or could not store
    // as typed is refused, with the reason.
    const bool typedText = c.type == GridType::Text || c.type == GridType::Time || c.type == GridType::Date;
    if (typedText) {
        // Text, Time and Date entries pass the project-file check first; a refusal is shown in a
        // message and the cell keeps its value.
        const QString refusal = projectfields::typedTextRefusal(text, app().Sprache);
        if (!refusal.isEmpty()) {
            dialogs().message(refusal);
            return false;
        }
    }
    switch (c.type) {
    case GridType::Label:
        return false;
    case GridType::Number: {
        const int old = c.getNumber(row);
        // In Fallback mode parseNumber's result is stored even for bad input. KeepOld re-reads the
        // text as a whole decimal integer and refuses it if it does not parse or lies outside
        // rule.min..rule.max, so "abc" or "5s" keep the old value.
        int v = parseNumber(text, c.rule);
        if (c.invalidNumber == InvalidNumber::KeepOld) {
            bool ok = false;
            const qlonglong typed = text.trimmed().toLongLong(&ok, 10);
            if (!ok || typed < c.rule.min || typed > c.rule.max)
                return false;
        }
        if (v != old) {
            c.setNumber(row, v);
            changed = true;
        }
        break;
    }
    case GridType::Time: {
        std::optional<GridTime> t;
        // An empty text means no time only when allowNone is set; otherwise it goes to the parser
        // and is refused.
        if (!text.trimmed().isEmpty() || !c.allowNone) {
            const QString typed = text.trimmed();
            // With shortHours, a 4-character "h:mm" gets a leading zero, so "7:30" becomes "07:30"
            // before parsing.
            const bool shortHour = c.shortHours && typed.size() == 4 && typed.at(1) == QLatin1Char(':');
            t = parseGridTime(shortHour ? QLatin1Char('0') + typed : typed);
            if (!t)
                return false; // refused: the cell keeps its time
        }
        // The optionals are compared, so clearing a set time counts as a change, and an equal
        // value calls no setter.
        if (t != c.getTime(row)) {
            c.setTime(row, t);
            changed = true;
        }
        break;
    }
    case GridType::Date: {
        std::optional<GridDate> d;
        if (!text.trimmed().isEmpty() || !c.allowNone) {
            // A "dd.mm." date is checked against the row's checkYear when the column has one, else
            // against 0.
            d = parseGridDate(text, c.dateForm, c.checkYear ? c.checkYear(row) : 0);
            if (!d)
                return false;
            // The year range applies only to full dates; DayMonth dates carry year 0 and are not
            // range-checked.
            if (c.dateForm == GridDateForm::DayMonthYear && (d->year < c.minYear || d->year > c.maxYear))
                return false;
        }
        if (d != c.getDate(row)) {
            c.setDate(row, d);
            changed = true;
        }
        break;
    }
    case GridType::Text: {
        // The text passes through parseText with the column's byte limit, and that result, not the
        // typed text, is compared and stored.
        const QString t = parseText(text, c.maxBytes);
        if (t != c.getText(row)) {
            c.setText(row, t);
            changed = true;
        }
        break;
    }
    case GridType::Flag: {
        const bool b = value.toBool();
        if (b != c.getFlag(row)) {
            c.setFlag(row, b);
            changed = true;
        }
        break;
    }
    case GridType::Choice: {
        int i = -1;
        // A string is matched against the translated choice texts, and any other value is read as
        // an index; an unknown text gives -1 and is refused.
        if (value.typeId() == QMetaType::QString)
            i = choiceTexts(column).indexOf(text);
        else
            i = value.toInt();
        if (i < 0 || i >= c.choices.size())
            return false;
        if (i != c.getChoice(row)) {
            c.setChoice(row, i);
            changed = true;
        }
        break;
    }
    }
    // An unchanged value emits nothing and skips the callback but still returns true, so the edit
    // counts as accepted.
    if (changed) {
        // A setter may touch other cells of the row (a duration clears the end time).
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
        if (m_onCommit) {
            // m_inCommit is set only around the callback, so a refresh() or reset() called from it
            // defers any row-count reset.
            m_inCommit = true;
            m_onCommit(row, column);
            m_inCommit = false;
        }
    }
    return true;
}

} // namespace vc
