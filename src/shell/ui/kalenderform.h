#pragma once
// The event calendar: picks the start or end date of a ZLx event with a month calendar.
// Created at start, shown by the main window's Kalenderoeffnen.

#include <QDialog>

namespace vc {

class TFKalender : public QDialog
{
    Q_OBJECT
public:
    explicit TFKalender(QWidget *parent = nullptr);

    // Shows the date of the event cell being edited.
    void aktualisieren();
};

} // namespace vc
