// The event table of the ZLx page: the grid over the record's 252 events, the calendar
// for its date cells, the plausibility check and the event transfer runs.
#include "pages/clocks/zlxevents.h"
#include "pages/clocks/zlxpage.h"

#include "pages/common/calendartarget.h"
#include "pages/common/griddelegate.h"
#include "pages/common/pagehost.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vc {

namespace {
// The values are grid column indices and must follow the order eventColumns appends: ID 0, ON 1,
// start time 2, duration 3, end time 4, the seven weekday flags 5 to 11, so the start date lands
// on 12 and the end date on 13.
enum EventColumn { kColId = 0, kColOn = 1, kColStartDate = 12, kColEndDate = 13 };

std::optional<GridTime> gridTimeOf(const QString &text)
{
    return parseGridTime(text);
}

// Text that zlxEventDate cannot read gives no date, so the grid shows an empty cell rather than a
// wrong one.
std::optional<GridDate> gridDateOf(const QString &text)
{
    const std::optional<QDate> d = zlxEventDate(text);
    if (!d)
        return std::nullopt;
    return GridDate{d->day(), d->month(), d->year()};
}

// An empty cell stores an empty string, so clearing a date cell clears the record's date text.
QString dateText(const std::optional<GridDate> &d)
{
    return d ? zlxDateText(QDate(d->year, d->month, d->day)) : QString();
}
} // namespace

