#pragma once
// What the memory-state test asks of a family's memory map: the names a Receive's report
// gives its fields by, which bits of a frame a field's write sets, and a field's value as
// a failure shows it.

#include "pages/common/core/memorymap.h"
#include "shell/core/projectfields.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <array>
#include <variant>

namespace vc::test {

// The record fields the report's lines name ("- Wert vom Gerät berichtigt: NAME = ...",
// "... NAME nicht vergeben, ...", "- Wert vom Gerät außerhalb des Bereichs, nicht
// übernommen: NAME = ..."); *refused gets the names of values not taken.
inline QSet<QString> namedIn(const QStringList &texts, QSet<QString> *refused)
{
    static const QRegularExpression line(QStringLiteral("^- ([^:]*): (\\S+?)(?: = | nicht vergeben)"));
    QSet<QString> named;
    for (const QString &text : texts) {
        for (const QString &l : text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = line.match(l);
            if (!m.hasMatch())
                continue;
            named.insert(m.captured(2));
            if (m.captured(1).contains(QStringLiteral("außerhalb des Bereichs")))
                refused->insert(m.captured(2));
        }
    }
    return named;
}

// The names the report may give a field by: its range, its repair, its stand-in, a value it
// keeps as another one, and for a text the project file's key, by which a text put right
// for the file is named.
template <typename R>
QStringList reportNames(const Field<R> &f, const R &record)
{
    QStringList names;
    if (f.range)
        names << f.range->name;
    if (f.repair)
        names << f.repair->name;
    if (f.unset)
        names << f.unset->name;
    if (f.rewritten)
        names << f.rewritten->name;
    if (f.bind) {
        R probe = record;
        const EditorBinding binding = f.bind([&probe] { return &probe; });
        if (const auto *text = std::get_if<TextBinding>(&binding)) {
            text->set(text->get() + QChar(1));
            for (const projectfields::HeldText &held : projectfields::makeTextsHoldable(probe))
                names << held.key;
        }
    }
    names.removeDuplicates();
    return names;
}

template <typename R>
QString fieldLabel(const MemoryBlock<R> &block, const Field<R> &f, const QStringList &names)
{
    if (!names.isEmpty())
        return names.join(QLatin1Char('/'));
    if (!f.diff.isEmpty())
        return formatMessage(f.diff, true, f.n1, f.n2);
    return QStringLiteral("a field of block %1").arg(block.label);
}

inline bool anyNamed(const QStringList &names, const QSet<QString> &named)
{
    for (const QString &n : names) {
        if (named.contains(n))
            return true;
    }
    return false;
}

// One bit owner of an image byte.
struct Owner {
    quint8 bits = 0;
    QString label;
    bool fine = false; // named by the report, or written without being read
};

// The Data positions a block's write may carry into the device.
inline QList<int> writtenPositions(const BlockAddress &at, const FrameBytes &written)
{
    QList<int> out;
    int first = firstWrittenIndex(at);
    if (at.mode == BlockAddress::Mode::ByteAddressed && at.writeLengthPos > 0)
        first = 33 - written[size_t(at.writeLengthPos)];
    for (int pos = std::max(first, 1); pos <= 32; ++pos)
        out.append(pos);
    return out;
}

// The bits of Data[1..32] a field's write sets: written into a frame of zeros and into
// one of ones, a flag both ways (it may set its bit only for one of its values).
template <typename R>
std::array<quint8, 33> writtenBits(const Field<R> &f, const R &r)
{
    QList<R> values{r};
    if (f.bind) {
        R other = r;
        const EditorBinding binding = f.bind([&other] { return &other; });
        if (const auto *flag = std::get_if<FlagBinding>(&binding)) {
            flag->set(!flag->get());
            values << other;
        }
    }
    std::array<quint8, 33> bits{};
    for (const R &value : values) {
        FrameBytes zeros{};
        FrameBytes ones{};
        ones.fill(0xFF);
        f.codec->write(value, zeros);
        f.codec->write(value, ones);
        for (size_t pos = 1; pos <= 32; ++pos)
            bits[pos] |= quint8(zeros[pos] | quint8(~ones[pos]));
    }
    return bits;
}

// Whether the field's read of the reply `held` depends on Data[pos]: other values there
// give the record another value (or none).
template <typename R>
bool readsByte(const Field<R> &f, const R &r, const FrameBytes &held, int pos)
{
    if (!f.codec->reads())
        return false;
    R asHeld = r;
    f.codec->read(asHeld, held);
    const quint8 was = held[size_t(pos)];
    for (const quint8 other : {quint8(was ^ 0xFF), quint8(was ^ 0x01), quint8(was ^ 0x80), quint8(0x00), quint8(0x41)}) {
        if (other == was)
            continue;
        FrameBytes d = held;
        d[size_t(pos)] = other;
        R probe = r;
        f.codec->read(probe, d);
        if (!(probe == asHeld) || f.codec->holdsValue(d) != f.codec->holdsValue(held))
            return true;
    }
    return false;
}

// A field's value in a record, as a failure shows it.
template <typename R>
QString shownValue(const Field<R> &f, const R &record)
{
    const EditorBinding binding = f.bind([&record] { return const_cast<R *>(&record); });
    if (const auto *v = std::get_if<IntBinding>(&binding))
        return QString::number(v->get());
    if (const auto *v = std::get_if<TextBinding>(&binding))
        return QLatin1Char('"') + v->get() + QLatin1Char('"');
    if (const auto *v = std::get_if<FlagBinding>(&binding))
        return v->get() ? QStringLiteral("true") : QStringLiteral("false");
    if (const auto *v = std::get_if<TimeBinding>(&binding))
        return QStringLiteral("%1:%2").arg(v->hours.get()).arg(v->minutes.get());
    return QString();
}

} // namespace vc::test
