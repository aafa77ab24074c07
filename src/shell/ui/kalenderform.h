#pragma once
// The event calendar: picks the start or end date of a ZLx event with a month calendar.
// Created at start, shown by the main window's Kalenderoeffnen. It edits the target the
// page set when it opened it (record, event, which end), whatever is selected later, and
// closes when that page goes away.

#include "pages/common/calendartarget.h"

#include <QDialog>

class QCalendarWidget;
class QPushButton;

namespace vc {

class TFKalender : public QDialog
{
    Q_OBJECT
public:
    explicit TFKalender(QWidget *parent = nullptr);
    ~TFKalender() override;

    // Takes the page's target and shows its date (the calendar keeps its last date
    // when the target has none).
    void aktualisieren();
    void retranslate();

    void B_OKClick();
    void B_AbbrechenClick();
    void B_LoeschenClick();
    void B_heuteClick();
    void B_VorjahrClick();
    void B_JahrClick();
    void B_naechstesJahrClick();

    QCalendarWidget *calendar() const { return Monatskalender1; }
    bool hasTarget() const { return !m_target.owner.isNull(); }

private:
    void storeGeometry();
    void setShownDate(const QDate &date);

    QCalendarWidget *Monatskalender1 = nullptr;
    QPushButton *B_OK = nullptr;
    QPushButton *B_Abbrechen = nullptr;
    QPushButton *B_Loeschen = nullptr;
    QPushButton *B_Vorjahr = nullptr;
    QPushButton *B_Jahr = nullptr;
    QPushButton *B_naechstesJahr = nullptr;
    QPushButton *B_heute = nullptr;
    CalendarTarget m_target;
    QMetaObject::Connection m_ownerGone;
};

// The last date of the event table the calendar offers by default.
inline QDate kalenderJahresenddatum() { return QDate(2050, 12, 31); }

} // namespace vc