// Every getter and setter resolves the record through rec on each call, so the grid always follows
// the record now selected; with none selected, getters give empty or zero values and setters do
// nothing.
QVector<GridColumn> TFZL41::eventColumns()
{
    // Row i of the grid is event i + 1 of the record the page shows (resolved per call).
    auto rec = [this]() -> TPZLx * { return selectedRecord(); };
    // Row 0 is event 1 and row 251 is event 252; the grid never touches index 0 of the event
    // arrays.
    auto ev = [](int row) { return size_t(row + 1); };
    QVector<GridColumn> c;
    // The ID cell turns green when the event's ON bit (Uhrstatus_ZLx bit 1) is set and pink
    // otherwise, also pink with no record.
    c << GridColumn::makeLabel(QStringLiteral("ID"), QStringLiteral("ID"), [](int row) { return QString::number(row + 1); })
             .withWidth(30)
             .withBackground([rec, ev](int row) {
                 const TPZLx *r = rec();
                 return r && r->Uhrstatus_ZLx[ev(row)][1] ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0xBB, 0xBB);
             });
    // member returns a reference into the record, so one lambda serves both as the read and as the
    // write of the flag.
    auto flag = [&](const char *de, const char *en, auto member, int width) {
        return GridColumn::makeFlag(
                   QString::fromUtf8(de), QString::fromUtf8(en),
                   [rec, member](int row) { const TPZLx *r = rec(); return r && member(*r, row); },
                   [rec, member](int row, bool v) {
                       if (TPZLx *r = rec())
                           member(*r, row) = v;
                   })
            .withWidth(width);
    };
    // The ON column is the same status bit 1 that colours the ID cell.
    c << flag("EIN", "ON", [ev](auto &r, int row) -> auto & { return r.Uhrstatus_ZLx[ev(row)][1]; }, 25);
    // Besides the time text, the setter keeps status bit 2 (start) or bit 3 (end) equal to whether
    // a time was entered, so clearing the cell also clears the bit.
    auto time = [&](const char *de, const char *en, bool start) {
        return GridColumn::makeTime(
                   QString::fromUtf8(de), QString::fromUtf8(en), true,
                   [rec, ev, start](int row) -> std::optional<GridTime> {
                       const TPZLx *r = rec();
                       if (!r)
                           return std::nullopt;
                       return gridTimeOf(start ? r->Einschaltzeit_ZLx[ev(row)] : r->Ausschaltzeit_ZLx[ev(row)]);
                   },
                   [rec, ev, start](int row, std::optional<GridTime> t) {
                       if (TPZLx *r = rec()) {
                           (start ? r->Einschaltzeit_ZLx : r->Ausschaltzeit_ZLx)[ev(row)] = formatGridTime(t);
                           r->Uhrstatus_ZLx[ev(row)][start ? 2 : 3] = t.has_value();
                       }
                   })
            .withWidth(50);
    };
    c << time("Startzeit", "Start Time", true);
    // Duration is 0 to 59; 0 shows as an empty cell and 1 to 59 with a seconds suffix, e.g. 5
    // shows as "5s".
    c << GridColumn::makeNumber(
             QStringLiteral("Dauer"), QStringLiteral("Duration"), NumberRule{0, 59, 0, 0},
             [rec, ev](int row) { const TPZLx *r = rec(); return r ? int(r->Dauer_ZLx[ev(row)]) : 0; },
             [rec, ev](int row, int v) {
                 if (TPZLx *r = rec())
                     r->Dauer_ZLx[ev(row)] = quint8(v);
             })
             .withWidth(45)
             .keepingOldOnInvalid()
             .withDisplay([](int v) { return v >= 1 && v <= 59 ? QString::number(v) + QLatin1Char('s') : QString(); });
    c << time("Endzeit", "End Time", false);
    // Weekday k (1 to 7, Sunday first) is flag index k of Schaltwochentag_ZLx, so Sunday is index
    // 1 and Saturday index 7.
    const char *days[7][2] = {{"So", "Su"}, {"Mo", "Mo"}, {"Di", "Tu"}, {"Mi", "We"}, {"Do", "Th"}, {"Fr", "Fr"}, {"Sa", "Sa"}};
    for (int k = 1; k <= 7; ++k)
        c << flag(days[k - 1][0], days[k - 1][1],
                  [ev, k](auto &r, int row) -> auto & { return r.Schaltwochentag_ZLx[ev(row)][size_t(k)]; }, 25);
    // Both date columns accept only years from kZlxFirstYear to kZlxLastYear, the same limits
    // openCalendar gives the calendar.
    auto date = [&](const char *de, const char *en, bool start) {
        return GridColumn::makeDate(
                   QString::fromUtf8(de), QString::fromUtf8(en), GridDateForm::DayMonthYear, false,
                   [rec, ev, start](int row) -> std::optional<GridDate> {
                       const TPZLx *r = rec();
                       if (!r)
                           return std::nullopt;
                       return gridDateOf(start ? r->Startdatum_ZLx[ev(row)] : r->Enddatum_ZLx[ev(row)]);
                   },
                   [rec, ev, start](int row, std::optional<GridDate> d) {
                       if (TPZLx *r = rec())
                           (start ? r->Startdatum_ZLx : r->Enddatum_ZLx)[ev(row)] = dateText(d);
                   })
            .withWidth(65)
            .withYearRange(kZlxFirstYear, kZlxLastYear);
    };
    c << date("Startdatum", "Start Date", true);
    c << date("Enddatum", "End Date", false);
    c << GridColumn::makeText(
             QStringLiteral("Name des Ereignisses"), QStringLiteral("Event Name"), 16,
             [rec, ev](int row) { const TPZLx *r = rec(); return r ? r->Ereignisname_ZLx[ev(row)] : QString(); },
             [rec, ev](int row, const QString &v) {
                 if (TPZLx *r = rec())
                     r->Ereignisname_ZLx[ev(row)] = v;
             })
             .withWidth(135)
             .withAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Outputs K1, K2 and OK3 are status bits 6, 7 and 8 of the event.
    const char *outputs[3][2] = {{"K1", "C1"}, {"K2", "C2"}, {"OK3", "OC3"}};
    for (int k = 0; k < 3; ++k)
        c << flag(outputs[k][0], outputs[k][1],
                  [ev, k](auto &r, int row) -> auto & { return r.Uhrstatus_ZLx[ev(row)][size_t(6 + k)]; }, 28);
    // Code is 0 to 254; 0 shows as an empty cell.
    c << GridColumn::makeNumber(
             QStringLiteral("Code"), QStringLiteral("Code"), NumberRule{0, 254, 0, 0},
             [rec, ev](int row) { const TPZLx *r = rec(); return r ? int(r->Zielcode_ZLx[ev(row)]) : 0; },
             [rec, ev](int row, int v) {
                 if (TPZLx *r = rec())
                     r->Zielcode_ZLx[ev(row)] = quint8(v);
             })
             .withWidth(52)
             .keepingOldOnInvalid()
             .withDisplay([](int v) { return v >= 1 && v <= 254 ? QString::number(v) : QString(); });
    // Nineteen columns in all; the name is column 14, the outputs 15 to 17 and the code 18.
    return c;
}

