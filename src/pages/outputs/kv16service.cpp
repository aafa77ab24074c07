// KV16 single requests: bus test, address change, identity, counters, setup, factory
// data, monitoring buttons, and the service outputs with the running light.
#include "pages/outputs/kv16page.h"

#include "link/core/buslink.h"
#include "link/core/wintimer.h"
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vc {

namespace {
// A number typed into a factory field: the whole trimmed text, else the fallback.
int typedNumber(const QString &text, int min, int max, int fallback)
{
    // The whole trimmed text must be a number inside min..max. For example, " 70 " gives 70, while
    // "7a" or 300 with max 255 gives the fallback.
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}
} // namespace

// ---- monitoring ----

void TFKV161::B_0828_EinClick()
{
    // 240 switches monitoring on. fieldCommitted runs even when no record is selected.
    if (TKV16 *r = selectedRecord())
        r->Intervall_KV16 = 240;
    fieldCommitted();
}

void TFKV161::B_0828_AusClick()
{
    if (TKV16 *r = selectedRecord())
        r->Intervall_KV16 = 255; // monitoring off
    fieldCommitted();
}

// ---- bus test ----

void TFKV161::BBustest_EClick()
{
    if (runActive() || !selectedRecord())
        return;
    LinkState &s = link();
    // Wiederholung makes the 63/0 echo in handleReply send the next test frame.
    runFlags().Wiederholung = true;
    tx()[1] = 63;
    tx()[2] = 0;
    // The test counter runs 1..254 and then wraps: 253 becomes 254, and 254 becomes 0. Bytes 3..32
    // all carry it.
    s.Testzaehlerbyte = s.Testzaehlerbyte < 254 ? quint8(s.Testzaehlerbyte + 1) : 0;
    fillData(tx(), 3, 32, s.Testzaehlerbyte);
    Sendenausblenden();
    Senden();
}

void TFKV161::BBustest_AClick()
{
    BusLink &bus = BusLink::instance();
    Timer_KV16->setEnabled(false);
    // The tag is cleared only if a bus test repeat is pending, but the timer is disabled in every
    // case.
    if (m_timerTag == 3)
        m_timerTag = 0;
    runFlags().Wiederholung = false;
    link().Sendewiederholung = 0;
    if (!runActive()) {
        // The connection is closed only when no run needs it.
        bus.disableRepeatTimer();
        bus.COMdisconnect();
    }
    Sendenausblenden();
}

void TFKV161::CBBustestMouseUp()
{
    BBustest_AClick();
}

void TFKV161::CBStatus_KV16MouseUp()
{
    // Polling starts with tag 4 after 1 s. Checking the box during a run unchecks it again.
    if (CBStatus_KV16->isChecked() && !runActive()) {
        armTimer(1000, 4);
    } else {
        CBStatus_KV16->setChecked(false);
        Timer_KV16->setEnabled(false);
        m_timerTag = 0;
    }
}

void TFKV161::BMAC_GatewayClick()
{
    if (runActive() || !selectedRecord())
        return;
    // This is the same 63/0 frame with zeros, but Wiederholung stays as it is, so a stopped bus
    // test is not restarted.
    tx()[1] = 63;
    tx()[2] = 0;
    fillData(tx(), 3, 32, 0);
    runFlags().Vergleichsbit = false;
    runFlags().Befehlsfolge = false;
    Sendenausblenden();
    Senden();
    BusLink::instance().disableTimeconnect();
}

// ---- address change ----

void TFKV161::BAdr_neu_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    // Any integer passes typedNumber here. Text that is not a number becomes 0 and fails the range
    // check below.
    const int n = typedNumber(EAdr_neu_KV16->text(), INT_MIN, INT_MAX, 0);
    if (n < 64 || n > 79) {
        dialogs().message(tr2("Die Adresse muss im Bereich 64 bis 79 liegen!",
                              "The range of addresses must be from 64 to 79!"));
        return;
    }
    const int antwort = dialogs().ask(DialogKind::Warning, QString(),
                                      tr2("Möchten Sie die Adresse des Gerätes ändern?",
                                          "Do you wanna change the address of the device?"),
                                      btnYes | btnNo);
    if (antwort != mrYes)
        return;
    FrameBytes &d = tx();
    d[1] = 17;
    d[2] = 62;
    d[3] = 0;
    d[4] = 15;
    d[5] = quint8(n);
    // The address is remembered so that the 17 reply in handleReply can write it into the record.
    runFlags().Geradrneu = n;
    fillData(d, 6, 32, link().Testzaehlerbyte);
    sendSingle();
}

// ---- identity, counters, setup ----

void TFKV161::BEmpfangen_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    // The 42 reply is handled by storeIdentity in handleReply.
    tx()[1] = 42;
    fillData(tx(), 2, 32, 0);
    sendSingle();
}

void TFKV161::BDatenholen_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    tx()[1] = 63;
    tx()[2] = 1;
    fillData(tx(), 3, 32, 0);
    runFlags().Vergleichsbit = false;
    sendSingle();
}

void TFKV161::B_Setup_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    FrameBytes &d = tx();
    // A reply with byte 3 equal to 1 arms the automatic compare in handleReply.
    d[1] = 63;
    d[2] = 227;
    fillData(d, 3, 32, 0);
    sendSingle();
}

// ---- factory data (service mode only, each write confirmed) ----

