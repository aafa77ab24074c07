/*
 * Builds Project objects for the project-file tests. projectWithDevices makes one tree group per
 * families() entry, in the order families() yields them. It takes each group's id from LastID,
 * records its code in Kennung, and then calls addDevice, which grows the pools.
 * projectAwayFromDefaults starts from one device per family and adds a second ZLx. It then passes
 * the first record of each pool, plus the second ZLx record, to a fill overload that writes fixed
 * values unlike the defaults, and renames every device node. The fill overloads only assign
 * fields, so the records they touch must already exist.
 */
#include "projectfixture.h"

#include "shell/core/appstate.h"

namespace vc::test {

// A perFamily of zero or less leaves every group empty, because the inner loop then runs no times.
// A larger value is cut to the family's maxDevices, so perFamily 3 gives one device for a family
// whose maximum is 1.
std::unique_ptr<Project> projectWithDevices(int perFamily)
{
    auto p = std::make_unique<Project>();
    p->Importpfad = QStringLiteral("/import/");
    p->Exportpfad = QStringLiteral("/export/");
    for (const FamilyInfo &info : families()) {
        TreeGroup g;
        // Pre-incrementing gives the group the next unused id and leaves LastID equal to the
        // highest id handed out.
        g.node.id = ++p->LastID;
        g.node.code = info.groupCode;
        g.node.text = QString::fromLatin1(info.caption);
        p->groups.append(g);
        // Kennung gets one entry for the new node in the same step that takes its id, and
        // records_test reads Kennung by node id.
        p->Kennung.append(info.groupCode);
        // groups.size() - 1 is the index of the group just appended, so every device lands in this
        // family's group.
        for (int i = 0; i < std::min(perFamily, info.maxDevices); ++i)
            p->addDevice(p->groups.size() - 1);
    }
    return p;
}

namespace {

// Joins a Latin-1 stem and a decimal number with no separator of its own, so txt("Licht ", 3)
// gives "Licht 3"; the stems carry their own trailing space.
QString txt(const char *stem, int k)
{
    return QString::fromLatin1(stem) + QString::number(k);
}

// Channel arrays are filled from index 1 to 16, so index 0 is never written. For k = 8 the mode is
// 8 % 8 = 0, the target code 108, the levels 1008 and 2008, the correction -8, and the release
// false because 8 is even. Names, Pegel_Aus and Vorrang all differ from the defaults records_test
// expects (Eingang-16, 4095, 255).
void fill(TPW16 &r)
{
    r.Geraetename_PW16 = "Eingänge Keller";
    r.Firmware_PW16 = "PW16-X32A4-1.07";
    r.Seriennummer_PW16 = "2403017";
    r.Kennung_HW_PW16 = 12;
    r.Kennung_FW_PW16 = 161;
    r.Port_PW16 = 2010;
    r.IP_PW16 = "10.0.0.7";
    r.Geradr_PW16 = 83;
    r.Intervall_PW16 = 60;
    r.Zieladr_PW16 = 98;
    for (int k = 1; k <= 16; ++k) {
        r.Eingangsname_PW16[k] = txt("Fühler ", k);
        r.Betriebsart_PW16[k] = quint8(k % 8);
        r.Zielcode_PW16[k] = quint8(100 + k);
        r.Pegel_Ein_PW16[k] = quint16(1000 + k);
        r.Pegel_Aus_PW16[k] = quint16(2000 + k);
        r.Korr_PW16[k] = -k;
        r.Vorrang_PW16[k] = quint8(k);
        r.Freigabe_PW16[k] = k % 2 == 1;
    }
    r.Protokoll_PW16 = 1;
}

// Bistabil and Nachtlicht are set false and Beepzeit to 21 to 24, where the default record has
// true and 10.
void fill(TTY4 &r)
{
    r.Geraetename_TY4 = "Taster Flur";
    r.Firmware_TY4 = "TY4-2.01";
    r.Seriennummer_TY4 = "2311002";
    r.Kennung_HW_TY4 = 11;
    r.Kennung_FW_TY4 = 162;
    r.Port_TY4 = 2005;
    r.IP_TY4 = "10.0.0.8";
    r.Geradr_TY4 = 101;
    r.Intervall_TY4 = 30;
    r.Zieladr_TY4 = 97;
    r.Beeper_TY4 = true;
    for (int k = 1; k <= 4; ++k) {
        r.Tastenname_TY4[k] = txt("Licht ", k);
        r.Tastendruckzeit_TY4[k] = quint16(k * 100);
        r.Beepzeit_TY4[k] = quint8(20 + k);
        r.Bistabil_TY4[k] = false;
        r.Nachtlicht_TY4[k] = false;
        r.Zielcode_TY4[k] = quint8(40 + k);
        r.Vorrang_TY4[k] = quint8(k);
    }
    r.Protokoll_TY4 = 0;
}

// Belegung is written in reverse as 51 - k, so pin 1 maps to 50 and pin 37 to 14, where the
// default maps 37 to itself. Maxpins 25 and Testzeit 1200 also differ from the defaults 50 and
// 500.
void fill(TWE1 &r)
{
    r.Geraetename_WE1 = "Prüfer";
    r.Firmware_WE1 = "WE1-1.0";
    r.Seriennummer_WE1 = "2201001";
    r.Kennung_HW_WE1 = 10;
    r.Kennung_FW_WE1 = 171;
    r.Port_WE1 = 2006;
    r.IP_WE1 = "10.0.0.9";
    r.Geradr_WE1 = 150;
    r.Maxpins_WE1 = 25;
    r.Testzeit_WE1 = 1200;
    r.Protokoll_WE1 = 3;
    for (int k = 1; k <= 50; ++k)
        r.Belegung_WE1[k] = quint8(51 - k);
}

// Port 2002 and Intervall 120 differ from the PK1 defaults of 2001 and 255.
void fill(TPK1 &r)
{
    r.Geraetename_PK1 = "DALI Saal";
    r.Firmware_PK1 = "PK1-1.3";
    r.Seriennummer_PK1 = "2105004";
    r.Kennung_HW_PK1 = 13;
    r.Kennung_FW_PK1 = 164;
    r.Port_PK1 = 2002;
    r.IP_PK1 = "10.0.0.10";
    r.Geradr_PK1 = 5;
    r.Intervall_PK1 = 120;
}

// Internsensor is negated from the value already in the record rather than set, so it ends away
// from the default whichever value that is.
void fill(TXU20 &r)
{
    r.Geraetename_XU20 = "LCD Büro";
    r.Firmware_XU20 = "XU20-1.1";
    r.Seriennummer_XU20 = "2012005";
    r.Kennung_HW_XU20 = 14;
    r.Kennung_FW_XU20 = 163;
    r.Geradr_XU20 = 140;
    r.IP_XU20 = "10.0.0.11";
    r.Port_XU20 = 2007;
    r.Intervall_XU20 = 15;
    r.Zieladr_XU20 = 99;
    r.Bistabil_XU20 = true;
    r.Tastenname_XU20 = "Heizung";
    r.Tastendruckzeit_XU20 = 300;
    r.Beeper_XU20 = true;
    r.Beepzeit_XU20 = 50;
    r.Nachtlicht_XU20 = true;
    r.Freigabe_XU20 = true;
    r.Schaltschwelle_XU20 = 215;
    r.Hysterese_XU20 = 5;
    r.Korr_XU20 = 130;
    r.LCDZeile1_XU20 = "Büro 1";
    r.Zielcode1_XU20 = 11;
    r.Zielcode2_XU20 = 12;
    r.Zielcode3_XU20 = 13;
    r.Vorrang1_XU20 = 1;
    r.Vorrang2_XU20 = 2;
    r.Internsensor_XU20 = !r.Internsensor_XU20;
}

// Day d of event k is set when k + d is even, so event 1 switches on days 1, 3, 5 and 7. Times are
// padded to two digits, so event 5 gets "06:05" and "22:05" instead of the default "00:00".
void fill(THT2 &r)
{
    r.Geraetename_HT2 = "Zentrale";
    r.Firmware_HT2 = "HT2-3.0";
    r.Seriennummer_HT2 = "1909006";
    r.Kennung_HW_HT2 = 15;
    r.Kennung_FW_HT2 = 121;
    r.Port_HT2 = 2008;
    r.IP_HT2 = "10.0.0.12";
    r.Geradr_HT2 = 97;
    r.Intervall_HT2 = 240;
    for (int k = 1; k <= 16; ++k) {
        r.PW16_HT2[k] = k % 2 == 0;
        r.KV16_HT2[k] = k % 3 == 0;
        r.KX8_HT2[k] = k % 4 == 0;
        r.Status_HT2[k] = true;
        r.Ereignisname_HT2[k] = txt("Schaltung ", k);
        for (int d = 1; d <= 7; ++d)
            r.Schaltwochentag_HT2[k][d] = (k + d) % 2 == 0;
        r.Einzeit_HT2[k] = QStringLiteral("06:%1").arg(k, 2, 10, QLatin1Char('0'));
        r.Auszeit_HT2[k] = QStringLiteral("22:%1").arg(k, 2, 10, QLatin1Char('0'));
        r.Zielcode_HT2[k] = quint8(60 + k);
        r.Vorrang_HT2[k] = quint8(k);
    }
    r.Beeper_HT2 = true;
    r.Protokoll_HT2 = 4;
}

void fill(THT4 &r)
{
    r.Geraetename_HT4 = "Zentrale 4";
    r.Firmware_HT4 = "HT4-1.0";
    r.Seriennummer_HT4 = "2402007";
    r.Kennung_HW_HT4 = 16;
    r.Kennung_FW_HT4 = 122;
    r.Port_HT4 = 2009;
    r.IP_HT4 = "10.0.0.13";
    r.Geradr_HT4 = 242;
    r.Intervall_HT4 = 10;
}

void fill(TJG1 &r)
{
    r.Geraetename_JG1 = "Adapter Halle";
    r.Firmware_JG1 = "JG1-X32A4-1.04";
    r.Seriennummer_JG1 = "2301008";
    r.Kennung_HW_JG1 = 17;
    r.Kennung_FW_JG1 = 97;
    r.Port_JG1 = 2011;
    r.IP_JG1 = "10.0.0.14";
    r.IP_Gateway = "10.0.0.1";
    r.IP_NTP_JG1 = "10.0.0.2";
    r.MAC_JG1 = "00-11-22-33-44-55";
    r.MAC_Gateway = "66-77-88-99-AA-BB";
    r.Subnet_JG1 = "255.255.0.0";
    r.Option_JG1[1] = true;
    r.Option_JG1[2] = true;
    r.Option_JG1[3] = true;
    r.Zeitzone_JG1 = 3;
    r.Intervall_JG1 = 240;
}

// Option 1 is set and option 3 cleared, the reverse of the QVx defaults, and Zeitzone 20 differs
// from the default 14.
void fill(TPQVx &r)
{
    r.Geraetename_QVx = "Funkuhr Dach";
    r.Firmware_QVx = "QVx-X32A4-1.12";
    r.Seriennummer_QVx = "2208009";
    r.Kennung_HW_QVx = 210;
    r.Kennung_FW_QVx = 152;
    r.Port_QVx = 2012;
    r.IP_QVx = "10.0.0.15";
    r.IP_Gateway = "10.0.0.1";
    r.IP_NTP = "10.0.0.3";
    r.MAC_QVx = "00-11-22-33-44-56";
    r.MAC_Gateway = "66-77-88-99-AA-BC";
    r.Subnet_QVx = "255.0.0.0";
    r.Option_QVx[1] = true;
    r.Option_QVx[2] = true;
    r.Option_QVx[3] = false;
    r.Zeitzone_QVx = 20;
    r.Sperrzeit_QVx = 45;
    r.Intervall_QVx = 15;
}

void fill(TKX8 &r)
{
    r.Geraetename_KX8 = "Ausgänge Hof";
    r.Firmware_KX8 = "KX8-1.2";
    r.Seriennummer_KX8 = "2107010";
    r.Kennung_HW_KX8 = 18;
    r.Kennung_FW_KX8 = 165;
    r.Port_KX8 = 2013;
    r.IP_KX8 = "10.0.0.16";
    r.Geradr_KX8 = 180;
    r.Intervall_KX8 = 200;
}

// Only relays 1 to 8 become bistable; 9 to 16 keep what the record held. Code is filled as k * 10
// + j, so relay 3 slot 2 holds 32, and TagEndStunde counts down, 23 - 16 = 7 for relay 16.
void fill(TKV16 &r)
{
    r.Geraetename_KV16 = "Relais Keller";
    r.Protokoll_KV16 = 0;
    r.Firmware_KV16 = "KV16-X32A4-2.10";
    r.Seriennummer_KV16 = "2304011";
    r.Kennung_HW_KV16 = 19;
    r.Kennung_FW_KV16 = 160;
    r.Port_KV16 = 2014;
    r.IP_KV16 = "10.0.0.17";
    r.Geradr_KV16 = 70;
    r.Intervall_KV16 = 90;
    for (int k = 1; k <= 8; ++k)
        r.Bistabil_KV16[k] = true;
    for (int k = 1; k <= 16; ++k) {
        r.Relaisname_KV16[k] = txt("Lüfter ", k);
        r.EndStunde_KV16[k] = quint8(k);
        r.EndMinute_KV16[k] = quint8(k + 30);
        r.TagEndStunde_KV16[k] = quint8(23 - k);
        r.TagEndMinute_KV16[k] = quint8(59 - k);
        for (int j = 1; j <= 4; ++j)
            r.Code_KV16[k][j] = quint8(k * 10 + j);
        r.Start_KV16[k] = quint8(200 + k);
        r.Ende_KV16[k] = quint8(220 + k);
    }
}

// zl4 picks firmware id 153 for a ZL4 and 154 for a ZL3, and the default record carries 154.
// Options 5 on and 6 off are the reverse of the default pair.
void fill(TPZLx &r, bool zl4)
{
    r.Geraetename_ZLx = zl4 ? "Hauptuhr" : "Nebenuhr";
    r.Firmware_ZLx = "ZLx-X32A4-1.20";
    r.Seriennummer_ZLx = "2405012";
    r.Kennung_HW_ZLx = 215;
    r.Kennung_FW_ZLx = zl4 ? 153 : 154;
    r.Geradr_ZLx = 28;
    r.Port_ZLx = 2015;
    r.IP_ZLx = "10.0.0.18";
    r.IP_Gateway = "10.0.0.1";
    r.IP_NTP = "10.0.0.4";
    r.MAC_ZLx = "00-11-22-33-44-57";
    r.MAC_Gateway = "66-77-88-99-AA-BD";
    r.Subnet_ZLx = "255.255.255.128";
    r.Zeitzone_ZLx = 2;
    for (int o : {1, 2, 3, 4, 5, 8})
        r.Option_ZLx[o] = true;
    r.Option_ZLx[6] = false;
    r.Protokoll_ZLx = 3;
    r.Intervall_ZLx = 240;
    r.Sperrzeit_ZLx = 30;
    r.Zeitkorrektur_ZLx = 7;
    r.Ruheansicht_ZLx = 1;
    r.Option_ZLx[7] = true;
    r.Sommerzeit_ZLx = 1;
    if (!zl4)
        return; // a ZL3 has no relay list, inputs or events in the file
    for (int k = 1; k <= 16; ++k)
        r.KV16_ZLx[k] = true;
    r.Funktion_in1_ZLx = 4;
    r.Funktion_in2_ZLx = 5;
    r.Events_ZLx = 252;
    // Status flags 1 and 4 to 8 come from divisibility of e, while 2 and 3 are never written. Day
    // d is set when e + d is divisible by 3. The on time pads e % 60, so e = 75 gives "07:15", and
    // odd e gets an empty off time. The dates differ from the defaults 01.01.2024 and 31.12.2050.
    for (int e = 1; e <= kZLxEvents; ++e) {
        r.Uhrstatus_ZLx[e][1] = true;
        r.Uhrstatus_ZLx[e][6] = e % 2 == 0;
        r.Uhrstatus_ZLx[e][7] = e % 3 == 0;
        r.Uhrstatus_ZLx[e][8] = e % 5 == 0;
        r.Uhrstatus_ZLx[e][4] = e % 7 == 0;
        r.Uhrstatus_ZLx[e][5] = e % 4 == 0;
        for (int d = 1; d <= 7; ++d)
            r.Schaltwochentag_ZLx[e][d] = (e + d) % 3 == 0;
        r.Einschaltzeit_ZLx[e] = QStringLiteral("07:%1").arg(e % 60, 2, 10, QLatin1Char('0'));
        r.Ausschaltzeit_ZLx[e] = e % 2 ? QString() : QStringLiteral("18:00");
        r.Dauer_ZLx[e] = quint8(e % 60);
        r.Startdatum_ZLx[e] = "01.02.2025";
        r.Enddatum_ZLx[e] = "30.11.2030";
        r.Ereignisname_ZLx[e] = txt("Glocke ", e);
        r.Zielcode_ZLx[e] = quint8(e);
    }
}

// Only a few cells of the register-name and sound tables are written, including Sound[1][61][16]
// at the top of the last two indices; all other cells keep their defaults.
void fill(TGK3V &r)
{
    r.Geraetename_GK3V = "Orgel";
    r.Firmware_GK3V = "GK3V-1.5";
    r.Seriennummer_GK3V = "2003013";
    r.Kennung_HW_GK3V = 20;
    r.Kennung_FW_GK3V = 173;
    r.Geradr_GK3V = 153;
    r.IP_GK3V = "10.0.0.19";
    r.Port_GK3V = 2016;
    r.Registername_GK3V[1][7] = "Prinzipal 8'";
    r.Registername_GK3V[2][12] = "Gedackt 8'";
    r.Registername_GK3V[4][16] = "Subbaß 16'";
    r.Sound_GK3V[1][5][12] = 3;
    r.Sound_GK3V[1][61][16] = 16;
    r.Sound_GK3V[3][1][1] = 1;
    r.Sound_GK3V[4][44][9] = 7;
}

void fill(TPY16 &r)
{
    r.Geraetename_Y16 = "Schalter";
    r.Firmware_Y16 = "Y16-1.0";
    r.Seriennummer_Y16 = "1801014";
    r.Port_Y16 = 2017;
    r.IP_Y16 = "10.0.0.20";
    r.Geradr_Y16 = 50;
    r.Kennung_FW_Y16 = 48;
    r.Kennung_HW_Y16 = 21;
}

} // namespace

// projectWithDevices(1) gives one ZLx, so the extra addDevice below is what makes ZLx.records[1]
// exist for the ZL3 fill. Every node is then renamed from its id, so id 25 becomes "Gerät 25".
std::unique_ptr<Project> projectAwayFromDefaults()
{
    auto p = projectWithDevices(1);
    p->addDevice(p->groupIndexOfCode(familyInfo(Family::ZLx).groupCode));
    Pools &pl = p->pools;
    fill(pl.PW16.records[0]);
    fill(pl.TY4.records[0]);
    fill(pl.WE1.records[0]);
    fill(pl.PK1.records[0]);
    fill(pl.XU20.records[0]);
    fill(pl.HT2.records[0]);
    fill(pl.HT4.records[0]);
    fill(pl.JG1.records[0]);
    fill(pl.QVx.records[0]);
    fill(pl.KX8.records[0]);
    fill(pl.KV16.records[0]);
    fill(pl.ZLx.records[0], true);
    fill(pl.ZLx.records[1], false);
    fill(pl.GK3V.records[0]);
    fill(pl.Y16.records[0]);
    // Node texts differ from the captions, as after renaming.
    for (TreeGroup &g : p->groups)
        for (TreeNode &d : g.devices)
            d.text = QStringLiteral("Gerät %1").arg(d.id);
    return p;
}

} // namespace vc::test