QWidget *TFZL41::buildEventsTab()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *bar = new QHBoxLayout;
    auto button = [&](const char *name, const char *de, const char *en, void (TFZL41::*handler)()) {
        auto *b = named(new QPushButton(page), QString::fromLatin1(name));
        captions().add(b, de, en);
        connect(b, &QPushButton::clicked, this, handler);
        bar->addWidget(b);
        return b;
    };
    // Only the three run buttons are registered as transfer controls; the check button is not.
    addTransferControl(button("BReceive_ZLx", "Ereignisse empfangen", "Receive events", &TFZL41::BReceive_ZLxClick));
    addTransferControl(button("BCompare_ZLx", "Ereignisse vergleichen", "Compare events", &TFZL41::BCompare_ZLxClick));
    addTransferControl(button("BSend_ZLx", "Ereignisse senden", "Send events", &TFZL41::BSend_ZLxClick));
    button("BCheck", "Plausibilität prüfen", "Check Plausibility", &TFZL41::BCheckClick);
    QStringList counts;
    // Combo index i stores (i + 1) * kZlxEventStep as the event count; with a step of 36, index 0
    // stores 36 and index 6 stores 252.
    for (int n = kZlxEventStep; n <= kZLxEvents; n += kZlxEventStep)
        counts << QString::number(n);
    CB_Event_ZLx = recordCombo(QStringLiteral("CB_Event_ZLx"), counts,
                               [](TPZLx &r, int i) { r.Events_ZLx = quint8((i + 1) * kZlxEventStep); });
    bar->addWidget(CB_Event_ZLx);
    bar->addStretch(1);
    layout->addLayout(bar);

    // The grid always has kZLxEvents rows whatever count the record holds; each committed cell
    // marks the record changed through fieldCommitted.
    m_eventModel = new RecordGridModel(eventColumns(), [] { return kZLxEvents; }, this);
    m_eventModel->setOnCommit([this](int, int) { fieldCommitted(); });
    SGEreignis = createRecordGrid(QStringLiteral("SGEreignis"), m_eventModel, page);
    SGEreignis->verticalHeader()->hide();
    // Moving the current cell onto a date column opens the calendar for that row's event, e.g. row
    // 4 in column 12 opens the start date of event 5.
    connect(SGEreignis->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && (current.column() == kColStartDate || current.column() == kColEndDate))
                    openCalendar(current.row() + 1, current.column());
            });
    layout->addWidget(SGEreignis, 1);
    return page;
}

void TFZL41::openCalendar(int event, int column)
{
    const TPZLx *r = selectedRecord();
    // Anything but a selected record, an event from 1 to kZLxEvents and one of the two date
    // columns opens nothing.
    if (!r || event < 1 || event > kZLxEvents || (column != kColStartDate && column != kColEndDate))
        return;
    const bool start = column == kColStartDate;
    // The target is this record's event as it is now: another node or cell selected
    // while the calendar is open does not redirect the date.
    const int index = RecordTraits<TPZLx>::pool().knoten;
    CalendarTarget t;
    t.owner = this;
    t.startDate = start;
    // A date the device format cannot read opens the calendar on an invalid QDate; the opposite
    // end is passed on as its raw text.
    const QString own = start ? r->Startdatum_ZLx[size_t(event)] : r->Enddatum_ZLx[size_t(event)];
    t.shown = zlxEventDate(own).value_or(QDate());
    t.otherEnd = start ? r->Enddatum_ZLx[size_t(event)] : r->Startdatum_ZLx[size_t(event)];
    t.minimum = QDate(kZlxFirstYear, 1, 1);
    t.maximum = QDate(kZlxLastYear, 12, 31);
    // The pool index is checked again when the date is applied, since the pool can have shrunk
    // while the calendar was open; the host is told of the change and the page redrawn.
    t.apply = [this, index, event, start](const QDate &date) {
        Pool<TPZLx> &pool = RecordTraits<TPZLx>::pool();
        if (index < 0 || index >= int(pool.records.size()))
            return;
        TPZLx &target = pool.records[size_t(index)];
        (start ? target.Startdatum_ZLx : target.Enddatum_ZLx)[size_t(event)] = zlxDateText(date);
        if (PageHost *host = pageHost())
            host->Aenderung();
        aktualisieren();
    };
    setCalendarTarget(std::move(t));
    if (PageHost *host = pageHost())
        host->Kalenderoeffnen();
}

