// A firmware text the device pads with NUL instead of blanks and that holds a control
// character, over every family that reads one: the Receive keeps the text without them
// and names nothing about it (the technician cannot change it).
#include "devsim.h"
#include "familypage.h"
#include "qvxdevice.h"
#include "zlxdevice.h"

#include "link/core/buslink.h"
#include "pages/clocks/ht2description.h"
#include "pages/clocks/jg1description.h"
#include "pages/clocks/qvxdescription.h"
#include "pages/clocks/zlxdescription.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/kx8description.h"
#include "pages/outputs/we1description.h"

#include <QPushButton>

using namespace vc;

namespace {

// The 20 firmware bytes: the text, an escape, NUL up to the end.
QByteArray paddedFirmware(const QByteArray &text)
{
    // The text must be at most 19 bytes so that the padding count stays non-negative. Every
    // firmware in the table is 13 or 14 bytes, so "KV16-M168-1.05" gives 14 + 1 escape + 5 NUL =
    // 20 bytes.
    QByteArray bytes = text + '\x1b';
    return bytes + QByteArray(20 - bytes.size(), '\0');
}

// The bus modules' identity reply carries the firmware the simulator holds; the network
// clocks' identity block holds it in Data[13..32].
void moduleFirmware(devsim::SimDevice &d, const QByteArray &text)
{
    // The whole 20-byte padded block, escape and NULs included, goes into the simulator's identity
    // reply unchanged.
    d.identity.firmware = paddedFirmware(text);
}

void clockFirmware(devsim::SimDevice &d, const QByteArray &text)
{
    // The padded bytes are built once and then copied byte by byte into the identity block.
    const QByteArray bytes = paddedFirmware(text);
    // A device that is not a QvxDevice is taken as a ZlxDevice. The reference then points into
    // that device's own identity block, so the copy below changes the simulated device itself.
    auto &identity42 = dynamic_cast<devsim::QvxDevice *>(&d) ? static_cast<devsim::QvxDevice &>(d).identity42
                                                             : static_cast<devsim::ZlxDevice &>(d).identity42;
    // Byte i of the padded firmware lands at Data[13 + i], so the 20 bytes fill Data[13..32].
    for (int i = 0; i < 20; ++i)
        identity42[size_t(13 + i)] = quint8(bytes.at(i));
}

template <typename R>
QString firmwareOf()
{
    // Reads the firmware member of the pool's first record through the member pointer that
    // RecordTraits gives for R. That is the record the Receive fills.
    return RecordTraits<R>::pool().records[0].*RecordTraits<R>::firmware;
}

// One family under test: its simulated device, how its firmware is planted, where the page keeps
// it, and the text expected back.
struct IdentityTextRow {
    const char *label;
    Family family;
    const char *host; // the row's loopback host digits
    // Object name of the page's Receive button. The QVx and ZLx pages name theirs without a model
    // suffix.
    const char *receive;
    // Plants the padded firmware in the simulated device, either in its identity reply or in its
    // identity block.
    void (*preset)(devsim::SimDevice &, const QByteArray &);
    // Reads the firmware the page's record holds after the Receive.
    QString (*held)();
    // The text without padding or escape, which is also what the record must hold afterwards.
    const char *firmware;
};

// GoogleTest uses this to print a row in failure messages, so they show the label and not raw
// bytes.
void PrintTo(const IdentityTextRow &row, std::ostream *os)
{
    *os << row.label;
}

const IdentityTextRow kRows[] = {
    {"KV16", Family::KV16, "1", "BReceive_KV16", moduleFirmware, firmwareOf<TKV16>, "KV16-M168-1.05"},
    {"KX8", Family::KX8, "2", "BReceive_KX8", moduleFirmware, firmwareOf<TKX8>, "KX8-M168-1.05"},
    {"WE1", Family::WE1, "3", "BReceive_WE1", moduleFirmware, firmwareOf<TWE1>, "WE1-M168-1.05"},
    {"PW16", Family::PW16, "4", "BReceive_PW16", moduleFirmware, firmwareOf<TPW16>, "PW16-M168-1.02"},
    {"TY4", Family::TY4, "5", "BReceive_TY4", moduleFirmware, firmwareOf<TTY4>, "TY4-M168-1.05"},
    {"HT2", Family::HT2, "6", "BReceive_HT2", moduleFirmware, firmwareOf<THT2>, "HT2-M644-2.01"},
    {"QVx", Family::QVx, "9", "BReceive", clockFirmware, firmwareOf<TPQVx>, "QVx-X32A4-1.12"},
    {"JG1", Family::JG1, "10", "BReceive_JG1", clockFirmware, firmwareOf<TJG1>, "JG1-X32A4-1.04"},
    {"ZLx", Family::ZLx, "11", "BReceive", clockFirmware, firmwareOf<TPZLx>, "ZL4-DA128-1.05"},
};

class IdentityTextRead : public test::FamilyPageTest<IdentityTextRow>
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        app().Sprache = true;
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.237.") + QLatin1String(GetParam().host)
                                                    + QLatin1Char('1'));
    }
    void TearDown() override
    {
        // The base TearDown runs before the bus link is reset, so the link is cleared only after
        // the base fixture's teardown is done.
        test::FamilyPageTest<IdentityTextRow>::TearDown();
        BusLink::instance().resetForTests();
    }

    test::TestHome home;
    devsim::DeviceSimulator sim;
};

TEST_P(IdentityTextRead, PaddingAndControlCharactersAreDroppedWithoutAWord)
{
    const IdentityTextRow &row = GetParam();
    const FamilyInfo &info = familyInfo(row.family);
    QString error;
    // Port 0 is passed here, and the port the simulator ends up on is read back through sim.port()
    // when the port field is filled in.
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.237.") + QLatin1String(row.host) + QLatin1Char('2'), 0, &error))
        << qPrintable(error);
    // The device is added at the family's own type code and default address, so the page finds it
    // without further setup.
    row.preset(sim.addDevice(info.typeCode, info.defaultAddress), row.firmware);
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    const QString model = QLatin1String(info.model);
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_IP_") + model), sim.address().toString());
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_Port_") + model), QString::number(sim.port()));

    auto *receive = page->findChild<QPushButton *>(QLatin1String(row.receive));
    ASSERT_NE(receive, nullptr);
    // Clearing the dialogs means that only those raised by this Receive are checked below.
    home.dialogs.clear();
    receive->click();
    // The run must already be active straight after the click; the wait then allows it up to 30000
    // ms to finish.
    ASSERT_TRUE(page->runActive());
    ASSERT_TRUE(test::waitUntil([this] { return !page->runActive(); }, 30000));
    EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Completed"));
    // Expects the firmware with the escape and NUL padding gone, e.g. "KV16-M168-1.05" from the 20
    // bytes planted.
    EXPECT_EQ(row.held(), QString::fromLatin1(row.firmware));
    // No dialog may mention the firmware, since the dropped characters are not reported to the
    // user.
    for (const QString &text : home.dialogs.texts())
        EXPECT_FALSE(text.contains(QLatin1String("Firmware"))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, IdentityTextRead, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<IdentityTextRow> &info) {
                             return std::string(info.param.label);
                         });

} // namespace