bool TFKV161::confirmFactoryWrite()
{
    return dialogs().ask(DialogKind::Warning, QString(),
                         tr2("Möchten Sie die Werksdaten des Gerätes ändern?",
                             "Do you wanna change the factory data of the device?"),
                         btnYes | btnCancel)
           == mrYes;
}

void TFKV161::sendFactory(int first, int last, const QList<quint8> &values, bool keepRange)
{
    // The frame is sent only in service mode, with no run active, with a record selected, and
    // after confirmation. Frame 99 carries the factory code in bytes 2..7, the range in bytes 8..9
    // and the values from byte 10.
    if (!app().TW_HS || runActive() || !selectedRecord() || !confirmFactoryWrite())
        return;
    FrameBytes &d = tx();
    d[1] = 99;
    putBytes(d, 2, app().codes.factoryCode, 6);
    // With keepRange, bytes 8..9 stay as they were in the outgoing frame.
    if (!keepRange) {
        d[8] = quint8(first);
        d[9] = quint8(last);
    }
    for (int i = 0; i < values.size(); ++i)
        d[10 + i] = values.at(i);
    runFlags().Vergleichsbit = false;
    sendSingle();
}

void TFKV161::BChangeB_KV16Click()
{
    sendFactory(6, 6, {quint8(typedNumber(EBoard_KV16->text(), 0, 255, 0))});
}

void TFKV161::BChangeK_KV16Click()
{
    sendFactory(7, 7, {quint8(typedNumber(EGeraetekennung_KV16->text(), 0, 255, 0))});
}

void TFKV161::BChangeS_KV16Click()
{
    const QString sn = E_SN_KV16->text().trimmed();
    // The serial number is typed as 2+2+3 digits. For example, "1207300" gives 12, 7 and 300, sent
    // as 12, 7, 1, 44. The month is capped at 12, and each bad part takes its fallback.
    const int year = typedNumber(sn.mid(0, 2), 0, 99, 99);
    const int month = std::min(typedNumber(sn.mid(2, 2), 0, 99, 12), 12);
    const int number = typedNumber(sn.mid(4, 3), 0, 999, 999);
    sendFactory(8, 11, {quint8(year), quint8(month), quint8(number >> 8), quint8(number & 0xFF)});
}

void TFKV161::BloeschenClick()
{
    // The 23 zeros cover bytes 10..32.
    QList<quint8> zeros(23, 0); // Data[10..32]
    if (RB1->isChecked())
        sendFactory(0, 1, zeros);
    else if (RB2->isChecked())
        sendFactory(2, 3, zeros);
    else if (RB3->isChecked())
        sendFactory(4, 5, zeros);
    else
        sendFactory(0, 0, zeros, true); // no counter chosen: the range of the last frame
}

// ---- service outputs and running light ----

bool TFKV161::serviceOutputOn(int n) const
{
    // The on state lives in each button's "on" property, and indices outside 1..16 count as off.
    return n >= 1 && n <= 16 && PS[n]->property("on").toBool();
}

void TFKV161::PSClick(int n)
{
    if (!app().TW_HS || n < 1 || n > 16 || runActive() || !selectedRecord())
        return;
    // Byte 10 holds the output number and byte 11 is 10 for on or 0 for off. Each click toggles
    // the button and the output.
    tx()[10] = quint8(n);
    if (!serviceOutputOn(n)) {
        tx()[11] = 10;
        setPanelOn(PS[n], true);
    } else {
        tx()[11] = 0;
        setPanelOn(PS[n], false);
    }
    Serviceschalten();
}

void TFKV161::Serviceschalten()
{
    FrameBytes &d = tx();
    d[1] = 63;
    d[2] = 70;
    // The seven service code bytes fill bytes 3..9, so bytes 10 and 11 set by the caller stay
    // intact.
    putBytes(d, 3, app().codes.serviceCode, 7);
    runFlags().Vergleichsbit = false;
    runFlags().Befehlsfolge = false;
    Sendenausblenden();
    Senden();
}

void TFKV161::Servicedurchlauf()
{
    const int t = m_timer2Tag;
    // Tags 1..32 map to outputs through (t + 1) / 2. Tags 1 and 2 give output 1, and 31 and 32
    // give output 16. Each output is toggled on at its odd tag and off at the even one.
    if (t >= 1 && t <= 32)
        PSClick((t + 1) / 2);
}

void TFKV161::BSEinClick()
{
    if (!app().TW_HS || runActive() || !selectedRecord())
        return;
    // With 500 ms per tick, each output stays on for about 500 ms as the light runs.
    Timer2_KV16->setInterval(500);
    m_timer2Tag = 1;
    Timer2_KV16->setEnabled(true);
    Servicedurchlauf();
}

void TFKV161::Timer2_KV16Timer()
{
    // Ticks during a run are skipped without advancing the tag.
    if (runActive())
        return;
    ++m_timer2Tag;
    // The tag wraps from 33 back to 1, so the light repeats over all sixteen outputs.
    if (m_timer2Tag > 32)
        m_timer2Tag = 1;
    Servicedurchlauf();
}

void TFKV161::BSAusClick()
{
    if (!app().TW_HS || runActive() || !selectedRecord())
        return;
    Timer2_KV16->setEnabled(false);
    Timer2_KV16->setInterval(0);
    m_timer2Tag = 0;
    // All buttons show off, and output number 255 in byte 10 switches every output off.
    for (int n = 1; n <= 16; ++n)
        setPanelOn(PS[n], false);
    tx()[10] = 255;
    tx()[11] = 0;
    Serviceschalten();
}

} // namespace vc