// Nothing is checked without a record or while eventHold gives a reason.
void TFZL41::BCheckClick()
{
    const TPZLx *r = selectedRecord();
    if (!r || !eventHold().isEmpty())
        return;
    // Only the record's first Events_ZLx events are checked, capped at kZLxEvents so a larger
    // stored count never reaches past the table.
    const QStringList findings = plausibilityFindings(*r, std::min<int>(r->Events_ZLx, kZLxEvents), app().Sprache);
    if (findings.isEmpty()) {
        dialogs().ask(DialogKind::Information, QStringLiteral("Info"), tr2("   Keine Fehler gefunden.", "   No errors found."), btnOk);
        return;
    }
    dialogs().beep();
    dialogs().ask(DialogKind::Error, QString(),
                  tr2("Fehler gefunden: ", "Found errors: ") + QStringLiteral("\n\n") + findings.join(QLatin1Char('\n'))
                      + QLatin1Char('\n'),
                  btnOk);
}

// No record gives nullopt silently; an invalid count also shows the error, so callers only need to
// return on nullopt.
std::optional<int> TFZL41::checkedEventCount()
{
    const TPZLx *r = selectedRecord();
    if (!r)
        return std::nullopt;
    if (zlxEventCountValid(r->Events_ZLx))
        return r->Events_ZLx;
    dialogs().ask(DialogKind::Error, QString(),
                  tr2("Die Anzahl der Schaltereignisse ist ungültig (36 bis 252 in Schritten von 36)!",
                      "The number of switch events is not valid (36 to 252 in steps of 36)!"),
                  btnOk);
    return std::nullopt;
}

// The read opens like a setup read, then asks for each event in two halves of one 32-address
// block, then reports and closes with endReadSteps.
QVector<RunStep> TFZL41::eventReadSteps(int count)
{
    QVector<RunStep> steps = startSteps(false);
    // With a count of 36 the addresses run from 0 to below 1152.
    for (int address = 0; address < count * 32; address += kZlxHalfBytes) {
        steps.append(exchange(
            QStringLiteral("43 @%1").arg(address), [address](FrameBytes &d) { buildEventRead(d, address); },
            [this, address](const Type_RXData &rx) {
                // Only the half asked for: a duplicated or stray reply shifts nothing.
                if (rx.Data[1] != 43 || rx.Data[3] * 256 + rx.Data[4] != address)
                    return StepReply::Ignore;
                TPZLx *r = targetRecord();
                // Without a target record the reply still counts, so the run goes on without
                // decoding.
                if (!r)
                    return StepReply::Next;
                // The address picks the event and the half: address 64 gives event 3, and, being a
                // multiple of 32, its settings half; any other address in the block is read as the
                // name half.
                const int n = address / 32 + 1;
                const bool settings = address % 32 == 0;
                // Each half is decoded once, by its kind: a run that ends between the two
                // halves leaves the event's name as it was.
                if (runFlags().Vergleichsbit)
                    addCompareLines(settings ? compareSettingsHalf(*r, n, rx.Data, app().Sprache)
                                             : compareNameHalf(*r, n, rx.Data, app().Sprache));
                else if (settings)
                    decodeSettingsHalf(*r, n, rx.Data, &m_eventReport, app().Sprache);
                else
                    decodeNameHalf(*r, n, rx.Data, &m_eventReport, app().Sprache);
                // A value put right is named at once, so a stopped Receive names it too.
                runFlags().refusedValues << m_eventReport.repairs;
                m_eventReport.repairs.clear();
                return StepReply::Next;
            }));
    }
    // The lists the decoders collected over the whole read are reported once, after the last half,
    // and the report is emptied for the next run.
    steps.append(action(QStringLiteral("event lists report"), [this] {
        runFlags().refusedValues << m_eventReport.listLines(app().Sprache);
        m_eventReport.clear();
    }));
    steps.append(endReadSteps());
    return steps;
}

