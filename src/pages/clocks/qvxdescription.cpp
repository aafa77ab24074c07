/*
 * Describes the QVx clock as data for the shared clock page. Three memory blocks tie frame bytes
 * to record members together with their difference messages. The page services name the panels and
 * define the factory writes and counter resets, and the description ties the map and services
 * together. The map, protocol and description are each built once, on the first call of their
 * accessor, and kept in function-local statics. Two of the name block's active-low option bits
 * depend on other record values: manual summer time is compared only while automatic summer time
 * is off, and a QV3 forces its non-inverted option.
 */
#include "pages/clocks/qvxdescription.h"

#include "pages/clocks/clockcodecs.h"
#include "pages/clocks/clocktime.h"
#include "pages/common/core/identitytextcodec.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TPQVx>;
using C = ClockFieldsOf<TPQVx>;
using Block = MemoryBlock<TPQVx>;

QString defaultName()
{
    return QStringLiteral("QVx NTP to DCF Converter");
}

// "Summer time all year" counts only while automatic summer time is off.
class ManualSummerCodec : public ClearBitCodec<TPQVx>
{
public:
    using ClearBitCodec<TPQVx>::ClearBitCodec;
    int compare(const TPQVx &r, const FrameBytes &d) const override
    {
        // While automatic summer time is on, the manual bit never reports a difference, whatever
        // the device holds. Only with automatic summer time off does the inherited compare run.
        return r.Option_QVx[1] ? NoDiff : ClearBitCodec<TPQVx>::compare(r, d);
    }
};

Block identityBlock()
{
    Block block{QStringLiteral("42"), BlockAddress::numbered(42, 0, 0, 0), {}};
    block.fields.append(C::mac(2, +1, VC_SLOT(TPQVx, QString, MAC_QVx),
                               {"- MAC-Adresse QVx unterschiedlich!", "- MAC address of QVx different!"}));
    // Valid range 0..120; 15 is the ranged field's last argument.
    block.fields.append(F::byte(8, VC_SLOT(TPQVx, quint8, Sperrzeit_QVx),
                                {"- Sperrzeit des DCF-Ausgangs unterschiedlich!", "- Blocking time of DCF Out different!"})
                            .ranged(QStringLiteral("Sperrzeit_QVx"), 0, 120, 15));
    // No difference message is given, so this byte is carried along without being reported in a
    // compare.
    block.fields.append(F::byte(10, VC_SLOT(TPQVx, quint8, Sommerzeit_QVx)));
    block.fields.append(F::byte(11, VC_SLOT(TPQVx, quint8, Intervall_QVx),
                                {"- Überwachungsintervall unterschiedlich!", "- Monitoring Interval different!"}));
    block.fields.append(F::byte(12, VC_SLOT(TPQVx, quint8, Kennung_FW_QVx)));
    block.fields.append(identityTextField(13, 20, VC_SLOT(TPQVx, QString, Firmware_QVx),
                                          {"- Firmware unterschiedlich!", "- Firmware different!"}));
    return block;
}

Block networkBlock()
{
    // The device IP (Data[32..29]) and port (Data[28..27]) are the clock page's: a write
    // sends the desired address and a compare checks that one.
    Block block{QStringLiteral("21"), BlockAddress::numbered(21, 1, 0, 62), {}};
    block.fields.append(C::ip(26, -1, VC_SLOT(TPQVx, QString, IP_Gateway),
                              {"- IP-Adresse Standard-Gateway unterschiedlich!",
                               "- IP Address of default gateway different!"})
                            .ip(QStringLiteral("E_IP_Gateway")));
    block.fields.append(C::mac(22, -1, VC_SLOT(TPQVx, QString, MAC_Gateway),
                               {"- MAC-Adresse Standard-Gateway unterschiedlich!",
                                "- MAC address of default gateway different!"}));
    block.fields.append(C::ip(16, -1, VC_SLOT(TPQVx, QString, IP_NTP),
                              {"- IP-Adresse NTP-Server unterschiedlich!", "- IP Address of NTP server different!"})
                            .ip(QStringLiteral("E_IP_NTP")));
    block.fields.append(F::byte(12, VC_SLOT(TPQVx, quint8, Zeitzone_QVx),
                                {"- Zeitzone unterschiedlich!", "- Time Zone different!"})
                            .indexInto(QStringLiteral("Zeitzone_QVx"), kTimeZones));
    return block;
}

Block nameBlock()
{
    Block block{QStringLiteral("25"), BlockAddress::numbered(25, 5, 0, 62), {}};
    // defaultName() is the text used for the name when none is set. The same length bounds both
    // the frame field and the edit box.
    block.fields.append(C::text(32, -1, kQvxNameLength, VC_SLOT(TPQVx, QString, Geraetename_QVx),
                                {"- Gerätename unterschiedlich!", "- Name of device different!"}, defaultName())
                            .text(QStringLiteral("EName_QVx"), kQvxNameLength)
                            .unsetNamed(QStringLiteral("Geraetename_QVx")));
    // The option byte is active-low: a set bit means the option is off.
    block.fields.append(F::clearBit(3, 0, VC_SLOT(TPQVx, bool, Option_QVx[1]),
                                    {"- automatische Berechnung der Sommerzeit unterschiedlich!",
                                     "- automatic count of summer time different!"})
                            .flag(QStringLiteral("CB_Autosommer")));
    Field<TPQVx> manual = F::clearBit(3, 1, VC_SLOT(TPQVx, bool, Option_QVx[2]),
                                      {"- ganzjährige Sommerzeit manuell +1h unterschiedlich!",
                                       "- manual summer time +1h different!"});
    // The codec is swapped for ManualSummerCodec with the same byte, bit and slot, so reading and
    // writing stay the same and only the compare changes.
    manual.codec = std::make_shared<ManualSummerCodec>(3, 1, VC_SLOT(TPQVx, bool, Option_QVx[2]));
    block.fields.append(manual.flag(QStringLiteral("CB_plusStunde")));
    // A QV3 never inverts its output: option 3 ("not inverted") is on whatever the device
    // holds. The type id is read before this block.
    block.fields.append(F::clearBit(3, 2, VC_SLOT(TPQVx, bool, Option_QVx[3]),
                                    {"- Option DCF-Ausgang invertieren unterschiedlich!", "- Inverting DCF Out different!"})
                            .forcedWhile(QStringLiteral("Option_QVx[3]"),
                                         [](const TPQVx &r) { return r.Kennung_FW_QVx == kQvxTypeQV3; }, true));
    return block;
}

