// Family table, default records and pool growth of new devices.

#include "shell/core/appstate.h"
#include "shell/core/families.h"
#include "shell/core/project.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace vc;

namespace {

// One expected row of the family table. A defaultAddress of -1 means the family has no default bus
// address, which the first test expects to show as no link address.
struct FamilyRow {
    Family family;
    int groupCode;
    const char *caption;
    int typeCode;
    int maxDevices;
    int defaultAddress; // -1: none
};

// Twenty rows in group-code order 1001 to 1020, each compared field by field with familyInfo for
// its family.
const FamilyRow kFamilyRows[] = {
    {Family::D8, 1001, "D8 Dimm Control", 110, 4, -1},
    {Family::Z16, 1002, "Z16 Switch Control", 71, 4, -1},
    {Family::QVx, 1003, "QVx NTP to DCF Converter", 150, 255, 31},
    {Family::V1, 1004, "V1 DCF Bus Receiver", 57, 1, -1},
    {Family::G2, 1005, "G2 Bus Master", 140, 24, -1},
    {Family::X3, 1006, "X3 Multi Sensor", 141, 4, -1},
    {Family::J8, 1007, "J8 Main Clock", 120, 4, -1},
    {Family::Y16, 1008, "Y16 Switch Control", 48, 4, 49},
    {Family::JG1, 1009, "JG1 LAN Adaptor", 96, 4, 31},
    {Family::KV16, 1010, "KV16 Relay Driver", 160, 16, 64},
    {Family::PW16, 1011, "PW16 Input Card", 161, 16, 80},
    {Family::TY4, 1012, "TY4 Button Field", 162, 32, 100},
    {Family::HT2, 1013, "HT2 Master Control", 121, 2, 96},
    {Family::XU20, 1014, "XU20 LCD Module", 163, 16, 132},
    {Family::PK1, 1015, "PK1 DALI Light Control", 164, 240, 1},
    {Family::HT4, 1016, "HT4 Master Control", 122, 16, 241},
    {Family::WE1, 1017, "WE1 Cable Checker", 171, 1, 148},
    {Family::GK3V, 1018, "GK3V Sampler Module", 172, 4, 152},
    {Family::KX8, 1019, "KX8 Output Module", 165, 16, 176},
    {Family::ZLx, 1020, "ZLx NTP/DCF Master Clock", 153, 4, 27},
};

// Adds one device of family f to a project that has the family's group.
int addOne(Project &p, Family f)
{
    // Reuses the family's group when one exists, otherwise builds it the way projectWithDevices
    // does. It returns addDevice's result: the new device id, or -1 once the family holds
    // maxDevices devices.
    int g = p.groupIndexOfCode(familyInfo(f).groupCode);
    // A negative index means the project has no group with this code yet.
    if (g < 0) {
        TreeGroup group;
        group.node.id = ++p.LastID;
        group.node.code = familyInfo(f).groupCode;
        group.node.text = QString::fromLatin1(familyInfo(f).caption);
        p.groups.append(group);
        p.Kennung.append(group.node.code);
        g = p.groups.size() - 1;
    }
    return p.addDevice(g);
}

} // namespace

// The first device's Kennung entry, read by its id, must be the type code, and its node text must
// be the caption. Its link address must carry the default bus address, with port 2001 for PK1 and
// 2004 for every other family.
TEST(FamilyTable, CodesCaptionsMaximaAndAddresses)
{
    test::TestHome home;
    for (const FamilyRow &row : kFamilyRows) {
        SCOPED_TRACE(row.caption);
        const FamilyInfo &info = familyInfo(row.family);
        EXPECT_EQ(info.groupCode, row.groupCode);
        EXPECT_STREQ(info.caption, row.caption);
        EXPECT_EQ(info.typeCode, row.typeCode);
        EXPECT_EQ(info.maxDevices, row.maxDevices);
        EXPECT_EQ(info.defaultAddress, row.defaultAddress);

        // A new device gets the default address, and the link address follows it.
        Project p;
        // Each row uses a fresh Project, so devices added for earlier rows never count here.
        const int id = addOne(p, row.family);
        ASSERT_GE(id, 0);
        EXPECT_EQ(p.Kennung[id], row.typeCode);
        EXPECT_EQ(p.nodeById(id)->text, QString::fromLatin1(row.caption));
        const auto link = p.selectedLinkAddress(row.family);
        if (row.defaultAddress < 0) {
            EXPECT_FALSE(link.has_value());
        } else {
            ASSERT_TRUE(link.has_value());
            EXPECT_EQ(link->busAddress, row.defaultAddress);
            EXPECT_EQ(link->port, row.family == Family::PK1 ? 2001 : 2004);
        }
    }
}