// Read and Compare share the same read steps; which decoding a reply gets depends on the run's
// Vergleichsbit.
Recipe TFZL41::eventRecipe(RunKind kind, int count)
{
    const QString name = targetName();
    Recipe recipe;
    recipe.kind = kind;
    if (kind == RunKind::Read)
        recipe.caption = tr2("Ereignisdaten von ", "Receiving event data at ") + name + tr2(" empfangen", "");
    else if (kind == RunKind::Compare)
        recipe.caption = tr2("Ereignisdaten aus ", "Comparing event data at ") + name + tr2(" vergleichen", "");
    else
        recipe.caption = tr2("Ereignisdaten in ", "Writing event data into ") + name + tr2(" schreiben", "");
    // The English captions put the verb first, so their trailing part is empty.
    if (kind != RunKind::Write) {
        recipe.steps = eventReadSteps(count);
        recipe.progressMaximum = exchangeCount(recipe.steps);
        return recipe;
    }
    // The window says from the start that the device restarts after the write.
    recipe.steps = {action(QStringLiteral("setup text"), [this] { showSetupLabel(); })};
    recipe.steps.append(startSteps(true));
    // Each half is written with opcode 53 and built from the target record as the step is sent,
    // not when the recipe is made.
    for (int address = 0; address < count * 32; address += kZlxHalfBytes) {
        recipe.steps.append(exchange(
            QStringLiteral("53 @%1").arg(address),
            [this, address](FrameBytes &d) {
                if (const TPZLx *r = targetRecord())
                    buildEventWrite(d, address, *r);
            },
            [address](const Type_RXData &rx) {
                // Like the read, only a reply echoing opcode 53 and this address advances the run.
                return rx.Data[1] == 53 && rx.Data[3] * 256 + rx.Data[4] == address ? StepReply::Next
                                                                                   : StepReply::Ignore;
            }));
    }
    // The progress maximum counts the write exchanges only; the follow-up compare is given its own
    // count.
    recipe.progressMaximum = exchangeCount(recipe.steps);
    // The event compare checks the device; only when nothing differs does the device
    // restart, as the question promised.
    const quint8 restart = protocol().setupRestartByte;
    // The restart belongs to the follow-up compare: after reading the events back, 63/227 with the
    // protocol's restart byte is sent only when no difference was found, and the gauge grows by
    // one for that exchange.
    QVector<RunStep> check = eventReadSteps(count);
    check.append(when(QStringLiteral("identical"), [this] { return !runFlags().Vergleichsfehler; },
                      {gauge(exchangeCount(eventReadSteps(count)) + 1),
                       exchangeExpecting(
                           QStringLiteral("63/227"),
                           [restart](FrameBytes &d) {
                               d[1] = 63;
                               d[2] = 227;
                               d[3] = restart;
                               fillData(d, 4, 32, 0);
                           },
                           63, 227)}));
    // After the write, a Compare run with its own caption and progress count follows, carrying the
    // check steps built above.
    recipe.steps.append(follow(
        RunKind::Compare, [this] { return tr2("Ereignisdaten aus ", "Comparing event data at ") + targetName() + tr2(" vergleichen", ""); },
        exchangeCount(eventReadSteps(count)), [check] { return check; }));
    return recipe;
}

void TFZL41::BReceive_ZLxClick()
{
    // Nothing starts while a run is active or eventHold gives a reason.
    if (runActive() || !eventHold().isEmpty())
        return;
    if (const std::optional<int> count = checkedEventCount()) {
        // Set before the run starts, so the read's end knows to fill the table.
        m_eventsToShow = true; // the table is filled when the read ends
        startRun(eventRecipe(RunKind::Read, *count));
    }
}

// A compare leaves m_eventsToShow as it is, since it changes no event data.
void TFZL41::BCompare_ZLxClick()
{
    if (runActive() || !eventHold().isEmpty())
        return;
    if (const std::optional<int> count = checkedEventCount())
        startRun(eventRecipe(RunKind::Compare, *count));
}

void TFZL41::BSend_ZLxClick()
{
    const TPZLx *r = selectedRecord();
    if (runActive() || !r || !eventHold().isEmpty())
        return;
    // The user confirms first; the count and the dates are checked only after a yes, and any
    // failure returns before a run starts.
    if (dialogs().ask(DialogKind::Warning, QString(),
                      tr2("Möchten Sie den Ereignisspeicher des Gerätes überschreiben und das Gerät neu starten?",
                          "Do you wanna overwriting the event memory and restart the device now?"),
                      btnYes | btnCancel)
        != mrYes)
        return;
    const std::optional<int> count = checkedEventCount();
    if (!count)
        return;
    // Every date goes out exactly as it stands, or nothing goes out.
    const QStringList unsendable = unsendableEvents(*r, *count, app().Sprache);
    // A single date the device cannot store stops the whole send and lists every such date.
    if (!unsendable.isEmpty()) {
        dialogs().ask(DialogKind::Error, QString(),
                      tr2("Diese Daten kann das Gerät nicht speichern:", "The device cannot hold these dates:")
                          + QStringLiteral("\n\n") + unsendable.join(QLatin1Char('\n')),
                      btnOk);
        return;
    }
    startRun(eventRecipe(RunKind::Write, *count));
}

} // namespace vc
