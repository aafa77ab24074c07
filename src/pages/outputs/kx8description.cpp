#include "pages/outputs/kx8description.h"

namespace vc {

namespace {

using F = FieldsOf<TKX8>;

MemoryMap<TKX8> buildMap()
{
    // Block 0 is asked for after the identity; its reply ends the read, nothing of it is
    // stored or compared while its layout is unknown.
    MemoryMap<TKX8> map;
    map.append({QStringLiteral("180"), BlockAddress::numbered(180, 100, 3), {}});
    return map;
}

PageServices services()
{
    PageServices s = servicesOf<TKX8>();
    s.names = PanelNames::forOutputModule(s.suffix);
    s.names.boardShown = QStringLiteral("LBoardtext_KX8");
    // The device id shows in its factory group, beside its field.
    s.names.deviceIdShown = QStringLiteral("LKennungtext_KX8");
    s.names.idText = {"Gerätekennung ", "Device id "};
    s.identityDisplay.board = BoardVersionRule::firstTwoDigitsFrom11();
    s.addressChange = true;
    s.busTest = true;
    // Releasing the mouse on the repeat box ends a running test.
    s.busTestRule.boxEndsTest = true;
    s.readHours = true;
    // "Status jede Sekunde lesen": the status request (reset counters), once a second.
    s.pollSubcodes = {1};
    s.resets = wordResets();
    s.monitoring = true;
    s.type = DeviceTypeData::germanOnly("KX8 Output Module");
    s.withdrawn = {{QStringLiteral("BSend_KX8")},
                   {"Senden ist beim KX8 nicht möglich: der Speicheraufbau des Gerätes ist nicht bekannt.",
                    "Sending is not possible for the KX8: the memory layout of the device is not known."}};
    // The interval lies in block 0, which is never written while its layout is unknown:
    // it is only shown, and its controls say so instead of editing a value that never
    // reaches the module.
    s.shownFields = {QStringLiteral("EIntervall_KX8")};
    s.alsoWithdrawn = {{{QStringLiteral("EIntervall_KX8"), QStringLiteral("B_0828_Ein"), QStringLiteral("B_0828_Aus")},
                        {"Die Überwachung des KX8 ist hier nicht einstellbar: das Intervall liegt in einem "
                         "Speicherbereich des Gerätes, dessen Aufbau nicht bekannt ist, und wird nie gesendet.",
                         "The monitoring of the KX8 cannot be set here: the interval lies in a memory area of the "
                         "device whose layout is not known, and is never sent."}}};
    return s;
}

PageDescription<TKX8> buildDescription()
{
    PageDescription<TKX8> d;
    d.memory = &kx8MemoryMap();
    d.projectFields.append(deviceNameField<TKX8>(kKX8MaxNameLength)
                               .blankBecomes(QStringLiteral("Geraetename_KX8"), QStringLiteral("Default")));
    // Monitoring off (255) shows an empty field; leaving it empty switches monitoring on.
    d.projectFields.append(F::value(VC_SLOT(TKX8, quint8, Intervall_KX8))
                               .interval(QStringLiteral("EIntervall_KX8"))
                               .repairedInterval(QStringLiteral("Intervall_KX8")));
    d.services = services();
    d.sendTimeconnectMs = 600;
    d.monitoring = &TKX8::Intervall_KX8;
    return d;
}

} // namespace

const MemoryMap<TKX8> &kx8MemoryMap()
{
    return builtOnce<buildMap>();
}

const PageDescription<TKX8> &kx8Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
