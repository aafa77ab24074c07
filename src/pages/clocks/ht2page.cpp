/*
 * Builds the HT2 page on the record-page core and binds its 16 timed events to a record grid.
 * Every grid column reads and writes through lambdas that look up the selected THT2 on each call,
 * so a change of selection needs no rebinding; without a record, getters return their fallback and
 * setters do nothing. Grid row r maps to index r + 1 of the record's 17-slot event arrays, so the
 * grid never touches index 0. A write gets one extra exchange that builds the start frame, with
 * the PC time taken as the frame is built. During a compare the identity reply is only checked for
 * its firmware and never stored.
 */
#include "pages/clocks/ht2page.h"

#include "pages/clocks/clockpanels.h"

#include "pages/clocks/ht2codecs.h"
#include "pages/common/griddelegate.h"
#include "pages/common/gridmodel.h"
#include "pages/common/pagewidgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace vc {

namespace {
// Every column getter and setter calls this again when it runs; a null result is the case each
// caller checks before touching the record.
THT2 *selectedHT2()
{
    return RecordAccess<THT2>::selected();
}

// A column of the event grid over one field of the selected record's event row + 1.
template <typename T>
std::function<T(int)> eventGet(std::function<T(const THT2 &, size_t)> get, T none = T())
{
    // Grid rows are 0-based and the record's event arrays are used from 1: row 0 reads index 1 and
    // row 15 reads index 16. Without a selected record the column shows `none`.
    return [get, none](int row) {
        const THT2 *r = selectedHT2();
        return r ? get(*r, size_t(row + 1)) : none;
    };
}

// A switch time typed as h:mm or hh:mm is kept as hh:mm; an empty cell is "no time" (an
// empty text); anything else is refused and the cell keeps its time. A text an old
// project left that is no time shows as none.
GridColumn timeColumn(const char *caption, std::array<QString, 17> THT2::*member)
{
    return GridColumn::makeTime(
               QString::fromUtf8(caption), QString::fromUtf8(caption), true,
               [member](int row) -> std::optional<GridTime> {
                   const THT2 *r = selectedHT2();
                   // A missing record and a text that normalisedTime rejects both end as nullopt,
                   // so the cell shows no time.
                   const std::optional<QString> t = r ? normalisedTime((r->*member)[size_t(row + 1)]) : std::nullopt;
                   if (!t)
                       return std::nullopt;
                   // Hours come from characters 0-1 and minutes from characters 3-4, so this needs
                   // the hh:mm shape from normalisedTime; "07:05" gives {7, 5}.
                   return GridTime{t->left(2).toInt(), t->mid(3, 2).toInt()};
               },
               [member](int row, std::optional<GridTime> time) {
                   // formatGridTime turns the cell's value back into text; an empty optional is
                   // the "no time" case.
                   if (THT2 *r = selectedHT2())
                       (r->*member)[size_t(row + 1)] = formatGridTime(time);
               })
        .acceptingShortHours()
        .withWidth(55);
}

// A byte-valued event column: the number rule spans 0..255 and the setter narrows to quint8.
// `fallback` differs per column (0 for the target code, 255 for the priority).
GridColumn byteColumn(const char *caption, int fallback, std::array<quint8, 17> THT2::*member)
{
    return GridColumn::makeNumber(
               QString::fromUtf8(caption), QString::fromUtf8(caption), NumberRule{0, 255, fallback, 0},
               eventGet<int>([member](const THT2 &r, size_t i) { return int((r.*member)[i]); }),
               [member](int row, int v) {
                   if (THT2 *r = selectedHT2())
                       (r->*member)[size_t(row + 1)] = quint8(v);
               })
        .keepingOldOnInvalid()
        .withWidth(70);
}

// The column order is the grid's order: the row number, active flag, name, seven weekday flags,
// switch-on and switch-off times, target code and priority.
QVector<GridColumn> eventColumns()
{
    QVector<GridColumn> c;
    // The label shows row + 1, so rows read 1..16, the same numbers as the record's event indices.
    c.append(GridColumn::makeLabel(QString(), QString(), [](int row) { return QString::number(row + 1); })
                 .withWidth(30));
    c.append(GridColumn::makeFlag(
                 QStringLiteral("aktiv"), QStringLiteral("aktiv"),
                 eventGet<bool>([](const THT2 &r, size_t i) { return r.Status_HT2[i]; }),
                 [](int row, bool v) {
                     if (THT2 *r = selectedHT2())
                         r->Status_HT2[size_t(row + 1)] = v;
                 })
                 .withWidth(45));
    c.append(GridColumn::makeText(
                 QStringLiteral("Name"), QStringLiteral("Name"), kHT2EventNameLength,
                 eventGet<QString>([](const THT2 &r, size_t i) { return r.Ereignisname_HT2[i]; }),
                 [](int row, const QString &v) {
                     // The name is trimmed before it is stored; the column limits it to
                     // kHT2EventNameLength (25) characters.
                     if (THT2 *r = selectedHT2())
                         r->Ereignisname_HT2[size_t(row + 1)] = v.trimmed();
                 })
                 .withWidth(180));
    // Monday first, Sunday last; the record counts Sunday as day 1.
    const char *const german[] = {"Mo", "Di", "MI", "Do", "Fr", "Sa", "So"};
    for (int k = 0; k < 7; ++k) {
        // Maps the display order to the record's day index: k = 0 (Mo) gives 2, k = 5 (Sa) gives
        // 7, and k = 6 (So) gives 1.
        const size_t day = size_t(k == 6 ? 1 : k + 2);
        c.append(GridColumn::makeFlag(
                     QString::fromLatin1(german[k]), QString::fromLatin1(german[k]),
                     eventGet<bool>([day](const THT2 &r, size_t i) { return r.Schaltwochentag_HT2[i][day]; }),
                     [day](int row, bool v) {
                         if (THT2 *r = selectedHT2())
                             r->Schaltwochentag_HT2[size_t(row + 1)][day] = v;
                     })
                     .withWidth(35));
    }
    c.append(timeColumn("Ein", &THT2::Einzeit_HT2));
    c.append(timeColumn("Aus", &THT2::Auszeit_HT2));
    c.append(byteColumn("Ziel-Code", 0, &THT2::Zielcode_HT2));
    c.append(byteColumn("Priorität", 255, &THT2::Vorrang_HT2));
    return c;
}
} // namespace

