/*
 * Builds the group boxes and rows that the clock, LAN adaptor and master control pages share, and
 * turns raw device values into coloured, bilingual label texts. Each builder creates its widgets
 * under a given parent and registers German and English captions with Captions. It hands the
 * widgets back through out-pointers or small structs, so the page can connect and fill them later.
 * The show* functions render a device value into a label, choosing text and colour from the german
 * flag. ClockTimeStampPanel parses a typed date and time as UTC, shows its Unix, SNTP and
 * round-trip forms, and passes the instant to a send callback.
 */
#include "pages/clocks/clockpanels.h"

#include "pages/clocks/clocktime.h"
#include "pages/common/pagewidgets.h"
#include "pages/common/pcclockpanel.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/pagehelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QGridLayout>
#include <QRadioButton>
#include <QTimeZone>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace vc {

namespace {
// Initial texts of the time stamp panel's fields; kDefaultDate also replaces any date that does
// not parse.
const QString kDefaultDate = QStringLiteral("01.01.2016");
const QString kDefaultTime = QStringLiteral("00:00:00");
} // namespace

// The MAC value label always comes back through value; the form comes back only when rows is
// non-null, so a caller can append more rows to the same box.
QGroupBox *gatewayMacPanel(Captions &captions, QWidget *parent, QLabel **value, QFormLayout **rows)
{
    auto *box = named(new QGroupBox(parent), QStringLiteral("GBMAC_Gateway"));
    auto *form = new QFormLayout(box);
    *value = valueLabel(QStringLiteral("LMSG"), box);
    captionRow(captions, form, "LMAC_Standard", "MAC-Adresse Standard-Gateway:", "MAC address of default gateway:",
               *value);
    if (rows)
        *rows = form;
    return box;
}

// The caller fills state with showDcfOutputState and connects activate; neither gets any behaviour
// here.
QGroupBox *dcfOutputPanel(Captions &captions, QWidget *parent, QLabel **state, QPushButton **activate)
{
    auto *box = named(new QGroupBox(parent), QStringLiteral("GBDCF"));
    auto *rows = new QFormLayout(box);
    // A long state ("Kurzschluss! Deaktiviert für 200s") goes under its caption when the
    // column is narrow, instead of widening the column of boxes.
    rows->setRowWrapPolicy(QFormLayout::WrapLongRows);
    *state = valueLabel(QStringLiteral("LStatusOut2"), box);
    *activate = named(new QPushButton(box), QStringLiteral("BDCF"));
    captions.add(*activate, "sofort aktivieren", "activate now");
    captions.hint(*activate, "Ausgang jetzt aktivieren", "Activating output now");
    captionRow(captions, rows, "LStatusOut1", "Status DCF-Ausgang:", "Status DCF Output:", *state);
    captions.hint(*state, "Bitte Status vom QVx holen", "Please take status at QVx");
    rows->addRow(*activate);
    return box;
}

// Any index outside 0..count-1 (for example 5 with three items, or a negative one) becomes -1, so
// the box shows no choice instead of keeping a stale one.
void showChoice(QComboBox *box, int index)
{
    box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
}

// The state is 0 for an active output, 255 for not read, and otherwise the seconds left before
// reactivation. A value above 120 sets the caller's overcurrent latch. Only a later 0 clears it,
// so 150 followed by 100 still reads "Short circuit! Deactivated for 100s". A 255 leaves the latch
// untouched.
void showDcfOutputState(QLabel *label, int state, bool *overcurrent, bool german)
{
    constexpr int kNotRead = 255;
    QString colour;
    if (state == 0) {
        *overcurrent = false;
        label->setText(german ? QStringLiteral("Ausgang aktiv") : QStringLiteral("Output active"));
        colour = QStringLiteral("#008000");
    } else if (state == kNotRead) {
        label->setText(unknownText(german));
    } else {
        if (state > 120)
            *overcurrent = true;
        if (*overcurrent) {
            label->setText((german ? QStringLiteral("Kurzschluss! Deaktiviert für ")
                                   : QStringLiteral("Short circuit! Deactivated for "))
                           + QString::number(state) + QLatin1Char('s'));
            colour = QStringLiteral("#FF0000");
        } else {
            label->setText((german ? QStringLiteral("Deaktivierung noch ") : QStringLiteral("Deactivation for "))
                           + QString::number(state) + QLatin1Char('s'));
        }
    }
    // An empty colour (not read, or plain deactivation) resets the style sheet, so red or green
    // from an earlier call does not linger.
    label->setStyleSheet(colour.isEmpty() ? QString() : QStringLiteral("color: ") + colour);
}

