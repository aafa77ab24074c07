/*
 * Describes the KV16's 28 memory blocks as plain BlockField records, filled in member by member.
 * Block 0 holds the settings, 1..4 the run-time limits, 5..8 the switch codes, 9..25 the device
 * and output names, and 26 and 27 the start and end delays. Each field names its codec, its Data
 * position, a lambda that reaches the record member, and the compare lines with their numbers.
 * kv16MemoryMap builds the list on its first call.
 */
#include "pages/outputs/kv16blocks.h"

namespace vc {

namespace {

using Field = BlockField<TKV16>;
using Block = MemoryBlock<TKV16>;

// The read code is 180 + b and the write code 100 + b, so block 9 uses 189 and 109. readLowIndex
// is passed through: 3 for the settings and name blocks, 17 for the others.
Block makeBlock(int b, int readLowIndex)
{
    Block block;
    block.number = b;
    block.readCode = kKV16ReadBase + b;
    block.writeCode = kKV16WriteBase + b;
    block.readLowIndex = readLowIndex;
    return block;
}

// n1 and n2 fill the %1 and %2 of the compare lines, as codeBlock does with the relay number and
// the code number.
Field byteField(int pos, std::function<quint8 &(TKV16 &)> ref, MessageText diff, int n1 = 0,
                int n2 = 0, int access = AllAccess)
{
    Field f;
    f.codec = FieldCodec::Byte;
    f.pos = pos;
    f.byte = std::move(ref);
    f.diff = diff;
    f.n1 = n1;
    f.n2 = n2;
    f.access = access;
    return f;
}

// A constant has WriteAccess alone and no record member or compare line.
Field constantField(int pos, quint8 value)
{
    Field f;
    f.codec = FieldCodec::Constant;
    f.pos = pos;
    f.constant = value;
    f.access = WriteAccess;
    return f;
}

Block settingsBlock()
{
    Block block = makeBlock(0, 3);
    // Positions run from 32 downward: 32, 29 and 28 carry the constant 255, 31 the interval, 30
    // the protocol, 27 the bistable bits and 17 the address.
    block.fields.append(constantField(32, 255));
    block.fields.append(byteField(31, [](TKV16 &r) -> quint8 & { return r.Intervall_KV16; },
                                  {"- Überwachungsintervall unterschiedlich!",
                                   "- Monitoring interval different!"}));
    // The protocol is read and written but not compared.
    block.fields.append(byteField(30, [](TKV16 &r) -> quint8 & { return r.Protokoll_KV16; }, {},
                                  0, 0, ReadAccess | WriteAccess));
    block.fields.append(constantField(29, 255));
    block.fields.append(constantField(28, 255));
    // Pair n uses bit n-1 of byte 27 and is reported under its first output 2n-1; for example, n =
    // 3 is bit 2 and relay 5.
    for (int n = 1; n <= 8; ++n) {
        Field f;
        f.codec = FieldCodec::ClearBit;
        f.pos = 27;
        f.bit = n - 1;
        f.flag = [n](TKV16 &r) -> bool & { return r.Bistabil_KV16[n]; };
        f.diff = {"- bistabiles Relais-%1 unterschiedlich!", "- bistable relay %1 different!"};
        f.n1 = 2 * n - 1;
        block.fields.append(f);
    }
    // The "new address" byte carries the current address: the address only changes
    // through the address-change command.
    Field address;
    // Write access only, with its value taken from Geradr_KV16.
    address.codec = FieldCodec::Computed;
    address.pos = 17;
    address.access = WriteAccess;
    address.value = [](const TKV16 &r) { return r.Geradr_KV16; };
    block.fields.append(address);
    return block;
}

// Each block covers eight outputs starting at firstOutput. Time word j sits at 34 - 2j, so the
// first output lands at 32 and the eighth at 18. daily picks the day limits instead of the run
// limits. The hours line goes to diff and the minutes line to diff2.
Block timeBlock(int b, bool daily, int firstOutput, MessageText hoursText, MessageText minutesText)
{
    Block block = makeBlock(b, 17);
    for (int j = 1; j <= 8; ++j) {
        const int n = firstOutput + j - 1;
        Field f;
        f.codec = FieldCodec::TimeWord;
        f.pos = 34 - 2 * j;
        if (daily) {
            f.hours = [n](TKV16 &r) -> quint8 & { return r.TagEndStunde_KV16[n]; };
            f.minutes = [n](TKV16 &r) -> quint8 & { return r.TagEndMinute_KV16[n]; };
        } else {
            f.hours = [n](TKV16 &r) -> quint8 & { return r.EndStunde_KV16[n]; };
            f.minutes = [n](TKV16 &r) -> quint8 & { return r.EndMinute_KV16[n]; };
        }
        f.diff = hoursText;
        f.diff2 = minutesText;
        f.n1 = n;
        block.fields.append(f);
    }
    return block;
}

// Code k of all 16 outputs: output n sits at position 33 - n, from 32 down to 17, and is reported
// as relay n, code k.
Block codeBlock(int b, int k)
{
    Block block = makeBlock(b, 17);
    for (int n = 1; n <= 16; ++n)
        block.fields.append(byteField(33 - n,
                                      [n, k](TKV16 &r) -> quint8 & { return r.Code_KV16[n][k]; },
                                      {"- Schaltcode-%2 von Relais-%1 unterschiedlich!",
                                       "- Switch code %2 of relay %1 different!"},
                                      n, k));
    return block;
}

// Output 0 is the device name in block 9; outputs 1..16 are the relay names in blocks 10..25. Each
// name is one field at position 32 with a length limit of 29.
Block nameBlock(int b, int output)
{
    Block block = makeBlock(b, 3);
    Field f;
    f.codec = FieldCodec::Name;
    f.pos = 32;
    f.maxLength = kKV16MaxNameLength;
    f.unsetLength = 30;
    f.n1 = output;
    if (output == 0) {
        f.text = [](TKV16 &r) -> QString & { return r.Geraetename_KV16; };
        f.unsetText = [] { return QStringLiteral("KV16 Relay Driver"); };
        f.diff = {"- Gerätename unterschiedlich!", "- Name of device different!"};
        f.diff2 = {"- Gerätename nicht vergeben!", "- Name of device not set!"};
    } else {
        f.text = [output](TKV16 &r) -> QString & { return r.Relaisname_KV16[output]; };
        f.unsetText = [output] { return QStringLiteral("Relay  ") + QString::number(output); };
        f.diff = {"- Name Relais-%1 unterschiedlich!", "- Name of relay %1 different!"};
        f.diff2 = {"- Name Relais-%1 nicht angegeben!", "- Name of relay %1 not set!"};
    }
    block.fields.append(f);
    return block;
}

Block delayBlock(int b, bool start)
{
    Block block = makeBlock(b, 17);
    const MessageText text = start
        ? MessageText{"- Startverzögerung Relais-%1 unterschiedlich!",
                      "- Start delay of relay %1 different!"}
        : MessageText{"- Abschaltverzögerung Relais-%1 unterschiedlich!",
                      "- End delay of relay %1 different!"};
    for (int n = 1; n <= 16; ++n) {
        // The member is chosen once per output. Both branches wrap their lambda in the same
        // std::function type, so the conditional has a single type.
        auto ref = start ? std::function<quint8 &(TKV16 &)>(
                               [n](TKV16 &r) -> quint8 & { return r.Start_KV16[n]; })
                         : std::function<quint8 &(TKV16 &)>(
                               [n](TKV16 &r) -> quint8 & { return r.Ende_KV16[n]; });
        block.fields.append(byteField(33 - n, ref, text, n));
    }
    return block;
}

// The blocks are appended in block-number order, 0 to 27.
MemoryMap<TKV16> buildMap()
{
    const MessageText hours = {"- Stunde max. Betriebsdauer Relais-%1 unterschiedlich!",
                               "- Hours of max. active time relay %1 different!"};
    const MessageText minutes = {"- Minute max. Betriebsdauer Relais-%1 unterschiedlich!",
                                 "- Minutes of max. active time relay %1 different!"};
    const MessageText hoursFor = {"- Stunde max. Betriebsdauer Relais-%1 unterschiedlich!",
                                  "- Hours of max. active time for relay %1 different!"};
    const MessageText minutesFor = {"- Minute max. Betriebsdauer Relais-%1 unterschiedlich!",
                                    "- Minutes of max. active time for relay %1 different!"};
    const MessageText dayHours = {"- Stunde max. Tages-Betriebsdauer Relais-%1 unterschiedlich!",
                                  "- Hours of max. active time of day for relay %1 different!"};
    const MessageText dayMinutes = {"- Minute max. Tages-Betriebsdauer Relais-%1 unterschiedlich!",
                                    "- Minutes of max. active time of day for relay %1 different!"};
    MemoryMap<TKV16> map;
    map.append(settingsBlock());
    map.append(timeBlock(1, false, 1, hours, minutes));
    map.append(timeBlock(2, false, 9, hoursFor, minutesFor));
    map.append(timeBlock(3, true, 1, dayHours, dayMinutes));
    map.append(timeBlock(4, true, 9, dayHours, dayMinutes));
    for (int k = 1; k <= 4; ++k)
        map.append(codeBlock(4 + k, k));
    for (int output = 0; output <= 16; ++output)
        map.append(nameBlock(kKV16NameBlock + output, output));
    map.append(delayBlock(26, true));
    map.append(delayBlock(27, false));
    return map;
}

} // namespace

const MemoryMap<TKV16> &kv16MemoryMap()
{
    // A function-local static: it is built on the first call, and the same object is returned
    // afterwards.
    static const MemoryMap<TKV16> map = buildMap();
    return map;
}

} // namespace vc
