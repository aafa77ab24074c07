// A device in any state its memory may be in (erased as a new or cleared device, all
// zero, seeded random images with values inside and outside their ranges, the project's
// values with blanks around every text) against a project that holds typed values, on
// every family that exchanges memory with its device, driven through the page's buttons:
//   0. a Compare before the Receive lists every value the Receive then changes;
//   1. after the Receive, a Compare finds the device identical with the project; only a
//      value the Receive refused may be listed, and only such values;
//   2. every field whose value after the Receive is not what the device holds is named in
//      the Receive's report;
//   3. a Send right after the Receive changes in the device only bytes of values the
//      report named, or bytes the page writes without reading them.
// Which field owns a byte comes from the family's memory map: each field's codec writes
// the record into blank frames and the bits it sets are its own; written bits no field
// sets carry no value. What the page writes outside its memory map (a setup frame, the
// summer-time rows of the settings) is the row's own data.
#include "devsim.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "zlxdevice.h"

#include "../common/pagefixture.h"
#include "../clocks/qvxfixture.h"
#include "memorystatecheck.h"
#include "pages/clocks/clockprotocol.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4description.h"
#include "pages/inputs/ty4page.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/we1description.h"
#include "pages/outputs/we1page.h"
#include "shell/core/settings.h"

#include <QSet>

#include <map>
#include <string>

using namespace vc;
using namespace vc::test;

namespace {

const QString kIdentical = QStringLiteral("Projektdaten und Gerätdaten identisch.");

QString numbered(const char *stem, int k)
{
    return QString::fromLatin1(stem) + QString::number(k);
}

// A byte the page writes outside its memory map, by the image offset of the device's
// configuration (SimDevice::memoryImage()): `name` is the value it carries, which the
// report must name when the byte changes; empty: the page writes it without reading it.
struct OtherWrite {
    int offset;
    const char *name;
};

// The image offset of a numbered block's Data[pos] on a device that keeps its blocks
// whole and in block order (33 bytes each).
int blockOffset(int block, int pos)
{
    return block * 33 + pos;
}

// A byte-addressed write's Data[pos] lands at its start address plus 32 - pos.
int addressedOffset(const BlockAddress &at, int pos)
{
    return at.writeStart() + 32 - pos;
}

// The clocks' images: the identity's settings (Data[8..11]), the network and name
// blocks, the summer-time rows 1..8 (33 bytes each), then the family's own stores.
constexpr int kClockNetwork = 4;
constexpr int kClockName = kClockNetwork + 33;
constexpr int kClockDst = kClockName + 33;
constexpr int kClockStores = kClockDst + 8 * 33;

// The summer-time rows are the settings' table, not the project's: the Send writes them
// and the Receive never reads them. A clock holds the settings' rows (their defaults);
// the Compare, which checks them, has no value of the project to find there.
QList<OtherWrite> dstRows(int first)
{
    QList<OtherWrite> out;
    for (int i = 0; i < 8 * 33; ++i)
        out.append({first + i, ""});
    return out;
}

// A clock's summer-time rows are the settings' table, which the clock pages write and
// compare but never take from a device: the simulated clock holds the settings' rows
// (holdDefaultDstTable). The address it answers at is the simulator's own: every preset
// keeps it.

// ---- the families ----

struct KV16Case {
    using Page = TFKV161;
    using Rec = TKV16;
    using Device = devsim::KV16Device;
    static constexpr const char *label = "KV16";
    static constexpr const char *subnet = "245";
    static const char *receive() { return "BReceive_KV16"; }
    static const char *compare() { return "BCompare_KV16"; }
    static const char *send() { return "BSend_KV16"; }
    static MemoryMap<Rec> map() { return kv16MemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return blockOffset(at.writeCode - 100, pos); }
    static QList<OtherWrite> otherWrites() { return {}; }
    static void prepare(Device &, const Rec &) {}
    static void type(Rec &r)
    {
        r.Geraetename_KV16 = QStringLiteral("Halle Nord");
        r.Intervall_KV16 = 90;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.Relaisname_KV16[i] = numbered("Licht ", k);
            r.EndStunde_KV16[i] = quint8(k);
            r.EndMinute_KV16[i] = quint8(k + 10);
            r.Start_KV16[i] = quint8(k);
            r.Ende_KV16[i] = quint8(20 + k);
        }
    }
};

