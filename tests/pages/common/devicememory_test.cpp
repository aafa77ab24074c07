// What a device holds stays what it holds: for every family whose page writes a device,
// a simulated device holding a value away from its default in every field it stores is
// received, the project saved and opened anew, and sent again. The device's memory must
// be byte for byte what it was, and the compare after the Send finds nothing. A value the
// project file does not keep comes back from Open as its default and shows up here as a
// changed byte in the device.
#include "devsim.h"
#include "ht2device.h"
#include "jg1device.h"
#include "kv16device.h"
#include "pagefixture.h"
#include "../clocks/qvxfixture.h"
#include "pw16device.h"
#include "qvxdevice.h"
#include "ty4device.h"
#include "we1device.h"
#include "zlxdevice.h"

#include "pages/clocks/clockprotocol.h"
#include "pages/clocks/ht2page.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/jg1page.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/qvxpage.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/clocks/zlxevents.h"
#include "pages/clocks/zlxpage.h"
#include "pages/inputs/pw16page.h"
#include "pages/inputs/ty4page.h"
#include "pages/outputs/kv16page.h"
#include "pages/outputs/we1page.h"
#include "shell/core/projectfile.h"
#include "shell/core/settings.h"

#include <QDate>

using namespace vc;
using namespace vc::test;

namespace {

// The text the page shows last when a run's compare finds the record and the device equal;
// expectIdentical checks each run's last shown text against it, so a run that ends with any other
// text fails.
const QString kIdentical = QStringLiteral("Projektdaten und Gerätdaten identisch.");

// Appends the number to the stem, e.g. numbered("Licht ", 3) gives "Licht 3", so each row carries
// a distinct name and a row that lands in the wrong place changes bytes in the image.
QString numbered(const char *stem, int k)
{
    return QString::fromLatin1(stem) + QString::number(k);
}

// Copies all N bytes of one fixed array of the simulated device into a QByteArray, so the device's
// separate arrays can be joined into one image and compared byte by byte; N comes from the array
// type, so the length is exact.
template <size_t N>
QByteArray bytesOf(const std::array<quint8, N> &a)
{
    return QByteArray(reinterpret_cast<const char *>(a.data()), qsizetype(N));
}

// A clock holds the record's network address and the settings' summer-time rows.
template <typename Device>
void clockHoldsItsAddress(Device &device, const ClockProtocol &protocol, const QString &ip, quint16 port)
{
    // The network frame is built in a zeroed FrameBytes, and only bytes 12 through 32 inclusive
    // (21 bytes) are copied into device.network; every other byte of device.network keeps what it
    // held.
    holdDefaultDstTable(device);
    FrameBytes d{};
    putNetworkAddress(d, protocol, {ip, port});
    for (int i = 12; i <= 32; ++i)
        device.network[size_t(i)] = d[size_t(i)];
}

// ---- the families: the record values the device is loaded with, what of them only the
// project keeps (nothing a Receive could bring back), and the device's memory image ----

struct KV16Case {
    using Page = TFKV161;
    using Rec = TKV16;
    using Device = devsim::KV16Device;
    // ip is handed to the fixture as the simulated device's address and local as the test's own;
    // each case uses its own third octet, 216 through 223.
    static constexpr const char *ip = "127.0.216.2", *local = "127.0.216.1";
    static constexpr Family family = Family::KV16;
    // receives and sends name the page buttons that run clicks one after the other; ZLx is the
    // only case with two of each.
    static QStringList receives() { return {"BReceive_KV16"}; }
    static QStringList sends() { return {"BSend_KV16"}; }
    // Nothing has to be placed in this device before the first Receive; the clock cases use
    // prepare to give the device the record's address.
    static void prepare(Device &, const Rec &) {}
    // Values depend on the index so that rows differ from each other: for k = 3, EndStunde 3,
    // EndMinute 56, TagEndStunde 20, TagEndMinute 33, Code 31..34, Start 203, Ende 223; Bistabil
    // is true only for k = 3 and 6.
    static void fill(Rec &r)
    {
        r.Geraetename_KV16 = QStringLiteral("Relais Keller");
        r.Intervall_KV16 = 90;
        r.Protokoll_KV16 = 0;
        for (int k = 1; k <= 8; ++k)
            r.Bistabil_KV16[size_t(k)] = k % 3 == 0;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.Relaisname_KV16[i] = numbered("Licht ", k);
            r.EndStunde_KV16[i] = quint8(k);
            r.EndMinute_KV16[i] = quint8(59 - k);
            r.TagEndStunde_KV16[i] = quint8(23 - k);
            r.TagEndMinute_KV16[i] = quint8(k + 30);
            for (int j = 1; j <= 4; ++j)
                r.Code_KV16[i][size_t(j)] = quint8(k * 10 + j);
            r.Start_KV16[i] = quint8(200 + k);
            r.Ende_KV16[i] = quint8(220 + k);
        }
    }
    // No KV16 field is kept only by the project, so the fresh record in the test takes every value
    // from the Receive.
    static void projectOnly(Rec &, const Rec &) {}
    // Joins the device's blocks in their order; the final check compares this image byte for byte,
    // so the block order must be the same for both snapshots.
    static QByteArray image(const Device &d)
    {
        QByteArray out;
        for (const auto &b : d.blocks)
            out += bytesOf(b);
        return out;
    }
};

