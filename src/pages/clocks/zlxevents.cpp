/*
 * Converts ZLx switching events between the record's per-event arrays and 16-byte halves of device
 * memory, written from Data[32] downward. The settings half packs a status byte, start and end
 * dates, a weekday mask, start and end times, a pulse duration and a destination code. The name
 * half holds the CP1252 name padded with blanks. Decoding reverses this and fills a ZlxEventReport
 * with erased halves, impossible dates and values kept otherwise than sent. compareSettingsHalf
 * decodes the device's half as a Receive would and encodes it again, so both sides are compared
 * byte for byte through the same encoder.
 */
#include "pages/clocks/zlxevents.h"

#include "pages/common/core/blockcodec.h"
#include "pages/common/core/fieldrules.h"
#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"

namespace vc {

namespace {
// Written as both hour and minute byte when an event has no usable time; decode accepts only hour
// < 24 and minute < 60, so 99 reads back as no time.
constexpr int kNone = 99;

// Both literals are read as UTF-8, so the umlauts in the German texts come through intact.
QString tr2(bool german, const char *de, const char *en)
{
    return QString::fromUtf8(german ? de : en);
}

// Both parts default to kNone, so value_or(HourMinute{}) encodes a missing or malformed time as
// 99, 99.
struct HourMinute {
    int h = kNone;
    int m = kNone;
};

// "hh:mm" 00:00..23:59, else none. Read without building strings: every event half a
// Receive decodes passes here.
std::optional<HourMinute> timeOf(const QString &text)
{
    const QStringView t = QStringView(text).trimmed();
    const qsizetype colon = t.indexOf(QLatin1Char(':'));
    // Exactly one colon is allowed: "12:30:00" is rejected, and so is "1230".
    if (colon < 0 || t.indexOf(QLatin1Char(':'), colon + 1) >= 0)
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = t.left(colon).toInt(&okH);
    const int m = t.mid(colon + 1).toInt(&okM);
    // Single digits pass: "7:5" gives 7 and 5 and is shown again as "07:05".
    if (!okH || !okM || h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return HourMinute{h, m};
}

QString timeText(int h, int m)
{
    return QStringLiteral("%1:%2").arg(h, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
}

// The date bytes year - 2000, month, day from pos down; 0, 0, 0 for a date the device
// cannot hold.
void putDate(FrameBytes &d, int pos, const QString &text)
{
    const std::optional<QDate> date = zlxEventDate(text);
    // Dates are stored descending, year first. For example, "15.03.2030" at pos 31 gives d[31] =
    // 30, d[30] = 3 and d[29] = 15. The 0, 0, 0 of a bad date is an invalid QDate, so dateOf reads
    // it back as no date.
    d[pos] = date ? quint8(date->year() - 2000) : 0;
    d[pos - 1] = date ? quint8(date->month()) : 0;
    d[pos - 2] = date ? quint8(date->day()) : 0;
}

std::optional<QDate> dateOf(const FrameBytes &d, int pos)
{
    // Erased bytes give year 2255 and month 255, which is invalid. A valid date outside
    // kZlxFirstYear..kZlxLastYear, such as byte 22 (2022), is also rejected.
    const QDate date(2000 + d[pos], d[pos - 1], d[pos - 2]);
    if (!date.isValid() || date.year() < kZlxFirstYear || date.year() > kZlxLastYear)
        return std::nullopt;
    return date;
}

bool hasDuration(int duration)
{
    // Only 1..59 counts as a pulse. Zero or a larger value is no pulse, and encodeSettingsHalf
    // writes 0 for it.
    return duration >= 1 && duration <= 59;
}

quint8 statusByte(const TPZLx &r, int n)
{
    // Flag index 0 is never sent. Flags 2 and 3 are recomputed from the time texts, so their
    // stored values do not reach the device.
    std::array<bool, 9> flags = r.Uhrstatus_ZLx[size_t(n)];
    flags[2] = timeOf(r.Einschaltzeit_ZLx[size_t(n)]).has_value();
    // A pulse replaces the end time: the device never sees both active.
    flags[3] = timeOf(r.Ausschaltzeit_ZLx[size_t(n)]).has_value() && !hasDuration(r.Dauer_ZLx[size_t(n)]);
    // Each flag is inverted: a true flag k clears bit k - 1. For example, only flags 2 and 6 true
    // clears 0x02 and 0x20, which gives 0xDD.
    quint8 b = 0;
    for (int k = 1; k <= 8; ++k) {
        if (!flags[size_t(k)])
            b |= quint8(1u << (k - 1));
    }
    return b;
}

QString line(bool german, const char *de, const char *en, int n)
{
    // Every line has its blank before and after the event number.
    QString text = tr2(german, de, en);
    if (!text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    // For example, "Start time event" with n = 5 gives "Start time event 5 ".
    return text + QString::number(n) + QLatin1Char(' ');
}

QByteArray nameBytes(const QString &name)
{
    // Truncated to 16 bytes after conversion, then blank-padded. "Bell" becomes "Bell" plus 12
    // blanks. decodeNameHalf uses the same form to check whether a received name survives
    // unchanged.
    QByteArray bytes = toCp1252(name).left(kZlxHalfBytes);
    while (bytes.size() < kZlxHalfBytes)
        bytes.append(' ');
    return bytes;
}

// A value of event n as the report names it: the compare text without its last blank.
QString valueName(bool german, const char *de, const char *en, int n)
{
    return line(german, de, en, n).chopped(1);
}

QString shownTime(const QString &kept)
{
    // An empty time is shown as a pair of quotes so the report line still shows a value.
    return kept.isEmpty() ? QStringLiteral("\"\"") : kept;
}

bool isErasedDate(const FrameBytes &d, int pos)
{
    return d[pos] == 0xFF && d[pos - 1] == 0xFF && d[pos - 2] == 0xFF;
}

// The lines of the values of a settings half that the kept event would write otherwise
// than the device sent them; dates that cannot be are listed apart, and the bytes a write
// always sends as 0 are no value.
QStringList settingsRepairs(const TPZLx &kept, int n, const FrameBytes &d, bool german)
{
    // The kept record is encoded as a Send would write it. Each value whose bytes differ from the
    // device's d becomes one line.
    FrameBytes own{};
    encodeSettingsHalf(kept, n, own);
    const size_t i = size_t(n);
    QStringList lines;
    const auto date = [&](int pos, const char *de, const char *en, const QString &text) {
        const bool differs = own[pos] != d[pos] || own[pos - 1] != d[pos - 1] || own[pos - 2] != d[pos - 2];
        // A differing date that is not erased was already counted in impossibleDates, so only
        // erased dates give a line here.
        if (differs && isErasedDate(d, pos))
            lines << unsetValueLine(valueName(german, de, en, n), text, german);
    };
    date(31, "Startdatum Ereignis ", "Date of start event ", kept.Startdatum_ZLx[i]);
    date(28, "Enddatum Ereignis ", "End of date event", kept.Enddatum_ZLx[i]);
    if (own[25] != d[25])
        lines << repairedValueLine(valueName(german, "Wochentagseinstellung Ereignis ", "Data day of the week event ", n),
                                   QString::number(d[25]), QString::number(own[25]), german);
    // A time is named with its flag: the device's flag says whether it holds a time at all.
    const auto time = [&](int pos, quint8 flagBit, const char *de, const char *en, const QString &text, QString note) {
        // The flag bit counts as part of the time. A set bit means the flag is false, that is, the
        // device holds no time at these bytes.
        const bool differs = own[pos] != d[pos] || own[pos - 1] != d[pos - 1] || (own[32] & flagBit) != (d[32] & flagBit);
        if (!differs)
            return;
        const QString name = valueName(german, de, en, n);
        // The device marked the time inactive, so the line names the value as not set on the
        // device. Otherwise the device's hour and minute are shown against the kept text.
        if (d[32] & flagBit)
            lines << unsetValueLine(name, shownTime(text), german);
        else
            lines << repairedValueLine(name, timeText(d[pos], d[pos - 1]), shownTime(text) + note, german);
    };
    // The start time is at bytes 24/23 with status bit 0x02; the end time is at 22/21 with bit
    // 0x04.
    time(24, 0x02, "Startzeit Ereignis ", "Start time event", kept.Einschaltzeit_ZLx[i], QString());
    // An end time beside a pulse is kept as text, but the device switches by the pulse.
    const QString beside = kept.Ausschaltzeit_ZLx[i].isEmpty() || !hasDuration(kept.Dauer_ZLx[i])
                               ? QString()
                               : tr2(german, " (ohne Wirkung neben der Impulsdauer)", " (no effect beside the impulse duration)");
    time(22, 0x04, "Endzeit Ereignis", "End time event", kept.Ausschaltzeit_ZLx[i], beside);
    if (own[20] != d[20])
        lines << repairedValueLine(valueName(german, "Impulsdauer Ereignis", "Impulse duration event", n),
                                   QString::number(d[20]), QString::number(own[20]), german);
    if (own[18] != d[18])
        lines << repairedValueLine(valueName(german, "Zielcode Ereignis", "Destination code of event", n),
                                   QString::number(d[18]), QString::number(own[18]), german);
    return lines;
}

// "<what> bei 3 Ereignissen, <taken> übernommen: 5, 17, 200", or empty.
QString eventListLine(const QVector<int> &events, bool german, const char *de, const char *en)
{
    // An empty list gives an empty string, which listLines drops.
    if (events.isEmpty())
        return {};
    QStringList numbers;
    for (int n : events)
        numbers << QString::number(n);
    const bool one = events.size() == 1;
    // %1 is the count, %2 the singular or plural noun and %3 the numbers. For example, events {5,
    // 17} give "... in 2 events, ...: 5, 17".
    return tr2(german, de, en)
        .arg(QString::number(events.size()),
             german ? (one ? QStringLiteral("Ereignis") : QStringLiteral("Ereignissen"))
                    : (one ? QStringLiteral("event") : QStringLiteral("events")),
             numbers.join(QStringLiteral(", ")));
}
} // namespace

std::optional<QDate> zlxEventDate(const QString &text)
{
    // "dd.MM.yyyy", read by hand: a Receive and a Send pass here twice for every event.
    const QStringView t = QStringView(text).trimmed();
    // A fixed length of 10 with dots at indices 2 and 5. "1.1.2030" fails, and so do blanks inside
    // the text.
    if (t.size() != 10 || t[2] != QLatin1Char('.') || t[5] != QLatin1Char('.'))
        return std::nullopt;
    const auto number = [&t](qsizetype from, qsizetype count) {
        int v = 0;
        for (qsizetype k = from; k < from + count; ++k) {
            const char16_t c = t[k].unicode();
            // A non-digit makes that part -1, which leaves the QDate invalid.
            if (c < u'0' || c > u'9')
                return -1;
            v = v * 10 + int(c - u'0');
        }
        return v;
    };
    // For example, "31.04.2030" is an invalid date and gives nullopt. "01.01.2099" is valid but
    // above kZlxLastYear.
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    if (!date.isValid() || date.year() < kZlxFirstYear || date.year() > kZlxLastYear)
        return std::nullopt;
    return date;
}

QString zlxDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

void buildEventRead(FrameBytes &d, int address)
{
    d[1] = 43;
    d[2] = kZlxHalfBytes;
    // The address is big-endian. For example, address 336 gives d[3] = 1 and d[4] = 80.
    d[3] = quint8((address >> 8) & 0xFF);
    d[4] = quint8(address & 0xFF);
    fillData(d, 5, 32, 0);
}

bool buildEventWrite(FrameBytes &d, int address, const TPZLx &r)
{
    d[1] = 53;
    d[2] = kZlxHalfBytes;
    d[3] = quint8((address >> 8) & 0xFF);
    d[4] = quint8(address & 0xFF);
    fillData(d, 5, 32, 0);
    // The event and half follow from the address. 336 gives n = 11, and 336 % 32 = 16 selects the
    // name half. An address beyond the table returns false with only the header and zeros in d.
    const int n = address / 32 + 1;
    if (n < 1 || n > kZLxEvents)
        return false;
    if (address % 32 == 0) {
        encodeSettingsHalf(r, n, d);
        // The bytes are still encoded, with 0, 0, 0 for a bad date. The false result only reports
        // that the write is not exact.
        return zlxEventDate(r.Startdatum_ZLx[size_t(n)]) && zlxEventDate(r.Enddatum_ZLx[size_t(n)]);
    }
    encodeNameHalf(r, n, d);
    return true;
}

void encodeSettingsHalf(const TPZLx &r, int n, FrameBytes &d)
{
    const size_t i = size_t(n);
    // Clearing 17..32 first leaves the unused bytes 19 and 17 at 0, and no earlier content stays
    // in the half.
    fillData(d, 17, 32, 0);
    d[32] = statusByte(r, n);
    putDate(d, 31, r.Startdatum_ZLx[i]);
    putDate(d, 28, r.Enddatum_ZLx[i]);
    quint8 days = 0;
    // Weekday k sets bit k - 1. Unlike the status byte, this mask is not inverted.
    for (int k = 1; k <= 7; ++k) {
        if (r.Schaltwochentag_ZLx[i][size_t(k)])
            days |= quint8(1u << (k - 1));
    }
    d[25] = days;
    const HourMinute start = timeOf(r.Einschaltzeit_ZLx[i]).value_or(HourMinute{});
    const HourMinute end = timeOf(r.Ausschaltzeit_ZLx[i]).value_or(HourMinute{});
    d[24] = quint8(start.h);
    d[23] = quint8(start.m);
    d[22] = quint8(end.h);
    d[21] = quint8(end.m);
    // A duration outside 1..59 is sent as 0.
    d[20] = hasDuration(r.Dauer_ZLx[i]) ? r.Dauer_ZLx[i] : 0;
    d[18] = r.Zielcode_ZLx[i];
}

void encodeNameHalf(const TPZLx &r, int n, FrameBytes &d)
{
    const QByteArray bytes = nameBytes(r.Ereignisname_ZLx[size_t(n)]);
    // Name byte k goes to d[32 - k], so the first character is at Data[32] and the sixteenth at
    // Data[17].
    for (int k = 0; k < kZlxHalfBytes; ++k)
        d[32 - k] = quint8(bytes.at(k));
}

bool isErasedHalf(const FrameBytes &d)
{
    for (int p = 17; p <= 32; ++p) {
        if (d[p] != 0xFF)
            return false;
    }
    return true;
}

bool decodeSettingsHalf(TPZLx &r, int n, const FrameBytes &d, ZlxEventReport *report, bool german)
{
    const size_t i = size_t(n);
    // An erased half is a new event rather than a fault: the defaults are taken and true is
    // returned.
    if (isErasedHalf(d)) {
        r.Uhrstatus_ZLx[i].fill(false);
        r.Schaltwochentag_ZLx[i].fill(false);
        r.Startdatum_ZLx[i] = zlxDefaultStartDate();
        r.Enddatum_ZLx[i] = zlxDefaultEndDate();
        r.Einschaltzeit_ZLx[i].clear();
        r.Ausschaltzeit_ZLx[i].clear();
        r.Dauer_ZLx[i] = 0;
        r.Zielcode_ZLx[i] = 0;
        // A Send writes the empty event where the device holds erased memory.
        if (report)
            report->erasedEvents << n;
        return true;
    }
    for (int k = 1; k <= 8; ++k)
        r.Uhrstatus_ZLx[i][size_t(k)] = (d[32] & (1u << (k - 1))) == 0;
    const std::optional<QDate> start = dateOf(d, 31);
    const std::optional<QDate> end = dateOf(d, 28);
    r.Startdatum_ZLx[i] = start ? zlxDateText(*start) : zlxDefaultStartDate();
    r.Enddatum_ZLx[i] = end ? zlxDateText(*end) : zlxDefaultEndDate();
    // A date left erased (255, 255, 255) is no date yet, not a fault.
    const bool datesPossible = (start || isErasedDate(d, 31)) && (end || isErasedDate(d, 28));
    for (int k = 1; k <= 7; ++k)
        r.Schaltwochentag_ZLx[i][size_t(k)] = (d[25] & (1u << (k - 1))) != 0;
    // A start time is kept only when the device's flag marks it active and both bytes are in
    // range. The flag is then set to match what was kept.
    const bool startOk = r.Uhrstatus_ZLx[i][2] && d[24] < 24 && d[23] < 60;
    r.Einschaltzeit_ZLx[i] = startOk ? timeText(d[24], d[23]) : QString();
    r.Uhrstatus_ZLx[i][2] = startOk;
    // The pulse is kept whether a start time is set or not: the write sends it either
    // way, and dropping it here would have the next Send clear the device's byte. A pulse
    // clears the end-time flag; an end time sent beside it is kept as text (the device
    // switches by the pulse), so nothing typed is lost on the way back.
    r.Dauer_ZLx[i] = hasDuration(d[20]) ? d[20] : 0;
    const bool pulse = r.Dauer_ZLx[i] != 0;
    const bool endValid = d[22] < 24 && d[21] < 60;
    // For example, pulse 10 with end bytes 17 and 30 keeps "17:30" as text, with flag 3 false.
    // Without a pulse, the end time needs its flag.
    const bool endOk = r.Uhrstatus_ZLx[i][3] && !pulse && endValid;
    r.Ausschaltzeit_ZLx[i] = endOk || (pulse && endValid) ? timeText(d[22], d[21]) : QString();
    r.Uhrstatus_ZLx[i][3] = endOk;
    // A destination byte of 255 is taken as 0.
    r.Zielcode_ZLx[i] = d[18] == 255 ? 0 : d[18];
    if (report) {
        if (!datesPossible)
            report->impossibleDates << n;
        // The repairs compare the record as now decoded with the sent bytes, so every adjusted
        // value above is listed.
        report->repairs << settingsRepairs(r, n, d, german);
    }
    return datesPossible;
}

QString impossibleDatesReport(const QVector<int> &events, bool german)
{
    return eventListLine(events, german, "Ungültiges Datum vom Gerät bei %1 %2, Vorgabe übernommen: %3",
                         "Invalid date from the device in %1 %2, default taken: %3");
}

QStringList ZlxEventReport::listLines(bool german) const
{
    QStringList lines;
    // Lines come in a fixed order: erased events, impossible dates, then erased names. Empty ones
    // are skipped.
    for (const QString &l :
         {eventListLine(erasedEvents, german, "Gelöschter Speicher bei %1 %2, leeres Ereignis übernommen: %3",
                        "Erased memory in %1 %2, empty event taken: %3"),
          impossibleDatesReport(impossibleDates, german),
          eventListLine(erasedNames, german, "Kein Name im Gerät bei %1 %2, leerer Name übernommen: %3",
                        "No name in the device in %1 %2, empty name taken: %3")}) {
        if (!l.isEmpty())
            lines << l;
    }
    return lines;
}

void decodeNameHalf(TPZLx &r, int n, const FrameBytes &d, ZlxEventReport *report, bool german)
{
    QByteArray bytes;
    // Reads the bytes back in order from Data[32] down to Data[17].
    for (int k = 0; k < kZlxHalfBytes; ++k)
        bytes.append(char(d[32 - k]));
    QString &name = r.Ereignisname_ZLx[size_t(n)];
    // An erased name memory holds no name.
    if (bytes.startsWith(QByteArray(5, char(0xFF)))) {
        name.clear();
        if (report)
            report->erasedNames << n;
        return;
    }
    // The blanks after the name pad it to its 16 bytes; any other blank at its ends, a
    // control character or what the project file cannot hold is put right and named.
    const QString sent = withoutPadding(fromCp1252(bytes));
    name = projectfields::holdableText(sent.trimmed());
    // A repair is named when re-encoding the kept name does not reproduce the sent bytes, for
    // example after a leading blank was trimmed.
    if (report && nameBytes(name) != bytes)
        report->repairs << repairedValueLine(QStringLiteral("Eventname-%1").arg(n), shownDeviceText(sent), name, german);
}

QStringList compareSettingsHalf(const TPZLx &r, int n, const FrameBytes &received, bool german)
{
    FrameBytes own{};
    encodeSettingsHalf(r, n, own);
    // The device's half as a Receive keeps it; a date it could not take stays a difference.
    TPZLx device;
    // No report is passed, so this decode only yields the value a Receive would keep.
    decodeSettingsHalf(device, n, received);
    FrameBytes d{};
    encodeSettingsHalf(device, n, d);
    for (int pos : {31, 28}) {
        // An impossible date would have become its default and matched the record. Restoring the
        // raw bytes keeps it a difference.
        if (!dateOf(received, pos) && !isErasedDate(received, pos) && !isErasedHalf(received)) {
            for (int p = pos - 2; p <= pos; ++p)
                d[p] = received[p];
        }
    }
    QStringList lines;
    auto differs = [&](std::initializer_list<int> positions) {
        for (int p : positions) {
            if (own[p] != d[p])
                return true;
        }
        return false;
    };
    // The status flags the device carries beside the outputs count with them.
    if ((own[32] & 0x1F) != (d[32] & 0x1F))
        lines << line(german, "Statuseinstellung Ereignis ", "Status configuration event ", n);
    if (differs({31, 30, 29}))
        lines << line(german, "Startdatum Ereignis ", "Date of start event ", n);
    if (differs({28, 27, 26}))
        lines << line(german, "Enddatum Ereignis ", "End of date event", n);
    if (differs({25}))
        lines << line(german, "Wochentagseinstellung Ereignis ", "Data day of the week event ", n);
    if (differs({24, 23}))
        lines << line(german, "Startzeit Ereignis ", "Start time event", n);
    if (differs({20}))
        lines << line(german, "Impulsdauer Ereignis", "Impulse duration event", n);
    if (differs({22, 21}))
        lines << line(german, "Endzeit Ereignis", "End time event", n);
    if ((own[32] & 0x20) != (d[32] & 0x20))
        lines << line(german, "Schaltausgang K1 von Ereignis ", "Switch Out C1 of event ", n);
    if ((own[32] & 0x40) != (d[32] & 0x40))
        lines << line(german, "Schaltausgang K2 von Ereignis ", "Switch Out C2 of event ", n);
    if ((own[32] & 0x80) != (d[32] & 0x80))
        lines << line(german, "Schaltausgang OK3 von Ereignis ", "Switch Out OC3 of event ", n);
    if (differs({18}))
        lines << line(german, "Zielcode Ereignis", "Destination code of event", n);
    return lines;
}

QStringList compareNameHalf(const TPZLx &r, int n, const FrameBytes &d, bool german)
{
    TPZLx device;
    // Decoded as a Receive would, so padding, trimming and erased memory compare equal to what a
    // Receive would have kept.
    decodeNameHalf(device, n, d);
    if (device.Ereignisname_ZLx[size_t(n)] == r.Ereignisname_ZLx[size_t(n)])
        return {};
    return {line(german, "Name Ereignis ", "Name of event ", n)};
}

QStringList unsendableEvents(const TPZLx &r, int count, bool german)
{
    QStringList lines;
    // count is clamped to kZLxEvents. Each bad date gives its own line, with the text as kept
    // appended.
    for (int n = 1; n <= std::min(count, kZLxEvents); ++n) {
        if (!zlxEventDate(r.Startdatum_ZLx[size_t(n)]))
            lines << line(german, "Startdatum nicht übertragbar: Ereignis", "Date of start cannot be sent: event", n)
                         + r.Startdatum_ZLx[size_t(n)];
        if (!zlxEventDate(r.Enddatum_ZLx[size_t(n)]))
            lines << line(german, "Enddatum nicht übertragbar: Ereignis", "Date of end cannot be sent: event", n)
                         + r.Enddatum_ZLx[size_t(n)];
    }
    return lines;
}

QStringList plausibilityFindings(const TPZLx &r, int count, bool german)
{
    QStringList lines;
    for (int n = 1; n <= std::min(count, kZLxEvents); ++n) {
        const size_t i = size_t(n);
        const std::optional<HourMinute> start = timeOf(r.Einschaltzeit_ZLx[i]);
        const std::optional<HourMinute> end = timeOf(r.Ausschaltzeit_ZLx[i]);
        const QString s = QString::number(n);
        if (start && end) {
            // Times are compared as h * 100 + m. An end equal to the start is reported too, for
            // example 08:00 and 08:00.
            if (end->h * 100 + end->m <= start->h * 100 + start->m)
                lines << (german ? QStringLiteral("Startzeit-") + s + QStringLiteral(" später als Endzeit-") + s + QLatin1Char('!')
                                 : QStringLiteral("Start time ") + s + QStringLiteral(" later than end time ") + s + QLatin1Char('!'));
            // A pulse beside an end time is reported only when both times parse.
            if (r.Dauer_ZLx[i] >= 1 && r.Dauer_ZLx[i] <= 59)
                lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat eine Schaltdauer und eine Ausschaltzeit!")
                                 : QStringLiteral("Event ") + s + QStringLiteral(" have a duration and a end time!"));
        }
        // An event with neither time parsing is skipped, so it gets no weekday or output findings.
        if (!start && !end)
            continue;
        bool anyDay = false;
        for (int k = 1; k <= 7; ++k)
            anyDay = anyDay || r.Schaltwochentag_ZLx[i][size_t(k)];
        if (!anyDay)
            lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat keinen aktiven Wochentag!")
                             : QStringLiteral("Event ") + s + QStringLiteral(" have no active weekday!"));
        // Flags 6..8 are the outputs. An event with destination code 0 and none of them set
        // switches nothing.
        if (r.Zielcode_ZLx[i] == 0 && !r.Uhrstatus_ZLx[i][6] && !r.Uhrstatus_ZLx[i][7] && !r.Uhrstatus_ZLx[i][8])
            lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat keinen aktiven Schaltcode oder -ausgang!")
                             : QStringLiteral("Event ") + s + QStringLiteral(" have no active switch code or output!"));
    }
    return lines;
}

} // namespace vc