struct TY4Case {
    using Page = TFTY41;
    using Rec = TTY4;
    using Device = devsim::TY4Device;
    static constexpr const char *label = "TY4";
    static constexpr const char *subnet = "246";
    static const char *receive() { return "BReceive_TY4"; }
    static const char *compare() { return "BCompare_TY4"; }
    static const char *send() { return "BSend_TY4"; }
    static MemoryMap<Rec> map() { return ty4MemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return blockOffset(at.writeCode - 100, pos); }
    static QList<OtherWrite> otherWrites() { return {}; }
    static void prepare(Device &, const Rec &) {}
    static void type(Rec &r)
    {
        r.Geraetename_TY4 = QStringLiteral("Halle Nord");
        r.Intervall_TY4 = 60;
        r.Beeper_TY4 = true;
        for (int k = 1; k <= 4; ++k) {
            const size_t i = size_t(k);
            r.Tastenname_TY4[i] = numbered("Rollo ", k);
            r.Beepzeit_TY4[i] = quint8(20 + k);
            r.Zielcode_TY4[i] = quint8(40 + k);
        }
    }
};

struct PW16Case {
    using Page = TFPW161;
    using Rec = TPW16;
    using Device = devsim::PW16Device;
    static constexpr const char *label = "PW16";
    static constexpr const char *subnet = "247";
    static const char *receive() { return "BReceive_PW16"; }
    static const char *compare() { return "BCompare_PW16"; }
    static const char *send() { return "BSend_PW16"; }
    static MemoryMap<Rec> map() { return pw16MemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return addressedOffset(at, pos); }
    static QList<OtherWrite> otherWrites() { return {}; }
    static void prepare(Device &, const Rec &) {}
    static void type(Rec &r)
    {
        r.Geraetename_PW16 = QStringLiteral("Halle Nord");
        r.Intervall_PW16 = 30;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.Eingangsname_PW16[i] = numbered("Fühler ", k);
            r.Zielcode_PW16[i] = quint8(100 + k);
            r.Pegel_Ein_PW16[i] = quint16(100 * k);
        }
    }
};

struct WE1Case {
    using Page = TFWE11;
    using Rec = TWE1;
    using Device = devsim::WE1Device;
    static constexpr const char *label = "WE1";
    static constexpr const char *subnet = "248";
    static const char *receive() { return "BReceive_WE1"; }
    static const char *compare() { return "BCompare_WE1"; }
    static const char *send() { return "BSend_WE1"; }
    static MemoryMap<Rec> map() { return we1MemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return addressedOffset(at, pos); }
    static QList<OtherWrite> otherWrites() { return {}; }
    static void prepare(Device &, const Rec &) {}
    static void type(Rec &r)
    {
        r.Geraetename_WE1 = QStringLiteral("Halle Nord");
        r.Maxpins_WE1 = 25;
        r.Testzeit_WE1 = 1200;
    }
};

struct HT2Case {
    using Page = TFHT21;
    using Rec = THT2;
    using Device = devsim::HT2Device;
    static constexpr const char *label = "HT2";
    static constexpr const char *subnet = "249";
    static const char *receive() { return "BReceive_HT2"; }
    static const char *compare() { return "BCompare_HT2"; }
    static const char *send() { return "BSend_HT2"; }
    static MemoryMap<Rec> map() { return ht2MemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return addressedOffset(at, pos); }
    // The start frame carries the interval into address 1 and the option byte, of which
    // the page reads only the beeper, whole into address 3.
    static QList<OtherWrite> otherWrites() { return {{1, "Intervall_HT2"}, {3, ""}}; }
    static void prepare(Device &, const Rec &) {}
    static void type(Rec &r)
    {
        r.Geraetename_HT2 = QStringLiteral("Halle Nord");
        r.Intervall_HT2 = 30;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.Ereignisname_HT2[i] = numbered("Glocke ", k);
            r.Zielcode_HT2[i] = quint8(60 + k);
        }
    }
};