struct TY4Case {
    using Page = TFTY41;
    using Rec = TTY4;
    using Device = devsim::TY4Device;
    static constexpr const char *ip = "127.0.217.2", *local = "127.0.217.1";
    static constexpr Family family = Family::TY4;
    static QStringList receives() { return {"BReceive_TY4"}; }
    static QStringList sends() { return {"BSend_TY4"}; }
    static void prepare(Device &, const Rec &) {}
    // For key k = 2: Tastendruckzeit 600, Beepzeit 22, Zielcode 42, Vorrang 2; Bistabil is set on
    // even keys and Nachtlicht on odd keys, so every key differs in both flags.
    static void fill(Rec &r)
    {
        r.Geraetename_TY4 = QStringLiteral("Taster Flur");
        r.Intervall_TY4 = 60;
        r.Protokoll_TY4 = 1;
        r.Beeper_TY4 = true;
        r.Zieladr_TY4 = 98;
        for (int k = 1; k <= 4; ++k) {
            const size_t i = size_t(k);
            r.Tastenname_TY4[i] = numbered("Taste ", k);
            r.Bistabil_TY4[i] = k % 2 == 0;
            r.Nachtlicht_TY4[i] = k % 2 == 1;
            r.Tastendruckzeit_TY4[i] = quint16(k * 300);
            r.Beepzeit_TY4[i] = quint8(20 + k);
            r.Zielcode_TY4[i] = quint8(40 + k);
            r.Vorrang_TY4[i] = quint8(k);
        }
    }
    static void projectOnly(Rec &, const Rec &) {}
    static QByteArray image(const Device &d)
    {
        QByteArray out;
        for (const auto &b : d.blocks)
            out += bytesOf(b);
        return out;
    }
};

struct PW16Case {
    using Page = TFPW161;
    using Rec = TPW16;
    using Device = devsim::PW16Device;
    static constexpr const char *ip = "127.0.218.2", *local = "127.0.218.1";
    static constexpr Family family = Family::PW16;
    static QStringList receives() { return {"BReceive_PW16"}; }
    static QStringList sends() { return {"BSend_PW16"}; }
    static void prepare(Device &, const Rec &) {}
    // Korr runs from -7 to 8, so negative values are covered; Pegel_Ein runs from 100 to 1600 and
    // Pegel_Aus from 3990 down to 3840; Betriebsart takes k % 8, so 0 appears for k = 8 and 16.
    static void fill(Rec &r)
    {
        r.Geraetename_PW16 = QStringLiteral("Eingänge Halle");
        r.Intervall_PW16 = 30;
        r.Protokoll_PW16 = 1;
        r.Zieladr_PW16 = 97;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.Eingangsname_PW16[i] = numbered("Fühler ", k);
            r.Betriebsart_PW16[i] = quint8(k % 8);
            r.Zielcode_PW16[i] = quint8(100 + k);
            r.Vorrang_PW16[i] = quint8(k);
            r.Korr_PW16[i] = k - 8;
            r.Pegel_Ein_PW16[i] = quint16(100 * k);
            r.Pegel_Aus_PW16[i] = quint16(4000 - 10 * k);
            r.Freigabe_PW16[i] = k % 2 == 1;
        }
    }
    static void projectOnly(Rec &, const Rec &) {}
    // The image is the simulated memory from offset 0 to kMemorySize, so a byte anywhere in memory
    // that changes shows up.
    static QByteArray image(const Device &d) { return d.memoryRange(0, devsim::SimDevice::kMemorySize); }
};

