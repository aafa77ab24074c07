#pragma once
// What an editor needs of its record field: get and set, resolving the page's current
// record at call time. One binding type per value type.

#include <QString>
#include <functional>
#include <variant>

namespace vc {

struct IntBinding {
    std::function<int()> get;
    std::function<void(int)> set;
};
struct TextBinding {
    std::function<QString()> get;
    std::function<void(const QString &)> set;
};
struct FlagBinding {
    std::function<bool()> get;
    std::function<void(bool)> set;
};
struct TimeBinding {
    IntBinding hours;
    IntBinding minutes;
};

using EditorBinding = std::variant<std::monostate, IntBinding, TextBinding, FlagBinding, TimeBinding>;

// The record a page edits or a run acts on, resolved when a value is needed.
template <typename R>
using RecordFn = std::function<R *()>;

} // namespace vc