// The clocks' memory maps number their blocks by read and write code.
int clockOffset(const BlockAddress &at, int pos, int networkCode, int nameCode)
{
    if (at.writeCode == networkCode)
        return kClockNetwork + pos;
    if (at.writeCode == nameCode)
        return kClockName + pos;
    return -1;
}

struct QVxCase {
    using Page = TFNTP1;
    using Rec = TPQVx;
    using Device = devsim::QvxDevice;
    static constexpr const char *label = "QVx";
    static constexpr const char *subnet = "250";
    static const char *receive() { return "BReceive"; }
    static const char *compare() { return "BCompare"; }
    static const char *send() { return "BSend"; }
    static MemoryMap<Rec> map() { return qvxMemoryMap(); }
    static int offset(const BlockAddress &at, int pos) { return clockOffset(at, pos, 1, 5); }
    // The setup frame carries the blocking time and the interval into the identity's
    // Data[8] and Data[11].
    static QList<OtherWrite> otherWrites()
    {
        return QList<OtherWrite>{{0, "Sperrzeit_QVx"}, {3, "Intervall_QVx"}} + dstRows(kClockDst);
    }
    static void prepare(Device &d, const Rec &) { holdDefaultDstTable(d); }
    static void type(Rec &r)
    {
        r.Geraetename_QVx = QStringLiteral("Halle Nord");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP = QStringLiteral("10.0.0.3");
        r.Zeitzone_QVx = 20;
        r.Sperrzeit_QVx = 45;
    }
};

struct JG1Case {
    using Page = TFJG11;
    using Rec = TJG1;
    using Device = devsim::Jg1Device;
    static constexpr const char *label = "JG1";
    static constexpr const char *subnet = "251";
    static const char *receive() { return "BReceive_JG1"; }
    static const char *compare() { return "BCompare_JG1"; }
    static const char *send() { return "BSend_JG1"; }
    // The subnet mask in the EEPROM at 10 is read and written with the rest.
    static MemoryMap<Rec> map() { return jg1MemoryMap() + MemoryMap<Rec>{jg1SubnetBlock()}; }
    // The subnet mask follows the clock's stores in the image, first octet first.
    static int offset(const BlockAddress &at, int pos)
    {
        return at.writeCode == jg1SubnetBlock().at.writeCode ? kClockStores + 32 - pos : clockOffset(at, pos, 1, 5);
    }
    // The setup frame carries the interval into the identity's Data[11] and a byte the
    // adaptor does not report back into Data[8].
    static QList<OtherWrite> otherWrites()
    {
        return QList<OtherWrite>{{0, ""}, {3, "Intervall_JG1"}} + dstRows(kClockDst);
    }
    static void prepare(Device &d, const Rec &) { holdDefaultDstTable(d); }
    static void type(Rec &r)
    {
        r.Geraetename_JG1 = QStringLiteral("Halle Nord");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP_JG1 = QStringLiteral("10.0.0.3");
        r.Zeitzone_JG1 = 3;
    }
};

// The ZLx's image: settings, network and name blocks, the summer-time rows, then the
// event memory.
constexpr int kZlxNetwork = 33;
constexpr int kZlxName = 66;
constexpr int kZlxDst = 99;

struct ZLxCase {
    using Page = TFZL41;
    using Rec = TPZLx;
    using Device = devsim::ZlxDevice;
    static constexpr const char *label = "ZLx";
    static constexpr const char *subnet = "252";
    static const char *receive() { return "BReceive"; }
    static const char *compare() { return "BCompare"; }
    static const char *send() { return "BSend"; }
    static MemoryMap<Rec> map() { return zlxMemoryMap(); }
    static int offset(const BlockAddress &at, int pos)
    {
        switch (at.writeCode) {
        case 100: return pos;
        case 101: return kZlxNetwork + pos;
        case 105: return kZlxName + pos;
        default: return -1;
        }
    }
    static QList<OtherWrite> otherWrites() { return dstRows(kZlxDst); }
    static void prepare(Device &d, const Rec &) { holdDefaultDstTable(d); }
    static void type(Rec &r)
    {
        r.Geraetename_ZLx = QStringLiteral("Halle Nord");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP = QStringLiteral("10.0.0.4");
        r.Zeitzone_ZLx = 2;
        r.Intervall_ZLx = 120;
    }
};