struct WE1Case {
    using Page = TFWE11;
    using Rec = TWE1;
    using Device = devsim::WE1Device;
    static constexpr const char *ip = "127.0.219.2", *local = "127.0.219.1";
    static constexpr Family family = Family::WE1;
    static QStringList receives() { return {"BReceive_WE1"}; }
    static QStringList sends() { return {"BSend_WE1"}; }
    static void prepare(Device &, const Rec &) {}
    // Belegung is filled in reverse, pin 1 gets 50 and pin 50 gets 1; projectOnly below carries it
    // into the fresh record because the device does not hold it.
    static void fill(Rec &r)
    {
        r.Geraetename_WE1 = QStringLiteral("Kabelprüfer");
        r.Protokoll_WE1 = 3;
        r.Maxpins_WE1 = 25;
        r.Testzeit_WE1 = 1200;
        for (int k = 1; k <= 50; ++k)
            r.Belegung_WE1[size_t(k)] = quint8(51 - k);
    }
    // The pin map of the cable test is typed on the page; the device never holds it.
    static void projectOnly(Rec &to, const Rec &from) { to.Belegung_WE1 = from.Belegung_WE1; }
    static QByteArray image(const Device &d) { return d.memoryRange(0, devsim::SimDevice::kMemorySize); }
};

struct HT2Case {
    using Page = TFHT21;
    using Rec = THT2;
    using Device = devsim::HT2Device;
    static constexpr const char *ip = "127.0.220.2", *local = "127.0.220.1";
    static constexpr Family family = Family::HT2;
    static QStringList receives() { return {"BReceive_HT2"}; }
    static QStringList sends() { return {"BSend_HT2"}; }
    static void prepare(Device &, const Rec &) {}
    // Times count up with the row: row 1 switches at "06:01" and "22:01", row 16 at "06:16" and
    // "22:16"; the weekday pattern alternates with k + d, so neighbouring rows are opposite.
    static void fill(Rec &r)
    {
        r.Geraetename_HT2 = QStringLiteral("Zentrale");
        r.Intervall_HT2 = 30;
        r.Beeper_HT2 = true;
        for (int k = 1; k <= 16; ++k) {
            const size_t i = size_t(k);
            r.PW16_HT2[i] = k % 2 == 0;
            r.KV16_HT2[i] = k % 3 == 0;
            r.KX8_HT2[i] = k % 5 == 0;
            r.Status_HT2[i] = k % 2 == 1;
            for (int d = 1; d <= 7; ++d)
                r.Schaltwochentag_HT2[i][size_t(d)] = (k + d) % 2 == 0;
            r.Einzeit_HT2[i] = QStringLiteral("06:%1").arg(k, 2, 10, QLatin1Char('0'));
            r.Auszeit_HT2[i] = QStringLiteral("22:%1").arg(k, 2, 10, QLatin1Char('0'));
            r.Zielcode_HT2[i] = quint8(60 + k);
            r.Vorrang_HT2[i] = quint8(k);
            r.Ereignisname_HT2[i] = numbered("Ereignis ", k);
        }
    }
    static void projectOnly(Rec &, const Rec &) {}
    static QByteArray image(const Device &d) { return d.memoryRange(0, devsim::SimDevice::kMemorySize); }
};

// Identity, network, name and then each summer-time row in order; the three clock cases share
// this, and JG1 and ZLx add their own arrays after it.
template <typename Device>
QByteArray clockImage(const Device &d)
{
    QByteArray out = bytesOf(d.identity42) + bytesOf(d.network) + bytesOf(d.name);
    for (const auto &row : d.dst)
        out += bytesOf(row);
    return out;
}

