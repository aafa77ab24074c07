#pragma once
// The three shared frame records of the bus link. Data is 1-based as on the wire
// description: Data[1] is the command byte, payload counts down from Data[32].

#include <QtGlobal>
#include <array>

namespace vc {

struct Type_TXData {
    qint32 DestAdd = 0;
    std::array<quint8, 513> Data{}; // index 0 unused
    qint16 NumOfDataBytes = 32;
    quint8 ErrorMode = 0;
    quint8 Ack = 0;
    quint8 Cmd = 0;
};

struct Type_RXData {
    qint32 DestAdd = 0;
    qint32 SourceAdd = 0;
    std::array<quint8, 513> Data{}; // index 0 unused
    qint16 NumOfDataBytes = 0;
    quint8 EDMBits = 0;
    quint8 ACKBits = 0; // 0..3 from HDB2, 4 = CRC failed
    quint8 CMDBit = 0;
    double RXTime = 0;  // fraction of a day
};

struct Type_Packet {
    qint16 NumOfBytes = 0;
    std::array<quint8, 1043> PacketBytes{}; // index 0 unused
    double Time = 0;
};

} // namespace vc