// buildFrame runs before the tabs are built. retranslate runs last, so every caption registered
// while the tabs are built gets its text.
TFHT21::TFHT21(QWidget *parent) : RecordPage<THT2>(ht2Description(), parent)
{
    setObjectName(QStringLiteral("FHT21"));
    buildFrame();
    // The page is German only; factory controls exist only in service mode.
    PC1_HT2 = buildTabs(QStringLiteral("PC1_HT2"),
                        {{buildSettingsTab(), "TSEinstellung_HT2", "Einstellungen", "Einstellungen"},
                         {buildModuleTab({{"PW", 79}, {"KV", 63}}), "TSMod1_HT2", "Modul 1", "Modul 1"},
                         {buildModuleTab({{"KX", 99}}), "TSMod2_HT2", "Modul 2", "Modul 2"},
                         {buildEventsTab(), nullptr, "Ereignisse", "Ereignisse"},
                         {buildBusTestSheet(), "TSService_HT2", "Service", "Service"},
                         {buildFactoryPanel(nullptr), "TSWerk_HT2", "Werkseinstellungen", "Werkseinstellungen", true}});
    retranslate();
}

// masterControlPanels stores the system-time checkbox in CBSystemzeit_HT2 through its out-pointer.
// extraWriteSteps reads that checkbox, so this tab must exist before any write.
QWidget *TFHT21::buildSettingsTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *info = new QWidget(page);
    auto *form = new QFormLayout(info);
    addIdentityRows(form, {{IdentityItem::Serial, "LSN1_HT2", "LSN_HT2", "Geräte-Nr.:", "Geräte-Nr.:"},
                           {IdentityItem::Firmware, "LFirmware2_HT2", "LFirmware_HT2", "Firmware:", "Firmware:"},
                           {IdentityItem::BoardVersion, "LPCB1_HT2", "LPCB_HT2", "Board-Version:", "Board-Version:"}});

    QGroupBox *monitoring = buildMonitoringPanel(page, editor(QStringLiteral("EIntervall_HT2")));
    // The described beeper editor is moved into the monitoring box; its caption is set in
    // retranslateTexts, not through captions().
    monitoring->layout()->addWidget(editor(QStringLiteral("CBBeep_HT2")));

    QGroupBox *address = buildAddressPanel(page);
    PcClockPanel *time = masterControlPanels(
        captions(), page, address,
        {{QStringLiteral("GBSystemzeit_HT2"), QStringLiteral("EDatum"), QStringLiteral("EZeit"),
          QStringLiteral("EWochentag"), QStringLiteral("LDatum_HT2"), QStringLiteral("LZeit_HT2"),
          QStringLiteral("LWochentag_HT2")},
         "CBSystemzeit_HT2", "Systemzeit zum HT2 senden"},
        &CBSystemzeit_HT2);
    showPcClock(time);

    // Three to a row: two rows fit a laptop's page area at larger fonts.
    panelRows(grid, 3, {info, monitoring, buildTypeBox(page).box, address, buildAddressChangePanel(page), time});
    return page;
}