// Only builds the widgets: the page connects sync and drives state through showSyncState.
QGroupBox *manualSyncPanel(Captions &captions, QWidget *parent, QPushButton **sync, QLabel **state)
{
    auto *box = named(new QGroupBox(parent), QStringLiteral("GB_manuell"));
    captions.add(box, "manuelle Synchronisation ", "manual synchronisation ");
    // The state under the button, not beside it: "Synchronisation erfolgreich!" does not
    // widen the column of boxes when it appears.
    auto *column = new QVBoxLayout(box);
    *sync = named(new QPushButton(box), QStringLiteral("BSync"));
    captions.add(*sync, "SNTP-Zeitstempel jetzt holen", "Take SNTP time stamp now");
    *state = named(new QLabel(box), QStringLiteral("PSync"));
    (*state)->setAutoFillBackground(true);
    (*state)->setAlignment(Qt::AlignCenter);
    column->addWidget(*sync);
    column->addWidget(*state);
    column->addStretch(1);
    return box;
}

// Every case sets both text and background, so no colour from the previous state survives. None
// clears both.
void showSyncState(QLabel *state, SyncState sync, bool german)
{
    switch (sync) {
    case SyncState::Synchronised:
        state->setText(german ? QStringLiteral("Synchronisation erfolgreich!") : QStringLiteral("Synchronization successful!"));
        state->setStyleSheet(QStringLiteral("background: #00FF00"));
        break;
    case SyncState::ClockUnknown:
        state->setText(german ? QStringLiteral("Gerätezeit unbekannt!") : QStringLiteral("Device time unknown!"));
        state->setStyleSheet(QStringLiteral("background: #FFBBBB"));
        break;
    case SyncState::Waiting:
        state->setText(german ? QStringLiteral("warte auf Synchronisation") : QStringLiteral("waiting for synchronization"));
        state->setStyleSheet(QStringLiteral("background: #FFBBBB"));
        break;
    case SyncState::None:
        state->clear();
        state->setStyleSheet(QString());
        break;
    }
}

// The suffix goes into the object names of the weekday, date and time labels, which keeps them
// distinct when several status boxes exist. Long rows wrap under their caption, as in the DCF
// panel.
ClockStatusBox clockStatusBox(Captions &captions, QWidget *parent, const QString &suffix, const ClockStatusTexts &texts)
{
    ClockStatusBox b;
    b.box = named(new QGroupBox(parent), QStringLiteral("GBZeitdaten"));
    captions.add(b.box, texts.boxGerman, texts.boxEnglish);
    b.rows = new QFormLayout(b.box);
    b.rows->setRowWrapPolicy(QFormLayout::WrapLongRows);
    b.rows->addRow(clockReading(b.box, suffix, &b.weekday, &b.date, &b.time));
    b.take = named(new QPushButton(b.box), QStringLiteral("Baktuell"));
    captions.add(b.take, texts.takeGerman, texts.takeEnglish);
    b.poll = named(new QCheckBox(b.box), QString::fromLatin1(texts.pollName));
    captions.add(b.poll, texts.pollGerman, texts.pollEnglish);
    b.rows->addRow(b.take);
    b.rows->addRow(b.poll);
    b.summerTime = valueLabel(QStringLiteral("LSommerzeit"), b.box);
    captionRow(captions, b.rows, "LStatus1", "Status Sommerzeit:", "Status summer time:", b.summerTime);
    return b;
}

// Only 0 and 10 are recognised; any other value shows the unknown text. Only summer time is
// coloured red, and every other state clears the colour.
void showSummerTimeState(QLabel *label, int state, bool german)
{
    if (state == 0)
        label->setText(german ? QStringLiteral("keine Sommerzeit") : QStringLiteral("no summertime"));
    else if (state == 10)
        label->setText(german ? QStringLiteral("Sommerzeit") : QStringLiteral("Summertime"));
    else
        label->setText(unknownText(german));
    label->setStyleSheet(state == 10 ? QStringLiteral("color: #FF0000") : QString());
}

// The labels are parented to parent but placed in form, so form must belong to that widget's
// layout tree. The page fills the returned labels itself.
ClockIdentityLabels addClockIdentityRows(Captions &captions, QFormLayout *form, QWidget *parent)
{
    ClockIdentityLabels l;
    l.deviceId = valueLabel(QStringLiteral("LKennungtext"), parent);
    l.firmware = valueLabel(QStringLiteral("LFirmware2"), parent);
    l.serial = valueLabel(QStringLiteral("LSN2"), parent);
    l.board = valueLabel(QStringLiteral("LPCB1"), parent);
    l.mac = valueLabel(QStringLiteral("LMAC2"), parent);
    captionRow(captions, form, "LKennung", "Kennung:", "Device id:", l.deviceId);
    captionRow(captions, form, "LFirmware1", "Firmware:", "Firmware:", l.firmware);
    captionRow(captions, form, "LGeraetenummer1", "Geräte-Nr.:", "Serial No.:", l.serial);
    captionRow(captions, form, "LBoardversion", "Board-Version:", "Board version:", l.board);
    captionRow(captions, form, "LMAC1", "MAC-Adresse:", "MAC address:", l.mac);
    return l;
}

