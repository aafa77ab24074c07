/*
 * Builds a group box of three read-only fields for date, time and weekday, each in a captioned
 * form row, and lets a page append a check box below them; setTime and setDate only replace the
 * field texts.
 */
#include "pages/common/pcclockpanel.h"

#include "pages/common/captions.h"
#include "pages/common/pagewidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vc {

PcClockPanel::PcClockPanel(const Names &names, Captions &captions, QWidget *parent) : QGroupBox(parent)
{
    setObjectName(names.group);
    // A page with names.english false keeps the German caption in English too.
    captions.add(this, "Systemzeit Computer ", names.english ? "System time of computer " : "Systemzeit Computer ");
    m_form = new QFormLayout(this);
    m_date = shownEdit(names.date, this);
    m_time = shownEdit(names.time, this);
    m_weekday = shownEdit(names.weekday, this);
    auto row = [&](const QString &name, const char *german, const char *english, QLineEdit *field) {
        auto *label = named(new QLabel(this), name);
        captions.add(label, german, names.english ? english : german);
        m_form->addRow(label, field);
    };
    row(names.dateCaption, "Datum", "Date", m_date);
    row(names.timeCaption, "Uhrzeit", "Time", m_time);
    row(names.weekdayCaption, "Wochentag", "Weekday", m_weekday);
}

QCheckBox *PcClockPanel::addSendBox(Captions &captions, const char *name, const char *german, const char *english)
{
    auto *send = named(new QCheckBox(this), QString::fromLatin1(name));
    captions.add(send, german, english);
    m_form->addRow(send);
    // sendBox() stays null until this runs; a later call replaces the kept box, though every box
    // added stays in the form.
    m_send = send;
    return send;
}

void PcClockPanel::setTime(const QString &time)
{
    m_time->setText(time);
}

void PcClockPanel::setDate(const QString &weekday, const QString &date)
{
    m_weekday->setText(weekday);
    m_date->setText(date);
}

} // namespace vc
