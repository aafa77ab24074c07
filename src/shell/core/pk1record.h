#pragma once
// Record of one PK1 DALI light control. Arrays are 1-based (element 0 unused).

#include <QString>
#include <array>

namespace vc {

struct TPK1 {
    QString Geraetename_PK1;    // text[27]
    QString Firmware_PK1;       // text[20]
    QString Seriennummer_PK1;   // text[7]
    quint8 Kennung_HW_PK1 = 0;
    quint8 Kennung_FW_PK1 = 0;
    quint16 Port_PK1 = 0;       // 2001 for a new device, not 2004
    QString IP_PK1;             // text[15]
    quint8 Geradr_PK1 = 0;
    std::array<QString, 9> Lampenname_PK1;       // text[29]
    quint8 Option_PK1 = 0;
    std::array<quint8, 9> Lampengruppe_PK1{};
    std::array<quint8, 9> Lampenadresse_PK1{};
    quint8 Intervall_PK1 = 0;   // minutes; 255 = off
    quint8 Protokoll_PK1 = 0;
    std::array<quint8, 9> Helligkeit_PK1{};
    std::array<quint8, 9> Farbe_PK1{};
    std::array<quint8, 9> Fade_PK1{};
    std::array<QString, 9> Thermo_PK1;           // text[6]
    std::array<quint16, 9> Power_PK1{};
    qint32 PowerOn_PK1 = 0;
    qint32 BrownOut_PK1 = 0;
    qint32 Watchdog_PK1 = 0;
    QString Proz_ID_PK1;        // text[6]
    QString Proz_Rev_PK1;       // text[1]
    quint8 Geradrtemp_PK1 = 0;

    bool operator==(const TPK1 &) const = default;
};

// init_PK1: the default record of a new device.
void initRecord(TPK1 &r);

} // namespace vc