// ---- the memory states ----

struct Erased {
    static constexpr const char *label = "erased";
    static constexpr const char *host = "1";
    static QList<quint32> seeds() { return {0}; }
    static void apply(devsim::SimDevice &d, quint32) { d.eraseMemory(); }
    static constexpr bool holdsProject = false;
};

struct AllZero {
    static constexpr const char *label = "zero";
    static constexpr const char *host = "2";
    static QList<quint32> seeds() { return {0}; }
    static void apply(devsim::SimDevice &d, quint32) { d.zeroMemory(); }
    static constexpr bool holdsProject = false;
};

struct Random {
    static constexpr const char *label = "random";
    static constexpr const char *host = "3";
    static QList<quint32> seeds() { return {11, 23, 37, 4242}; }
    static void apply(devsim::SimDevice &d, quint32 seed) { d.randomMemory(seed); }
    static constexpr bool holdsProject = false;
};

// The device holds the project's values, written into its zeroed memory as the page
// writes them, but every text with a blank at either end (" Rollo ").
struct PaddedTexts {
    static constexpr const char *label = "padded";
    static constexpr const char *host = "4";
    static QList<quint32> seeds() { return {0}; }
    static void apply(devsim::SimDevice &d, quint32) { d.zeroMemory(); }
    static constexpr bool holdsProject = true;
};

template <typename C, typename S>
struct Row {
    using Case = C;
    using State = S;
    static inline const std::string deviceIp = std::string("127.0.") + C::subnet + "." + S::host + "2";
    static inline const std::string localIp = std::string("127.0.") + C::subnet + "." + S::host + "1";
};

// ---- the test ----

