// The ZLx's event table in every state its memory may be in (erased, all zero, seeded
// random images, the project's events with blanks around their names) against a project
// with typed events, through the event buttons of the ZLx page. The table has no field
// declarations: an event is one value of 32 bytes (settings half and name half), named by
// its number in the Receive's report. Checked as for the other memories:
//   0. a Compare before the Receive lists every event the Receive then changes;
//   1. after the Receive, a Compare finds the device identical with the project, but
//      for the dates the Receive refused (it took the default date in their place);
//   2. every event whose bytes, written back from the record, would not be the device's
//      is named in the Receive's report;
//   3. a Send right after the Receive changes only bytes of events the report named, or
//      the bytes the page always writes as 0 without reading them.
#include "devsim.h"
#include "zlxdevice.h"

#include "../common/pagefixture.h"
#include "pages/clocks/zlxevents.h"
#include "pages/clocks/zlxpage.h"

#include <QRegularExpression>
#include <QSet>

using namespace vc;
using namespace vc::test;

namespace {

const QString kIdentical = QStringLiteral("Projektdaten und Gerätdaten identisch.");
constexpr int kEvents = 36;
// Where the event memory starts in the ZLx's memory image (settings, network and name
// blocks, the summer-time rows, then the memory).
constexpr int kEventMemory = 3 * 33 + 8 * 33;
// Bytes of a settings half that a write always sets to 0 and no read takes: Data[19] and
// Data[17], the half's bytes 13 and 15.
const QSet<int> kAlwaysZero{13, 15};

struct EventState {
    const char *label;
    const char *deviceIp;
    const char *localIp;
    QList<quint32> seeds;
    void (*apply)(devsim::SimDevice &, quint32);
    bool holdsProject; // the device holds the project's events, names padded with blanks
};

void PrintTo(const EventState &s, std::ostream *os)
{
    *os << s.label;
}

const EventState kStates[] = {
    {"erased", "127.0.244.12", "127.0.244.11", {0}, [](devsim::SimDevice &d, quint32) { d.eraseMemory(); }, false},
    {"zero", "127.0.244.22", "127.0.244.21", {0}, [](devsim::SimDevice &d, quint32) { d.zeroMemory(); }, false},
    {"random", "127.0.244.32", "127.0.244.31", {11, 23, 37, 4242},
     [](devsim::SimDevice &d, quint32 seed) { d.randomMemory(seed); }, false},
    {"padded", "127.0.244.42", "127.0.244.41", {0}, [](devsim::SimDevice &d, quint32) { d.zeroMemory(); }, true},
};

// The events a report names: by number after the word ("Name Ereignis 5", "Eventname-5")
// or listed after it ("... bei 2 Ereignissen, Vorgabe übernommen: 3, 7"); *refusedDates
// gets those of the list of impossible dates.
QSet<int> eventsNamed(const QStringList &texts, QSet<int> *refusedDates = nullptr)
{
    static const QRegularExpression single(QStringLiteral("(?:Ereignis|Event)\\w*[- ]?(\\d+)"));
    static const QRegularExpression listed(QStringLiteral("übernommen: ([\\d, ]+)$"));
    QSet<int> out;
    for (const QString &text : texts) {
        for (const QString &l : text.split(QLatin1Char('\n'))) {
            if (const QRegularExpressionMatch m = listed.match(l); m.hasMatch()) {
                for (const QString &n : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    out.insert(n.trimmed().toInt());
                    if (refusedDates)
                        refusedDates->insert(n.trimmed().toInt());
                }
                continue;
            }
            for (auto it = single.globalMatch(l); it.hasNext();)
                out.insert(it.next().captured(1).toInt());
        }
    }
    return out;
}

// A ZL4, the model with the event table (the simulated clock's), with typed events.
void typeEvents(TPZLx &r)
{
    r.Kennung_FW_ZLx = kZlxTypeZL4;
    r.Events_ZLx = kEvents;
    for (int e = 1; e <= kEvents; ++e) {
        const size_t i = size_t(e);
        r.Uhrstatus_ZLx[i][2] = true;
        r.Einschaltzeit_ZLx[i] = QStringLiteral("07:%1").arg(e, 2, 10, QLatin1Char('0'));
        for (int d = 1; d <= 7; ++d)
            r.Schaltwochentag_ZLx[i][size_t(d)] = (e + d) % 3 == 0;
        r.Startdatum_ZLx[i] = QStringLiteral("01.02.2025");
        r.Enddatum_ZLx[i] = QStringLiteral("30.11.2030");
        r.Zielcode_ZLx[i] = quint8(e);
        r.Ereignisname_ZLx[i] = QStringLiteral("Glocke %1").arg(e);
    }
}

// The 32 bytes the page writes for event n, in memory order.
QByteArray eventBytes(const TPZLx &r, int n)
{
    QByteArray out;
    for (int half = 0; half < 2; ++half) {
        FrameBytes d{};
        buildEventWrite(d, (n - 1) * 32 + half * kZlxHalfBytes, r);
        for (int k = 0; k < kZlxHalfBytes; ++k)
            out.append(char(d[size_t(32 - k)]));
    }
    return out;
}

class ZlxEventStates : public PageFixture<TFZL41, TPZLx, devsim::ZlxDevice>,
                       public ::testing::WithParamInterface<EventState>
{
protected:
    ZlxEventStates() : PageFixture(GetParam().deviceIp, GetParam().localIp) {}

    void SetUp() override
    {
        PageFixture::SetUp();
        app().Sprache = true;
    }

    QStringList run(const char *button)
    {
        home.dialogs.clear();
        click(QString::fromLatin1(button));
        EXPECT_TRUE(page->runActive()) << button;
        EXPECT_TRUE(waitIdle(30000)) << button << ": " << page->engine().stepLabel().toStdString();
        return shownTexts();
    }

    void holdInDevice(TPZLx padded)
    {
        for (int e = 1; e <= kEvents; ++e)
            padded.Ereignisname_ZLx[size_t(e)] = QLatin1Char(' ') + padded.Ereignisname_ZLx[size_t(e)] + QLatin1Char(' ');
        for (int address = 0; address < kEvents * 32; address += kZlxHalfBytes) {
            FrameBytes d{};
            buildEventWrite(d, address, padded);
            devsim::Request q;
            for (size_t i = 1; i < q.data.size(); ++i)
                q.data[i] = d[i];
            device->handle(q);
        }
    }

    // The events whose bytes in `image` differ from `expected` (the page's always-zero
    // bytes left out) and that `named` does not hold.
    static QStringList unnamedEvents(const QByteArray &image, const QByteArray &expected, const QSet<int> &named)
    {
        QStringList out;
        for (int n = 1; n <= kEvents; ++n) {
            QStringList bytes;
            for (int k = 0; k < 32; ++k) {
                const int at = (n - 1) * 32 + k;
                if (image[kEventMemory + at] != expected[at] && !kAlwaysZero.contains(k))
                    bytes << QStringLiteral("%1: %2 -> %3")
                                 .arg(at)
                                 .arg(quint8(image[kEventMemory + at]))
                                 .arg(quint8(expected[at]));
            }
            if (!bytes.isEmpty() && !named.contains(n))
                out << QStringLiteral("event %1 [%2]").arg(n).arg(bytes.mid(0, 3).join(QStringLiteral("; ")));
        }
        return out;
    }

    void checkState(quint32 seed)
    {
        const std::string state = std::string("ZLx events ") + GetParam().label + (seed ? " seed " + std::to_string(seed) : "");
        SCOPED_TRACE(state);
        TPZLx typed = rec();
        typeEvents(typed);
        page.reset();
        rec() = typed;
        page = std::make_unique<TFZL41>();
        page->setTimeScaleForTests(0.1);
        page->afterOpen();
        GetParam().apply(*device, seed);
        if (GetParam().holdsProject)
            holdInDevice(typed);

        const QSet<int> listedBefore = eventsNamed(run("BCompare_ZLx"));
        const QStringList report = run("BReceive_ZLx");
        const QString shownReport = report.join(QLatin1Char('|'));
        QSet<int> refusedDates;
        const QSet<int> named = eventsNamed(report, &refusedDates);

        QStringList unlisted;
        for (int n = 1; n <= kEvents; ++n) {
            if (eventBytes(typed, n) != eventBytes(rec(), n) && !listedBefore.contains(n))
                unlisted << QString::number(n);
        }
        EXPECT_TRUE(unlisted.isEmpty()) << state << ": a Compare before the Receive did not list events "
                                        << unlisted.join(QStringLiteral(", ")).toStdString();

        QByteArray written;
        for (int n = 1; n <= kEvents; ++n)
            written += eventBytes(rec(), n);
        const QByteArray held = device->memoryImage();
        const QStringList unnamed = unnamedEvents(held, written, named);
        EXPECT_TRUE(unnamed.isEmpty()) << state << ": the Receive kept events other than the device's without naming:\n"
                                       << unnamed.join(QLatin1Char('\n')).toStdString()
                                       << "\nreport: " << shownReport.toStdString();

        const QStringList compared = run("BCompare_ZLx");
        if (compared != QStringList{kIdentical}) {
            static const QRegularExpression dateLine(QStringLiteral("^(?:Start|End)datum Ereignis (\\d+) $"));
            QStringList listed;
            for (const QString &text : compared) {
                for (const QString &l : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1)) {
                    const QRegularExpressionMatch m = dateLine.match(l);
                    if (!m.hasMatch() || !refusedDates.contains(m.captured(1).toInt()))
                        listed << l;
                }
            }
            EXPECT_TRUE(listed.isEmpty()) << state << ": the Compare after the Receive lists:\n"
                                          << listed.join(QLatin1Char('\n')).toStdString()
                                          << "\nreport: " << shownReport.toStdString();
        }

        const QStringList sent = run("BSend_ZLx");
        const QByteArray after = device->memoryImage();
        QStringList outside;
        for (int i = 0; i < held.size(); ++i) {
            if (held[i] != after[i] && (i < kEventMemory || i >= kEventMemory + kEvents * 32))
                outside << QString::number(i);
        }
        EXPECT_TRUE(outside.isEmpty()) << state << ": the Send changed bytes outside the events: "
                                       << outside.mid(0, 10).join(QStringLiteral(", ")).toStdString();
        QByteArray now;
        for (int at = 0; at < kEvents * 32; ++at)
            now.append(after[kEventMemory + at]);
        const QStringList changed = unnamedEvents(held, now, named);
        EXPECT_TRUE(changed.isEmpty()) << state << ": the Send changed events the Receive's report did not name:\n"
                                       << changed.join(QLatin1Char('\n')).toStdString()
                                       << "\nreport: " << shownReport.toStdString()
                                       << "\nsend: " << sent.join(QLatin1Char('|')).toStdString();
    }
};

TEST_P(ZlxEventStates, ReceiveNamesWhatItKeepsAndCompareAndSendAgree)
{
    for (quint32 seed : GetParam().seeds)
        checkState(seed);
}

INSTANTIATE_TEST_SUITE_P(Memory, ZlxEventStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<EventState> &info) { return std::string(info.param.label); });

} // namespace
