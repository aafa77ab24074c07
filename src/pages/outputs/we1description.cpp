#include "pages/outputs/we1description.h"

#include "pages/outputs/we1codecs.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TWE1>;
using Block = MemoryBlock<TWE1>;

// A read asks for 28 bytes (Data[32] = 28); a write carries its payload alone.
Block block(int address)
{
    return {QString::number(address), BlockAddress::bytesAddressFirst(1, 10, address, 28), {}};
}

Block settingsBlock()
{
    Block b = block(kWE1SettingsAddress);
    // The protocol is read and written but not compared (it is shown, not edited).
    b.fields.append(F::byte(30, VC_SLOT(TWE1, quint8, Protokoll_WE1))
                        .indexInto(QStringLiteral("Protokoll_WE1"), defaults::kProtocolCount));
    // The "new address" byte carries the current address: the address only changes
    // through the address-change command.
    b.fields.append(F::computed(17, [](const TWE1 &r) { return r.Geradr_WE1; }));
    for (int pos = 4; pos <= 31; ++pos) {
        if (pos != 17 && pos != 30)
            b.fields.append(F::constant(pos, 0));
    }
    b.fields.append(F::constant(32, 3));
    return b;
}

Block nameBlock()
{
    Block b = block(kWE1NameAddress);
    // The device keeps up to 28 characters; the record 27.
    b.fields.append(boundedNameField<TWE1>(32, 28, kWE1MaxNameLength, VC_SLOT(TWE1, QString, Geraetename_WE1),
                                           QStringLiteral("WE1 Cable Checker"),
                                           {"- Gerätename unterschiedlich!", "- Name of device different!"})
                        .text(QStringLiteral("EName_WE1"), kWE1MaxNameLength)
                        .blankBecomes(QStringLiteral("Geraetename_WE1"), QStringLiteral("Default"))
                        .unsetNamed(QStringLiteral("Geraetename_WE1")));
    return b;
}

PageServices services()
{
    PageServices s = servicesOf<TWE1>();
    s.names.useModuleNames(s.suffix);
    s.names.dropOperatingHours(); // the echo carries none
    s.useModuleServices();
    s.identityDisplay.board = BoardVersionRule::pointBeforeLastStoring11();
    // The record takes the factory values it sends.
    s.factoryWrites.recordFollows = true;
    s.resets = wordResets("RB1_WE1", "RB2_WE1", "RB3_WE1");
    s.counters.okPos = 0; // the WE1's counters reply has no condition byte
    s.type = DeviceTypeData::germanOnly("WE1 Cable Checker");
    return s;
}

PageDescription<TWE1> buildDescription()
{
    PageDescription<TWE1> d;
    d.memory = &we1MemoryMap();
    // Pin k's field holds the input the cable connects output k to.
    for (int k = 1; k <= 50; ++k)
        d.projectFields.append(F::value(VC_SLOT(TWE1, quint8, Belegung_WE1[k]))
                                   .number(QStringLiteral("M%1_WE1").arg(k), NumberRule{1, 50, 1, 0}));
    d.projectFields.append(F::value(VC_SLOT(TWE1, quint8, Maxpins_WE1))
                               .number(QStringLiteral("EPins"), NumberRule{1, 50, 1, 0}));
    d.projectFields.append(F::value(VC_SLOT(TWE1, quint16, Testzeit_WE1))
                               .number(QStringLiteral("MZeit_WE1"), NumberRule{10, 2000, 500, 0}));
    d.services = services();
    d.byteAddressed = true;
    d.byteAddressPos = 2;
    d.nameBlock = kWE1NameBlock;
    d.zeroPortBecomes = defaults::kPort;
    d.emptyIpBecomes = defaults::kLanIp;
    d.writeOpeningCaption = {"Programmdaten zum Gerät schreiben", "Writing programm data to Device"};
    return d;
}

} // namespace

const MemoryMap<TWE1> &we1MemoryMap()
{
    static const MemoryMap<TWE1> map = {settingsBlock(), nameBlock()};
    return map;
}

const PageDescription<TWE1> &we1Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