struct QVxCase {
    using Page = TFNTP1;
    using Rec = TPQVx;
    using Device = devsim::QvxDevice;
    static constexpr const char *ip = "127.0.221.2", *local = "127.0.221.1";
    static constexpr Family family = Family::QVx;
    static QStringList receives() { return {"BReceive"}; }
    static QStringList sends() { return {"BSend"}; }
    // SetUp has already written the record's IP and port when prepare runs, so the clock is given
    // exactly the address the record points at, in the QVx protocol's frame.
    static void prepare(Device &d, const Rec &r) { clockHoldsItsAddress(d, qvxProtocol(), r.IP_QVx, r.Port_QVx); }
    static void fill(Rec &r)
    {
        r.Geraetename_QVx = QStringLiteral("Funkuhr Dach");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP = QStringLiteral("10.0.0.3");
        r.MAC_Gateway = QStringLiteral("66-77-88-99-AA-BC");
        r.Option_QVx[1] = true;
        r.Option_QVx[2] = false;
        r.Option_QVx[3] = false;
        r.Zeitzone_QVx = 20;
        r.Sperrzeit_QVx = 45;
        r.Intervall_QVx = 15;
    }
    static void projectOnly(Rec &, const Rec &) {}
    static QByteArray image(const Device &d) { return clockImage(d); }
};

struct JG1Case {
    using Page = TFJG11;
    using Rec = TJG1;
    using Device = devsim::Jg1Device;
    static constexpr const char *ip = "127.0.222.2", *local = "127.0.222.1";
    static constexpr Family family = Family::JG1;
    static QStringList receives() { return {"BReceive_JG1"}; }
    static QStringList sends() { return {"BSend_JG1"}; }
    // Same as for QVx, but the address frame is built with the JG1 protocol.
    static void prepare(Device &d, const Rec &r) { clockHoldsItsAddress(d, jg1Protocol(), r.IP_JG1, r.Port_JG1); }
    static void fill(Rec &r)
    {
        r.Geraetename_JG1 = QStringLiteral("Koppler Ost");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP_JG1 = QStringLiteral("10.0.0.3");
        r.MAC_Gateway = QStringLiteral("66-77-88-99-AA-BB");
        r.Subnet_JG1 = QStringLiteral("255.255.0.0");
        r.Option_JG1[1] = true;
        r.Option_JG1[2] = false;
        r.Option_JG1[3] = true;
        r.Zeitzone_JG1 = 3;
        r.Intervall_JG1 = 240;
    }
    static void projectOnly(Rec &, const Rec &) {}
    // The subnet array is appended after the common clock part.
    static QByteArray image(const Device &d) { return clockImage(d) + bytesOf(d.subnet); }
};