// Filling a family to maxDevices and trying once more must fail with -1. QVx, JG1 and ZLx pools
// then hold exactly maxDevices records, and every other pool holds one more, so 32 TY4 devices
// give 33 records.
TEST(FamilyTable, AddingStopsAtTheMaximumAndPoolsGrowByTheirRule)
{
    test::TestHome home;
    for (const FamilyRow &row : kFamilyRows) {
        SCOPED_TRACE(row.caption);
        Project p;
        for (int i = 0; i < row.maxDevices; ++i)
            ASSERT_GE(addOne(p, row.family), 0);
        EXPECT_EQ(addOne(p, row.family), -1);
        EXPECT_EQ(p.count(row.family), row.maxDevices);
        const bool exact = row.family == Family::QVx || row.family == Family::JG1
                           || row.family == Family::ZLx;
        EXPECT_EQ(p.poolSize(row.family), row.maxDevices + (exact ? 0 : 1));
    }
}

// Interleaving ZLx and TY4 shows both pool rules at once: four ZLx devices leave four records,
// while four TY4 devices leave five, and the fifth equals a default-constructed TTY4.
TEST(DefaultRecords, FourthZLxLeavesFourRecordsFourthTY4LeavesFive)
{
    test::TestHome home;
    Project p;
    for (int i = 0; i < 4; ++i) {
        addOne(p, Family::ZLx);
        addOne(p, Family::TY4);
    }
    EXPECT_EQ(p.pools.ZLx.records.size(), 4u);
    EXPECT_EQ(p.pools.TY4.records.size(), 5u);
    EXPECT_EQ(p.pools.TY4.knoten, 3);
    // The spare record stays zero-filled.
    EXPECT_EQ(p.pools.TY4.records[4], TTY4());
}

// Adds one device of every family, then spot-checks each first record against fixed default
// values.
TEST(DefaultRecords, HeadsOfEveryFamily)
{
    test::TestHome home;
    Project p;
    for (const FamilyRow &row : kFamilyRows)
        addOne(p, row.family);
    const auto &pl = p.pools;

    EXPECT_EQ(pl.KV16.records[0].Geradr_KV16, 64);
    EXPECT_EQ(pl.KV16.records[0].Seriennummer_KV16, "9912999");
    EXPECT_EQ(pl.KV16.records[0].Relaisname_KV16[16], "Relais-16");

    const TPK1 &pk1 = pl.PK1.records[0];
    EXPECT_EQ(pk1.Port_PK1, 2001);
    EXPECT_EQ(pk1.Protokoll_PK1, 2);
    EXPECT_EQ(pk1.Intervall_PK1, 255);

    const TGK3V &gk = pl.GK3V.records[0];
    // The GK3V record name and the GK3V node text are checked against different strings, so the
    // record default and the family caption are set independently.
    EXPECT_EQ(gk.Geraetename_GK3V, "GK3V Sample Module");
    EXPECT_EQ(p.groups[p.groupIndexOfCode(1018)].devices[0].text, "GK3V Sampler Module");
    EXPECT_EQ(gk.Kennung_HW_GK3V, 11);
    EXPECT_EQ(gk.Kennung_FW_GK3V, 172);
    EXPECT_EQ(gk.Firmware_GK3V, "11");
    EXPECT_EQ(gk.Sound_GK3V[4][61][16], 0);

    const TPZLx &zl = pl.ZLx.records[0];
    EXPECT_EQ(zl.Kennung_FW_ZLx, 154);
    EXPECT_EQ(zl.Events_ZLx, 36);
    EXPECT_EQ(zl.Zeitkorrektur_ZLx, 24);
    EXPECT_TRUE(zl.Option_ZLx[6]);
    EXPECT_FALSE(zl.Option_ZLx[5]);
    EXPECT_EQ(zl.Startdatum_ZLx[1], "01.01.2024");
    EXPECT_EQ(zl.Enddatum_ZLx[252], "31.12.2050");
    EXPECT_EQ(zl.NTP_Error_ZLx, 22000);
    EXPECT_EQ(zl.DCFOut_ZLx, 255);
    EXPECT_EQ(zl.IP_ZLx, "192.168.0.244");

    const TPQVx &qv = pl.QVx.records[0];
    EXPECT_EQ(qv.Firmware_QVx, "QVx-X32A4-xx");
    EXPECT_EQ(qv.IP_QVx, "192.168.0.254");
    EXPECT_TRUE(qv.Option_QVx[3]);
    EXPECT_FALSE(qv.Option_QVx[1]);
    EXPECT_EQ(qv.MAC_QVx, "FF-FF-FF-FF-FF-FF");
    EXPECT_EQ(qv.Subnet_QVx, "255.255.255.0");
    EXPECT_EQ(qv.Zeitzone_QVx, 14);

    const TJG1 &jg = pl.JG1.records[0];
    EXPECT_EQ(jg.Kennung_FW_JG1, 96);
    EXPECT_EQ(jg.PowerOn_JG1, 22000);
    EXPECT_EQ(jg.MAC_Gateway, "00-00-00-00-00-00");
    EXPECT_FALSE(jg.IP_NTP_JG1.isEmpty());

    const TPW16 &pw = pl.PW16.records[0];
    EXPECT_EQ(pw.Eingangsname_PW16[16], "Eingang-16");
    EXPECT_EQ(pw.Pegel_Aus_PW16[1], 4095);
    EXPECT_EQ(pw.Vorrang_PW16[16], 255);
    EXPECT_EQ(pw.Zieladr_PW16, 96);

    const TTY4 &ty = pl.TY4.records[0];
    EXPECT_EQ(ty.Tastenname_TY4[4], "Taste-4");
    EXPECT_EQ(ty.Beepzeit_TY4[1], 10);
    EXPECT_TRUE(ty.Bistabil_TY4[2]);
    EXPECT_TRUE(ty.Nachtlicht_TY4[3]);

    const TWE1 &we = pl.WE1.records[0];
    EXPECT_EQ(we.Maxpins_WE1, 50);
    EXPECT_EQ(we.Testzeit_WE1, 500);
    EXPECT_EQ(we.Belegung_WE1[37], 37);

    const THT2 &ht2 = pl.HT2.records[0];
    EXPECT_EQ(ht2.Ereignisname_HT2[16], "Ereignis-16");
    EXPECT_EQ(ht2.Einzeit_HT2[1], "00:00");
    EXPECT_EQ(ht2.Vorrang_HT2[5], 255);
    EXPECT_EQ(ht2.Seriennummer_HT2, "9912999");

    EXPECT_EQ(pl.KX8.records[0].Firmware_KX8, "11");
    EXPECT_EQ(pl.HT4.records[0].Lampenadr_HT4[240], false);
    EXPECT_EQ(pl.XU20.records[0].Zieladr_XU20, 96);
    EXPECT_EQ(pl.Y16.records[0].Zieladr_Y16, 75);
    EXPECT_EQ(pl.Y16.records[0].Watchdog_Y16, 22000);
    // The D8 record must equal a default-constructed TPD8, so adding a D8 device sets no field.
    EXPECT_EQ(pl.D8.records[0], TPD8());
}

