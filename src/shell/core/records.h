#pragma once
// Device records of all twenty families and their pools. Families without a page keep
// zero-filled records that only take part in the tree (and, for Y16, the file).
// Every family with a default record has `void initRecord(T &)` (its init_<family>).

#include "shell/core/families.h"
#include "shell/core/gk3vrecord.h"
#include "shell/core/ht2record.h"
#include "shell/core/ht4record.h"
#include "shell/core/jg1record.h"
#include "shell/core/kv16record.h"
#include "shell/core/kx8record.h"
#include "shell/core/pk1record.h"
#include "shell/core/pw16record.h"
#include "shell/core/qvxrecord.h"
#include "shell/core/ty4record.h"
#include "shell/core/we1record.h"
#include "shell/core/xu20record.h"
#include "shell/core/zlxrecord.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace vc {

// Families without a page. Arrays are 1-based (element 0 unused); everything starts
// empty or 0 and stays so: these records are created, never edited.

struct TPD8 {
    quint16 ID = 0;
    QString Geraetename;                 // text[27]
    std::array<QString, 3> Firmware;     // text[20]
    std::array<quint8, 3> Kennung_HW{};
    std::array<quint8, 3> Kennung_FW{};
    bool operator==(const TPD8 &) const = default;
};

struct TPZ16 {
    quint16 ID = 0;
    QString Geraetename;                 // text[28]
    std::array<QString, 3> Firmware;     // text[20]
    std::array<quint8, 3> Kennung_HW{};
    std::array<quint8, 3> Kennung_FW{};
    bool operator==(const TPZ16 &) const = default;
};

struct TPV1 {
    quint16 ID = 0;
    QString Geraetename;                 // text[27]
    QString Firmware;                    // text[20]
    quint8 Kennung_HW = 0;
    quint8 Kennung_FW = 0;
    bool operator==(const TPV1 &) const = default;
};

// TPG2 and TPX3 share one layout.
struct TPG2 {
    quint16 ID = 0;
    QString Geraetename;                 // text[27]
    QString Firmware;                    // text[27]
    quint8 Kennung_HW = 0;
    quint8 Kennung_FW = 0;
    bool operator==(const TPG2 &) const = default;
};

struct TPX3 {
    quint16 ID = 0;
    QString Geraetename;                 // text[27]
    QString Firmware;                    // text[27]
    quint8 Kennung_HW = 0;
    quint8 Kennung_FW = 0;
    bool operator==(const TPX3 &) const = default;
};

struct TPJ8 {
    quint16 ID = 0;
    QString Geraetename;                 // text[27]
    QStringList Firmware;                // growable, each text[31]
    std::array<quint8, 3> Kennung_HW{};
    std::array<quint8, 3> Kennung_FW{};
    std::array<quint8, 251> Ereignis{};  // [1..250]
    bool operator==(const TPJ8 &) const = default;
};

// Y16 has a placeholder page only, but a default record and field lines in the file.
struct TPY16 {
    QString Geraetename_Y16;             // text[27]
    QString Firmware_Y16;                // text[20]
    QString Seriennummer_Y16;            // text[7]
    quint8 Kennung_HW_Y16 = 0;
    quint8 Kennung_FW_Y16 = 0;
    quint16 Port_Y16 = 0;
    QString IP_Y16;                      // text[15]
    quint8 Geradr_Y16 = 0;               // bus address
    quint8 Intervall_Y16 = 0;
    quint8 Protokoll_Y16 = 0;
    quint8 Zieladr_Y16 = 0;              // target bus address
    quint8 Vorrang_Y16 = 0;              // priority
    qint32 PowerOn_Y16 = 0;
    qint32 BrownOut_Y16 = 0;
    qint32 Watchdog_Y16 = 0;
    QString Proz_ID_Y16;                 // text[6]
    QString Proz_Rev_Y16;                // text[1]
    bool operator==(const TPY16 &) const = default;
};

// init_Y16: the default record of a new Y16 device.
void initRecord(TPY16 &r);

template <typename R>
struct Pool {
    std::vector<R> records; // <m>_pool
    int count = 0;          // <m>_i
    int knoten = 0;         // <m>_Knoten
    bool operator==(const Pool &) const = default;
};

struct Pools {
    Pool<TPD8> D8;
    Pool<TPZ16> Z16;
    Pool<TPQVx> QVx;
    Pool<TPV1> V1;
    Pool<TPG2> G2;
    Pool<TPX3> X3;
    Pool<TPJ8> J8;
    Pool<TPY16> Y16;
    Pool<TJG1> JG1;
    Pool<TKV16> KV16;
    Pool<TPW16> PW16;
    Pool<TTY4> TY4;
    Pool<THT2> HT2;
    Pool<TXU20> XU20;
    Pool<TPK1> PK1;
    Pool<THT4> HT4;
    Pool<TWE1> WE1;
    Pool<TGK3V> GK3V;
    Pool<TKX8> KX8;
    Pool<TPZLx> ZLx;

    // Calls fn(pool) with the pool of family f.
    template <typename Fn>
    decltype(auto) visit(Family f, Fn &&fn)
    {
        switch (f) {
        case Family::D8: return fn(D8);
        case Family::Z16: return fn(Z16);
        case Family::QVx: return fn(QVx);
        case Family::V1: return fn(V1);
        case Family::G2: return fn(G2);
        case Family::X3: return fn(X3);
        case Family::J8: return fn(J8);
        case Family::Y16: return fn(Y16);
        case Family::JG1: return fn(JG1);
        case Family::KV16: return fn(KV16);
        case Family::PW16: return fn(PW16);
        case Family::TY4: return fn(TY4);
        case Family::HT2: return fn(HT2);
        case Family::XU20: return fn(XU20);
        case Family::PK1: return fn(PK1);
        case Family::HT4: return fn(HT4);
        case Family::WE1: return fn(WE1);
        case Family::GK3V: return fn(GK3V);
        case Family::KX8: return fn(KX8);
        case Family::ZLx: return fn(ZLx);
        }
        return fn(D8);
    }
    template <typename Fn>
    decltype(auto) visit(Family f, Fn &&fn) const
    {
        return const_cast<Pools *>(this)->visit(f, [&](auto &p) -> decltype(auto) {
            return fn(static_cast<const std::remove_reference_t<decltype(p)> &>(p));
        });
    }
};

// init_<family>: the default record of a new device (names per channel by language).
void initRecord(TKV16 &r);

} // namespace vc
