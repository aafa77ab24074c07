#pragma once
// The ZLx switching events as data: 32 bytes of device memory per event (the settings
// half at (n - 1) * 32, the name half 16 bytes on), each half carried in Data[32..17] of
// a 43 / 53 frame. Encoding, decoding with its reports, the compare lines and the
// plausibility check; no widgets.

#include "pages/common/core/blockcodec.h"
#include "shell/core/zlxrecord.h"

#include <QDate>
#include <QStringList>
#include <QVector>
#include <optional>

namespace vc {

constexpr int kZlxHalfBytes = 16;
// Years an event date can hold: the device keeps year - 2000 in a byte and reads 23..98.
constexpr int kZlxFirstYear = 2023;
constexpr int kZlxLastYear = 2098;

inline QString zlxDefaultStartDate() { return QStringLiteral("01.01.2024"); }
inline QString zlxDefaultEndDate() { return QStringLiteral("31.12.2050"); }

// Event n's memory address of its settings half (name half: + 16).
constexpr int zlxEventAddress(int n) { return (n - 1) * 32; }

// A date text dd.MM.yyyy that exists and whose year the device holds; else nullopt.
std::optional<QDate> zlxEventDate(const QString &text);
QString zlxDateText(const QDate &date);

// Request frames: 43 (read) / 53 (write), Data[2] 16, Data[3..4] the address, the rest 0.
void buildEventRead(FrameBytes &d, int address);
// The write of the half at address from the record (event and half from the address).
// False when the event cannot be sent exactly (a date the device cannot hold).
bool buildEventWrite(FrameBytes &d, int address, const TPZLx &r);

// The half's bytes from the record (Data[32..17] of d; Data[19], Data[17] stay 0).
void encodeSettingsHalf(const TPZLx &r, int n, FrameBytes &d);
void encodeNameHalf(const TPZLx &r, int n, FrameBytes &d);
// A settings half of erased memory (every byte 255, as on a new device): no event yet.
bool isErasedHalf(const FrameBytes &d);

// What a Receive of the event table did not take as the device sent it: every value a
// Send of the record would write otherwise than the device holds it.
struct ZlxEventReport {
    QVector<int> erasedEvents;    // settings half erased: taken as the empty event
    QVector<int> impossibleDates; // a date that cannot be: its default taken
    QVector<int> erasedNames;     // name half erased: taken as no name
    QStringList repairs;          // a value put right, one line each
    // The lists as one line each (the repairs are reported as they come).
    QStringList listLines(bool german) const;
    void clear() { *this = {}; }
};

// Stores a received half; an erased half gives the default event. False when the device
// sent a date that cannot be (31.04., a year it cannot hold): that date takes its default.
// Every value kept otherwise than sent goes into *report.
bool decodeSettingsHalf(TPZLx &r, int n, const FrameBytes &d, ZlxEventReport *report = nullptr, bool german = true);
// The one report line for the events whose dates from the device could not be, or empty.
QString impossibleDatesReport(const QVector<int> &events, bool german);
// The name as the project holds it: trimmed, erased memory as no name, and what the
// project file cannot hold put right.
void decodeNameHalf(TPZLx &r, int n, const FrameBytes &d, ZlxEventReport *report = nullptr, bool german = true);
// The compare lines of a half ("Startdatum Ereignis 5 "): the device's half as a Receive
// would keep it against the record, so a Compare right after a Receive finds nothing but
// the dates it could not take; an erased half compares as the default event.
QStringList compareSettingsHalf(const TPZLx &r, int n, const FrameBytes &d, bool german);
QStringList compareNameHalf(const TPZLx &r, int n, const FrameBytes &d, bool german);

// The events 1..count whose dates cannot be sent exactly, one line each.
QStringList unsendableEvents(const TPZLx &r, int count, bool german);

// Plausibility of events 1..count (count bounded to 252).
QStringList plausibilityFindings(const TPZLx &r, int count, bool german);

} // namespace vc