namespace {
// A model's caption beside its radio button; a click on it chooses the model as a click on
// the button does.
class ModelCaption : public QLabel
{
public:
    // The buddy ties the caption's mnemonic to the button. Word wrap lets long model descriptions
    // break inside the row instead of widening it.
    ModelCaption(QRadioButton *button, QWidget *parent) : QLabel(parent), m_button(button)
    {
        setWordWrap(true);
        setBuddy(button);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        // The click is forwarded only for a left-button release inside the label while the button
        // is enabled, so the caption behaves like the button itself. Dragging off the label
        // cancels it. The base handler still runs.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_button->isEnabled())
            m_button->click();
        QLabel::mouseReleaseEvent(e);
    }

private:
    QRadioButton *m_button;
};
} // namespace

// The caption's object name is the button's name prefixed with 'L'. The button is top-aligned so
// it stays level with the first line of a wrapped caption, and the caption's stretch of 1 takes
// the rest of the width.
QRadioButton *addClockModelRow(Captions &captions, QFormLayout *form, QWidget *parent, const QString &name,
                               const char *german, const char *english)
{
    auto *button = named(new QRadioButton(parent), name);
    auto *caption = named(new ModelCaption(button, parent), QLatin1Char('L') + name);
    captions.add(caption, german, english);
    auto *row = new QHBoxLayout;
    row->addWidget(button, 0, Qt::AlignTop);
    row->addWidget(caption, 1);
    form->addRow(row);
    return button;
}

// The caller creates and owns the two line edits; this only captions them and places them in the
// box.
QGroupBox *desiredAddressPanel(Captions &captions, QWidget *parent, QLineEdit *ip, QLineEdit *port)
{
    auto *box = named(new QGroupBox(parent), QStringLiteral("GBIPneu"));
    captions.add(box, "gewünschte neue Adresseinstellungen ", "Desired new address settings ");
    auto *rows = new QFormLayout(box);
    captionRow(captions, rows, "L_IP_neu", "IP-Adresse", "IP address", ip);
    captionRow(captions, rows, "L_Port_neu", "Port", "Port", port);
    return box;
}

// Appends one value label per entry of rows, in order, then the buttons RB1 to RB3 for Power-on,
// Brown-out and Watchdog. The lists are appended to, not cleared, so their indexes match the order
// given only when they start empty.
QGroupBox *clockCounterPanel(Captions &captions, QWidget *parent, std::initializer_list<ClockCounterRow> rows,
                             QList<QLabel *> *values, QList<QRadioButton *> *choice, QFormLayout **form)
{
    auto *box = named(new QGroupBox(parent), QStringLiteral("GBZaehler"));
    captions.add(box, "Zähler ", "Counters ");
    auto *counterRows = new QFormLayout(box);
    for (const ClockCounterRow &c : rows) {
        QLabel *value = valueLabel(QString::fromLatin1(c.name), box);
        auto *caption = new QLabel(box);
        captions.add(caption, c.german, c.english);
        counterRows->addRow(caption, value);
        values->append(value);
    }
    auto *buttons = new QHBoxLayout;
    const char *names[3][2] = {{"Power-On", "Power-on"}, {"Brown-Out", "Brown-out"}, {"Watchdog", "Watchdog"}};
    for (int i = 0; i < 3; ++i) {
        auto *rb = named(new QRadioButton(box), QStringLiteral("RB%1").arg(i + 1));
        captions.add(rb, names[i][0], names[i][1]);
        choice->append(rb);
        buttons->addWidget(rb);
    }
    counterRows->addRow(buttons);
    *form = counterRows;
    return box;
}

