#pragma once
// Device records of all twenty families and their pools. Families without a page keep
// zero-filled records that only take part in the tree (and, for Y16, the file).

#include "shell/core/families.h"
#include "shell/core/kv16record.h"

#include <QString>
#include <array>
#include <vector>

namespace vc {

// TODO: filled in from each family's data model.
struct TPD8 { bool operator==(const TPD8 &) const = default; };
struct TPZ16 { bool operator==(const TPZ16 &) const = default; };
struct TPV1 { bool operator==(const TPV1 &) const = default; };
struct TPG2 { bool operator==(const TPG2 &) const = default; };
struct TPX3 { bool operator==(const TPX3 &) const = default; };
struct TPJ8 { bool operator==(const TPJ8 &) const = default; };
struct TPY16 { bool operator==(const TPY16 &) const = default; };
struct TJG1 { bool operator==(const TJG1 &) const = default; };
struct TPQVx { bool operator==(const TPQVx &) const = default; };
struct TPW16 { bool operator==(const TPW16 &) const = default; };
struct TTY4 { bool operator==(const TTY4 &) const = default; };
struct THT2 { bool operator==(const THT2 &) const = default; };
struct TXU20 { bool operator==(const TXU20 &) const = default; };
struct TPK1 { bool operator==(const TPK1 &) const = default; };
struct THT4 { bool operator==(const THT4 &) const = default; };
struct TWE1 { bool operator==(const TWE1 &) const = default; };
struct TGK3V { bool operator==(const TGK3V &) const = default; };
struct TKX8 { bool operator==(const TKX8 &) const = default; };
struct TPZLx { bool operator==(const TPZLx &) const = default; };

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