struct ZLxCase {
    using Page = TFZL41;
    using Rec = TPZLx;
    using Device = devsim::ZlxDevice;
    static constexpr const char *ip = "127.0.223.2", *local = "127.0.223.1";
    static constexpr Family family = Family::ZLx;
    // Both the plain and the ZLx-specific buttons are run, in this order, for each Receive and
    // each Send.
    static QStringList receives() { return {"BReceive", "BReceive_ZLx"}; }
    static QStringList sends() { return {"BSend", "BSend_ZLx"}; }
    static void prepare(Device &d, const Rec &r) { clockHoldsItsAddress(d, zlxProtocol(), r.IP_ZLx, r.Port_ZLx); }
    static void fill(Rec &r)
    {
        r.Geraetename_ZLx = QStringLiteral("Hauptuhr");
        r.IP_Gateway = QStringLiteral("10.0.0.1");
        r.IP_NTP = QStringLiteral("10.0.0.4");
        r.MAC_Gateway = QStringLiteral("66-77-88-99-AA-BD");
        r.Subnet_ZLx = QStringLiteral("255.255.255.128");
        r.Zeitzone_ZLx = 2;
        // Options 1, 3, 5, 6 and 7 are set and 2, 4 and 8 are cleared on the next line, so every
        // one of the eight options is given a value.
        for (int o : {1, 3, 5, 6, 7})
            r.Option_ZLx[size_t(o)] = true;
        r.Option_ZLx[2] = r.Option_ZLx[4] = r.Option_ZLx[8] = false;
        r.Protokoll_ZLx = 3;
        r.Intervall_ZLx = 240;
        r.Sperrzeit_ZLx = 30;
        r.Zeitkorrektur_ZLx = 7;
        r.Ruheansicht_ZLx = 1;
        r.Sommerzeit_ZLx = 1;
        for (int k = 1; k <= 16; ++k)
            r.KV16_ZLx[size_t(k)] = k % 3 == 0;
        r.Funktion_in1_ZLx = 4;
        r.Funktion_in2_ZLx = 5;
        r.Events_ZLx = 72;
        // The 72 events take values from e: for e = 12, Uhrstatus 1, 4, 5 and 7 are true and 6 and
        // 8 false, Einschaltzeit is "07:12", Ausschaltzeit "18:00", Dauer 12; the start date lies
        // e days after its base date and the end date e days before its own.
        for (int e = 1; e <= r.Events_ZLx; ++e) {
            const size_t i = size_t(e);
            r.Uhrstatus_ZLx[i][1] = e % 2 == 0;
            r.Uhrstatus_ZLx[i][4] = e % 3 == 0;
            r.Uhrstatus_ZLx[i][5] = e % 4 == 0;
            r.Uhrstatus_ZLx[i][6] = e % 5 == 0;
            r.Uhrstatus_ZLx[i][7] = e % 6 == 0;
            r.Uhrstatus_ZLx[i][8] = e % 7 == 0;
            for (int d = 1; d <= 7; ++d)
                r.Schaltwochentag_ZLx[i][size_t(d)] = (e + d) % 3 == 0;
            r.Einschaltzeit_ZLx[i] = QStringLiteral("07:%1").arg(e % 60, 2, 10, QLatin1Char('0'));
            // Odd events have no switch-off time (empty text) and even ones "18:00", so both forms
            // are saved and opened.
            r.Ausschaltzeit_ZLx[i] = e % 2 ? QString() : QStringLiteral("18:00");
            r.Dauer_ZLx[i] = quint8(e % 60);
            r.Startdatum_ZLx[i] = zlxDateText(QDate(2025, 2, 1).addDays(e));
            r.Enddatum_ZLx[i] = zlxDateText(QDate(2030, 11, 30).addDays(-e));
            r.Ereignisname_ZLx[i] = numbered("Glocke ", e);
            r.Zielcode_ZLx[i] = quint8(e);
        }
    }
    // The device does not report its LCD view.
    static void projectOnly(Rec &to, const Rec &from) { to.Ruheansicht_ZLx = from.Ruheansicht_ZLx; }
    static QByteArray image(const Device &d)
    {
        // Clock part, then the settings array, then the whole simulated memory, so a change in any
        // of them counts.
        return clockImage(d) + bytesOf(d.settings) + d.memoryRange(0, devsim::SimDevice::kMemorySize);
    }
};

// ---- the run ----

template <typename C>
class DeviceMemory : public PageFixture<typename C::Page, typename C::Rec, typename C::Device>
{
protected:
    using Base = PageFixture<typename C::Page, typename C::Rec, typename C::Device>;
    using R = typename C::Rec;
    using Traits = RecordTraits<R>;

    // Each case gives the fixture its own pair of addresses.
    DeviceMemory() : Base(C::ip, C::local) {}

    void SetUp() override
    {
        Base::SetUp();
        // A project as the program makes it: the family's group with one device in it,
        // so Save writes its node and Open makes its record again.
        this->page.reset();
        auto p = std::make_unique<Project>();
        const FamilyInfo &info = familyInfo(C::family);
        TreeGroup g;
        // The group node takes the next ID from LastID, and its code is also appended to Kennung.
        g.node.id = ++p->LastID;
        g.node.code = info.groupCode;
        g.node.text = QString::fromLatin1(info.caption);
        p->groups.append(g);
        p->Kennung.append(info.groupCode);
        // addDevice must give a non-negative result; otherwise ASSERT ends SetUp here.
        ASSERT_GE(p->addDevice(0), 0);
        replaceProject(std::move(p));
        R &r = this->rec();
        // The record is pointed at the simulated device through the member pointers of
        // RecordTraits: its IP, the fixture's port and the device's bus address.
        r.*Traits::ip = this->deviceIp();
        r.*Traits::port = this->port;
        r.*Traits::busAddress = quint8(this->device->busAddress());
        // prepare comes after the address fields are set, because the clock cases read IP and port
        // from the record.
        C::prepare(*this->device, r);
        newPage();
    }

    // Each call replaces the page, so the page always starts from the record as it is now; it is
    // called after the record is swapped and after Open.
    void newPage()
    {
        this->page = std::make_unique<typename C::Page>();
        this->page->setTimeScaleForTests(0.1);
        this->page->afterOpen();
    }