namespace {
// Widgets are parented to the grid's parent widget, so the grid must already be installed on a
// widget. Label, edit and Change button fill columns 0 to 2 of the given row.
QPushButton *factoryRow(Captions &captions, QGridLayout *rows, int row, const char *label, const char *german,
                        const char *english, QLineEdit **edit, const char *editName, const char *button)
{
    QWidget *box = rows->parentWidget();
    auto *l = named(new QLabel(box), QString::fromLatin1(label));
    captions.add(l, german, english);
    *edit = named(new QLineEdit(box), QString::fromLatin1(editName));
    auto *b = named(new QPushButton(box), QString::fromLatin1(button));
    captions.add(b, "Ändern", "Change");
    rows->addWidget(l, row, 0);
    rows->addWidget(*edit, row, 1);
    rows->addWidget(b, row, 2);
    return b;
}
} // namespace

// Rows 0 to 2 hold device id, serial number and board version. Column 3 shows the device's current
// value only for rows 1 and 2, and the device id row has none.
ClockFactoryBox clockFactoryBox(Captions &captions, QWidget *parent)
{
    ClockFactoryBox f;
    f.box = named(new QGroupBox(parent), QStringLiteral("GBWerk"));
    captions.add(f.box, "Werksdaten ", "Factory data ");
    f.rows = new QGridLayout(f.box);
    f.changeDeviceId = factoryRow(captions, f.rows, 0, "LKennungW", "Gerätekennung", "Device id", &f.deviceId,
                                  "EGeraetekennung", "BChangeK");
    f.changeSerial = factoryRow(captions, f.rows, 1, "LSNW", "Seriennummer", "Serial number", &f.serial, "E_SN",
                                "BChangeS");
    f.changeBoard = factoryRow(captions, f.rows, 2, "LBoardW", "Board-Version", "Board version", &f.board,
                               "E_Board", "BChangeP");
    // The serial number and board version as the device holds them, beside their fields.
    f.serialShown = valueLabel(QStringLiteral("LSN1"), f.box);
    f.boardShown = valueLabel(QStringLiteral("LPCB2"), f.box);
    f.rows->addWidget(f.serialShown, 1, 3);
    f.rows->addWidget(f.boardShown, 2, 3);
    return f;
}

// Uses the usual object names for the PC time box and its fields, then defers to the overload
// taking explicit names.
PcClockPanel *pcTimeSendBox(Captions &captions, QWidget *parent, const char *checkName, const char *german,
                            const char *english, QCheckBox **send)
{
    return pcTimeSendBox(captions, parent,
                         {QStringLiteral("GBUhrzeit"), QStringLiteral("EDatum"), QStringLiteral("EZeit"),
                          QStringLiteral("EWochentag"), QStringLiteral("LDatum"), QStringLiteral("LZeit"),
                          QStringLiteral("LWochentag"), true},
                         checkName, german, english, send);
}

// The send check box is created by the panel itself and returned through send for the page to
// read.
PcClockPanel *pcTimeSendBox(Captions &captions, QWidget *parent, const PcClockPanel::Names &names,
                            const char *checkName, const char *german, const char *english, QCheckBox **send)
{
    auto *box = new PcClockPanel(names, captions, parent);
    *send = box->addSendBox(captions, checkName, german, english);
    return box;
}

// The address box gets the same caption in both languages, and the send check box uses
// names.sendCaption for both languages as well.
PcClockPanel *masterControlPanels(Captions &captions, QWidget *parent, QGroupBox *address,
                                  const MasterControlNames &names, QCheckBox **send)
{
    captions.add(address, "Adresseinstellungen  LAN-Adapter", "Adresseinstellungen  LAN-Adapter");
    return pcTimeSendBox(captions, parent, names.clock, names.sendName, names.sendCaption, names.sendCaption, send);
}

QString unknownText(bool german)
{
    return german ? QStringLiteral("unbekannt") : QStringLiteral("unknow");
}

// The layout has no parent, so the caller must add it to another layout (clockStatusBox uses
// addRow) for it to be owned and shown.
QHBoxLayout *clockReading(QWidget *parent, const QString &suffix, QLabel **weekday, QLabel **date, QLabel **time)
{
    auto *line = new QHBoxLayout;
    *weekday = valueLabel(QStringLiteral("EWochentag") + suffix, parent);
    *date = valueLabel(QStringLiteral("EDatum") + suffix, parent);
    *time = valueLabel(QStringLiteral("EZeit") + suffix, parent);
    line->addWidget(*weekday);
    line->addWidget(*date);
    line->addWidget(*time);
    return line;
}