// Sprache is read when a record is created. The first KV16, TY4, HT2 and PW16, made with Sprache
// false, get English channel names. The second KV16, made after setting it true, gets "Relais-7",
// and the earlier records keep their English names.
TEST(DefaultRecords, ChannelNamesKeepTheLanguageOfTheirCreation)
{
    test::TestHome home;
    app().Sprache = false;
    Project p;
    addOne(p, Family::KV16);
    addOne(p, Family::TY4);
    addOne(p, Family::HT2);
    addOne(p, Family::PW16);
    app().Sprache = true;
    addOne(p, Family::KV16);
    EXPECT_EQ(p.pools.KV16.records[0].Relaisname_KV16[7], "Relay 7");
    EXPECT_EQ(p.pools.KV16.records[1].Relaisname_KV16[7], "Relais-7");
    EXPECT_EQ(p.pools.TY4.records[0].Tastenname_TY4[1], "Button 1");
    EXPECT_EQ(p.pools.HT2.records[0].Ereignisname_HT2[12], "Event 12");
    EXPECT_EQ(p.pools.PW16.records[0].Eingangsname_PW16[3], "Input 3");
}

// Removing the device at index 1 of the KV16 group shifts the record that was third into slot 1
// with its name, drops the count to two and leaves the link address at the default 64.
TEST(DefaultRecords, RemovingADeviceKeepsTheOthersRecords)
{
    test::TestHome home;
    Project p;
    for (int i = 0; i < 3; ++i)
        addOne(p, Family::KV16);
    p.pools.KV16.records[2].Geraetename_KV16 = "third";
    ASSERT_TRUE(p.removeDevice(p.groupIndexOfCode(1010), 1));
    EXPECT_EQ(p.count(Family::KV16), 2);
    EXPECT_EQ(p.pools.KV16.records[1].Geraetename_KV16, "third");
    EXPECT_EQ(p.selectedLinkAddress(Family::KV16)->busAddress, 64);
}
