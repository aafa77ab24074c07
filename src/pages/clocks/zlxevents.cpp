#include "pages/clocks/zlxevents.h"

#include "pages/common/core/blockcodec.h"
#include "shell/core/cp1252.h"
#include "shell/core/projectfields.h"

namespace vc {

namespace {
constexpr int kNone = 99;

QString tr2(bool german, const char *de, const char *en)
{
    return QString::fromUtf8(german ? de : en);
}

struct HourMinute {
    int h = kNone;
    int m = kNone;
};

// "hh:mm" 00:00..23:59, else none.
std::optional<HourMinute> timeOf(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return std::nullopt;
    bool okH = false, okM = false;
    const int h = parts.at(0).toInt(&okH);
    const int m = parts.at(1).toInt(&okM);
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
    d[pos] = date ? quint8(date->year() - 2000) : 0;
    d[pos - 1] = date ? quint8(date->month()) : 0;
    d[pos - 2] = date ? quint8(date->day()) : 0;
}

std::optional<QDate> dateOf(const FrameBytes &d, int pos)
{
    const QDate date(2000 + d[pos], d[pos - 1], d[pos - 2]);
    if (!date.isValid() || date.year() < kZlxFirstYear || date.year() > kZlxLastYear)
        return std::nullopt;
    return date;
}

bool hasDuration(int duration)
{
    return duration >= 1 && duration <= 59;
}

quint8 statusByte(const TPZLx &r, int n)
{
    std::array<bool, 9> flags = r.Uhrstatus_ZLx[size_t(n)];
    flags[2] = timeOf(r.Einschaltzeit_ZLx[size_t(n)]).has_value();
    // A pulse replaces the end time: the device never sees both active.
    flags[3] = timeOf(r.Ausschaltzeit_ZLx[size_t(n)]).has_value() && !hasDuration(r.Dauer_ZLx[size_t(n)]);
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
    return text + QString::number(n) + QLatin1Char(' ');
}

QByteArray nameBytes(const QString &name)
{
    QByteArray bytes = toCp1252(name).left(kZlxHalfBytes);
    while (bytes.size() < kZlxHalfBytes)
        bytes.append(' ');
    return bytes;
}
} // namespace

std::optional<QDate> zlxEventDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 10)
        return std::nullopt;
    const QDate date = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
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
    const int n = address / 32 + 1;
    if (n < 1 || n > kZLxEvents)
        return false;
    if (address % 32 == 0) {
        encodeSettingsHalf(r, n, d);
        return zlxEventDate(r.Startdatum_ZLx[size_t(n)]) && zlxEventDate(r.Enddatum_ZLx[size_t(n)]);
    }
    encodeNameHalf(r, n, d);
    return true;
}

void encodeSettingsHalf(const TPZLx &r, int n, FrameBytes &d)
{
    const size_t i = size_t(n);
    fillData(d, 17, 32, 0);
    d[32] = statusByte(r, n);
    putDate(d, 31, r.Startdatum_ZLx[i]);
    putDate(d, 28, r.Enddatum_ZLx[i]);
    quint8 days = 0;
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
    d[20] = hasDuration(r.Dauer_ZLx[i]) ? r.Dauer_ZLx[i] : 0;
    d[18] = r.Zielcode_ZLx[i];
}

