// KV16 runs: the Receive, Compare and Send recipes over the block table, the reply
// handling outside a run and the block entry points.
#include "pages/outputs/kv16page.h"

#include "link/core/buslink.h"
#include "link/core/wintimer.h"
#include "pages/common/pagehost.h"
#include "shell/core/appstate.h"
#include "shell/core/cp1252.h"
#include "shell/core/dialogservice.h"
#include "shell/core/pagehelpers.h"
#include "shell/core/project.h"

#include <QCheckBox>
#include <QLabel>

namespace vc {

namespace {
// Builds the first step of a run, frame 63/245 with bytes 3 and 4 set to 0 and 10. For a write
// step, the four bytes of the write code go in from byte 5 on, over the zeros. The step has no
// reply handler.
RunStep openingStep(bool write)
{
    return {QStringLiteral("63/245"),
            [write](FrameBytes &d) {
                d[1] = 63;
                d[2] = 245;
                d[3] = 0;
                d[4] = 10;
                // The data is cleared first, so a read step carries zeros there and a write step
                // keeps zeros after its code.
                fillData(d, 5, 32, 0);
                if (write)
                    putBytes(d, 5, app().codes.writeCode, 4);
            },
            {}};
}
} // namespace

// ---- block entry points ----

int TFKV161::rxCode() const
{
    // This is the function code byte of the last received frame.
    return link().RXData.Data[1];
}

int TFKV161::txCode() const
{
    // This is the function code byte of the frame being sent.
    return link().TXData.Data[1];
}

// Only blocks inside first..last are touched, so a caller can pass any block index together with a
// window. Any other index does nothing.
void TFKV161::readBlockNr(int b, int first, int last)
{
    if (b >= first && b <= last)
        readBlockData(b, link().RXData.Data);
}

void TFKV161::compareBlockNr(int b, int first, int last)
{
    if (b >= first && b <= last)
        compareBlockData(b, link().RXData.Data);
}

void TFKV161::writeBlockNr(int b, int first, int last)
{
    if (b >= first && b <= last)
        writeBlockData(b, tx());
}

// Without a target record the frame is dropped. Otherwise readBlock decodes this block's fields
// from the frame into the record.
void TFKV161::readBlockData(int b, const FrameBytes &data)
{
    TKV16 *r = targetRecord();
    if (!r)
        return;
    readBlock(kv16MemoryMap().at(b), *r, data);
    // After the name block, status field 1 of the host shows the name just read.
    if (b == kKV16NameBlock) {
        if (PageHost *host = pageHost())
            host->setStatusText(1, r->Geraetename_KV16);
    }
}

// compareBlock only produces difference lines, in the app's language. They go to the compare
// report, and the record stays as it is.
void TFKV161::compareBlockData(int b, const FrameBytes &data)
{
    const TKV16 *r = targetRecord();
    if (!r)
        return;
    QStringList lines;
    compareBlock(kv16MemoryMap().at(b), *r, data, app().Sprache, &lines);
    addCompareLines(lines);
}

// Without a target record the outgoing frame is left unchanged.
void TFKV161::writeBlockData(int b, FrameBytes &data)
{
    if (const TKV16 *r = targetRecord())
        writeBlock(kv16MemoryMap().at(b), *r, data);
}

// ---- recipes ----

Recipe TFKV161::readRecipe(bool compare)
{
    // The name is taken once, when the recipe is built, so the caption keeps naming this device
    // for the whole run.
    const TKV16 *r = targetRecord();
    const QString name = r ? r->Geraetename_KV16.trimmed() : QString();
    Recipe recipe;
    recipe.kind = compare ? RunKind::Compare : RunKind::Read;
    // The captions are built from German and English parts. In English the trailing part is empty,
    // e.g. "Receiving data at " + name.
    recipe.caption = compare ? tr2("Daten aus ", "Comparing data with ") + name
                                   + tr2(" vergleichen", "")
                             : tr2("Daten von ", "Receiving data at ") + name
                                   + tr2(" empfangen", "");
    // The steps run in this order: opening 63/245 without the write code, identity 42, one step
    // per memory map block in map order, and the closing 63/244.
    recipe.steps.append(openingStep(false));
    recipe.steps.append({QStringLiteral("42"),
                         [](FrameBytes &d) {
                             d[1] = 42;
                             fillData(d, 2, 32, 0);
                         },
                         [this](const Type_RXData &rx) {
                             // The identity reply always advances the run, without a check of its
                             // code byte.
                             storeIdentity(rx);
                             return StepReply::Next;
                         }});
    const MemoryMap<TKV16> &map = kv16MemoryMap();
    // The code and low index are copied into each lambda by value, so every step keeps its own
    // block's values.
    for (int b = 0; b < map.size(); ++b) {
        const int code = map.at(b).readCode;
        const int low = map.at(b).readLowIndex;
        recipe.steps.append({QString::number(code),
                             [code, low](FrameBytes &d) {
                                 d[1] = quint8(code);
                                 d[2] = quint8(low);
                             },
                             [this, b, code](const Type_RXData &rx) {
                                 // A reply with another function code leaves the step waiting. For
                                 // example, a late 42 reply arriving during a block step is
                                 // ignored.
                                 if (rx.Data[1] != code)
                                     return StepReply::Ignore;
                                 // Compare or read is decided by Vergleichsbit when the reply
                                 // arrives, not by the recipe's kind.
                                 if (runFlags().Vergleichsbit)
                                     compareBlockData(b, rx.Data);
                                 else
                                     readBlockData(b, rx.Data);
                                 return StepReply::Next;
                             }});
    }
    // The closing frame has no reply handler.
    recipe.steps.append({QStringLiteral("63/244"),
                         [](FrameBytes &d) {
                             d[1] = 63;
                             d[2] = 244;
                             fillData(d, 3, 32, 0);
                         },
                         {}});
    return recipe;
}

Recipe TFKV161::writeRecipe()
{
    const TKV16 *r = targetRecord();
    const QString name = r ? r->Geraetename_KV16.trimmed() : QString();
    Recipe recipe;
    recipe.kind = RunKind::Write;
    recipe.caption = tr2("Daten in ", "Writing data to ") + name + tr2(" schreiben", "");
    // The opening step of a write carries the write code.
    recipe.steps.append(openingStep(true));
    const MemoryMap<TKV16> &map = kv16MemoryMap();
    for (int b = 0; b < map.size(); ++b) {
        const int code = map.at(b).writeCode;
        recipe.steps.append({QString::number(code),
                             [this, b, code](FrameBytes &d) {
                                 d[1] = quint8(code);
                                 writeBlockData(b, d);
                             },
                             [code](const Type_RXData &rx) {
                                 // A reply counts only if its function code matches the block's
                                 // write code.
                                 return rx.Data[1] == code ? StepReply::Next : StepReply::Ignore;
                             }});
    }
    // The run finishes only on a reply whose byte 3 is 1. Any other reply keeps the step waiting.
    recipe.steps.append({QStringLiteral("63/227"),
                         [](FrameBytes &d) {
                             d[1] = 63;
                             d[2] = 227;
                             d[3] = 1;
                         },
                         [](const Type_RXData &rx) {
                             return rx.Data[3] == 1 ? StepReply::Finish : StepReply::Ignore;
                         }});
    return recipe;
}

// ---- run buttons ----

void TFKV161::BReceive_KV16Click()
{
    // Nothing starts while a run is active or when no record is selected.
    if (runActive() || !selectedRecord())
        return;
    startRun(readRecipe(false));
}

void TFKV161::BCompare_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    // The compare is bound to the selected target at the moment of the click.
    startCompare(selectedTarget());
}

