#include "pages/clocks/zlxdescription.h"

#include "pages/clocks/clockcodecs.h"
#include "pages/clocks/clocktime.h"
#include "pages/clocks/zlxcodecs.h"
#include "pages/common/core/identitytextcodec.h"

namespace vc {

namespace {

using F = FieldsOf<TPZLx>;
using C = ClockFieldsOf<TPZLx>;
using Z = ZlxFieldsOf<TPZLx>;
using Block = MemoryBlock<TPZLx>;

QString defaultName()
{
    return QStringLiteral("ZLx NTP/DCF Master Clock");
}

// The name: a device whose first eight name bytes are erased holds no name (the
// default is taken); the compare leaves the name alone while the record holds the
// default or an erased name, which a Send replaces anyway.
class ZlxNameCodec : public FixedTextCodec<TPZLx>
{
public:
    static constexpr int kErasedPrefix = 8;
    ZlxNameCodec() : FixedTextCodec<TPZLx>(32, -1, kZlxNameLength, slot(), defaultName()) {}
    static Slot<TPZLx, QString> slot() { return VC_SLOT(TPZLx, QString, Geraetename_ZLx); }

    void read(TPZLx &r, const FrameBytes &d) const override
    {
        QString text;
        decode(d, &text);
        r.Geraetename_ZLx = erasedName(d) ? defaultName() : text;
    }
    int compare(const TPZLx &r, const FrameBytes &d) const override
    {
        const QString own = r.Geraetename_ZLx;
        if (own.trimmed() == defaultName() || own.left(kZlxNameLength) == QString(kZlxNameLength, QChar(0xFF)))
            return NoDiff;
        QString text;
        decode(d, &text);
        return text != own.trimmed() ? FirstLine : NoDiff;
    }
    bool holdsValue(const FrameBytes &d) const override { return !erasedName(d); }

private:
    static bool erasedName(const FrameBytes &d)
    {
        for (int i = 0; i < kErasedPrefix; ++i) {
            if (d[32 - i] != 0xFF)
                return false;
        }
        return true;
    }
};

// The device type id, in the identity (Data[9]) and the protected memory (Data[17]): an
// id that is no ZLx's is reported and not kept, so it never decides the clock's model.
Field<TPZLx> typeIdField(int pos)
{
    return F::byte(pos, VC_SLOT(TPZLx, quint8, Kennung_FW_ZLx)).ranged(QStringLiteral("Kennung_FW_ZLx"), kZlxTypeZL4, kZlxTypeZL3);
}

Block identityBlock()
{
    Block block{QStringLiteral("42"), BlockAddress::numbered(42, 0, 0, 0), {}};
    block.fields.append(C::mac(2, +1, VC_SLOT(TPZLx, QString, MAC_ZLx),
                               {"- MAC-Adresse ZLx unterschiedlich!", "- MAC address of ZLx different!"}));
    block.fields.append(F::byte(8, VC_SLOT(TPZLx, quint8, Kennung_HW_ZLx),
                                {"- Board-Version unterschiedlich!", "- PCB Version different!"}));
    block.fields.append(typeIdField(9));
    block.fields.append(identityTextField(13, 20, VC_SLOT(TPZLx, QString, Firmware_ZLx),
                                          {"- Firmware unterschiedlich!", "- Firmware different!"}));
    return block;
}

// Data[10 + a] is protected-memory address a: the counters and the device id, which a
// compare keeps as a read does.
void addProtectedCountersAndId(Block &block)
{
    block.fields.append(Z::counter(10, VC_SLOT(TPZLx, qint32, PowerOn_ZLx)));
    block.fields.append(Z::counter(12, VC_SLOT(TPZLx, qint32, BrownOut_ZLx)));
    block.fields.append(Z::counter(14, VC_SLOT(TPZLx, qint32, Watchdog_ZLx)));
    block.fields.append(typeIdField(kZlxProtectedTypePos));
}

Block protectedBlock()
{
    Block block{QStringLiteral("98"), BlockAddress::numbered(98, 0, 0, 0), {}};
    addProtectedCountersAndId(block);
    block.fields.append(F::byte(16, VC_SLOT(TPZLx, quint8, Kennung_HW_ZLx),
                                {"- Board-Version unterschiedlich!", "- PCB version different!"}));
    block.fields.append(Z::serial(18, VC_SLOT(TPZLx, QString, Seriennummer_ZLx),
                                  {"- Seriennummer unterschiedlich!", "- Serial Number different!"}));
    return block;
}

// Options and served drivers are active-low: a set bit means "off".
const MessageText kOptionLines[9] = {
    {},
    {"- automatische Berechnung der Sommerzeit unterschiedlich!", "- automatic count of summer time different!"},
    {"- ganzjährige Sommerzeit manuell +1h unterschiedlich!", "- manual summer time +1h different!"},
    {"- SNTP-Synchronisation unterschiedlich!", "- SNTP Sync different!"},
    {"- DCF-Synchronisation unterschiedlich!", "- DCF Sync different!"},
    {"- DCF-Ausgang dauerhaft deaktiviert unterschiedlich!", "- DCF Out permanently deactivated different!"},
    {"- Schaltuhrfunktion unterschiedlich!", "- Switching functions different!"},
    {},
    {"- alle Schaltereignisse gesperrt unterschiedlich!", "- Block all events different!"},
};

Block settingsBlock()
{
    Block block{QStringLiteral("180"), BlockAddress::numbered(180, 100, 5, 5), {}};
    block.fields.append(F::constant(32, 255));
    block.fields.append(F::byte(31, VC_SLOT(TPZLx, quint8, Intervall_ZLx),
                                {"- Überwachungsintervall unterschiedlich!", "- Monitoring Interval different!"})
                            .number(QStringLiteral("EIntervall_ZLx"), NumberRule{1, 255, 240, 0}));
    block.fields.append(F::byte(30, VC_SLOT(TPZLx, quint8, Protokoll_ZLx),
                                {"- Protokoll unterschiedlich!", "- Protocol different!"}));
    block.fields.append(F::byte(29, VC_SLOT(TPZLx, quint8, Sperrzeit_ZLx),
                                {"- Sperrzeit des DCF-Ausgangs unterschiedlich!", "- Blocking time of DCF Out different!"})
                            .ranged(QStringLiteral("Sperrzeit_ZLx"), 0, 120, 15));
    // Written only: the device does not report the LCD view and the language back.
    block.fields.append(F::computed(28, [](const TPZLx &r) { return r.Ruheansicht_ZLx; }));
    block.fields.append(F::computed(24, [](const TPZLx &) { return quint8(app().Sprache ? 1 : 0); }));
    // An index into the 54 corrections; a device without a correction sends 255, kept as
    // the entry for none.
    block.fields.append(F::byte(22, VC_SLOT(TPZLx, quint8, Zeitkorrektur_ZLx),
                                {"- manuelle Uhrzeit-Korrektur unterschiedlich!", "- Manually time adjustment different!"})
                            .indexInto(QStringLiteral("Zeitkorrektur_ZLx"), kZlxCorrections)
                            .standingIn(255, kZlxNoCorrection));
    block.fields.append(Z::steppedCount(17, kZlxEventStep, kZLxEvents, kZlxEventStep,
                                        VC_SLOT(TPZLx, quint8, Events_ZLx),
                                        {"- Anzahl der Schaltereignisse unterschiedlich!",
                                         "- Number of switch events different!"})
                            .ranged(QStringLiteral("Events_ZLx"), kZlxEventStep, kZLxEvents, kZlxEventStep));
    block.fields.append(F::byte(16, VC_SLOT(TPZLx, quint8, Funktion_in1_ZLx),
                                {"- Funktion Eingang 1 unterschiedlich!", "- Function of input 1 different!"}));
    block.fields.append(F::byte(15, VC_SLOT(TPZLx, quint8, Funktion_in2_ZLx),
                                {"- Funktion Eingang 2 unterschiedlich!", "- Function of input 2 different!"}));
    const char *optionEditors[9] = {nullptr, "CB_Autosommer", "CB_plusStunde", "CB_SNTP_sync", "CB_DCF_sync",
                                    "CB_DCF_Out", "CB_Event", nullptr, "CB_Eventsperre"};
    for (int n = 1; n <= 8; ++n) {
        Field<TPZLx> option = F::clearBit(14, n - 1, VC_SLOT(TPZLx, bool, Option_ZLx[n]), kOptionLines[n]);
        // Option 7 has no use: carried as read, not compared.
        if (n == 7)
            option.diff = {};
        if (optionEditors[n])
            option.flag(QString::fromLatin1(optionEditors[n]));
        // A clock without the switching function has the switching clock off and every
        // event blocked, as the device may hold it otherwise; the model is read before
        // this block, so a Receive keeps the options put right and a Compare expects them.
        if (n == 6)
            option.forcedWhile(QStringLiteral("Option_ZLx[6]"), zlxWithoutSwitching, false);
        if (n == 8)
            option.forcedWhile(QStringLiteral("Option_ZLx[8]"), zlxWithoutSwitching, true);
        // SNTP and DCF synchronisation exclude each other.
        if (n == 3)
            option.then([](TPZLx &r) { if (r.Option_ZLx[3]) r.Option_ZLx[4] = false; });
        if (n == 4)
            option.then([](TPZLx &r) { if (r.Option_ZLx[4]) r.Option_ZLx[3] = false; });
        block.fields.append(option);
    }
    // The summer-time state is the device's own (it changes with the season): carried
    // as read, never a difference.
    block.fields.append(F::byte(13, VC_SLOT(TPZLx, quint8, Sommerzeit_ZLx)));
    for (int n = 1; n <= 16; ++n) {
        block.fields.append(F::clearBit(n <= 8 ? 12 : 11, (n - 1) % 8, VC_SLOT(TPZLx, bool, KV16_ZLx[n]),
                                        {"- KV16 Relaistreiber %1 unterschiedlich!", "- KV16 Relay Driver %1 different!"}, n)
                                .flag(QStringLiteral("CBKV%1_ZLx").arg(n)));
    }
    block.fields.append(C::ip(8, -1, VC_SLOT(TPZLx, QString, Subnet_ZLx),
                              {"- Subnetzmaske unterschiedlich!", "- Subnet mask different!"})
                            .ip(QStringLiteral("E_Subnet_ZLx")));
    return block;
}

Block networkBlock()
{
    // The device IP (Data[32..29]) and port (Data[28..27]) are the clock page's.
    Block block{QStringLiteral("181"), BlockAddress::numbered(181, 101, 12, 12), {}};
    block.fields.append(C::ip(26, -1, VC_SLOT(TPZLx, QString, IP_Gateway),
                              {"- IP-Adresse Standard-Gateway unterschiedlich!",
                               "- IP Address of default gateway different!"})
                            .ip(QStringLiteral("E_IP_Gateway")));
    block.fields.append(C::mac(22, -1, VC_SLOT(TPZLx, QString, MAC_Gateway),
                               {"- MAC-Adresse Standard-Gateway unterschiedlich!",
                                "- MAC address of default gateway different!"}));
    block.fields.append(C::ip(16, -1, VC_SLOT(TPZLx, QString, IP_NTP),
                              {"- IP-Adresse NTP-Server unterschiedlich!", "- IP Address of NTP server different!"})
                            .ip(QStringLiteral("E_IP_NTP")));
    block.fields.append(F::byte(12, VC_SLOT(TPZLx, quint8, Zeitzone_ZLx),
                                {"- Zeitzone unterschiedlich!", "- Time Zone different!"})
                            .indexInto(QStringLiteral("Zeitzone_ZLx"), kTimeZones));
    return block;
}

Block nameBlock()
{
    // 30 bytes from Data[32] down, blank-padded; the record keeps 29 (the edit takes 26),
    // so the thirtieth is always a blank.
    Block block{QStringLiteral("185"), BlockAddress::numbered(185, 105, 3, 3), {}};
    block.fields.append(F::constant(3, ' '));
    Field<TPZLx> name = C::text(32, -1, kZlxNameLength, ZlxNameCodec::slot(),
                                {"- Gerätename unterschiedlich!", "- Name of device different!"}, defaultName());
    name.codec = std::make_shared<ZlxNameCodec>();
    block.fields.append(name.text(QStringLiteral("EName_ZLx"), 26).unsetNamed(QStringLiteral("Geraetename_ZLx")));
    return block;
}

// Command 99 with the factory code; only the ZLx's own type ids and a set board version are
// sent, the serial number is checked as on every clock, and the record takes what is sent.
FactoryWrites zlxFactoryWrites()
{
    FactoryWrites f;
    f.askOverwrite();
    f.recordFollows = true;
    f.deviceId.number = deviceIdEither(kZlxTypeZL4, kZlxTypeZL3);
    f.board.number = boardVersionRange(0, 254); // 255 is an erased byte: no board version
    f.serial = FactorySerialRule::checked();
    return f;
}

PageServices zlxServices()
{
    PageServices s = servicesOf<TPZLx>();
    s.names = PanelNames::forOutputModule(s.suffix);
    PanelNames &n = s.names;
    n.receive = QStringLiteral("BReceive");
    n.compare = QStringLiteral("BCompare");
    n.send = QStringLiteral("BSend");
    n.busTestEverySecond = QStringLiteral("CBBustest_ZLx");
    n.addressCaption = QStringLiteral("LAdr1");
    useClockBusTest(s, "alle 2s", "Each two seconds");
    s.identityDisplay = {networkClockBoardVersion(), QStringLiteral("ZLx-X32A4-xx")};
    // Factory data with command 99 and the factory code; the record takes what is sent.
    n.board = QStringLiteral("E_Board");
    n.changeBoard = QStringLiteral("BChangeP");
    n.boardShown = QStringLiteral("LPCB2");
    n.deviceId = QStringLiteral("EGeraetekennung");
    n.changeId = QStringLiteral("BChangeK");
    n.serial = QStringLiteral("E_SN");
    n.changeSerial = QStringLiteral("BChangeS");
    n.serialShown = QStringLiteral("LSN1");
    // "Empfangen" reads the protected memory; status and setup are the page's own buttons.
    n.identity = QStringLiteral("BEmpfangen");
    n.counters.clear();
    n.setup.clear();
    // The monitoring interval: 240 on, 255 off (its group is not shown on this page).
    n.monitoringGroup = QStringLiteral("GB_VDE");
    n.monitoringState = QStringLiteral("Panel_0828");
    s.monitoring = true;
    s.factoryWrites = zlxFactoryWrites();
    s.resets = wordResets();
    return s;
}

} // namespace

const MemoryMap<TPZLx> &zlxMemoryMap()
{
    static const MemoryMap<TPZLx> map{identityBlock(), settingsBlock(), networkBlock(), nameBlock()};
    return map;
}

const MemoryBlock<TPZLx> &zlxProtectedBlock()
{
    static const MemoryBlock<TPZLx> block = protectedBlock();
    return block;
}

const MemoryBlock<TPZLx> &zlxIdentityKeptBlock()
{
    static const MemoryBlock<TPZLx> block{QStringLiteral("42"), BlockAddress::numbered(42, 0, 0, 0), {typeIdField(9)}};
    return block;
}

const MemoryBlock<TPZLx> &zlxProtectedKeptBlock()
{
    static const MemoryBlock<TPZLx> block = [] {
        Block b{QStringLiteral("98"), BlockAddress::numbered(98, 0, 0, 0), {}};
        addProtectedCountersAndId(b);
        return b;
    }();
    return block;
}

const ClockProtocol &zlxProtocol()
{
    static const ClockProtocol protocol = [] {
        ClockProtocol p;
        p.familyCode = 153;
        p.busAddress = 27;
        p.dstWriteFirst = 106;
        p.dstReadFirst = 186;
        p.dstWriteMarker = 12;
        p.dstReadMarker = 12;
        p.setupRestartByte = 0;
        p.compareCaptionEnglish = "Comparing data at ";
        p.writeCaptionEnglish = "Writing data into ";
        p.overwriteQuestionEnglish = "Do you wanna overwriting then device memory and restart the device now?";
        // The ZLx takes its network block on the settings block's reply, like any block.
        p.networkPaceMs = 0;
        p.identityTypePos = 9;
        return p;
    }();
    return protocol;
}

const PageDescription<TPZLx> &zlxDescription()
{
    static const PageDescription<TPZLx> description = [] {
        PageDescription<TPZLx> d;
        d.memory = &zlxMemoryMap();
        d.services = zlxServices();
        d.monitoring = &TPZLx::Intervall_ZLx;
        d.nameBlock = kZlxNameBlock;
        d.mac = &TPZLx::MAC_ZLx;
        d.shownDeviceId = zlxShownTypeId;
        return d;
    }();
    return description;
}

QString zlxModel(int typeId)
{
    if (typeId == kZlxTypeZL4)
        return QStringLiteral("ZL4");
    return typeId == kZlxTypeZL3 ? QStringLiteral("ZL3") : QStringLiteral("ZLx");
}

void noteZlxModel(TPZLx &r, int deviceTypeId)
{
    r.modelUnknown = !zlxTypeIdKnown(deviceTypeId);
    r.refusedTypeId = r.modelUnknown ? deviceTypeId : -1;
}

int zlxShownTypeId(const TPZLx &r)
{
    return zlxModelUnknown(r) && r.refusedTypeId >= 0 ? r.refusedTypeId : r.Kennung_FW_ZLx;
}

bool zlxEventCountValid(int count)
{
    return count >= kZlxEventStep && count <= kZLxEvents && count % kZlxEventStep == 0;
}

std::optional<int> zlxEventCountOf(const FrameBytes &d)
{
    return zlxEventCountValid(d[17]) ? std::optional<int>(d[17]) : std::nullopt;
}

} // namespace vc