void encodeNameHalf(const TPZLx &r, int n, FrameBytes &d)
{
    const QByteArray bytes = nameBytes(r.Ereignisname_ZLx[size_t(n)]);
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

bool decodeSettingsHalf(TPZLx &r, int n, const FrameBytes &d)
{
    const size_t i = size_t(n);
    if (isErasedHalf(d)) {
        r.Uhrstatus_ZLx[i].fill(false);
        r.Schaltwochentag_ZLx[i].fill(false);
        r.Startdatum_ZLx[i] = zlxDefaultStartDate();
        r.Enddatum_ZLx[i] = zlxDefaultEndDate();
        r.Einschaltzeit_ZLx[i].clear();
        r.Ausschaltzeit_ZLx[i].clear();
        r.Dauer_ZLx[i] = 0;
        r.Zielcode_ZLx[i] = 0;
        return true;
    }
    for (int k = 1; k <= 8; ++k)
        r.Uhrstatus_ZLx[i][size_t(k)] = (d[32] & (1u << (k - 1))) == 0;
    const std::optional<QDate> start = dateOf(d, 31);
    const std::optional<QDate> end = dateOf(d, 28);
    r.Startdatum_ZLx[i] = start ? zlxDateText(*start) : zlxDefaultStartDate();
    r.Enddatum_ZLx[i] = end ? zlxDateText(*end) : zlxDefaultEndDate();
    // A date left erased (255, 255, 255) is no date yet, not a fault.
    const auto erasedDate = [&d](int pos) { return d[pos] == 0xFF && d[pos - 1] == 0xFF && d[pos - 2] == 0xFF; };
    const bool datesPossible = (start || erasedDate(31)) && (end || erasedDate(28));
    for (int k = 1; k <= 7; ++k)
        r.Schaltwochentag_ZLx[i][size_t(k)] = (d[25] & (1u << (k - 1))) != 0;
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
    const bool endOk = r.Uhrstatus_ZLx[i][3] && !pulse && endValid;
    r.Ausschaltzeit_ZLx[i] = endOk || (pulse && endValid) ? timeText(d[22], d[21]) : QString();
    r.Uhrstatus_ZLx[i][3] = endOk;
    r.Zielcode_ZLx[i] = d[18] == 255 ? 0 : d[18];
    return datesPossible;
}

QString impossibleDatesReport(const QVector<int> &events, bool german)
{
    if (events.isEmpty())
        return {};
    QStringList numbers;
    for (int n : events)
        numbers << QString::number(n);
    const QString count = QString::number(events.size());
    if (german)
        return QStringLiteral("Ungültiges Datum vom Gerät bei %1 %2, Vorgabe übernommen: %3")
            .arg(count, events.size() == 1 ? QStringLiteral("Ereignis") : QStringLiteral("Ereignissen"),
                 numbers.join(QStringLiteral(", ")));
    return QStringLiteral("Invalid date from the device in %1 %2, default taken: %3")
        .arg(count, events.size() == 1 ? QStringLiteral("event") : QStringLiteral("events"),
             numbers.join(QStringLiteral(", ")));
}

void decodeNameHalf(TPZLx &r, int n, const FrameBytes &d)
{
    QByteArray bytes;
    for (int k = 0; k < kZlxHalfBytes; ++k)
        bytes.append(char(d[32 - k]));
    // An erased name memory holds no name.
    r.Ereignisname_ZLx[size_t(n)] = bytes.startsWith(QByteArray(5, char(0xFF))) ? QString() : fromCp1252(bytes).trimmed();
}

QStringList compareSettingsHalf(const TPZLx &r, int n, const FrameBytes &received, bool german)
{
    FrameBytes own{};
    encodeSettingsHalf(r, n, own);
    // An erased half is what a Receive takes as the default event.
    FrameBytes d = received;
    if (isErasedHalf(received)) {
        TPZLx device;
        decodeSettingsHalf(device, n, received);
        encodeSettingsHalf(device, n, d);
    }
    QStringList lines;
    auto differs = [&](std::initializer_list<int> positions) {
        for (int p : positions) {
            if (own[p] != d[p])
                return true;
        }
        return false;
    };
    if ((own[32] & 0x07) != (d[32] & 0x07))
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
    if (own[18] != (d[18] == 255 ? 0 : d[18]))
        lines << line(german, "Zielcode Ereignis", "Destination code of event", n);
    return lines;
}

QStringList compareNameHalf(const TPZLx &r, int n, const FrameBytes &d, bool german)
{
    TPZLx device;
    decodeNameHalf(device, n, d);
    // A name the project file cannot hold as it stands compares as a Receive keeps it.
    projectfields::makeTextsHoldable(device);
    if (device.Ereignisname_ZLx[size_t(n)] == r.Ereignisname_ZLx[size_t(n)].trimmed())
        return {};
    return {line(german, "Name Ereignis ", "Name of event ", n)};
}

QStringList unsendableEvents(const TPZLx &r, int count, bool german)
{
    QStringList lines;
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
            if (end->h * 100 + end->m <= start->h * 100 + start->m)
                lines << (german ? QStringLiteral("Startzeit-") + s + QStringLiteral(" später als Endzeit-") + s + QLatin1Char('!')
                                 : QStringLiteral("Start time ") + s + QStringLiteral(" later than end time ") + s + QLatin1Char('!'));
            if (r.Dauer_ZLx[i] >= 1 && r.Dauer_ZLx[i] <= 59)
                lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat eine Schaltdauer und eine Ausschaltzeit!")
                                 : QStringLiteral("Event ") + s + QStringLiteral(" have a duration and a end time!"));
        }
        if (!start && !end)
            continue;
        bool anyDay = false;
        for (int k = 1; k <= 7; ++k)
            anyDay = anyDay || r.Schaltwochentag_ZLx[i][size_t(k)];
        if (!anyDay)
            lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat keinen aktiven Wochentag!")
                             : QStringLiteral("Event ") + s + QStringLiteral(" have no active weekday!"));
        if (r.Zielcode_ZLx[i] == 0 && !r.Uhrstatus_ZLx[i][6] && !r.Uhrstatus_ZLx[i][7] && !r.Uhrstatus_ZLx[i][8])
            lines << (german ? QStringLiteral("Ereignis-") + s + QStringLiteral(" hat keinen aktiven Schaltcode oder -ausgang!")
                             : QStringLiteral("Event ") + s + QStringLiteral(" have no active switch code or output!"));
    }
    return lines;
}

} // namespace vc
