/*
 * Builds the calendar dialog: a month view with ISO week numbers over two rows of buttons. It
 * opens at the place stored in app().geometry, and the destructor writes that place back.
 * aktualisieren takes a fresh CalendarTarget from calendarTarget(), limits the selectable range to
 * the target's bounds and follows the owner's destruction, which drops the target and hides the
 * dialog. OK checks the picked date against the dd.MM.yyyy text of the other end before it calls
 * the target's apply function; the year and today buttons only move the selection.
 */
#include "shell/ui/kalenderform.h"

#include "link/ui/windowplace.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/ui/qtstandardtexts.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vc {

namespace {
QPushButton *namedButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The dd.mm.yyyy text of an event date; nullopt for any other text or no real date.
std::optional<QDate> eventDate(const QString &text)
{
    // Both checks must pass: a valid date in the format, and exactly ten characters after
    // trimming. For example " 05.03.2024 " passes, while "31.02.2024" fails as no real date.
    const QString t = text.trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (t.size() != 10 || !d.isValid())
        return std::nullopt;
    return d;
}
} // namespace

TFKalender::TFKalender(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FKalender"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *layout = new QVBoxLayout(this);
    Monatskalender1 = new QCalendarWidget(this);
    Monatskalender1->setObjectName(QStringLiteral("Monatskalender1"));
    Monatskalender1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    Monatskalender1->setGridVisible(true);
    layout->addWidget(Monatskalender1, 1);
    auto *moves = new QHBoxLayout;
    B_Vorjahr = namedButton(this, "B_Vorjahr");
    B_Jahr = namedButton(this, "B_Jahr");
    B_heute = namedButton(this, "B_heute");
    B_naechstesJahr = namedButton(this, "B_naechstesJahr");
    for (QPushButton *b : {B_Vorjahr, B_Jahr, B_heute, B_naechstesJahr})
        moves->addWidget(b);
    layout->addLayout(moves);
    auto *ends = new QHBoxLayout;
    B_Loeschen = namedButton(this, "B_Loeschen");
    B_Abbrechen = namedButton(this, "B_Abbrechen");
    B_OK = namedButton(this, "B_OK");
    ends->addWidget(B_Loeschen);
    ends->addStretch(1);
    ends->addWidget(B_Abbrechen);
    ends->addWidget(B_OK);
    layout->addLayout(ends);
    connect(B_OK, &QPushButton::clicked, this, &TFKalender::B_OKClick);
    connect(B_Abbrechen, &QPushButton::clicked, this, &TFKalender::B_AbbrechenClick);
    connect(B_Loeschen, &QPushButton::clicked, this, &TFKalender::B_LoeschenClick);
    connect(B_heute, &QPushButton::clicked, this, &TFKalender::B_heuteClick);
    connect(B_Vorjahr, &QPushButton::clicked, this, &TFKalender::B_VorjahrClick);
    connect(B_Jahr, &QPushButton::clicked, this, &TFKalender::B_JahrClick);
    connect(B_naechstesJahr, &QPushButton::clicked, this, &TFKalender::B_naechstesJahrClick);
    retranslate();
    // KAL and KAT are the left and top position, KAW and KAH the size, as storeGeometry writes
    // them.
    const WindowGeometry &g = app().geometry;
    openAtRememberedPlace(*this, {QPoint(g.KAL, g.KAT), QSize(g.KAW, g.KAH)});
}

TFKalender::~TFKalender()
{
    storeGeometry();
}

void TFKalender::storeGeometry()
{
    // Kept in the settings; they are written with the others at program end.
    WindowGeometry &g = app().geometry;
    g.KAW = width();
    g.KAH = height();
    g.KAL = x();
    g.KAT = y();
}

