#pragma once
// The group that shows this PC's date, time and weekday on a page, fed by the main
// window's one-second clock; a page adds its own rows below (the "send the PC time" box).

#include <QGroupBox>

class QCheckBox;
class QFormLayout;
class QLineEdit;

namespace vc {

class Captions;

class PcClockPanel : public QGroupBox
{
    Q_OBJECT
public:
    // Object names of the group, the three fields and their captions; pages shown in
    // German only keep German captions in English too.
    struct Names {
        QString group, date, time, weekday, dateCaption, timeCaption, weekdayCaption;
        bool english = false;
    };

    PcClockPanel(const Names &names, Captions &captions, QWidget *parent);
    QFormLayout *form() const { return m_form; }
    // The box below the fields that sends the PC time in the setup frame.
    QCheckBox *addSendBox(Captions &captions, const char *name, const char *german, const char *english);
    QCheckBox *sendBox() const { return m_send; }
    void setTime(const QString &time);
    void setDate(const QString &weekday, const QString &date);

private:
    QFormLayout *m_form;
    QLineEdit *m_date;
    QLineEdit *m_time;
    QLineEdit *m_weekday;
    QCheckBox *m_send = nullptr;
};

} // namespace vc