PageServices qvxServices()
{
    PageServices s = servicesOf<TPQVx>();
    // The bus-test panel is named as on the output modules; the run buttons carry no suffix.
    s.names = PanelNames::forOutputModule(s.suffix);
    PanelNames &n = s.names;
    n.receive = QStringLiteral("BReceive");
    n.compare = QStringLiteral("BCompare");
    n.send = QStringLiteral("BSend");
    n.busTestEverySecond = QStringLiteral("CBBustest_QVx");
    n.addressCaption = QStringLiteral("LAdr1");
    useClockBusTest(s, "jede Sekunde", "Every second");
    s.identityDisplay = {networkClockBoardVersion(), QStringLiteral("QVx-X32A4-xx")};
    // "Kennung lesen" asks for the factory report: device id, serial number, board version.
    s.serviceFactory = true;
    // The numbers are the report's layout in the reply frame.
    s.factoryIdentity = IdentityLayout::factoryReport(21, 11, 12);
    // Factory data over the service command, each value with its function byte; the
    // record takes what is sent (and what the device acknowledges).
    FactoryWrites &f = s.factoryWrites;
    f.askOverwrite();
    f.recordFollows = true;
    f.deviceId = {FactoryFrame::service({1}), clockTypeIds()};
    // The board value must lie in 0..65535 and be 210 or 215; any other value is rejected with the
    // message given.
    f.board = {FactoryFrame::service({4}, {}, 2),
               {0, 65535, {210, 215}, {"Die Board-Version muss 210 oder 215 sein!", "The board version must be 210 or 215!"}}};
    f.serialFrame = FactoryFrame::service({2});
    f.serial = FactorySerialRule::checked();
    // The service function 99 here is the one whose acknowledgement the factory tab checks as
    // kFactoryReset.
    f.reset = FactoryFrame::service({99}, {}, 0);
    // A counter is cleared by command 17 with the counter's byte (5, 7, 9), no code.
    s.resets = {{"RB1", "Power-On", FactoryFrame::plain({17, 62, 0, 5})},
                {"RB2", "Brown-Out", FactoryFrame::plain({17, 62, 0, 7})},
                {"RB3", "Watchdog", FactoryFrame::plain({17, 62, 0, 9})}};
    return s;
}

} // namespace

const MemoryMap<TPQVx> &qvxMemoryMap()
{
    // The list order must match QvxBlock, because kQvxNameBlock (2) picks the name block out of
    // this map.
    static const MemoryMap<TPQVx> map{identityBlock(), networkBlock(), nameBlock()};
    return map;
}

const ClockProtocol &qvxProtocol()
{
    static const ClockProtocol protocol; // the defaults are the QVx's
    return protocol;
}

const PageDescription<TPQVx> &qvxDescription()
{
    static const PageDescription<TPQVx> description = [] {
        PageDescription<TPQVx> d;
        d.memory = &qvxMemoryMap();
        d.projectFields.append(F::value(VC_SLOT(TPQVx, QString, Subnet_QVx)).text(QStringLiteral("E_Subnet_QVx"), 15));
        d.services = qvxServices();
        d.nameBlock = kQvxNameBlock;
        d.mac = &TPQVx::MAC_QVx;
        // A zero port in a record becomes the shared default port, and an empty IP becomes the
        // address given on the next line.
        d.zeroPortBecomes = defaults::kPort;
        d.emptyIpBecomes = "192.168.0.254";
        return d;
    }();
    return description;
}

QString qvxModel(int typeId)
{
    // Any id other than 150, 151 or 152, 0 included, gives the generic "QVx".
    switch (typeId) {
    case 150: return QStringLiteral("QV1");
    case 151: return QStringLiteral("QV2");
    case 152: return QStringLiteral("QV3");
    default: return QStringLiteral("QVx");
    }
}

bool qvxFirmwareTooOld(const QString &firmware)
{
    // The version is read from fixed places, after the pattern "QVx-X32A4-1.04": index 10 holds
    // the major digit and indices 12..13 the minor. Texts shorter than 14 characters, or with
    // another major digit, are never too old. So "…-1.04" gives 4, which is too old, "…-1.12"
    // gives 12, which isn't, and "…-2.05" is never too old.
    if (firmware.size() < 14 || firmware.at(10) != QLatin1Char('1'))
        return false;
    bool ok = false;
    // A minor version that isn't a number sets ok to false, and the text is then not counted as
    // too old.
    const int minor = firmware.mid(12, 2).toInt(&ok);
    return ok && minor >= 1 && minor <= 11;
}

} // namespace vc