// Group boxes of eight modules each: number, bus address and the "aktiv" box per row.
QWidget *TFHT21::buildModuleTab(const QVector<QPair<const char *, int>> &groups)
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    // Each group gives two boxes: half 1 holds modules 1..8 and half 2 holds modules 9..16.
    for (const auto &[kind, addressBase] : groups) {
        const QString k = QString::fromLatin1(kind);
        for (int half = 1; half <= 2; ++half) {
            // Any kind other than PW or KV is named KX8.
            const QString family = k == QLatin1String("PW") ? QStringLiteral("PW16")
                                   : k == QLatin1String("KV") ? QStringLiteral("KV16")
                                                              : QStringLiteral("KX8");
            auto *box = named(new QGroupBox(page), QStringLiteral("GB%1%2_HT2").arg(family).arg(half));
            if (k == QLatin1String("PW"))
                captions().add(box, "PW16  Eingangsmodule ", "PW16  Eingangsmodule ");
            else if (k == QLatin1String("KV"))
                captions().add(box, "KV16 Relaistreiber ", "KV16 Relaistreiber ");
            else
                captions().add(box, "KX8 Testmodule ", "KX8 Testmodule ");
            auto *grid = new QGridLayout(box);
            const QString head = k + QString::number(half) + QStringLiteral("_HT2");
            columnHead(grid, captions(), 0, qPrintable(QStringLiteral("LNrKopf") + head), "Nr.", "Nr.");
            columnHead(grid, captions(), 1, qPrintable(QStringLiteral("LAdrKopf") + head), "Adresse", "Adresse");
            columnHead(grid, captions(), 2, qPrintable(QStringLiteral("LAktivKopf") + head), "aktiv", "aktiv");
            const int first = half == 1 ? 1 : 9;
            // The address column shows base + module number. For example, PW module 9 shows 79 + 9
            // = 88, and KX module 1 shows 99 + 1 = 100.
            const int base = addressBase;
            fields().buildRows(grid, 1, 0, first, first + 7,
                               {ColumnDef::label(QStringLiteral("LNr") + k + QStringLiteral("%1_HT2"), QString(),
                                                 [](int n) { return QString::number(n); }),
                                ColumnDef::label(QStringLiteral("LAdr") + k + QStringLiteral("%1_HT2"), QString(),
                                                 [base](int n) { return QString::number(base + n); }),
                                ColumnDef::editor(QStringLiteral("CB") + k + QStringLiteral("%1_HT2"))});
            // The header is row 0 and the modules fill rows 1..8, so stretching row 9 keeps them
            // packed at the top of the box.
            grid->setRowStretch(9, 1);
            row->addWidget(box);
        }
    }
    row->addStretch();
    return page;
}

QWidget *TFHT21::buildEventsTab()
{
    auto *page = named(new QWidget, QStringLiteral("TSEreignis_HT2"));
    auto *layout = new QVBoxLayout(page);
    // The grid has 16 rows while a record is selected and 0 without one, so it empties when
    // nothing is selected.
    m_events = new RecordGridModel(eventColumns(), [] { return selectedHT2() ? kHT2Events : 0; }, this);
    // Each committed cell is reported to the page core through fieldCommitted; the row and column
    // are not used.
    m_events->setOnCommit([this](int, int) { fieldCommitted(); });
    m_eventGrid = createRecordGrid(QStringLiteral("SGEreignis_HT2"), m_events, page);
    m_eventGrid->verticalHeader()->hide();
    layout->addWidget(m_eventGrid);
    return page;
}

// The saved tab is restored before the refresh. If refreshCommon fails, the fields and the event
// grid keep their previous contents.
void TFHT21::aktualisieren()
{
    restoreTab();
    if (!refreshCommon())
        return;
    fields().refreshAll();
    m_events->refresh();
}

void TFHT21::retranslateTexts()
{
    // qobject_cast yields null unless the editor is a QCheckBox, so a missing or differently typed
    // editor is skipped. The caption follows the interface language through tr2.
    if (auto *beep = qobject_cast<QCheckBox *>(editor(QStringLiteral("CBBeep_HT2"))))
        beep->setText(tr2("Beeper zur Fehlermeldung", "Beeper for error message"));
    m_events->retranslate();
}

// ---- what only the HT2 has ----

QVector<RunStep> TFHT21::extraWriteSteps()
{
    // The start frame takes the PC's time when it is built.
    return {exchangeExpecting(QStringLiteral("56"), [this](FrameBytes &d) {
        // The frame is built inside the exchange, so QDateTime::currentDateTime() is the time of
        // sending, not of planning the run. Without a target record, `d` is left as it came.
        if (const THT2 *r = targetRecord())
            Startframe_HT2(*r, CBSystemzeit_HT2->isChecked(), QDateTime::currentDateTime(), d);
    }, 56)};
}

void TFHT21::storeIdentityReply(const Type_RXData &rx, const IdentityLayout &layout)
{
    // A compare leaves the record as it is and reports a different firmware; a record
    // that never received one (empty) has nothing to compare, so a Send's compare of a
    // new project can find the device identical.
    if (runActive() && runFlags().Vergleichsbit) {
        // During a compare run, the reply is checked and then dropped: the early return keeps the
        // core from storing it into the record.
        const THT2 *r = targetRecord();
        QByteArray firmware;
        // The firmware text lies in Data[firmwareFirst..firmwareLast], both ends inclusive.
        for (int i = layout.firmwareFirst; i <= layout.firmwareLast; ++i)
            firmware.append(char(rx.Data[i]));
        if (r && !r->Firmware_HT2.trimmed().isEmpty() && identityText(firmware) != r->Firmware_HT2.trimmed())
            addCompareLines({tr2("- Firmware unterschiedlich!", "- Firmware different!")});
        return;
    }
    // Outside a compare, the core stores the identity reply as usual.
    RecordPage::storeIdentityReply(rx, layout);
}

} // namespace vc
