#include "pages/clocks/jg1description.h"

#include "pages/clocks/clockcodecs.h"
#include "pages/clocks/clocktime.h"
#include "pages/common/core/identitytextcodec.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TJG1>;
using C = ClockFieldsOf<TJG1>;
using Block = MemoryBlock<TJG1>;

QString defaultName()
{
    return QStringLiteral("JG1 LAN Adaptor");
}

// "Summer time all year" counts only while automatic summer time is off.
class ManualSummerCodec : public ClearBitCodec<TJG1>
{
public:
    using ClearBitCodec<TJG1>::ClearBitCodec;
    int compare(const TJG1 &r, const FrameBytes &d) const override
    {
        return r.Option_JG1[1] ? NoDiff : ClearBitCodec<TJG1>::compare(r, d);
    }
};

// The name moves as 29 blank-padded characters and the record keeps 27: reading keeps
// the first 27, and the compare looks at those, so a name the record can hold compares
// equal with what the device holds.
class NameCodec29 : public FixedTextCodec<TJG1>
{
public:
    NameCodec29()
        : FixedTextCodec<TJG1>(32, -1, kJg1NameFrameLength, slot(), defaultName())
    {
    }
    void read(TJG1 &r, const FrameBytes &d) const override
    {
        r.Geraetename_JG1 = held(d);
    }
    int compare(const TJG1 &r, const FrameBytes &d) const override
    {
        return held(d) != r.Geraetename_JG1.trimmed() ? FirstLine : NoDiff;
    }
    static Slot<TJG1, QString> slot() { return VC_SLOT(TJG1, QString, Geraetename_JG1); }

private:
    // The first 27 characters without the padding after them.
    QString held(const FrameBytes &d) const
    {
        QString text;
        return decode(d, &text) ? withoutPadding(text.left(kJg1NameLength)) : defaultName();
    }
};

Block identityBlock()
{
    Block block{QStringLiteral("42"), BlockAddress::numbered(42, 0, 0, 0), {}};
    block.fields.append(C::mac(2, +1, VC_SLOT(TJG1, QString, MAC_JG1),
                               {"- MAC-Adresse JG1 unterschiedlich!", "- MAC address of JG1 different!"}));
    block.fields.append(F::byte(11, VC_SLOT(TJG1, quint8, Intervall_JG1),
                                {"- Überwachungsintervall unterschiedlich!", "- Monitoring Interval different!"}));
    block.fields.append(F::byte(12, VC_SLOT(TJG1, quint8, Kennung_FW_JG1)));
    block.fields.append(identityTextField(13, 20, VC_SLOT(TJG1, QString, Firmware_JG1),
                                          {"- Firmware unterschiedlich!", "- Firmware different!"}));
    return block;
}

Block networkBlock()
{
    // The device IP and port are the clock page's: a write sends the desired address and
    // a compare checks that one.
    Block block{QStringLiteral("21"), BlockAddress::numbered(21, 1, 0, 62), {}};
    block.fields.append(C::ip(26, -1, VC_SLOT(TJG1, QString, IP_Gateway),
                              {"- IP-Adresse Standard-Gateway unterschiedlich!",
                               "- IP Address of default gateway different!"})
                            .ip(QStringLiteral("E_IP_Gateway")));
    block.fields.append(C::mac(22, -1, VC_SLOT(TJG1, QString, MAC_Gateway),
                               {"- MAC-Adresse Standard-Gateway unterschiedlich!",
                                "- MAC address of default gateway different!"}));
    block.fields.append(C::ip(16, -1, VC_SLOT(TJG1, QString, IP_NTP_JG1),
                              {"- IP-Adresse NTP-Server unterschiedlich!", "- IP Address of NTP server different!"})
                            .ip(QStringLiteral("E_IP_NTP_JG1")));
    block.fields.append(F::byte(12, VC_SLOT(TJG1, quint8, Zeitzone_JG1),
                                {"- Zeitzone unterschiedlich!", "- Time Zone different!"})
                            .indexInto(QStringLiteral("Zeitzone_JG1"), kTimeZones));
    return block;
}