void TFKV161::startCompare(const RunBinding &binding)
{
    // The caption names the bound device, which may no longer be the selected one.
    continueRunOn(binding);
    Recipe recipe = readRecipe(true);
    // The continuation state holds only while the recipe is built, and it is cleared before the
    // run starts on the binding.
    setRunContinuing(false);
    startRun(std::move(recipe), binding);
}

void TFKV161::BSend_KV16Click()
{
    if (runActive() || !selectedRecord())
        return;
    const int antwort = dialogs().ask(
        DialogKind::Warning, QString(),
        tr2("Möchten Sie den Speicher des Gerätes überschreiben und das Gerät neu starten?",
            "Do you wanna overwrite then device memory and restart the device?"),
        btnYes | btnCancel);
    // Only an explicit Yes starts the write. Cancel, or closing the dialog, returns.
    if (antwort != mrYes)
        return;
    startRun(writeRecipe());
}

void TFKV161::writeCompleted()
{
    // The module restarts with its new configuration; 2 s later a compare checks it.
    BusLink::instance().progress().showSetup(tr2("Gerätesetup wird ausgeführt, bitte warten.",
                                                 "Setup of device will executed, please wait."));
    // The engine's binding is kept, so the compare started by timer tag 1 checks the device just
    // written, even if the selection changed meanwhile.
    continueRunOn(engine().binding());
    // Tag 1 makes Timer_KV16Timer stop the timer after 2 s. It then calls startCompare only while
    // the run is still active and the engine is idle.
    armTimer(2000, 1);
}