    // Runs by their buttons, one after the other; every question is answered Yes.
    // Returns the texts each run showed.
    QList<QStringList> run(const QStringList &buttons)
    {
        // Dialogs are cleared before each click, so shownTexts returns only what that run showed;
        // a run gets 60000 ms to go idle, and on a timeout the message names the step it stopped
        // at.
        QList<QStringList> shown;
        for (const QString &button : buttons) {
            this->home.dialogs.clear();
            this->click(button);
            EXPECT_TRUE(this->page->runActive()) << button.toStdString();
            EXPECT_TRUE(this->waitIdle(60000))
                << button.toStdString() << ": " << this->page->engine().stepLabel().toStdString();
            shown << this->shownTexts();
        }
        return shown;
    }
    // Every run ended with the compare finding the device as the record.
    static void expectIdentical(const QList<QStringList> &shown)
    {
        // ASSERT_FALSE leaves only expectIdentical when a run showed no text; the test's own
        // HasFailure check then sees the failure.
        for (const QStringList &texts : shown) {
            ASSERT_FALSE(texts.isEmpty());
            EXPECT_EQ(texts.last(), kIdentical) << texts.join('|').toStdString();
        }
    }
};

using Families = ::testing::Types<KV16Case, TY4Case, PW16Case, WE1Case, HT2Case, QVxCase, JG1Case, ZLxCase>;
// The test below runs once for each of the eight cases.
TYPED_TEST_SUITE(DeviceMemory, Families);

TYPED_TEST(DeviceMemory, SaveAndOpenBetweenReceiveAndSendChangeNoByteOfTheDevice)
{
    using C = TypeParam;
    using R = typename C::Rec;
    using Traits = RecordTraits<R>;

    // The device is loaded with values away from every default by a Send (after a
    // Receive: what the device alone knows, its identity, is the device's).
    this->run(C::receives());
    // fill comes after the Receive, so the record keeps what the device alone reports and fill
    // then overwrites the rest.
    C::fill(this->rec());
    // This copy supplies the address and the project-only fields for the fresh record later on.
    const R loaded = this->rec();
    this->expectIdentical(this->run(C::sends()));
    // Without this stop, held would be taken from a device that did not accept the Send.
    ASSERT_FALSE(this->HasFailure());
    const QByteArray held = C::image(*this->device);

    // A record that knows only where the device is (and what only the project keeps)
    // takes the device's values.
    R fresh;
    // initRecord gives defaults; only the address and what projectOnly copies come from the loaded
    // record, so every other value must come back from the device.
    initRecord(fresh);
    fresh.*Traits::ip = loaded.*Traits::ip;
    fresh.*Traits::port = loaded.*Traits::port;
    fresh.*Traits::busAddress = loaded.*Traits::busAddress;
    C::projectOnly(fresh, loaded);
    this->rec() = fresh;
    this->newPage();
    // This Receive must show no text at all.
    for (const QStringList &texts : this->run(C::receives()))
        EXPECT_TRUE(texts.isEmpty()) << texts.join('|').toStdString();

    // Save, and Open into a new project.
    const QByteArray file = projectFileBytes(project());
    this->page.reset();
    LoadResult opened = parseProjectFile(file);
    // The file must load and no line may be skipped; a skipped line would mean a value was lost.
    ASSERT_EQ(opened.status, LoadStatus::Loaded);
    EXPECT_EQ(opened.skippedLines, 0);
    replaceProject(std::move(opened.project));
    // Exactly one record of this family must exist after Open, and knoten is set to 0 before the
    // page is made.
    ASSERT_EQ(Traits::pool().count, 1);
    Traits::pool().knoten = 0;
    this->newPage();

    // If any value came back from Open as its default, this Send would change the device and the
    // image check below would find it.
    this->expectIdentical(this->run(C::sends()));
    const QByteArray now = C::image(*this->device);
    ASSERT_EQ(now.size(), held.size());
    QStringList changed;
    // Each differing byte is listed as offset, old and new value, e.g. "17: 5 -> 0"; only the
    // first 20 are printed.
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (now[i] != held[i])
            changed << QStringLiteral("%1: %2 -> %3").arg(i).arg(quint8(held[i])).arg(quint8(now[i]));
    }
    EXPECT_TRUE(changed.isEmpty()) << changed.mid(0, 20).join('\n').toStdString();
}

} // namespace