// The send callback may be empty; then sending only refreshes the shown conversions.
ClockTimeStampPanel::ClockTimeStampPanel(const QString &suffix, Captions &captions,
                                         std::function<void(const QDateTime &)> send, QWidget *parent)
    : QGroupBox(parent), m_sendFn(std::move(send))
{
    setObjectName(QStringLiteral("GBZeit"));
    captions.add(this, "Zeitstempel ", "Time stamp ");
    auto *form = new QFormLayout(this);
    // The suffix is inserted into the field names so panels for different devices get distinct
    // object names.
    m_date = named(new QLineEdit(kDefaultDate, this), QStringLiteral("EDatum_%1_Test").arg(suffix));
    m_time = named(new QLineEdit(kDefaultTime, this), QStringLiteral("EZeit_%1_Test").arg(suffix));
    m_weekday = valueLabel(QStringLiteral("EWochentag_%1_Test").arg(suffix), this);
    m_unix = valueLabel(QStringLiteral("EUnixcode"), this);
    m_ntp = valueLabel(QStringLiteral("ENTPCode"), this);
    m_back = valueLabel(QStringLiteral("Label1"), this);
    m_send = named(new QPushButton(this), QStringLiteral("BZeitsenden"));
    captions.add(m_send, "Zeitstempel senden", "Send time stamp");
    auto row = [&](const char *name, const char *de, const char *en, QWidget *w) {
        captionRow(captions, form, name, de, en, w);
    };
    row("LDatum_Test", "Datum", "Date", m_date);
    row("LZeit_Test", "Zeit", "Time", m_time);
    row("LWochentag_Test", "Wochentag", "Weekday", m_weekday);
    row("LUnixcode", "Unix-Zeit", "Unix time", m_unix);
    row("LNTPCode", "SNTP-Zeit", "SNTP time", m_ntp);
    row("LKontrolle", "Kontrolle", "Check", m_back);
    form->addRow(m_send);
    connect(m_date, &QLineEdit::editingFinished, this, &ClockTimeStampPanel::EDatum_TestExit);
    connect(m_time, &QLineEdit::editingFinished, this, &ClockTimeStampPanel::EZeit_TestExit);
    connect(m_send, &QPushButton::clicked, this, &ClockTimeStampPanel::BZeitsendenClick);
    // Runs the date handler once so the weekday and conversions for the default 01.01.2016
    // 00:00:00 show before any edit.
    EDatum_TestExit();
}

// Yields a value only when both fields parse. The instant is built in UTC, so the Unix and SNTP
// values do not depend on the machine's time zone.
std::optional<QDateTime> ClockTimeStampPanel::instant() const
{
    const std::optional<QDate> date = parseTestDate(m_date->text());
    const std::optional<QTime> time = parseTestTime(m_time->text());
    if (!date || !time)
        return std::nullopt;
    return QDateTime(*date, *time, QTimeZone::utc());
}

// The SNTP value is derived from the Unix seconds, not from t. The check line converts the Unix
// seconds back to a date, so the user can see the round trip matches the typed fields.
void ClockTimeStampPanel::showConversions(const QDateTime &t)
{
    const qint64 u = unixSeconds(t);
    m_unix->setText(QString::number(u));
    m_ntp->setText(QString::number(ntpSeconds(u)));
    m_back->setText(fromUnixSeconds(u).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

// On an invalid date the weekday and conversions keep their previous values; only the text is
// reset.
void ClockTimeStampPanel::EDatum_TestExit()
{
    const std::optional<QDate> date = parseTestDate(m_date->text());
    if (!date) {
        // No such day: the default date comes back and nothing is computed.
        m_date->setText(kDefaultDate);
        return;
    }
    // WT_to_String counts Sunday 1.
    m_weekday->setText(WT_to_String(weekdayFromSunday(*date) + 1, m_weekday->text()));
    // Conversions need the time to be valid too; a bad time is skipped silently here and reported
    // only when the time field is left.
    if (const std::optional<QDateTime> t = instant())
        showConversions(*t);
}

// Unlike the date, an invalid time is not reset: the user gets an error dialog, the text stays for
// correction, and the old conversions remain shown.
void ClockTimeStampPanel::EZeit_TestExit()
{
    const std::optional<QDateTime> t = instant();
    if (!parseTestTime(m_time->text())) {
        dialogs().ask(DialogKind::Error, QString(),
                      app().tr(QStringLiteral("'%1' ist keine gültige Uhrzeit (hh:mm:ss)."),
                               QStringLiteral("'%1' is not a valid time (hh:mm:ss)."))
                          .arg(m_time->text()),
                      btnOk);
        return;
    }
    if (t)
        showConversions(*t);
}

// Does nothing at all if either field does not parse. Otherwise it refreshes the conversions
// first, so the shown values match the instant passed to the callback.
void ClockTimeStampPanel::BZeitsendenClick()
{
    const std::optional<QDateTime> t = instant();
    if (!t)
        return;
    showConversions(*t);
    if (m_sendFn)
        m_sendFn(*t);
}

} // namespace vc
