// A device value the family does not keep as it stands (a monitoring interval of
// A device value the family does not keep as it stands (a monitoring interval of
// 241..254, an erased delay or time, a blank or empty device name, a name the device does
// not hold, a text with control characters or blanks at its ends, a flag byte that is
// neither on nor off), over every family that reads one from its device: the Receive keeps
// it put right and names it in its report, and the Compare that follows finds the device
// identical with the project.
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
#include "pw16device.h"

#include <QPushButton>

using namespace vc;

namespace {

struct RepairRow {
    const char *label;
    Family family;
    int host;                                // the row's pair of loopback hosts (1..126)
    void (*preset)(devsim::SimDevice &);     // the device holds a value the family repairs
    QString (*held)();                       // the first record's value
    const char *kept;
    const char *reported;                    // the Receive's report line
    // A value the project holds that the device does not (null: the record's default), and
    // the line a Compare before the Receive lists for it (null: no Compare before).
    void (*typed)() = nullptr;
    const char *listedBefore = nullptr;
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

// The KV16 and the TY4 hold every name (one they hold none of is named by the Receive),
// the device's own as given.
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

// An HT2 that holds a name in every event slot.
devsim::SimDevice &namedHT2(devsim::SimDevice &d)
{
    for (int event = 1; event <= kHT2Events; ++event)
        d.setMemory(ht2EventNameAddress(event), QByteArray("Pumpe").leftJustified(kHT2EventNameLength, '\0'));
    return d;
}

// A PW16 card the program has named (one that holds no names is reported so).
devsim::SimDevice &namedPW16(devsim::SimDevice &d, const QByteArray &deviceName = "Halle")
{
    d.setMemoryName(160, deviceName);
    for (int input = 1; input <= 16; ++input)
        d.setMemoryName(188 + 28 * (input - 1), "Vorlauf");
    return d;
}

const RepairRow kRows[] = {
    {"KV16_interval", Family::KV16, 1, [](devsim::SimDevice &d) { namedKV16(d).setBlockByte(0, 31, 250); },
     [] { return QString::number(firstRecord<TKV16>().Intervall_KV16); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_KV16 = 250, übernommen als 240"},
    {"TY4_interval", Family::TY4, 2,
     [](devsim::SimDevice &d) { namedTY4(d).blocks[0][31] = 250; },
     [] { return QString::number(firstRecord<TTY4>().Intervall_TY4); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_TY4 = 250, übernommen als 240"},
    // The PW16 and the HT2 keep the interval at EEPROM address 1.
    {"PW16_interval", Family::PW16, 3, [](devsim::SimDevice &d) { namedPW16(d).setMemoryByte(1, 250); },
     [] { return QString::number(firstRecord<TPW16>().Intervall_PW16); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_PW16 = 250, übernommen als 240"},
    {"HT2_interval", Family::HT2, 4, [](devsim::SimDevice &d) { namedHT2(d).setMemoryByte(1, 250); },
     [] { return QString::number(firstRecord<THT2>().Intervall_HT2); }, "240",
     "- Wert vom Gerät berichtigt: Intervall_HT2 = 250, übernommen als 240"},
    {"KV16_name", Family::KV16, 5,
     [](devsim::SimDevice &d) { namedKV16(d, "   "); },
     [] { return firstRecord<TKV16>().Geraetename_KV16; }, "Default",
     "- Wert vom Gerät berichtigt: Geraetename_KV16 = \"   \", übernommen als \"Default\""},
    {"WE1_name", Family::WE1, 6, [](devsim::SimDevice &d) { static_cast<devsim::WE1Device &>(d).setName("   "); },
     [] { return firstRecord<TWE1>().Geraetename_WE1; }, "Default",
     "- Wert vom Gerät berichtigt: Geraetename_WE1 = \"   \", übernommen als \"Default\""},
    {"HT2_name", Family::HT2, 7, [](devsim::SimDevice &d) { namedHT2(d).setMemoryName(kHT2NameAddress, "   "); },
     [] { return firstRecord<THT2>().Geraetename_HT2; }, "HT2 Master Control",
     "- Wert vom Gerät berichtigt: Geraetename_HT2 = \"   \", übernommen als \"HT2 Master Control\""},
    // A name of length 0 is repaired like a blank one, or stands for no name at all.
    {"KV16_empty_name", Family::KV16, 8, [](devsim::SimDevice &d) { namedKV16(d, ""); },
     [] { return firstRecord<TKV16>().Geraetename_KV16; }, "Default",
     "- Wert vom Gerät berichtigt: Geraetename_KV16 = \"\", übernommen als \"Default\""},
    {"WE1_empty_name", Family::WE1, 9, [](devsim::SimDevice &d) { static_cast<devsim::WE1Device &>(d).setName(""); },
     [] { return firstRecord<TWE1>().Geraetename_WE1; }, "WE1 Cable Checker",
     "- Wert vom Gerät berichtigt: Geraetename_WE1 nicht vergeben, übernommen als \"WE1 Cable Checker\""},
    {"HT2_empty_name", Family::HT2, 10, [](devsim::SimDevice &d) { namedHT2(d).setMemoryName(kHT2NameAddress, ""); },
     [] { return firstRecord<THT2>().Geraetename_HT2; }, "HT2 Master Control",
     "- Wert vom Gerät berichtigt: Geraetename_HT2 = \"\", übernommen als \"HT2 Master Control\""},
    {"HT2_erased_name", Family::HT2, 11, [](devsim::SimDevice &d) { namedHT2(d).setMemoryByte(kHT2NameAddress, 255); },
     [] { return firstRecord<THT2>().Geraetename_HT2; }, "HT2 Master Control",
     "- Wert vom Gerät berichtigt: Geraetename_HT2 nicht vergeben, übernommen als \"HT2 Master Control\""},
    {"KV16_erased_name", Family::KV16, 17,
     [](devsim::SimDevice &d) { namedKV16(d).clearName(kKV16NameBlock + 7); },
     [] { return firstRecord<TKV16>().Relaisname_KV16[7]; }, "Relay  7",
     "- Wert vom Gerät berichtigt: Relaisname-7 nicht vergeben, übernommen als \"Relay  7\""},
    {"TY4_erased_name", Family::TY4, 18,
     [](devsim::SimDevice &d) { namedTY4(d).blocks[kTY4NameBlock][32] = 0xFF; },
     [] { return firstRecord<TTY4>().Geraetename_TY4; }, "TY4 Button Field",
     "- Wert vom Gerät berichtigt: Geraetename_TY4 nicht vergeben, übernommen als \"TY4 Button Field\""},
    // A value typed in the project that the device does not hold: the Compare before the
    // Receive lists it.
    {"WE1_erased_typed_name", Family::WE1, 21,
     [](devsim::SimDevice &d) { static_cast<devsim::WE1Device &>(d).setNameLength(0xFF); },
     [] { return firstRecord<TWE1>().Geraetename_WE1; }, "WE1 Cable Checker",
     "- Wert vom Gerät berichtigt: Geraetename_WE1 nicht vergeben, übernommen als \"WE1 Cable Checker\"",
     [] { firstRecord<TWE1>().Geraetename_WE1 = QStringLiteral("Halle Nord"); }, "- Gerätename unterschiedlich!"},
    {"HT2_erased_event_name", Family::HT2, 22,
     [](devsim::SimDevice &d) { namedHT2(d).setMemoryByte(ht2EventNameAddress(3), 0xFF); },
     [] { return firstRecord<THT2>().Ereignisname_HT2[3]; }, "Ereignis-3",
     "- Wert vom Gerät berichtigt: Ereignisname-3 nicht vergeben, übernommen als \"Ereignis-3\"",
     [] { firstRecord<THT2>().Ereignisname_HT2[3] = QStringLiteral("Halle Nord"); },
     "- Name Ereignis-3 unterschiedlich!"},
    // An erased delay or time of a KV16 output.
    {"KV16_erased_delay", Family::KV16, 19, [](devsim::SimDevice &d) { namedKV16(d).setBlockByte(27, 30, 0xFF); },
     [] { return QString::number(firstRecord<TKV16>().Ende_KV16[3]); }, "0",
     "- Wert vom Gerät berichtigt: Abschaltverzoegerung-3 = 255, übernommen als 0"},
    {"KV16_erased_time", Family::KV16, 20,
     [](devsim::SimDevice &d) {
         namedKV16(d).setBlockByte(3, 30, 0xFF);
         static_cast<devsim::KV16Device &>(d).setBlockByte(3, 29, 0xFF);
     },
     [] { return formatTime(firstRecord<TKV16>().TagEndStunde_KV16[2], firstRecord<TKV16>().TagEndMinute_KV16[2]); },
     "00:00", "- Wert vom Gerät berichtigt: Tagendstunde-2/Tagendminute-2 = 1092:15, übernommen als 00:00"},
    // A text with control characters, NUL padding among them, loses them.
    {"KV16_control", Family::KV16, 12, [](devsim::SimDevice &d) { namedKV16(d, "Kessel\x01"); },
     [] { return firstRecord<TKV16>().Geraetename_KV16; }, "Kessel",
     "- Wert vom Gerät berichtigt: Geraetename_KV16 = Kessel<01>, übernommen als Kessel"},
    {"PW16_nul_padding", Family::PW16, 13,
     [](devsim::SimDevice &d) { namedPW16(d).setMemoryName(188 + 28 * 2, QByteArray("Ab") + QByteArray(14, '\0')); },
     [] { return firstRecord<TPW16>().Eingangsname_PW16[3]; }, "Ab",
     "- Wert vom Gerät berichtigt: Eingangsname-3 = Ab<00><00><00><00><00><00><00><00><00><00><00><00><00><00>, "
     "übernommen als Ab"},
    {"TY4_control", Family::TY4, 14, [](devsim::SimDevice &d) { namedTY4(d).setName(kTY4NameBlock + 2, "\x1bTaster"); },
     [] { return firstRecord<TTY4>().Tastenname_TY4[2]; }, "Taster",
     "- Wert vom Gerät berichtigt: Tastenname-2 = <1B>Taster, übernommen als Taster"},
    // Blanks at the ends of a device text go, as the project file would drop them.
    {"TY4_blank_ends", Family::TY4, 23, [](devsim::SimDevice &d) { namedTY4(d).setName(kTY4NameBlock + 1, " Rollo "); },
     [] { return firstRecord<TTY4>().Tastenname_TY4[1]; }, "Rollo",
     "- Wert vom Gerät berichtigt: Tastenname-1 = \" Rollo \", übernommen als Rollo"},
    {"WE1_control", Family::WE1, 15,
     [](devsim::SimDevice &d) { static_cast<devsim::WE1Device &>(d).setName("Kabel \x02"); },
     [] { return firstRecord<TWE1>().Geraetename_WE1; }, "Kabel",
     "- Wert vom Gerät berichtigt: Geraetename_WE1 = Kabel <02>, übernommen als Kabel"},
    {"HT2_control", Family::HT2, 16, [](devsim::SimDevice &d) { namedHT2(d).setMemoryName(kHT2NameAddress, "Hal\x7fle"); },
     [] { return firstRecord<THT2>().Geraetename_HT2; }, "Halle",
     "- Wert vom Gerät berichtigt: Geraetename_HT2 = Hal<7F>le, übernommen als Halle"},
    // A flag byte that is neither the flag's on nor its off value reads as off; a Send
    // writes the off value over it.
    {"TY4_beeper", Family::TY4, 24, [](devsim::SimDevice &d) { namedTY4(d).blocks[0][29] = 7; },
     [] { return QString::fromLatin1(firstRecord<TTY4>().Beeper_TY4 ? "true" : "false"); }, "false",
     "- Wert vom Gerät berichtigt: Beeper_TY4 = 7, übernommen als false"},
    {"PW16_release", Family::PW16, 25, [](devsim::SimDevice &d) { namedPW16(d).setMemoryByte(16 + 4, 186); },
     [] { return QString::fromLatin1(firstRecord<TPW16>().Freigabe_PW16[5] ? "true" : "false"); }, "false",
     "- Wert vom Gerät berichtigt: Freigabe_PW16[5] = 186, übernommen als false"},
};

class RepairedDeviceValue : public test::FamilyPageTest<RepairRow>
{
protected:
    void SetUp() override
    {
        test::ensureGuiApp();
        app().Sprache = true;
        BusLink::instance().resetForTests();
        BusLink::instance().setLocalAddressForTests(QStringLiteral("127.0.241.%1").arg(2 * GetParam().host + 1));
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
    ASSERT_TRUE(sim.start(QStringLiteral("127.0.241.%1").arg(2 * row.host + 2), 0, &error)) << qPrintable(error);
    row.preset(sim.addDevice(info.typeCode, info.defaultAddress));
    page = test::openFamilyPage(row.family, host);
    ASSERT_NE(page, nullptr);
    const QString model = QLatin1String(info.model);
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_IP_") + model), sim.address().toString());
    test::typeInto(page->findChild<QLineEdit *>(QStringLiteral("E_Port_") + model), QString::number(sim.port()));
    if (row.typed)
        row.typed();
    if (row.listedBefore) {
        run("BCompare_");
        ASSERT_EQ(home.dialogs.texts().size(), 1);
        EXPECT_TRUE(home.dialogs.texts().at(0).split(QLatin1Char('\n')).contains(QString::fromUtf8(row.listedBefore)))
            << home.dialogs.texts().at(0).toStdString();
    }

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