void TFKV161::readCompleted()
{
    // The firmware of the device just read, even if another node is selected by now.
    auto &pool = project().pools.KV16;
    // If the bound index is no longer in the pool, no check is made.
    const int k = engine().binding().recordIndex;
    if (k < 0 || k >= int(pool.records.size()))
        return;
    const TKV16 *r = &pool.records[size_t(k)];
    bool ok = false;
    // The version is taken from the two characters at positions 12 and 13. For example, "03" gives
    // 3 and warns, while "10", "00" or text that is not a number does not.
    const int v = r->Firmware_KV16.mid(12, 2).toInt(&ok);
    if (ok && v > 0 && v < 4) {
        dialogs().ask(DialogKind::Warning, tr2("Warnung", "Warning"),
                      tr2("Firmware vom KV16 zu alt, es wird mindestens Version KV16-M168-1.01 benötigt!",
                          "Firmware of KV16 too old, you need version >= KV16-M168-1.01!"),
                      btnOk);
    }
}

void TFKV161::storeIdentity(const Type_RXData &rx)
{
    TKV16 *r = targetRecord();
    if (!r)
        return;
    // The identity reply layout is: byte 2 hardware id, byte 3 firmware id, serial number from
    // bytes 4, 5, 7, 6 in that order, and bytes 13..32 (20 bytes) as firmware text.
    r->Kennung_HW_KV16 = rx.Data[2];
    r->Kennung_FW_KV16 = rx.Data[3];
    r->Seriennummer_KV16 = GetSeriennummer(rx.Data[4], rx.Data[5], rx.Data[7], rx.Data[6]);
    QByteArray firmware;
    for (int i = 13; i <= 32; ++i)
        firmware.append(char(rx.Data[i]));
    r->Firmware_KV16 = fromCp1252(firmware);
}

// ---- replies outside a run ----

