#pragma once
// The field lines of the project file, as data. For every family written to the file
// one table lists its keys in writer order with the record field each carries, the kind
// of value, the default taken when a number cannot be read, and the length a text is
// cut to on reading. The writer and the reader walk these tables (projectfields.h).
//
// Keys hold %1, %2, %3 for the run's loop indices a, b, c (1-based, decimal): the key
// "Schaltcode-%2 Relais-%1" with a = relay 7, b = code 2 is "Schaltcode-2 Relais-7".

#include "shell/core/families.h"
#include "shell/core/records.h"

#include <QString>
#include <variant>
#include <vector>

namespace vc::projectkeys {

enum class ValueType {
    Text,   // written as it stands, cut to len on reading
    Bool,   // "true" / "false"; anything but "true" reads as false (and is counted)
    Number, // decimal; a value that is no number of the field's width reads as def
};

// One record field as the generic code sees it; the width follows from the type.
using FieldRef = std::variant<QString *, bool *, quint8 *, quint16 *, qint32 *>;

// Loop indices of one key, and the row's constant p (a weekday, an option number).
struct Idx {
    int a = 0;
    int b = 0;
    int c = 0;
    int p = 0;
};

template <typename R>
struct KeyRow {
    using Access = FieldRef (*)(R &, const Idx &);

    const char *key = "";
    ValueType type = ValueType::Text;
    int len = 0;   // Text: maximum length
    int def = 0;   // Number: value when the text is not a number
    Access field = nullptr;
    int p = 0;

    static KeyRow text(const char *key, int len, Access f, int p = 0)
    {
        return {key, ValueType::Text, len, 0, f, p};
    }
    static KeyRow number(const char *key, int def, Access f, int p = 0)
    {
        return {key, ValueType::Number, 0, def, f, p};
    }
    static KeyRow flag(const char *key, Access f, int p = 0)
    {
        return {key, ValueType::Bool, 0, 0, f, p};
    }
};

struct Loop {
    int from = 0;
    int to = 0; // inclusive; {0, 0} means no loop
};

// Rows written together: for every index (a outermost, c innermost) all rows in order.
template <typename R>
struct KeyRun {
    std::vector<KeyRow<R>> rows;
    Loop a, b, c;
    bool pad2 = false;          // %2 and %3 written with at least two digits
    bool omitDefault = false;   // an empty text or a 0 writes no line
    bool (*present)(const R &) = nullptr; // the run is written only while this holds
    bool readAlways = false;    // read whatever present says (lines in any order)
    int (*lastA)(const R &) = nullptr;    // a runs at most up to this value
};

template <typename R>
struct KeyTable {
    Family family;
    std::vector<KeyRun<R>> runs;
};

// The fourteen families with field lines, in writer order.
inline constexpr Family kFileFamilies[] = {
    Family::PW16, Family::TY4, Family::WE1, Family::PK1, Family::XU20, Family::HT2,
    Family::HT4, Family::JG1, Family::QVx, Family::KX8, Family::KV16, Family::ZLx,
    Family::GK3V, Family::Y16,
};

template <typename R> inline constexpr bool kHasKeyTable = false;
template <> inline constexpr bool kHasKeyTable<TPW16> = true;
template <> inline constexpr bool kHasKeyTable<TTY4> = true;
template <> inline constexpr bool kHasKeyTable<TWE1> = true;
template <> inline constexpr bool kHasKeyTable<TPK1> = true;
template <> inline constexpr bool kHasKeyTable<TXU20> = true;
template <> inline constexpr bool kHasKeyTable<THT2> = true;
template <> inline constexpr bool kHasKeyTable<THT4> = true;
template <> inline constexpr bool kHasKeyTable<TJG1> = true;
template <> inline constexpr bool kHasKeyTable<TPQVx> = true;
template <> inline constexpr bool kHasKeyTable<TKX8> = true;
template <> inline constexpr bool kHasKeyTable<TKV16> = true;
template <> inline constexpr bool kHasKeyTable<TPZLx> = true;
template <> inline constexpr bool kHasKeyTable<TGK3V> = true;
template <> inline constexpr bool kHasKeyTable<TPY16> = true;

template <typename R> const KeyTable<R> &keyTable();
// projectkeys_inputs.cpp
template <> const KeyTable<TPW16> &keyTable<TPW16>();
template <> const KeyTable<TTY4> &keyTable<TTY4>();
template <> const KeyTable<TXU20> &keyTable<TXU20>();
template <> const KeyTable<TGK3V> &keyTable<TGK3V>();
// projectkeys_outputs.cpp
template <> const KeyTable<TWE1> &keyTable<TWE1>();
template <> const KeyTable<TPK1> &keyTable<TPK1>();
template <> const KeyTable<TKX8> &keyTable<TKX8>();
template <> const KeyTable<TKV16> &keyTable<TKV16>();
template <> const KeyTable<TPY16> &keyTable<TPY16>();
// projectkeys_clocks.cpp
template <> const KeyTable<THT2> &keyTable<THT2>();
template <> const KeyTable<THT4> &keyTable<THT4>();
template <> const KeyTable<TJG1> &keyTable<TJG1>();
template <> const KeyTable<TPQVx> &keyTable<TPQVx>();
template <> const KeyTable<TPZLx> &keyTable<TPZLx>();

} // namespace vc::projectkeys

// Accessor of a record field inside a table: FIELD(Relaisname_KV16[i.a]). Needs a local
// `using Rec = T<record>;`.
#define VC_FIELD(member)                                                                   \
    [](Rec &r, const ::vc::projectkeys::Idx &i) -> ::vc::projectkeys::FieldRef {          \
        (void)i;                                                                           \
        return &r.member;                                                                  \
    }