Block nameBlock()
{
    Block block{QStringLiteral("25"), BlockAddress::numbered(25, 5, 0, 62), {}};
    Field<TJG1> name = C::text(32, -1, kJg1NameFrameLength, NameCodec29::slot(),
                               {"- Gerätename unterschiedlich!", "- Name of device different!"}, defaultName());
    name.codec = std::make_shared<NameCodec29>();
    block.fields.append(name.text(QStringLiteral("EName_JG1"), kJg1NameLength, kJg1NameFrameLength)
                            .unsetNamed(QStringLiteral("Geraetename_JG1")));
    // The option byte is active-low: a set bit means the option is off.
    block.fields.append(F::clearBit(3, 0, VC_SLOT(TJG1, bool, Option_JG1[1]),
                                    {"- automatische Berechnung der Sommerzeit unterschiedlich!",
                                     "- automatic count of summer time different!"})
                            .flag(QStringLiteral("CB_Autosommer")));
    Field<TJG1> manual = F::clearBit(3, 1, VC_SLOT(TJG1, bool, Option_JG1[2]),
                                     {"- ganzjährige Sommerzeit manuell +1h unterschiedlich!",
                                      "- manual summer time +1h different!"});
    manual.codec = std::make_shared<ManualSummerCodec>(3, 1, VC_SLOT(TJG1, bool, Option_JG1[2]));
    block.fields.append(manual.flag(QStringLiteral("CB_plusStunde")));
    block.fields.append(F::clearBit(3, 7, VC_SLOT(TJG1, bool, Option_JG1[3]),
                                    {"- Servicemode unterschiedlich!", "- Service mode different!"})
                            .flag(QStringLiteral("CB_Servicemode")));
    return block;
}

PageServices jg1Services()
{
    PageServices s = servicesOf<TJG1>();
    s.names = PanelNames::forOutputModule(s.suffix);
    PanelNames &n = s.names;
    n.busTestEverySecond = QStringLiteral("CBBustest_JG1");
    useClockBusTest(s, "jede Sekunde", "Every second");
    s.selectionKeepsPcTime = true;
    // Board version: 0 and 255 (not set) show nothing, another single digit keeps the label.
    s.identityDisplay.board.oneDigit = BoardVersionRule::Shape::Unchanged;
    s.identityDisplay.board.fixed = {{0, ""}, {255, ""}};
    // "Kennung lesen" asks for the factory report: device id, serial number, board version.
    s.serviceFactory = true;
    s.factoryIdentity = IdentityLayout::factoryReport(20, 11, 12);
    // Factory data over the service command: type id and board version are bytes 244 and
    // 243 of function 51; the record takes what is sent (and what the device acknowledges).
    FactoryWrites &f = s.factoryWrites;
    f.askOverwrite();
    f.recordFollows = true;
    f.deviceId = {FactoryFrame::service({51, 3, 244}, {62}), deviceIdEither(95, 96)};
    // 255 is an erased byte: no board version.
    f.board = {FactoryFrame::service({51, 3, 243}, {62}), boardVersionRange(0, 254)};
    f.serialFrame = FactoryFrame::service({2});
    f.serial = FactorySerialRule::checked();
    f.reset = FactoryFrame::service({99}, {}, 0);
    // The counters are words of the protected memory, cleared with the factory code.
    s.resets = wordResets();
    return s;
}

} // namespace

const MemoryMap<TJG1> &jg1MemoryMap()
{
    static const MemoryMap<TJG1> map{identityBlock(), networkBlock(), nameBlock()};
    return map;
}

const MemoryBlock<TJG1> &jg1SubnetBlock()
{
    // Command 101 reads, 110 writes: Data[2] the byte count, Data[3..4] the address; the
    // octets lie in Data[32] (first) down to Data[29].
    static const Block block = [] {
        Block b{QStringLiteral("subnet"), BlockAddress::bytes(101, 110, kJg1SubnetAddress, 4, 4), {}};
        b.fields.append(C::ip(32, -1, VC_SLOT(TJG1, QString, Subnet_JG1),
                              {"- Subnetzmaske JG1 unterschiedlich!", "- Subnet mask of JG1 different!"}));
        return b;
    }();
    return block;
}

const ClockProtocol &jg1Protocol()
{
    static const ClockProtocol protocol = [] {
        ClockProtocol p; // the QVx codes
        p.familyCode = 96;
        return p;
    }();
    return protocol;
}

const PageDescription<TJG1> &jg1Description()
{
    static const PageDescription<TJG1> description = [] {
        PageDescription<TJG1> d;
        d.memory = &jg1MemoryMap();
        // The subnet block is outside the map: its editor is made from here.
        d.projectFields.append(F::value(VC_SLOT(TJG1, QString, Subnet_JG1)).ip(QStringLiteral("E_Subnet_JG1")));
        d.services = jg1Services();
        d.nameBlock = kJg1NameBlock;
        d.mac = &TJG1::MAC_JG1;
        d.zeroPortBecomes = defaults::kPort;
        d.emptyIpBecomes = defaults::kLanIp;
        return d;
    }();
    return description;
}

} // namespace vc
