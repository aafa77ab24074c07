// A device value the family does not keep as it stands (a monitoring interval of
// 241..254, a blank device name), over every family that reads one from its device: the
// Receive keeps it put right and names it in its report, and the Compare that follows
// finds the device identical with the project.
#include "devsim.h"
#include "familypage.h"
#include "kv16device.h"
#include "ty4device.h"
#include "we1device.h"

#include "link/core/buslink.h"
#include "pages/clocks/ht2description.h"
#include "pages/inputs/pw16description.h"
#include "pages/inputs/ty4description.h"
#include "pages/outputs/kv16description.h"
#include "pages/outputs/we1description.h"

#include <QPushButton>

using namespace vc;

namespace {

struct RepairRow {
    const char *label;
    Family family;
    const char *host;                        // the row's loopback host digit
    void (*preset)(devsim::SimDevice &);     // the device holds a value the family repairs
    QString (*held)();                       // the first record's value
    const char *kept;
    const char *reported;                    // the Receive's report line
};

void PrintTo(const RepairRow &row, std::ostream *os)
{
    *os << row.label;
}

template <typename R>
R &firstRecord()
{
    return RecordTraits<R>::pool().records[0];
}

// The KV16 and the TY4 hold every name (one they hold none of is reported by the compare
// as not set), the device's own as given.
devsim::KV16Device &namedKV16(devsim::SimDevice &d, const QByteArray &deviceName = "Halle")
{
    auto &kv16 = static_cast<devsim::KV16Device &>(d);
    kv16.setName(kKV16NameBlock, deviceName);
    for (int output = 1; output <= 16; ++output)
        kv16.setName(kKV16NameBlock + output, "Licht");
    return kv16;
}

devsim::TY4Device &namedTY4(devsim::SimDevice &d)
{
    auto &ty4 = static_cast<devsim::TY4Device &>(d);
    for (int block = kTY4NameBlock; block <= kTY4NameBlock + 4; ++block)
        ty4.setName(block, "Flur");
    return ty4;
}

const RepairRow kRows[] = {
    {"KV16_interval", Family::KV16, "1", [](devsim::SimDevice &d) { namedKV16(d).setBlockByte(0, 31, 250); },
     [] { return QString::number(firstRecord<TKV16>().Intervall_KV16); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_KV16 = 250, übernommen als 240"},
    {"TY4_interval", Family::TY4, "2",
     [](devsim::SimDevice &d) { namedTY4(d).blocks[0][31] = 250; },
     [] { return QString::number(firstRecord<TTY4>().Intervall_TY4); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_TY4 = 250, übernommen als 240"},
    // The PW16 and the HT2 keep the interval at EEPROM address 1.
    {"PW16_interval", Family::PW16, "3", [](devsim::SimDevice &d) { d.setMemoryByte(1, 250); },
     [] { return QString::number(firstRecord<TPW16>().Intervall_PW16); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_PW16 = 250, übernommen als 240"},
    {"HT2_interval", Family::HT2, "4", [](devsim::SimDevice &d) { d.setMemoryByte(1, 250); },
     [] { return QString::number(firstRecord<THT2>().Intervall_HT2); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_HT2 = 250, übernommen als 240"},
    {"KV16_name", Family::KV16, "5",
     [](devsim::SimDevice &d) { namedKV16(d, "   "); },
     [] { return firstRecord<TKV16>().Geraetename_KV16; }, "Default",
     "- Wert vom Gerät berichtigt: Geraetename_KV16 = \"\", übernommen als \"Default\""},
    {"WE1_name", Family::WE1, "6", [](devsim::SimDevice &d) { static_cast<devsim::WE1Device &>(d).setName("   "); },
     [] { return firstRecord<TWE1>().Geraetename_WE1; }, "Default",
     "- Wert vom Gerät berichtigt: Geraetename_WE1 = \"\", übernommen als \"Default\""},
    {"HT2_name", Family::HT2, "7", [](devsim::SimDevice &d) { d.setMemoryName(kHT2NameAddress, "   "); },
     [] { return firstRecord<THT2>().Geraetename_HT2; }, "HT2 Master Control",
     "- Wert vom Gerät berichtigt: Geraetename_HT2 = \"\", übernommen als \"HT2 Master Control\""},
};

class RepairedDeviceValue : public test::FamilyPageTest<RepairRow>
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        app().Sprache = true;
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.241.") + QLatin1String(GetParam().host) + QLatin1Char('1'));
    }
    void TearDown() override
    {
        test::FamilyPageTest<RepairRow>::TearDown();
        BusLink::instance().resetForTests();
    }
    void run(const char *button)
    {
        const QString model = QLatin1String(familyInfo(GetParam().family).model);
        auto *b = page->findChild<QPushButton *>(QLatin1String(button) + model);
        ASSERT_NE(b, nullptr) << button;
        home.dialogs.clear();
        b->click();
        ASSERT_TRUE(page->runActive()) << button;
        ASSERT_TRUE(test::waitUntil([this] { return !page->runActive(); }, 30000)) << button;
        EXPECT_EQ(page->engine().eventLog().last(), QStringLiteral("end Completed")) << button;
    }

    test::TestHome home;
    devsim::DeviceSimulator sim;
};

TEST_P(RepairedDeviceValue, ReceiveKeepsItPutRightAndTheCompareFindsNoDifference)
{
    const RepairRow &row = GetParam();
    const FamilyInfo &info = familyInfo(row.family);
    QString error;
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.241.") + QLatin1String(row.host) + QLatin1Char('2'), 0, &error)) << qPrintable(error);
    row.preset(sim.addDevice(info.typeCode, info.defaultAddress));
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    const QString model = QLatin1String(info.model);
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_IP_") + model), sim.address().toString());
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_Port_") + model), QString::number(sim.port()));

    run("BReceive_");
    EXPECT_EQ(row.held(), QString::fromUtf8(row.kept));
    ASSERT_EQ(home.dialogs.texts().size(), 1) << home.dialogs.texts().join('|').toStdString();
    const QStringList lines = home.dialogs.texts().at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.mid(1).join('|').toStdString(), row.reported);

    run("BCompare_");
    EXPECT_EQ(home.dialogs.texts().join('|').toStdString(), "Projektdaten und Gerätdaten identisch.");
    EXPECT_EQ(row.held(), QString::fromUtf8(row.kept));
}

INSTANTIATE_TEST_SUITE_P(Families, RepairedDeviceValue, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RepairRow> &info) { return std::string(info.param.label); });

} // namespace
