#include "pages/inputs/xu20description.h"

#include "pages/inputs/keyfieldcodecs.h"
#include "pages/inputs/keyfielddescription.h"
#include "shell/core/recorddefaults.h"

namespace vc {

namespace {

using F = FieldsOf<TXU20>;
using F4 = KeyFieldsOf<TXU20>;

QVector<Field<TXU20>> projectFields()
{
    QVector<Field<TXU20>> fields;
    fields.append(deviceNameField<TXU20>(kXU20MaxNameLength));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Zieladr_XU20)).number(QStringLiteral("EZieladr_XU20"), NumberRule{96, 99, 96, 0}));
    // Monitoring: 1..240 minutes, 255 off (an empty field); the refresh that follows a
    // typed 241..254 makes it 240.
    fields.append(F::value(VC_SLOT(TXU20, quint8, Intervall_XU20))
                      .interval(QStringLiteral("EIntervall_XU20"))
                      .repairedInterval(QStringLiteral("Intervall_XU20")));
    fields.append(F::value(VC_SLOT(TXU20, bool, Beeper_XU20)).flag(QStringLiteral("CBBeep_XU20")));
    fields.append(F::value(VC_SLOT(TXU20, QString, Tastenname_XU20)).text(QStringLiteral("ETaste1_XU20"), kXU20MaxNameLength));
    // A press time is cut to its 100 ms step first, then checked.
    fields.append(F::value(VC_SLOT(TXU20, quint16, Tastendruckzeit_XU20))
                      .number(QStringLiteral("EDruck1_XU20"), NumberRule{0, 25599, 0, 0})
                      .then([](TXU20 &r) { r.Tastendruckzeit_XU20 = r.Tastendruckzeit_XU20 / 100 * 100; }));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Beepzeit_XU20)).number(QStringLiteral("EBeep1_XU20"), NumberRule{0, 255, 10, 0}));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Zielcode1_XU20)).number(QStringLiteral("ECode1_XU20"), kByteRule));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Zielcode2_XU20)).number(QStringLiteral("ECode2_XU20"), kByteRule));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Zielcode3_XU20)).number(QStringLiteral("ECode3_XU20"), kByteRule));
    // A priority is a whole byte: outside 0..255 gives 255, never its low 8 bits.
    fields.append(F::value(VC_SLOT(TXU20, quint8, Vorrang1_XU20)).number(QStringLiteral("EVorrang1_XU20"), NumberRule{0, 255, 255, 0}));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Vorrang2_XU20)).number(QStringLiteral("EVorrang2_XU20"), NumberRule{0, 255, 255, 0}));
    fields.append(F::value(VC_SLOT(TXU20, bool, Bistabil_XU20)).flag(QStringLiteral("CB1_XU20")));
    fields.append(F::value(VC_SLOT(TXU20, bool, Nachtlicht_XU20)).flag(QStringLiteral("CBNacht1")));
    // One sensor flag, chosen from a pair of boxes.
    fields.append(F::value(VC_SLOT(TXU20, bool, Internsensor_XU20)).flag(QStringLiteral("CBIntern1")));
    fields.append(F4::negatedValue(VC_SLOT(TXU20, bool, Internsensor_XU20)).flag(QStringLiteral("CBextern1")));
    fields.append(F::value(VC_SLOT(TXU20, quint8, Hysterese_XU20)).number(QStringLiteral("EHysterese1"), kByteRule));
    // The sensor correction is shown and typed as the signed offset, kept + 128.
    fields.append(F4::biasedValue(VC_SLOT(TXU20, quint8, Korr_XU20), 128).number(QStringLiteral("EKorr1"), NumberRule{-127, 127, 0, 0}));
    fields.append(F::value(VC_SLOT(TXU20, quint16, Schaltschwelle_XU20)).number(QStringLiteral("ESchwelle1"), NumberRule{0, 150, 0, 0}));
    fields.append(F::value(VC_SLOT(TXU20, QString, LCDZeile1_XU20)).text(QStringLiteral("EZeile1_XU20"), 8));
    return fields;
}

PageServices services()
{
    PageServices s = keyFieldServices(servicesOf<TXU20>());
    // The page evaluates no reply: each "Ein" sends one bus-test frame.
    s.busTestRule.echoSendsNext = false;
    // The XU20's factory report changes nothing in the record.
    s.factoryIdentity.request = 0;
    s.factoryWrites.board.frame = FactoryFrame::serviceByte(250);
    s.factoryWrites.deviceId.frame = FactoryFrame::serviceByte(251);
    s.resets = {{"RB3_XU20", "Power-On", FactoryFrame::serviceCounter(244)},
                {"RB4_XU20", "Brownout", FactoryFrame::serviceCounter(246)},
                {"RB5_XU20", "Watchdog", FactoryFrame::serviceCounter(248)}};
    // The module answers the opening request and nothing of its memory.
    s.withdrawn = {{s.names.receive, s.names.compare, s.names.send},
                   {"Das XU20 gibt seinen Speicher nicht über den Bus heraus: seine Einstellungen werden nur "
                    "im Projekt bearbeitet.",
                    "The XU20 does not give its memory over the bus: its settings are edited in the project "
                    "only."}};
    return s;
}

PageDescription<TXU20> buildDescription()
{
    return {.projectFields = projectFields(),
            .services = services(),
            .monitoring = &TXU20::Intervall_XU20,
            .zeroPortBecomes = defaults::kPort,
            .emptyIpBecomes = defaults::kLanIp};
}

} // namespace

const PageDescription<TXU20> &xu20Description()
{
    return builtOnce<buildDescription>();
}

} // namespace vc