void TFKalender::retranslate()
{
    const AppState &a = app();
    setWindowTitle(a.tr(QStringLiteral("Kalender zur Datumsauswahl"), QStringLiteral("Calendar to select the date")));
    B_Abbrechen->setText(a.tr(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    B_Loeschen->setText(a.tr(QStringLiteral("Rücksetzen"), QStringLiteral("Reset")));
    B_Vorjahr->setText(a.tr(QStringLiteral("Vorjahr"), QStringLiteral("Last Year")));
    B_Jahr->setText(a.tr(QStringLiteral("Aktuelles Jahr"), QStringLiteral("Current Year")));
    B_naechstesJahr->setText(a.tr(QStringLiteral("Nächstes Jahr"), QStringLiteral("Next Year")));
    B_heute->setText(a.tr(QStringLiteral("Heute"), QStringLiteral("Today")));
    B_OK->setText(a.tr(QStringLiteral("Übernehmen"), QStringLiteral("Enter")));
    // Month and day names in the program's language, not the system's.
    Monatskalender1->setLocale(programLocale(a.Sprache));
}

void TFKalender::aktualisieren()
{
    // Drops the connection to the previous owner first, so that an old page going away can no
    // longer clear the new target.
    disconnect(m_ownerGone);
    m_target = calendarTarget();
    retranslate();
    if (m_target.owner) {
        // The page going away takes its calendar with it.
        m_ownerGone = connect(m_target.owner.data(), &QObject::destroyed, this, [this] {
            m_target = CalendarTarget();
            hide();
        });
    }
    // Missing bounds fall back to 1 Jan 100 and 31 Dec 9999, so a target without limits allows any
    // date in that span.
    const QDate min = m_target.minimum.isValid() ? m_target.minimum : QDate(100, 1, 1);
    const QDate max = m_target.maximum.isValid() ? m_target.maximum : QDate(9999, 12, 31);
    Monatskalender1->setDateRange(min, max);
    // A target without a shown date leaves the previous selection and page as they are.
    if (m_target.shown.isValid())
        setShownDate(m_target.shown);
}

void TFKalender::setShownDate(const QDate &date)
{
    Monatskalender1->setSelectedDate(date);
    // The page is taken from the date the widget holds after the call, not from the requested one,
    // so the month shown always contains the selection.
    Monatskalender1->setCurrentPage(Monatskalender1->selectedDate().year(), Monatskalender1->selectedDate().month());
}

void TFKalender::B_OKClick()
{
    // Without a living owner or an apply function there is nothing to write to, so OK only closes.
    if (!m_target.owner || !m_target.apply) {
        hide();
        return;
    }
    const AppState &a = app();
    const QDate d = Monatskalender1->selectedDate();
    // The other end is parsed from its text; if it does not parse, OK is refused with an error
    // that quotes that text.
    const std::optional<QDate> other = eventDate(m_target.otherEnd);
    if (!other) {
        dialogs().beep();
        dialogs().ask(DialogKind::Error, QString(),
                      a.tr(QStringLiteral("Fehler! Das Datum am anderen Ende ist ungültig: "),
                           QStringLiteral("Error! The date at the other end is not valid: "))
                          + m_target.otherEnd,
                      btnOk);
        return;
    }
    // Equal dates are accepted; only a start after the end, or an end before the start, is
    // refused. For example, a start of 10.05.2024 against an end of 09.05.2024 is rejected.
    if ((m_target.startDate && d > *other) || (!m_target.startDate && d < *other)) {
        dialogs().beep();
        dialogs().ask(DialogKind::Error, QString(),
                      a.tr(QStringLiteral("Fehler! Startdatum muss vor dem Enddatum sein!"),
                           QStringLiteral("Error! Date of start must be before the date of end!")),
                      btnOk);
        return;
    }
    // The target is copied and the dialog hidden before apply runs, so apply uses its own copy
    // even if it leads to a new aktualisieren that replaces m_target.
    const CalendarTarget target = m_target;
    hide();
    target.apply(d);
}

void TFKalender::B_AbbrechenClick()
{
    hide();
}

void TFKalender::B_LoeschenClick()
{
    // The second call decides the selection, so the dialog closes showing the default end date;
    // apply is not called, and the page's target keeps its value.
    setShownDate(QDate(2024, 1, 1));
    setShownDate(kalenderJahresenddatum());
    hide();
}

void TFKalender::B_heuteClick()
{
    setShownDate(QDate::currentDate());
}

void TFKalender::B_VorjahrClick()
{
    // One year before the selection, on 1 January; the next-year button goes to 31 December of the
    // following year instead.
    setShownDate(QDate(Monatskalender1->selectedDate().year() - 1, 1, 1));
}

void TFKalender::B_JahrClick()
{
    setShownDate(QDate(QDate::currentDate().year(), 1, 1));
}

void TFKalender::B_naechstesJahrClick()
{
    setShownDate(QDate(Monatskalender1->selectedDate().year() + 1, 12, 31));
}

} // namespace vc