void TFKV161::handleReply(const Type_RXData &rx)
{
    // These are the replies that no run step consumed.
    TKV16 *r = targetRecord();
    TransferFlags &f = runFlags();
    switch (rx.Data[1]) {
    case 17:
        // The device took the new address: the record follows its acknowledgement.
        if (r && rx.Data[2] == 62 && rx.Data[3] == 0 && rx.Data[4] == 15 && f.Geradrneu >= 64
            && f.Geradrneu <= 79) {
            r->Geradr_KV16 = quint8(f.Geradrneu);
            f.Geradrneu = -1;
            if (PageHost *host = pageHost())
                host->Aenderung();
        }
        break;
    case 42:
        storeIdentity(rx);
        break;
    case 63:
        switch (rx.Data[2]) {
        case 0:
            f.Befehlsfolge = false;
            // Only a running bus test sends its next frame: the echo of "Daten lesen", or
            // one arriving after "Aus", shows the hours and nothing more.
            if (f.Wiederholung) {
                // With the checkbox set, the next bus test frame follows 1 s later through timer
                // tag 3. Otherwise it is sent at once.
                if (CBBustest->isChecked())
                    armTimer(1000, 3);
                else
                    BBustest_EClick();
            }
            // The hours come from bytes 3..4, high byte first, and the minutes from byte 5. For
            // example, 1, 44, 30 shows "300 h 30 min".
            LBS->setText(QString::number(rx.Data[3] * 256 + rx.Data[4]) + QStringLiteral(" h ")
                         + QString::number(rx.Data[5]) + QStringLiteral(" min"));
            break;
        case 1:
            // The counters are stored only when byte 3 is 0. Each counter is a high/low byte pair,
            // and the processor id is three bytes as hex text.
            if (r && rx.Data[3] == 0) {
                r->PowerOn_KV16 = rx.Data[8] * 256 + rx.Data[9];
                r->BrownOut_KV16 = rx.Data[10] * 256 + rx.Data[11];
                r->Watchdog_KV16 = rx.Data[12] * 256 + rx.Data[13];
                r->Proz_ID_KV16 = GetHexstring(rx.Data[14]) + GetHexstring(rx.Data[15])
                                  + GetHexstring(rx.Data[16]);
                f.Befehlsfolge = false;
                aktualisieren();
            }
            break;
        case 100:
        case 101:
            if (r) {
                for (int n = 1; n <= 8; ++n) {
                    // A cleared bit marks an output as switched. Byte 3 holds outputs 1..8 and
                    // byte 4 holds 9..16. For example, byte 3 = 0xFE sets output 1 false and
                    // outputs 2..8 true. Both replies update all sixteen states.
                    r->Schalt_KV16[n] = (rx.Data[3] & (1 << (n - 1))) == 0;
                    r->Schalt_KV16[n + 8] = (rx.Data[4] & (1 << (n - 1))) == 0;
                }
                // The remaining times are eight high/low pairs in bytes 5..20. A 100 reply fills
                // outputs 1..8 and a 101 reply fills 9..16.
                const int first = rx.Data[2] == 100 ? 1 : 9;
                for (int j = 0; j < 8; ++j)
                    r->Restzeit_KV16[first + j] = quint16(rx.Data[5 + 2 * j] * 256 + rx.Data[6 + 2 * j]);
                aktualisieren();
            }
            break;
        case 227:
            // Setup acknowledged: the automatic compare follows on the same device.
            if (rx.Data[3] == 1) {
                BusLink::instance().progress().showSetup(
                    tr2("Gerätesetup wird ausgeführt, bitte warten.",
                        "Setup of device will executed, please wait."));
                // This matches writeCompleted, but the compare is bound to the current target.
                continueRunOn(currentTarget());
                armTimer(2000, 1);
                f.Befehlsfolge = false;
            }
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// ---- page timer ----

void TFKV161::armTimer(int intervalMs, int tag)
{
    // One timer serves every job, and its tag says which one. Arming replaces any pending tag.
    m_timerTag = tag;
    Timer_KV16->setInterval(intervalMs);
    Timer_KV16->setEnabled(true);
}

void TFKV161::Timer_KV16Timer()
{
    // Tag 0 stops the timer. Tags 1 and 3 are one-shots that disable the timer. Tags 4 and 5 keep
    // it running and alternate the status requests.
    switch (m_timerTag) {
    case 0:
        Timer_KV16->setEnabled(false);
        break;
    case 1: {
        Timer_KV16->setEnabled(false);
        m_timerTag = 0;
        if (runActive() && !engine().isRunning())
            startCompare(currentTarget());
        break;
    }
    case 3:
        Timer_KV16->setEnabled(false);
        m_timerTag = 0;
        // A run started since the echo ended the bus test.
        if (runFlags().Wiederholung && !runActive())
            BBustest_EClick();
        break;
    case 4:
    case 5:
        // Status polling pauses while a run is active.
        if (runActive())
            break;
        tx()[1] = 63;
        tx()[2] = m_timerTag == 4 ? 100 : 101;
        // The tags alternate: a tick with tag 4 sends 63/100, and the next tick sends 63/101.
        m_timerTag = m_timerTag == 4 ? 5 : 4;
        Sendenausblenden();
        Senden();
        break;
    default:
        break;
    }
}

void TFKV161::stopPageTimers()
{
    // Both timers stop and both tags are cleared. The status box is unchecked so that polling does
    // not look active.
    Timer_KV16->setEnabled(false);
    m_timerTag = 0;
    if (CBStatus_KV16)
        CBStatus_KV16->setChecked(false);
    Timer2_KV16->setEnabled(false);
    m_timer2Tag = 0;
}

} // namespace vc