template <typename RowT>
class DeviceMemoryStates
    : public PageFixture<typename RowT::Case::Page, typename RowT::Case::Rec, typename RowT::Case::Device>
{
protected:
    using C = typename RowT::Case;
    using S = typename RowT::State;
    using R = typename C::Rec;
    using Base = PageFixture<typename C::Page, R, typename C::Device>;

    DeviceMemoryStates() : Base(RowT::deviceIp.c_str(), RowT::localIp.c_str()) {}

    void SetUp() override
    {
        Base::SetUp();
        app().Sprache = true;
    }

    // The run of one button to its end; the texts it showed (every question answered Yes).
    QStringList run(const char *button)
    {
        this->home.dialogs.clear();
        this->click(QString::fromLatin1(button));
        EXPECT_TRUE(this->page->runActive()) << button;
        EXPECT_TRUE(this->waitIdle(30000)) << button << ": " << this->page->engine().stepLabel().toStdString();
        return this->shownTexts();
    }

    // The device's reply to the read of a block, as the page gets it.
    FrameBytes deviceBlock(const BlockAddress &at) const
    {
        FrameBytes request{};
        buildReadRequest(at, request);
        devsim::Request q;
        for (size_t i = 1; i < q.data.size(); ++i)
            q.data[i] = request[i];
        q.destAddress = this->device->busAddress();
        const std::optional<devsim::Reply> reply = this->device->handle(q);
        FrameBytes out{};
        if (reply) {
            for (size_t i = 1; i < reply->data.size(); ++i)
                out[i] = reply->data[i];
        }
        return out;
    }

    // Check 2: a field whose value is not what the device holds is named.
    QStringList unnamedDifferences(const QSet<QString> &named) const
    {
        QStringList out;
        const R &r = Base::Traits::pool().records[0];
        const MemoryMap<R> map = C::map();
        for (const MemoryBlock<R> &block : map) {
            const FrameBytes held = deviceBlock(block.at);
            for (const Field<R> &f : block.fields) {
                if (!f.codec || !f.codec->reads())
                    continue;
                R asHeld = r;
                f.codec->read(asHeld, held);
                const bool differs = !(asHeld == r) || !f.codec->holdsValue(held)
                                     || (f.codec->compares() && f.codec->compare(r, held) != NoDiff);
                if (!differs)
                    continue;
                const QStringList names = reportNames(f, r);
                if (!anyNamed(names, named))
                    out << fieldLabel(block, f, names);
            }
        }
        return out;
    }

    // The device's replies to the reads of every block of the map, in the map's order.
    QList<FrameBytes> deviceBlocks() const
    {
        QList<FrameBytes> out;
        for (const MemoryBlock<R> &block : C::map())
            out << deviceBlock(block.at);
        return out;
    }

    // The owners of every image byte a Send writes through the memory map, by probing each
    // field's write of the record into blank frames; *padding gets the written bytes no
    // field holds. A byte a field writes but does not read in the device's reply `held`
    // (what follows the end of a name) is written without reading.
    std::map<int, QList<Owner>> owners(const QSet<QString> &named, const QList<FrameBytes> &held,
                                       QSet<int> *padding) const
    {
        std::map<int, QList<Owner>> out;
        const R &r = Base::Traits::pool().records[0];
        const MemoryMap<R> map = C::map();
        for (qsizetype b = 0; b < map.size(); ++b) {
            const MemoryBlock<R> &block = map[b];
            if (block.at.writeCode == 0)
                continue;
            FrameBytes written{};
            writeBlock(block, r, written);
            for (int pos : writtenPositions(block.at, written)) {
                const int offset = C::offset(block.at, pos);
                if (offset >= 0)
                    padding->insert(offset);
            }
            for (const Field<R> &f : block.fields) {
                if (!f.codec)
                    continue;
                const std::array<quint8, 33> bits = writtenBits(f, r);
                const QStringList names = reportNames(f, r);
                const Owner owner{0, fieldLabel(block, f, names), !f.codec->reads() || anyNamed(names, named)};
                for (int pos = 1; pos <= 32; ++pos) {
                    const int offset = C::offset(block.at, pos);
                    if (bits[size_t(pos)] != 0 && offset >= 0)
                        out[offset].append({bits[size_t(pos)], owner.label,
                                            owner.fine || !readsByte(f, r, held.value(b), pos)});
                }
            }
        }
        for (const OtherWrite &w : C::otherWrites()) {
            const QString name = QString::fromLatin1(w.name);
            out[w.offset].append({0xFF, name.isEmpty() ? QStringLiteral("written without reading") : name,
                                  name.isEmpty() || named.contains(name)});
        }
        return out;
    }

    // Check 3: every changed bit belongs to a value the report named or one the page
    // writes without reading. One line per field (or "no field") with its changed bytes.
    QStringList unnamedChanges(const QByteArray &before, const QByteArray &after, const QSet<QString> &named,
                               const QList<FrameBytes> &held) const
    {
        QSet<int> padding;
        const std::map<int, QList<Owner>> byOffset = owners(named, held, &padding);
        QStringList order;
        QHash<QString, QStringList> bytesOf;
        for (int i = 0; i < before.size(); ++i) {
            const quint8 was = quint8(before[i]);
            const quint8 now = quint8(after[i]);
            quint8 changed = was ^ now;
            if (changed == 0)
                continue;
            QStringList blame;
            quint8 unowned = changed;
            const auto it = byOffset.find(i);
            if (it != byOffset.end()) {
                for (const Owner &o : it->second) {
                    unowned &= quint8(~o.bits);
                    if (!(o.bits & changed))
                        continue;
                    if (o.fine)
                        changed &= quint8(~o.bits);
                    else
                        blame << o.label;
                }
            }
            if (unowned && padding.contains(i))
                changed &= quint8(~unowned);
            if (changed == 0)
                continue;
            blame.removeDuplicates();
            const QString who = blame.isEmpty() ? QStringLiteral("no field") : blame.join(QStringLiteral(", "));
            if (!bytesOf.contains(who))
                order << who;
            bytesOf[who] << QStringLiteral("byte %1: %2 -> %3").arg(i).arg(was).arg(now);
        }
        QStringList out;
        for (const QString &who : order) {
            const QStringList &bytes = bytesOf[who];
            out << who + QStringLiteral(" [") + bytes.mid(0, 3).join(QStringLiteral("; "))
                       + (bytes.size() > 3 ? QStringLiteral("; ...]") : QStringLiteral("]"));
        }
        return out;
    }

    // The lines a Compare may give after a Receive that refused values: those of the
    // refused values' fields.
    QSet<QString> refusedLines(const QSet<QString> &refused) const
    {
        QSet<QString> out;
        const MemoryMap<R> map = C::map();
        for (const MemoryBlock<R> &block : map) {
            for (const Field<R> &f : block.fields) {
                if (!f.range || !refused.contains(f.range->name))
                    continue;
                if (!f.diff.isEmpty())
                    out.insert(formatMessage(f.diff, true, f.n1, f.n2));
                if (!f.diff2.isEmpty())
                    out.insert(formatMessage(f.diff2, true, f.n1, f.n2));
            }
        }
        return out;
    }

    // Writes the record into the device through the memory map's writes, as a Send would
    // (a write run open meanwhile), every text with a blank at either end.
    void holdInDevice(const R &record)
    {
        R padded = record;
        const MemoryMap<R> map = C::map();
        for (const MemoryBlock<R> &block : map) {
            for (const Field<R> &f : block.fields) {
                // An IP address travels as four numbers, not as a text.
                if (!f.bind || f.editor.kind == EditorKind::Ip)
                    continue;
                const EditorBinding binding = f.bind([&padded] { return &padded; });
                if (const auto *text = std::get_if<TextBinding>(&binding))
                    text->set(QLatin1Char(' ') + text->get() + QLatin1Char(' '));
            }
        }
        this->device->writeAccess = true;
        for (const MemoryBlock<R> &block : map) {
            if (block.at.writeCode == 0)
                continue;
            FrameBytes d{};
            writeBlock(block, padded, d);
            d[1] = quint8(block.at.writeCode);
            devsim::Request q;
            for (size_t i = 1; i < q.data.size(); ++i)
                q.data[i] = d[i];
            this->device->handle(q);
        }
        this->device->writeAccess = false;
        // The page writes a clock's own address apart from its fields: it still answers where
        // it did.
        this->device->answerAt(QHostAddress(this->deviceIp()), this->port);
    }

    // Check 0: a Compare before the Receive lists every field whose value the Receive then
    // changes (a name the device does not hold among them); a field without a line for
    // that difference, or one never compared, gives none.
    QStringList unlistedBeforeReceive(const R &typed, const QStringList &compared) const
    {
        QSet<QString> lines;
        for (const QString &text : compared) {
            for (const QString &l : text.split(QLatin1Char('\n')))
                lines.insert(l);
        }
        QStringList out;
        const R &received = Base::Traits::pool().records[0];
        const MemoryMap<R> map = C::map();
        for (const MemoryBlock<R> &block : map) {
            for (const Field<R> &f : block.fields) {
                if (!f.codec || !f.codec->compares() || !f.bind || (f.diff.isEmpty() && f.diff2.isEmpty()))
                    continue;
                if (shownValue(f, typed) == shownValue(f, received))
                    continue;
                const QString first = f.diff.isEmpty() ? QString() : formatMessage(f.diff, true, f.n1, f.n2);
                const QString second = f.diff2.isEmpty() ? QString() : formatMessage(f.diff2, true, f.n1, f.n2);
                if (!lines.contains(first) && !lines.contains(second))
                    out << QStringLiteral("%1 (%2 -> %3)")
                               .arg(fieldLabel(block, f, reportNames(f, typed)), shownValue(f, typed),
                                    shownValue(f, received));
            }
        }
        return out;
    }

    void checkState(quint32 seed)
    {
        const std::string state = std::string(C::label) + " " + S::label + (seed ? " seed " + std::to_string(seed) : "");
        SCOPED_TRACE(state);
        // The project holds typed values, the device its memory in the state.
        R typed;
        initRecord(typed);
        typed.*Base::Traits::ip = this->deviceIp();
        typed.*Base::Traits::port = this->port;
        typed.*Base::Traits::busAddress = this->rec().*Base::Traits::busAddress;
        C::type(typed);
        this->page.reset();
        this->rec() = typed;
        this->page = std::make_unique<typename C::Page>();
        this->page->setTimeScaleForTests(0.1);
        this->page->afterOpen();
        S::apply(*this->device, seed);
        if constexpr (S::holdsProject)
            holdInDevice(typed);
        C::prepare(*this->device, typed);

        const QStringList comparedBefore = run(C::compare());
        const QStringList report = run(C::receive());
        const QString shownReport = report.join(QLatin1Char('|'));
        QSet<QString> refused;
        const QSet<QString> named = namedIn(report, &refused);
        const QStringList unlisted = unlistedBeforeReceive(typed, comparedBefore);
        EXPECT_TRUE(unlisted.isEmpty()) << state << ": a Compare before the Receive did not list:\n"
                                        << unlisted.join(QLatin1Char('\n')).toStdString()
                                        << "\ncompare: " << comparedBefore.join(QLatin1Char('|')).toStdString();
        const QStringList unnamed = unnamedDifferences(named);
        EXPECT_TRUE(unnamed.isEmpty()) << state << ": the Receive kept values other than the device's without naming:\n"
                                       << unnamed.join(QLatin1Char('\n')).toStdString()
                                       << "\nreport: " << shownReport.toStdString();

        const QStringList compared = run(C::compare());
        if (compared != QStringList{kIdentical}) {
            const QSet<QString> allowed = refusedLines(refused);
            QStringList listed;
            for (const QString &text : compared) {
                for (const QString &l : text.split(QLatin1Char('\n'))) {
                    if (l.startsWith(QStringLiteral("- ")) && !allowed.contains(l))
                        listed << l;
                }
            }
            EXPECT_TRUE(!refused.isEmpty() && listed.isEmpty())
                << state << ": the Compare after the Receive is not identical, it lists:\n"
                << (listed.isEmpty() ? compared : listed).join(QLatin1Char('\n')).toStdString()
                << "\nreport: " << shownReport.toStdString();
        }

        const QByteArray before = this->device->memoryImage();
        const QList<FrameBytes> heldBefore = deviceBlocks();
        const QStringList sent = run(C::send());
        const QByteArray after = this->device->memoryImage();
        const QStringList changes = unnamedChanges(before, after, named, heldBefore);
        EXPECT_TRUE(changes.isEmpty()) << state << ": the Send changed bytes the Receive's report did not name:\n"
                                       << changes.join(QLatin1Char('\n')).toStdString()
                                       << "\nreport: " << shownReport.toStdString()
                                       << "\nsend: " << sent.join(QLatin1Char('|')).toStdString();
    }
};

struct RowNames {
    template <typename T>
    static std::string GetName(int)
    {
        return std::string(T::Case::label) + "_" + T::State::label;
    }
};

#define VC_STATE_ROWS(C) Row<C, Erased>, Row<C, AllZero>, Row<C, Random>, Row<C, PaddedTexts>
using Rows = ::testing::Types<VC_STATE_ROWS(KV16Case), VC_STATE_ROWS(TY4Case), VC_STATE_ROWS(PW16Case),
                              VC_STATE_ROWS(WE1Case), VC_STATE_ROWS(HT2Case), VC_STATE_ROWS(QVxCase),
                              VC_STATE_ROWS(JG1Case), VC_STATE_ROWS(ZLxCase)>;
#undef VC_STATE_ROWS
TYPED_TEST_SUITE(DeviceMemoryStates, Rows, RowNames);

TYPED_TEST(DeviceMemoryStates, ReceiveNamesWhatItKeepsAndCompareAndSendAgree)
{
    for (quint32 seed : TypeParam::State::seeds())
        this->checkState(seed);
}

} // namespace
