#pragma once
// A table model over the rows of a record (event tables, the daylight-saving table): the
// columns are declared as data, each with its header in both languages, its value type and
// one typed getter/setter pair that resolves the page's current record at call time. No
// widget per cell: values are formatted when a cell is shown and parsed when an edit is
// committed. Typed input never wraps into another valid value; refused input keeps the
// cell's value.

#include "pages/common/core/fieldrules.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace vc {

struct GridTime {
    int hours = 0;
    int minutes = 0;
    friend bool operator==(const GridTime &, const GridTime &) = default;
};

// A day of a month; year is 0 in "dd.mm." columns.
struct GridDate {
    int day = 1;
    int month = 1;
    int year = 0;
    friend bool operator==(const GridDate &, const GridDate &) = default;
};

enum class GridDateForm {
    DayMonth,     // "dd.mm."
    DayMonthYear, // "dd.mm.yyyy"
};

// "hh:mm" 00:00..23:59; nothing for any other text.
std::optional<GridTime> parseGridTime(const QString &text);
QString formatGridTime(const std::optional<GridTime> &time); // "" for no time
// The date must exist; a "dd.mm." text is checked in checkYear (a leap year when 0, so
// 29.02. passes).
std::optional<GridDate> parseGridDate(const QString &text, GridDateForm form, int checkYear = 0);
QString formatGridDate(const std::optional<GridDate> &date, GridDateForm form);

enum class GridType { Label, Number, Time, Date, Text, Flag, Choice };

// What a refused number does: take the rule's fallback, or keep the cell's value.
enum class InvalidNumber { Fallback, KeepOld };

// One column. Build it with the static functions; only the accessors of its type are used.
struct GridColumn {
    GridType type = GridType::Label;
    QString german;
    QString english;
    int width = 0; // pixels; 0 leaves the view's default
    Qt::Alignment alignment = Qt::AlignCenter;
    bool readOnly = false;
    std::function<QColor(int row)> background; // optional cell colour

    std::function<QString(int row)> label;

    NumberRule rule;
    InvalidNumber invalidNumber = InvalidNumber::Fallback;
    std::function<QString(int value)> display; // optional, e.g. "" for 0 or "5s"
    std::function<int(int row)> getNumber;
    std::function<void(int row, int value)> setNumber;

    // An empty Time or Date cell is "no time" / "no date"; without it an empty text is
    // refused and the setter always gets a value.
    bool allowNone = false;
    bool shortHours = false; // a Time cell also takes "h:mm" ("7:30" is 07:30)
    std::function<std::optional<GridTime>(int row)> getTime;
    std::function<void(int row, std::optional<GridTime>)> setTime;

    GridDateForm dateForm = GridDateForm::DayMonthYear;
    std::function<int(int row)> checkYear; // year a "dd.mm." date must exist in
    int minYear = 1;                       // years a "dd.mm.yyyy" date may have
    int maxYear = 9999;
    std::function<std::optional<GridDate>(int row)> getDate;
    std::function<void(int row, std::optional<GridDate>)> setDate;

    int maxBytes = 0; // Windows-1252 bytes
    std::function<QString(int row)> getText;
    std::function<void(int row, const QString &)> setText;

    std::function<bool(int row)> getFlag;
    std::function<void(int row, bool)> setFlag;

    QVector<QPair<QString, QString>> choices; // German, English; the value is the index
    std::function<int(int row)> getChoice;
    std::function<void(int row, int index)> setChoice;

    static GridColumn makeLabel(const QString &german, const QString &english,
                                std::function<QString(int row)> text);
    static GridColumn makeNumber(const QString &german, const QString &english, NumberRule rule,
                                 std::function<int(int row)> get,
                                 std::function<void(int row, int value)> set);
    static GridColumn makeTime(const QString &german, const QString &english, bool allowNone,
                               std::function<std::optional<GridTime>(int row)> get,
                               std::function<void(int row, std::optional<GridTime>)> set);
    static GridColumn makeDate(const QString &german, const QString &english, GridDateForm form,
                               bool allowNone,
                               std::function<std::optional<GridDate>(int row)> get,
                               std::function<void(int row, std::optional<GridDate>)> set);
    static GridColumn makeText(const QString &german, const QString &english, int maxBytes,
                               std::function<QString(int row)> get,
                               std::function<void(int row, const QString &)> set);
    static GridColumn makeFlag(const QString &german, const QString &english,
                               std::function<bool(int row)> get,
                               std::function<void(int row, bool)> set);
    static GridColumn makeChoice(const QString &german, const QString &english,
                                 QVector<QPair<QString, QString>> choices,
                                 std::function<int(int row)> get,
                                 std::function<void(int row, int index)> set);

    // Chained adjustments: GridColumn::makeNumber(...).withWidth(45).withDisplay(...)
    GridColumn &withWidth(int pixels) { width = pixels; return *this; }
    GridColumn &withAlignment(Qt::Alignment a) { alignment = a; return *this; }
    GridColumn &asReadOnly() { readOnly = true; return *this; }
    GridColumn &withBackground(std::function<QColor(int row)> f) { background = std::move(f); return *this; }
    GridColumn &withDisplay(std::function<QString(int value)> f) { display = std::move(f); return *this; }
    GridColumn &keepingOldOnInvalid() { invalidNumber = InvalidNumber::KeepOld; return *this; }
    GridColumn &acceptingShortHours() { shortHours = true; return *this; }
    GridColumn &withCheckYear(std::function<int(int row)> f) { checkYear = std::move(f); return *this; }
    GridColumn &withYearRange(int min, int max) { minYear = min; maxYear = max; return *this; }
};

class RecordGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // rowCount is asked again on refresh() and reset().
    RecordGridModel(QVector<GridColumn> columns, std::function<int()> rowCount,
                    QObject *parent = nullptr);

    // Rows for which no cell is edited (e.g. events beyond the transferred count).
    void setRowReadOnly(std::function<bool(int row)> readOnly) { m_rowReadOnly = std::move(readOnly); }
    // Runs once for every edit that changed the record (the page refreshes and marks the
    // project changed). It may call refresh().
    void setOnCommit(std::function<void(int row, int column)> onCommit) { m_onCommit = std::move(onCommit); }

    const GridColumn &column(int c) const { return m_columns.at(c); }

    // The record's values changed: every cell is read again (and the rows counted again).
    void refresh();
    // Another record: the model starts over; open editors are dropped.
    void reset();
    // Headers and choice texts in the current language.
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // EditRole takes the typed text (a bool for Flag, an index or text for Choice);
    // returns false when the input was refused or the cell is read-only.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    bool isEditable(int row, int column) const;
    // The choice texts of a Choice column in the current language.
    QStringList choiceTexts(int column) const;

private:
    // A row the record still has (it may have shrunk before the page's refresh()).
    bool rowExists(int row) const;
    QString cellText(int row, const GridColumn &c, bool forEdit) const;
    bool commit(int row, int column, const QVariant &value);

    QVector<GridColumn> m_columns;
    std::function<int()> m_rowCountFn;
    std::function<bool(int row)> m_rowReadOnly;
    std::function<void(int row, int column)> m_onCommit;
    int m_rows = 0;
    bool m_inCommit = false;
    bool m_resetPending = false;
};

} // namespace vc
